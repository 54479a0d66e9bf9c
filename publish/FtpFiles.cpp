/*
 * Holds helpers that derive remote names, file ages and file lists for the FTP session from
 * settings text, timestamps and bytes. None of them reads or writes files or uses the network.
 */
#include "publish/FtpFiles.h"

#include "core/NumberText.h"

#include <cmath>

namespace publish {

QString ftpPageName(const QString& remoteFile, int n)
{
    const QStringList pieces = remoteFile.trimmed().split(QLatin1Char('.'));
    if (pieces.size() < 2)
        return {};
    return pieces[0] + (n == 0 ? QString() : QString::number(n)) + QLatin1Char('.') + pieces[1];
}

qint64 ageInMinutes(const QDateTime& modified, const QDateTime& now)
{
    auto minute = [](const QDateTime& t) {
        // Flooring each time to its minute makes the result count boundaries crossed, not elapsed
        // seconds divided by 60.
        return qint64(std::floor(double(t.toSecsSinceEpoch()) / 60.0));
    };
    return minute(now) - minute(modified);
}

bool additionalFilesDue(int& addupcount, const QString& uploadCount)
{
    const int n = int(num::val(uploadCount));
    // A count above N wraps to 1, so a lowered N takes effect on the next session.
    if (addupcount > n)
        addupcount = 1;
    if (addupcount == 1) {
        addupcount = 2;
        return true;
    }
    ++addupcount;
    return false;
}

QStringList additionalFilePaths(const QString& text)
{
    QStringList paths;
    for (const QString& piece : text.trimmed().split(QLatin1Char(','))) {
        const QString path = piece.trimmed();
        if (!path.isEmpty())
            paths << path;
    }
    return paths;
}

QString listedRemoteName(const QString& path)
{
    const QString p = path.trimmed();
    // The maximum of two -1 results is -1 when there is no separator, so mid(0) keeps the whole
    // text.
    const qsizetype cut = std::max(p.lastIndexOf(QLatin1Char('/')), p.lastIndexOf(QLatin1Char('\\')));
    const QString name = p.mid(cut + 1).trimmed();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return {};
    return name;
}

QStringList uploadListPaths(const QByteArray& text)
{
    QStringList paths;
    for (const QByteArray& line : text.split('\n')) {
        // Splitting on LF leaves any CR on the line, and trimming removes it.
        const QString path = QString::fromLocal8Bit(line).trimmed();
        if (!path.isEmpty())
            paths << path;
    }
    return paths;
}

}  // namespace publish
