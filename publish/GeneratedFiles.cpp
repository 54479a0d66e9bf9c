/*
 * Write-then-rename helpers. Data goes whole into a work file beside the target, which is then
 * renamed over the target or into its place. Each helper that fails removes its work file, so a
 * failed write leaves no stale work file behind.
 */
#include "publish/GeneratedFiles.h"

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Services.h"

#include <QFile>

#include <cstdio>

namespace publish {
namespace {

constexpr int kAttempts = 3;

}  // namespace

QString folderFile(const QString& folder, const QString& name)
{
    return folder + QLatin1Char('/') + name;
}

bool writeWorkFile(const QString& path, QByteArrayView data)
{
    // Each attempt reopens and truncates the file, so a short write from an earlier attempt is
    // overwritten. After kAttempts failures the work file is removed.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            continue;
        const bool ok = f.write(data.data(), data.size()) == data.size();
        f.close();
        // The error is checked after close, so a failure while flushing on close also counts as a
        // failed attempt.
        if (ok && f.error() == QFileDevice::NoError)
            return true;
    }
    QFile::remove(path);
    return false;
}

bool moveOver(const QString& work, const QString& target)
{
    const QByteArray from = QFile::encodeName(work);
    const QByteArray to = QFile::encodeName(target);
    // The rename is retried at once, with no pause between tries.
    for (int attempt = 0; attempt < kAttempts; ++attempt)
        if (std::rename(from.constData(), to.constData()) == 0)
            return true;
    QFile::remove(work);
    return false;
}

bool moveInPlace(const QString& work, const QString& target)
{
    // The result of the remove is ignored, so a target that does not exist yet is fine.
    QFile::remove(target);
    return moveOver(work, target);
}

bool replaceGenerated(const QString& path, QByteArrayView data)
{
    const QString work = workFileOf(path);
    return writeWorkFile(work, data) && moveOver(work, path);
}

QString workFileOf(const QString& name)
{
    return name + QStringLiteral(".new");
}

void removeIfExists(const QString& path)
{
    QFile::remove(path);
}

}  // namespace publish
