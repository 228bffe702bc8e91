#pragma once

#include <QString>

namespace orbel::dashboard {

// Saving a shared file. Stored names come from any project member, so only the base name (after
// the last "/" or "\") is used: a name can never point the saved file into another folder. Its
// controls (newline, tab, DEL, ...) and direction overrides and isolates are left out, so they
// reach neither the dialog nor the file name written.

// The name offered in the save dialog: the base name up to its first "." (report.final.pdf ->
// report), leading dots skipped (.bashrc -> bashrc); "download" when nothing is left.
QString suggestedFileName(const QString &storedName);

// The extension that is always appended: the base name after its last ".", or the whole base
// name when it has none.
QString savedFileExtension(const QString &storedName);

// Where the file is written: the chosen path, ".", and the extension, also when the user typed one.
QString savedFilePath(const QString &chosenPath, const QString &storedName);

} // namespace orbel::dashboard
