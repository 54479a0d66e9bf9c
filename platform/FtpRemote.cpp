#include "platform/FtpRemote.h"

#include "platform/CurlThread.h"

#include <QStringList>
#include <QUrl>

namespace platform {

namespace {

// C0 controls and DEL, such as a CR or LF pasted into a folder or name.
bool hasControl(const QString& s)
{
    for (const QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    return false;
}

QString escaped(const QString& piece)
{
    // Everything but the unreserved characters is escaped, so a space becomes %20; the result is
    // ASCII, which fromLatin1 reads unchanged.
    return QString::fromLatin1(QUrl::toPercentEncoding(piece));
}

}  // namespace

QString ftpFolderUrl(const QString& host, int port, const QString& remoteDir)
{
    const QString authority = urlAuthority(host, port);
    if (authority.isEmpty() || hasControl(remoteDir))
        return {};
    QStringList pieces;
    // Empty pieces are skipped: "a//b/" gives the pieces "a" and "b".
    for (const QString& part : remoteDir.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        pieces << escaped(part);
    // A folder typed from the root keeps its root: "%2F" makes the first
    // change of folder absolute.
    if (remoteDir.startsWith(QLatin1Char('/'))) {
        if (pieces.isEmpty())
            pieces << QStringLiteral("%2F");
        else
            pieces[0].prepend(QLatin1String("%2F"));
    }
    // The empty last piece gives the trailing "/" that marks a folder.
    pieces << QString();
    return QStringLiteral("ftp://") + authority + QLatin1Char('/') + pieces.join(QLatin1Char('/'));
}

QString ftpFileUrl(const QString& host, int port, const QString& remoteDir, const QString& remoteName)
{
    const QString folder = ftpFolderUrl(host, port, remoteDir);
    if (folder.isEmpty() || remoteName.isEmpty() || remoteName == QLatin1String(".")
        || remoteName == QLatin1String("..") || remoteName.contains(QLatin1Char('/')) || hasControl(remoteName))
        return {};
    return folder + escaped(remoteName);
}

QString ftpTemporaryName(const QString& remoteName)
{
    return remoteName + QStringLiteral(".ostrel-upload");
}

QString ftpRemoteTarget(const QString& remoteDir, const QString& remoteName)
{
    // Only the test trims; the folder is quoted as typed.
    const QString folder = remoteDir.trimmed().isEmpty() ? QStringLiteral("the login folder")
                                                         : QStringLiteral("the remote folder \"%1\"").arg(remoteDir);
    return QStringLiteral(" for \"%1\" in %2").arg(remoteName, folder);
}

}  // namespace platform
