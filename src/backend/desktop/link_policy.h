#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace orbel {

// Which addresses the program hands to the browser or fetches into a file. Links come from
// project data that any member can write, so only web addresses leave the program, and the only
// local files it reads are the workspace's own shared files.

// An absolute http or https address with a host.
bool isWebAddress(const QUrl &url);

// Links that may be opened in the system's browser: web addresses only.
bool mayOpen(const QUrl &url);

// For a file: address naming an existing file directly inside `filesDir`, or inside one upload
// folder (a generated id) there, (after resolving symbolic
// links and ".."), that file's canonical path; otherwise nothing.
std::optional<QString> sharedLocalFile(const QUrl &url, const QString &filesDir);

// Whether a download redirected from `from` to `to` may go on: to a web address only, and never
// from https to plain http.
bool mayFollowRedirect(const QUrl &from, const QUrl &to);

// Addresses that may be downloaded: web addresses and the shared files of `filesDir`.
bool mayDownload(const QUrl &url, const QString &filesDir);

} // namespace orbel
