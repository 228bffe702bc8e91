#pragma once

#include <QString>

namespace orbel {

// The workspace holds e-mail addresses, password hashes and every project: its folders are for
// their owner only (0700) and its files too (0600), whatever the umask says.

// Creates the folder (and any missing parent, as usual) for its owner only, or takes group and
// other rights away from an existing one. False when it does not exist afterwards.
bool makePrivateFolder(const QString &path);

// Creates an empty file for its owner only when none is there. False when it cannot be made.
bool makePrivateFile(const QString &path);

// Takes group and other rights away from an existing file or folder; the owner keeps its own.
// Nothing happens to a path that is absent or, as another user's, cannot be changed.
void tightenPermissions(const QString &path);

} // namespace orbel
