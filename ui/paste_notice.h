#pragma once

#include <QString>

#include "ui/platform/tstringgrid.h"

// The notice after a paste or an open that did not fit the table whole: how
// many rows (beyond the table's capacity), columns (beyond y, a paste's)
// and over-long cells did not go in. Empty when everything fitted.
QString NotPastedNotice(const platform::TStringGrid::PasteResult& result, int capacity);
