/*
 * Checks the mail encoder against fixed expectations. quotedPrintable's output is compared with
 * known encodings, then a long text holding every byte value is encoded, decoded back by a local
 * reader and measured against the 76-character line limit. composeMessage's output is matched by a
 * regular expression that captures the boundary, then split on that boundary so each part's
 * headers and encoded body can be compared whole.
 */
#include "platform/MailMime.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Quoted-printable as a reader takes it back.
QByteArray decoded(const QByteArray& qp)
{
    QByteArray out;
    for (qsizetype i = 0; i < qp.size(); ++i) {
        // Reads "=" followed by CRLF as a soft break that is dropped; any other "=" takes the next
        // two characters as a hex byte.
        if (qp[i] != '=') {
            out += qp[i];
        } else if (qp.mid(i + 1, 2) == "\r\n") {
            i += 2;  // a soft break
        } else {
            // For example, "3D" in base 16 is 61, which is '='.
            out += char(qp.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        }
    }
    return out;
}

TEST(MailMime, QuotedPrintableKeepsLinesWithin76AndGivesTheTextBack)
{
    const struct {
        QByteArray text;
        QByteArray qp;
    } cases[] = {
        {"Temperature 21.5", "Temperature 21.5"},
        {"a=b", "a=3Db"},
        {"21.5 \xc2\xb0" "C\r\nnext", "21.5 =C2=B0C\r\nnext"},
        {"blank at the end \r\ntab\t\r\n", "blank at the end=20\r\ntab=09\r\n"},
        {QByteArray(76, 'a'), QByteArray(76, 'a')},
        {QByteArray(77, 'a'), QByteArray(75, 'a') + "=\r\naa"},
        {QByteArray(74, 'a') + "\xb0" "b", QByteArray(74, 'a') + "=\r\n=B0b"},
    };
    // In the 77-character case the soft-break "=" counts toward the 76, so only 75 letters fit; in
    // the last case "=B0" would end at 77, so the break comes before it.
    for (const auto& c : cases)
        EXPECT_EQ(quotedPrintable(c.text), c.qp) << c.text.toStdString();

    // Every byte value, in lines of many lengths.
    QByteArray text;
    for (int i = 0; i < 2000; ++i) {
        // 37 is odd, so i*37%256 steps through all 256 byte values within every 256 values of i.
        const char c = char(i * 37 % 256);
        // CR and LF become 'z' so that line breaks come only from the CRLFs added every 97 bytes.
        text += c == '\r' || c == '\n' ? 'z' : c;
        if (i % 97 == 96)
            text += "\r\n";
    }
    text += "\r\nlast line \r\n";
    const QByteArray qp = quotedPrintable(text);
    EXPECT_EQ(decoded(qp), text);
    for (const QByteArray& line : qp.split('\n'))
        EXPECT_LE(line.size() - (line.endsWith('\r') ? 1 : 0), 76) << line.toStdString();
}

// The whole message: the headers as given, then a multipart/mixed body whose
// boundary no part holds, the text and each attachment in its own part.
TEST(MailMime, TheMessageHoldsTheTextAndEachAttachmentInItsPart)
{
    // The length 6 keeps the NUL byte; "=_--" looks like the start of a boundary, which is "=_"
    // followed by 32 hex digits.
    const QByteArray data("\x00\x01=_--" "\xff", 6);
    const QByteArray message = composeMessage({"From: <s@x.org>", "Subject: Weather"}, "Hello\r\n",
                                              {{"report.txt", "text/plain", "report"},
                                               {QStringLiteral("M\u00e9t\u00e9o.bin"), "application/octet-stream", data},
                                               {"empty.txt", "text/plain", {}}});
    const QRegularExpressionMatch m =
        QRegularExpression("^From: <s@x.org>\r\nSubject: Weather\r\nMIME-Version: 1.0\r\n"
                           "Content-Type: multipart/mixed; boundary=\"(=_[0-9a-f]{32})\"\r\n\r\n")
            .match(QString::fromLatin1(message));
    ASSERT_TRUE(m.hasMatch()) << message.toStdString();
    const QString boundary = m.captured(1);
    const QStringList parts = QString::fromLatin1(message.mid(m.capturedLength())).split("--" + boundary);
    ASSERT_EQ(parts.size(), 6);  // nothing before the first boundary, four parts, the closing "--"
    EXPECT_EQ(parts[0], "");
    EXPECT_EQ(parts[5], "--\r\n");
    EXPECT_EQ(parts[1], "\r\nContent-Type: text/plain; charset=UTF-8\r\n"
                        "Content-Transfer-Encoding: quoted-printable\r\n\r\nHello\r\n\r\n");
    EXPECT_EQ(parts[2], "\r\nContent-Type: text/plain\r\nContent-Disposition: attachment; filename=\"report.txt\"\r\n"
                        "Content-Transfer-Encoding: base64\r\n\r\ncmVwb3J0\r\n");
    EXPECT_EQ(parts[3], "\r\nContent-Type: application/octet-stream\r\n"
                        "Content-Disposition: attachment; filename*=UTF-8''M%C3%A9t%C3%A9o.bin\r\n"
                        "Content-Transfer-Encoding: base64\r\n\r\n" + QString::fromLatin1(data.toBase64()) + "\r\n");
    // An empty attachment has an empty base64 body, so the blank line is followed directly by the
    // CRLF before the next boundary.
    EXPECT_EQ(parts[4], "\r\nContent-Type: text/plain\r\nContent-Disposition: attachment; filename=\"empty.txt\"\r\n"
                        "Content-Transfer-Encoding: base64\r\n\r\n\r\n");
    EXPECT_TRUE(message.endsWith("--" + boundary.toLatin1() + "--\r\n"));
}

}  // namespace
