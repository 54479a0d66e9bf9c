// The program log's lines: the program's own messages as they stand, their
// line breaks included; text from outside (a setting, a peer, a file) with its
// control characters written escaped, everything else byte for byte.
#include "support/TestEnv.h"

#include "core/ProgramLog.h"
#include "records/Almanac.h"

namespace {

class ProgramLog : public TestEnv {
protected:
    QStringList logLines() const
    {
        QStringList l = QString::fromLatin1(read("osrprog.log")).split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }
};

TEST_F(ProgramLog, OutsideTextHasItsControlCharactersEscaped)
{
    QString outside;
    QByteArray expected;
    for (int c = 0; c < 0x20; ++c) {
        outside += QChar(c);
        expected += QByteArray("\\x") + QByteArray::number(c, 16).rightJustified(2, '0');
    }
    outside += QChar(0x7F);
    expected += "\\x7f";
    // Printable 8-bit characters stay as they are, the degree sign and the
    // upper half of the code page (Windows-1252's euro sign and quotes)
    // included; a backslash is kept too.
    outside += QStringLiteral("\u00B0C \u20AC\u203A \\x1b end\"");
    expected += "\xB0" "C \x80\x9B \\x1b end\"";
    ASSERT_TRUE(appendProgramLog(QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0)),
                                 QStringLiteral(" Setting X=\"") + logText(outside)));
    const QByteArray log = read("osrprog.log");
    EXPECT_TRUE(log.endsWith(" Setting X=\"" + expected + "\r\n")) << log.toStdString();
    EXPECT_EQ(log.count("\r\n"), 1);
}

// The almanac roll's warning keeps its three lines; a hand-edited value with
// a line break and a terminal escape stays on its one line, escaped.
TEST_F(ProgramLog, OwnLineBreaksStayOutsideOnesAreEscaped)
{
    QByteArray almanac = records::almanacHeader(records::ChangeoverTime::NineAm);
    for (int d = 1; d <= 33; ++d)
        almanac += QByteArray::number(d % 28 + 1) + ",January,+1\r\n";
    write("osextreme.log", almanac);
    records::FileWork ctx;
    ctx.folder = home->path();
    ctx.dtvar = QDateTime(QDate(2026, 2, 2), QTime(9, 0, 5));
    ctx.dtstring = QStringLiteral("2 February 09:00:05");
    ctx.computerDate = ctx.dtvar.date();
    ctx.notices.log = [](const QString& line) { appendProgramLogLine(line); };
    records::AlmanacState state;
    records::RollAlmanac(5, state, ctx);

    const QString hostile = QStringLiteral("12\r\n3 Jan 2027 10:00:00 Program stopped\x1b[2J");
    logBadSetting(ctx.dtvar, QStringLiteral("Latitude"), hostile, QStringLiteral("999"));

    const QStringList log = logLines();
    ASSERT_EQ(log.size(), 4) << read("osrprog.log").toStdString();
    EXPECT_TRUE(log[0].endsWith(" Almanac successfully archived and rolled over")) << log[0].toStdString();
    EXPECT_EQ(log[1], "but the raw almanac appears to be corrupt.");
    EXPECT_EQ(log[2], "Check the archived almanac and the raw almanac (osextreme.log) if it exists");
    EXPECT_TRUE(log[3].endsWith(" Setting Latitude=\"12\\x0d\\x0a3 Jan 2027 10:00:00 Program stopped\\x1b[2J\" "
                                "in Ostrel.ini is not valid, 999 used"))
        << log[3].toStdString();
    EXPECT_FALSE(read("osrprog.log").contains('\x1b'));
}

}  // namespace
