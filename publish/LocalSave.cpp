/*
 * Copies the generated files from the program folder into the Local Save folder. LocalCopy goes
 * through three groups of names and copies each source that exists. It resolves the destination
 * folder only at its first copy. The first RoutineError it throws ends the whole copy.
 * LocalSaveCopy catches that error and chooses the notice, log line and standing failure from the
 * error number, then marks the local write as done. localSaveNames lists the same destination
 * names without looking at the files.
 */
#include "publish/LocalSave.h"

#include "core/ProgramLog.h"
#include "core/RoutineError.h"
#include "core/UtilityModules.h"
#include "core/WindowActions.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "platform/UploadSource.h"
#include "publish/FtpFiles.h"
#include "publish/PageGenerator.h"
#include "publish/PublishContext.h"
#include "records/FileWork.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace {

// The files copied under their own names, in their order.
const char* const kFixedFiles[] = {"VidCap.jpg",    "VidCap.png",     "wx.wml",         "ostrelsummary.html",
                                   "ostrelraw.txt", "OstrelData.txt", "OstrelData.csv", "ostrelUI.txt"};

class LocalCopy {
public:
    // The source is always the program folder, fixed when the copy is constructed.
    LocalCopy(const QString& localPath, const QString& remoteFile)
        : localPath_(localPath), remoteFile_(remoteFile), source_(platform::programFolder())
    {
    }

    void run()
    {
        // Page n (0..99) is read from osrxauto<n>.html, where page 0 has no number. It is written
        // under the name ftpPageName gives. A missing source skips the page before that name is
        // made, so a bad remote name throws only when a page exists.
        for (int n = 0; n < 100; ++n) {
            const QString page = QStringLiteral("osrxauto") + publish::pageSuffix(n) + QStringLiteral(".html");
            if (QFileInfo::exists(sourceFile(page)))
                copy(page, pageName(n));
        }
        // Pages 100..199 have the same name at the source and the destination. An empty name,
        // meaning remotePageName refused the remote name, skips the page silently.
        for (int n = 100; n < 200; ++n) {
            const QString name = publish::remotePageName(remoteFile_, n);
            if (!name.isEmpty() && QFileInfo::exists(sourceFile(name)))
                copy(name, name);
        }
        for (const char* name : kFixedFiles)
            if (QFileInfo::exists(sourceFile(QLatin1String(name))))
                copy(QLatin1String(name), QLatin1String(name));
    }

private:
    QString sourceFile(const QString& name) const { return source_ + QLatin1Char('/') + name; }

    // The name of page n (0..99) as the upload names it.
    QString pageName(int n) const
    {
        // An empty name from ftpPageName throws SubscriptOutOfRange. The catch in LocalSaveCopy
        // treats that as a name problem and gives the "Ostrel Error" notice, not the access
        // notice.
        const QString name = publish::ftpPageName(remoteFile_, n);
        if (name.isEmpty())
            throw RoutineError(errnum::SubscriptOutOfRange,
                               QStringLiteral("Subscript out of range (the remote file name \"%1\" has no \".\")")
                                   .arg(remoteFile_.trimmed()));
        if (!publish::remoteNameUsable(name))
            throw RoutineError(errnum::BadFileName, QStringLiteral("Bad file name: ") + name);
        return name;
    }

    // The destination folder, checked at the first copy.
    const QString& folder()
    {
        // An empty folder_ means the folder is not resolved yet. It is resolved once per
        // LocalCopy, so a run that finds no source file never checks the folder.
        if (folder_.isEmpty()) {
            QString error;
            folder_ = records::localSaveFolder(localPath_, &error);
            if (folder_.isEmpty())
                throw RoutineError(errnum::PathNotFound, error);
        }
        return folder_;
    }

    void copy(const QString& sourceName, const QString& name)
    {
        const QString from = sourceFile(sourceName);
        const QString to = folder() + QLatin1Char('/') + name;
        // A file open in another program skips this copy without any report, and the run goes on
        // with the next file.
        if (OstrelmodFileAlreadyOpen::IsFileAlreadyOpen(to) || OstrelmodFileAlreadyOpen::IsFileAlreadyOpen(from))
            return;
        // Only a regular file of bounded size is read (never a pipe).
        platform::UploadSource source(from);
        bool read = source.ok();
        const QByteArray data = read ? source.readAll(&read) : QByteArray();
        // A source that cannot be opened or read is skipped without any report.
        if (!read)
            return;
        // errno is cleared first, so a value left by an earlier call is not read as the cause. If
        // replaceFile fails without setting errno, err is 0 and the error falls to PathFileAccess.
        errno = 0;
        if (platform::replaceFile(to, data))
            return;
        const int err = errno;
        const QString why = QString::fromLocal8Bit(std::strerror(err)) + QStringLiteral(": ") + to;
        // Permission and read-only errors map to PermissionDenied, a missing path maps to
        // PathNotFound, and anything else maps to PathFileAccess. All four numbers take the "Local
        // Save Error" branch in LocalSaveCopy.
        if (err == EACCES || err == EPERM || err == EROFS)
            throw RoutineError(errnum::PermissionDenied, why);
        if (err == ENOENT || err == ENOTDIR)
            throw RoutineError(errnum::PathNotFound, why);
        throw RoutineError(errnum::PathFileAccess, why);
    }

    QString localPath_;
    QString remoteFile_;
    QString source_;
    QString folder_;
};

}  // namespace

void LocalSaveCopy(PublishContext& p)
{
    const FtpSettings& ftp = p.settings.internet.ftp;
    try {
        // The first throw ends the copy, so the files after the failing one are not copied in this
        // cycle.
        LocalCopy(ftp.LocalPath, ftp.FTPRemoteFile).run();
        // The standing failure is cleared only when the whole copy ran without a throw.
        clearJobFailure(p.stationDisplay.windows, job::LocalSave);
    } catch (const RoutineError& e) {
        const int n = e.number();
        // BadFileName is both an access error here and a name problem below, so it gets the access
        // notice and is logged only once. SubscriptOutOfRange, and any number outside this list,
        // takes the else branch.
        const bool access = n == errnum::PermissionDenied || n == errnum::BadFileName
                            || n == errnum::PathFileAccess || n == errnum::PathNotFound;
        const QString anchor = QStringLiteral("TxtHeatInd");
        // A remote file name that makes no page names is logged once while
        // it stays so (the notice comes every cycle).
        const bool nameProblem = n == errnum::SubscriptOutOfRange || n == errnum::BadFileName;
        // Whether a line is logged decides only the program-log line. The standing job failure and
        // the notice are given on every failure.
        const bool logged = !nameProblem || p.state.remoteName.tell(ftp.FTPRemoteFile);
        if (access) {
            const QString message = QStringLiteral(" Local file save error: ") + logText(e.description());
            if (logged)
                appendProgramLog(p.station.clock.dtvar, message);
            standJobFailure(p.stationDisplay.windows, job::LocalSave, p.station.clock.dtvar, message);
            raiseNotice(p.stationDisplay.windows, anchor, QStringLiteral("Local Save Error"),
                        QStringLiteral("Error saving files locally .... check the program log for details"),
                        QStringLiteral("!"), 10000);
        } else {
            const QString error = QStringLiteral("%1 %2").arg(n).arg(e.description());
            raiseNotice(p.stationDisplay.windows, anchor, QStringLiteral("Ostrel Error"),
                        QStringLiteral("Error ") + error + QStringLiteral("\r\n Writing files locally."),
                        QStringLiteral("!"), 10000);
            const QString message = QStringLiteral(" Local file save error: %1 %2").arg(n).arg(logText(e.description()));
            if (logged)
                appendProgramLog(p.station.clock.dtvar, message);
            standJobFailure(p.stationDisplay.windows, job::LocalSave, p.station.clock.dtvar, message);
        }
    }
    // The flag is set on failure as well, so finishCycle does not copy a second time in the same
    // cycle.
    p.upload.LocalWritten = true;
}

QStringList localSaveNames(const QString& remoteFile)
{
    QStringList names;
    for (int n = 0; n < 200; ++n) {
        // Pages below 100 take their name from ftpPageName, and the rest from remotePageName. An
        // empty or unusable name is left out of the list instead of being thrown.
        const QString page = n < 100 ? publish::ftpPageName(remoteFile, n) : publish::remotePageName(remoteFile, n);
        if (!page.isEmpty() && publish::remoteNameUsable(page))
            names << page;
    }
    // The fixed files are listed whether or not they exist.
    for (const char* name : kFixedFiles)
        names << QLatin1String(name);
    return names;
}
