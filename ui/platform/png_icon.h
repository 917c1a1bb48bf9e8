#pragma once

#include <QIcon>
#include <QList>
#include <QString>

namespace platform {

// An icon from a set of PNG files, one per size ("…/regression-%1.png" with
// the size in place of %1), each read only when a size near it is first
// drawn. Qt's own icon engine reads every file when it is added, which
// would cost the start-up the decoding of pictures nobody looks at yet.
QIcon PngSetIcon(const QString& pathPattern, const QList<int>& sizes);

}  // namespace platform
