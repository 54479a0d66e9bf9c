#pragma once
// The names of the FTP server's side: the URLs of a remote folder and of a
// remote file, the temporary name a file goes up under, and the text that
// tells where a file was to go.
#include <QString>

namespace platform {

// The URL of a remote folder, "ftp://host:port/dir/" with each piece
// escaped (a folder typed from the root keeps its root); empty when the host
// cannot be used (characters that would change what the URL names, a port
// out of range) or the folder holds a control character.
QString ftpFolderUrl(const QString& host, int port, const QString& remoteDir);

// The URL of a remote file, "ftp://host:port/dir/name" with each piece
// escaped; empty when the host or the name cannot be used (a name with a
// "/" or a control character, ".", ".."; a host with characters that would
// change what the URL names).
QString ftpFileUrl(const QString& host, int port, const QString& remoteDir, const QString& remoteName);

// The name a file is stored under until it is renamed into place: one per
// remote name, so an interrupted upload's leftover is overwritten next time.
QString ftpTemporaryName(const QString& remoteName);

// " for "name" in the remote folder "dir"" (or "in the login folder"), for
// the text of a failure.
QString ftpRemoteTarget(const QString& remoteDir, const QString& remoteName);

}  // namespace platform
