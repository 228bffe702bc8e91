#pragma once

#include <QString>

namespace orbel {

// A shared file's object path is "files/" + a plain base name: no folder separator ("/" or "\"),
// not "." or "..", not empty, no control characters. Both storage sides apply the same rule, so
// an object path can never name anything outside the shared files.

// "files/report.pdf" -> "report.pdf"; throws FileError for any other form.
QString objectFileName(const QString &objectPath);

// "report.pdf" -> "files/report.pdf"; throws FileError when the name is not a plain base name.
QString objectPathFor(const QString &fileName);

// True when `fileName` may be stored as a shared file's name.
bool isValidObjectFileName(const QString &fileName);

} // namespace orbel
