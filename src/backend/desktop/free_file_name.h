#pragma once

#include <QString>

namespace orbel {

// The `n`th name beside `path` for a file that must not replace one already there:
// "/d/report.pdf", 2 -> "/d/report (2).pdf"; a name without an extension, or with only a
// leading dot (".bashrc"), gets the number at its end. 1 gives `path` itself.
QString numberedFilePath(const QString &path, int n);

// Creates a new, empty file at `path`, or at the first free numbered name beside it ("report
// (2).pdf", "report (3).pdf", ...), and returns where. Each name is taken by creating it
// exclusively, so a file, folder or link that is there, or one another save creates at the same
// moment, is never opened or replaced. Throws FileError when no name can be created.
QString createFreeFile(const QString &path);

} // namespace orbel
