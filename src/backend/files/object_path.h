#pragma once

#include <QString>

namespace orbel {

// A shared file's object path is "files/" + a plain base name, or "files/" + an upload folder + "/"
// + a plain base name. A base name has no folder separator ("/" or "\"), is not "." or "..", not
// empty, and has no control characters; an upload folder is a generated id (20 characters from
// [A-Za-z0-9]), one per upload, so two files of the same name never replace each other. Both
// storage sides apply the same rule, so an object path can never name anything outside the
// shared files.

// "files/report.pdf" or "files/<folder>/report.pdf" -> "report.pdf"; throws FileError for any
// other form.
QString objectFileName(const QString &objectPath);

// The object's place below "files/": "report.pdf" or "<folder>/report.pdf"; throws FileError
// for any other form.
QString objectRelativePath(const QString &objectPath);

// "files/<folder>/<object name>" for a new upload folder and the name of the file shared. Any name
// a file can have is shared: a backslash and the controls (tab, newline, DEL, ...), which a base
// name may not hold, are percent-encoded in the object's name, and so is "%" itself, so no two
// names meet ("a\tb.txt" -> "a%09b.txt", "50%.txt" -> "50%25.txt"). Throws FileError, naming
// the reason, for "", ".", ".." and a name with "/" (no file is called that).
QString uploadObjectPath(const QString &folder, const QString &fileName);

// "report.pdf" -> "files/report.pdf"; throws FileError when the name is not a plain base name.
QString objectPathFor(const QString &fileName);

// True when `fileName` may be stored as a shared file's name.
bool isValidObjectFileName(const QString &fileName);

} // namespace orbel
