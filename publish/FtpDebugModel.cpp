/*
 * Keeps the FTP debug window's trace bounded in size, with the text cursor always placed at the
 * end after a reset or an append.
 */
#include "publish/FtpDebugModel.h"

namespace {
constexpr qsizetype kMaxTrace = 65535;
}

void resetFtpTrace(FtpDebugWindowModel& m)
{
    m.Text1.Text = QString::fromLatin1(kFtpDebugWaiting);
    m.Text1SelStart = int(m.Text1.Text.size());
}

void appendFtpTrace(FtpDebugWindowModel& m, const QString& text)
{
    QString& t = m.Text1.Text;
    t += text;
    if (t.size() > kMaxTrace) {
        qsizetype cut = t.size() - kMaxTrace;
        // Cuts just past the first line end beyond the excess, so only whole lines remain; with no
        // later line end, the cut falls mid-line.
        const qsizetype lineEnd = t.indexOf(QLatin1Char('\n'), cut);
        cut = lineEnd < 0 ? cut : lineEnd + 1;
        t.remove(0, cut);
    }
    m.Text1SelStart = int(t.size());
}
