#pragma once
// A program folder of its own, a records context that collects the log lines
// and notices, and the two unit sets the file tests use.
#include "support/TestEnv.h"

#include "core/Units.h"
#include "platform/WallClock.h"
#include "records/FileWork.h"

#include <QStringList>

namespace recordstest {

inline UnitState metricUnits()
{
    UnitState u;
    u.temp = TempUnit::C;
    u.tunit = QStringLiteral(" \u00B0C");
    u.wunit = QStringLiteral("m/S");
    u.wcorr = 1;
    u.bunit = QStringLiteral("hPa");
    u.bcorr = 1;
    u.runit = QStringLiteral("mm");
    u.rcorr = 1;
    return u;
}

inline UnitState imperialUnits()
{
    UnitState u;
    u.temp = TempUnit::F;
    u.tunit = QStringLiteral(" \u00B0F");
    u.wunit = QStringLiteral("MPH");
    u.wcorr = 2.23693;
    u.bunit = QStringLiteral("In.Hg");
    u.bcorr = 0.029528750668088;
    u.runit = QStringLiteral("In.");
    u.rcorr = 0.0393700787401575;
    return u;
}

// A station time: the console's wall-clock time, as the program holds it.
inline QDateTime at(int y, int mo, int d, int h, int mi, int s)
{
    return platform::wallClock(QDate(y, mo, d), QTime(h, mi, s));
}

}  // namespace recordstest

class RecordsTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        ctx.folder = home->path();
        ctx.dtvar = recordstest::at(2026, 3, 5, 9, 0, 5);
        ctx.dtstring = QStringLiteral("5 March 09:00:05");
        ctx.computerDate = QDate(2026, 3, 5);
        ctx.notices.log = [this](const QString& line) { logLines << line; };
        ctx.notices.balloon = [this](const QString& title, const QString& text, bool restore) {
            balloons << title + QStringLiteral(": ") + text;
            restores << restore;
        };
        ctx.notices.checkInUse = [this](const QString& path) { checkedInUse << path; };
    }

    // Lines of a file of the program folder, CR LF split.
    QStringList lines(const QString& name) const
    {
        QStringList l = QString::fromLatin1(read(name)).split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }

    records::FileWork ctx;
    QStringList logLines;
    QStringList balloons;
    QList<bool> restores;
    QStringList checkedInUse;
};
