#pragma once
// The distributions the evaluations and the confidence band need, from
// their library (engine/distributions), loaded on first use: Boost.Math sets
// up its tables as it loads, which the window's first paint need not wait
// for.

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <elf.h>

#include "engine/distributions/distributions.h"
#include "ui/data_io/outcome.h"

namespace distribution_library {

// The distribution; loads the library on the first call. Where it cannot be
// loaded, the German message that says why.
Outcome<const engine::Distributions*> Distribution();

// Loads the library from the first of the folders that holds it, each time
// it is called; fails as Distribution() does. A file is loaded only once its
// headers show a whole shared library for this machine and its checksum is
// one this build made, from a private copy, and taken only where its entry
// point gives a table without a null field.
Outcome<const engine::Distributions*> Load(const QStringList& folders);

// The folders the library is looked for in, in order: by default the
// program's own folder (the build) and the one the package installs it to,
// both from the program's folder. Tests point to their build. The next
// Distribution() looks for it anew.
void SetFolders(const QStringList& folders);

// The SHA-256 checksums (hexadecimal) the library this build made may have:
// as built, and stripped as the package installs it. Any other file is
// refused before it is loaded.
QList<QByteArray> BuiltChecksums();
// A further checksum to take, for a test's own library.
void Trust(const QByteArray& sha256);

// The ELF machine this program was built for.
Elf64_Half ThisMachine();

}  // namespace distribution_library
