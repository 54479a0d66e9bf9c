#include "publish/FtpLog.h"

#include "core/ProgramLog.h"
#include "core/WindowActions.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "publish/PublishContext.h"

namespace {

constexpr int kZone = 14;

// The column (from 0) where the next print zone starts after column col.
int nextZone(int col)
{
    return (col / kZone + 1) * kZone;
}

}  // namespace

QByteArray replyLogLine(int number, const QString& text1, const QString& text2)
{
    // A number prints with a blank in place of a plus sign and one after it.
    QByteArray line = (number < 0 ? QByteArray::number(number) : ' ' + QByteArray::number(number)) + ' ';
    for (const QString& text : {text1, text2}) {
        line = line.leftJustified(nextZone(int(line.size())), ' ');
        platform::codePage().append(line, text);
    }
    return line + "\r\n";
}

void appendReplyLog(const QByteArray& lines)
{
    platform::appendLines(platform::programFile(QString::fromLatin1(kFtpReplyLog)), lines);
}

void showFtpFailure(PublishContext& p, const QString& message)
{
    standJobFailure(p.stationDisplay.windows, job::Ftp, p.station.clock.dtvar, message);
    if (p.stationDisplay.windows.isVisible(Form::frmFTPdebug))
        appendFtpTrace(p.ftpDebug, message.trimmed() + QStringLiteral("\r\n"));
}

void logFtpFailure(PublishContext& p, const QString& message)
{
    appendProgramLog(p.station.clock.dtvar, message);
    showFtpFailure(p, message);
}
