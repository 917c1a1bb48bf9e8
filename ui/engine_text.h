#pragma once
// The engine's texts are UTF-8 ("−", "ŷ", "x̂"), whole.

#include <QString>
#include <string>

inline QString EngineText(const std::string& utf8) { return QString::fromStdString(utf8); }
