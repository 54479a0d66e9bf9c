/*
 * Guards and starts the user's changeover script. batchFileRefusal checks the file's type, owner
 * and write bits, and runChangeoverBatch starts it only when that check passes, logging why when
 * it does not.
 */
#include "records/BatchHook.h"

#include "platform/Files.h"
#include "platform/Launcher.h"
#include "platform/Services.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace records {

QString batchFileRefusal(const QString& path)
{
    struct stat st{};
    // lstat does not follow a link, so a link is reported as a non-regular file and refused.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return platform::systemErrorText(errno);
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("it is not a regular file");
    if (st.st_uid != ::geteuid())
        return QStringLiteral("it is not owned by this user");
    // Group or other write bits refuse the file even when the owner matches.
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral("other users may write to it");
    return {};
}

bool runChangeoverBatch(const FileWork& ctx)
{
    const QString path = QFileInfo(ctx.file(QStringLiteral("ostrelco.bat"))).absoluteFilePath();
    struct stat st{};
    // Any lstat failure, a missing file included, returns false with no log line.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;  // no batch file: nothing to run
    const QString refusal = batchFileRefusal(path);
    if (!refusal.isEmpty()) {
        ctx.notices.logLine(ctx.stamp() + QStringLiteral(" Changeover batch file ostrelco.bat not run: ") + refusal);
        return false;
    }
    if (!platform::launcher().startProgramDetachedSilent(QStringLiteral("/bin/sh"), {path}, ctx.folder)) {
        ctx.notices.logLine(ctx.stamp() + QStringLiteral(" Changeover batch file ostrelco.bat could not be started"));
        return false;
    }
    return true;
}

}  // namespace records
