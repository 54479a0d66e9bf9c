/*
 * Appends a record by rewriting the whole file. Moves a file under a free name by hard-linking it
 * and then unlinking the source.
 */
#include "records/RecordFiles.h"

#include "platform/Files.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <unistd.h>

namespace records {

AppendResult appendRecordWhole(const QString& path, const QByteArray& record, const QByteArray& headerIfNew)
{
    AppendResult r;
    QByteArray data;
    // An existing file that cannot be read returns ok false, and nothing is written.
    if (QFileInfo::exists(path)) {
        bool readable = false;
        data = platform::readFile(path, &readable, &r.error);
        if (!readable)
            return r;
    }
    // An empty existing file counts as new: the header goes first and created is set.
    if (data.isEmpty()) {
        r.created = true;
        data = headerIfNew;
    } else if (!data.endsWith('\n')) {
        r.mendedLastLine = true;
        data += "\r\n";
    }
    data += record;
    r.ok = platform::replaceFile(path, data, 0, &r.error);
    return r;
}

MoveResult moveWithoutReplacing(const QString& src, const QString& folder, const QString& fileName)
{
    MoveResult r;
    const QFileInfo name(fileName);
    const QString stem = name.completeBaseName();
    const QString ext = name.suffix().isEmpty() ? QString() : QLatin1Char('.') + name.suffix();
    const QByteArray from = QFile::encodeName(src);
    // The first try uses fileName as given; tries 2 to 999 use "report-2.txt" and so on for
    // "report.txt". When all are taken, the result is "File already exists".
    for (int n = 1; n < 1000; ++n) {
        const QString candidate = n == 1 ? fileName : stem + QLatin1Char('-') + QString::number(n) + ext;
        const QByteArray to = QFile::encodeName(folder + QLatin1Char('/') + candidate);
        // A hard link fails when the name is taken, so no archive is ever
        // replaced; then the old name goes.
        int rc = ::link(from.constData(), to.constData());
        int err = rc == 0 ? 0 : errno;
        // Any link error other than EEXIST, such as an unsupported file system, falls back to
        // rename.
        if (rc != 0 && err != EEXIST) {
            // A file system without hard links: rename after a test.
            if (QFileInfo::exists(folder + QLatin1Char('/') + candidate)) {
                err = EEXIST;
            } else {
                rc = ::rename(from.constData(), to.constData());
                err = rc == 0 ? 0 : errno;
                if (rc == 0) {
                    r.ok = true;
                    r.fileName = candidate;
                    r.suffixed = n > 1;
                    return r;
                }
            }
        }
        // A taken name moves on to the next number.
        if (err == EEXIST)
            continue;
        if (rc != 0) {
            r.error = platform::systemErrorText(err);
            return r;
        }
        // After the link, the file has both names. If the source cannot be removed, the new link
        // is removed, so the file stays only at src.
        if (::unlink(from.constData()) != 0) {
            const int uerr = errno;
            ::unlink(to.constData());
            r.error = platform::systemErrorText(uerr);
            return r;
        }
        r.ok = true;
        r.fileName = candidate;
        r.suffixed = n > 1;
        return r;
    }
    r.error = QStringLiteral("File already exists");
    return r;
}

}  // namespace records
