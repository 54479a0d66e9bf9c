// The program log's lines: control characters taken from outside input are
// written escaped, everything else byte for byte.
#include "support/TestEnv.h"

#include "core/ProgramLog.h"

namespace {

class ProgramLog : public TestEnv {};

TEST_F(ProgramLog, ControlCharactersAreWrittenEscaped)
{
    QString message = QStringLiteral(" Setting X=\"");
    QByteArray expected = " Setting X=\"";
    for (int c = 0; c < 0x20; ++c) {
        message += QChar(c);
        expected += QByteArray("\\x") + QByteArray::number(c, 16).rightJustified(2, '0');
    }
    message += QChar(0x7F);
    expected += "\\x7f";
    // Printable 8-bit characters stay as they are, the degree sign and the
    // upper half of the code page included; a backslash is kept too.
    message += QStringLiteral("\u00B0C \u0080\u009B \\x1b end\"");
    expected += "\xB0" "C \x80\x9B \\x1b end\"";
    ASSERT_TRUE(appendProgramLog(QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0)), message));
    const QByteArray log = read("osrprog.log");
    EXPECT_TRUE(log.endsWith(expected + "\r\n")) << log.toStdString();
    EXPECT_EQ(log.count("\r\n"), 1);
    EXPECT_EQ(log.indexOf(expected), log.size() - expected.size() - 2);
}

}  // namespace
