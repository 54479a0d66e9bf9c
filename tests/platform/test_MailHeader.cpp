#include "platform/MailHeader.h"

#include <gtest/gtest.h>

using namespace platform;


namespace {

QList<QByteArray> linesOf(const QByteArray& header)
{
    QList<QByteArray> out;
    for (const QByteArray& line : header.split('\n'))
        out << (line.endsWith('\r') ? line.chopped(1) : line);
    return out;
}

// The rules every folded header keeps: a line of blanks only never, the
// value on the header's own line, continuation lines begin with a blank, and
// no line over 76 where a fold could be made (long marks a word that cannot
// be cut).
void expectWellFolded(const QByteArray& header, const QByteArray& longWord = {})
{
    const QList<QByteArray> lines = linesOf(header);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        EXPECT_FALSE(lines[i].trimmed().isEmpty()) << header.toStdString();
        EXPECT_EQ(lines[i].startsWith(' '), i > 0) << header.toStdString();
        if (longWord.isEmpty() || !lines[i].contains(longWord)) {
            EXPECT_LE(lines[i].size(), kHeaderLine) << lines[i].toStdString();
        }
    }
    EXPECT_NE(lines.first().indexOf(':'), lines.first().size() - 1) << header.toStdString();
}

QString decodedWords(const QByteArray& value)
{
    QString out;
    for (const QByteArray& w : value.simplified().split(' ')) {
        EXPECT_TRUE(w.startsWith("=?UTF-8?B?") && w.endsWith("?=")) << w.toStdString();
        EXPECT_LE(w.size(), kEncodedWord);
        out += QString::fromUtf8(QByteArray::fromBase64(w.mid(10, w.size() - 12)));
    }
    return out;
}

// Text goes as it stands only when every reader gives it back so; blanks
// are kept where they were and never make a line of their own.
TEST(MailHeader, TextStandsAsItIsOrGoesEncoded)
{
    const struct {
        QString text;
        bool plain;
    } cases[] = {
        {"Weather Data 12:00:00 14 December 2026", true},
        {"two  blanks   inside", true},
        {QString(67, 'a'), true},
        {QString(68, 'a'), false},       // no room on the line for it whole
        {QString(60, 'a') + ' ', false},  // a blank at the end
        {" leading", false},
        {"=?UTF-8?B?SGk=?=", false},  // reads as an encoded word
        {"Hi =?x?q?y?= there", false},
        {QStringLiteral("Wetter 21.5 \u00b0C M\u00e4rz"), false},
        {QString(120, 'x') + " end", false},  // a word longer than a line
        {"tab\there", false},
        {QString("word ").repeated(40).trimmed(), true},
        {QString("a  ").repeated(40).trimmed(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QByteArray h = textHeader("Subject", c.text);
        expectWellFolded(h);
        const QByteArray value = QByteArray(h).replace("\r\n", "").mid(9);
        if (c.plain) {
            EXPECT_EQ(QString::fromLatin1(value), c.text);
        } else {
            EXPECT_EQ(decodedWords(value), c.text);
        }
    }
    EXPECT_EQ(textHeader("Subject", {}), "Subject: ");
}

// Names bare when they are plain words, quoted with their specials escaped,
// encoded when they are not ASCII or read as encoded words; the list folds
// between its mailboxes, a quoted name never cut.
TEST(MailHeader, MailboxesWithTheirNamesWrittenSafely)
{
    const struct {
        Mailbox box;
        QByteArray header;
    } cases[] = {
        {{"", "a@x.org"}, "To: a@x.org"},
        {{"Bob", "b@x.org"}, "To: Bob <b@x.org>"},
        {{"Ostrel_Automatic_Weather_Email", "s@x.org"}, "To: Ostrel_Automatic_Weather_Email <s@x.org>"},
        {{"Smith, John", "js@example.org"}, "To: \"Smith, John\" <js@example.org>"},
        {{"Re: Jo", "jo@example.org"}, "To: \"Re: Jo\" <jo@example.org>"},
        {{":( a", "x@example.org"}, "To: \":( a\" <x@example.org>"},
        {{"a;:b", "x@example.org"}, "To: \"a;:b\" <x@example.org>"},
        {{"J. \"Jo\" \\ Smith", "j@x.org"}, "To: \"J. \\\"Jo\\\" \\\\ Smith\" <j@x.org>"},
        {{"Jo  Smith", "j@x.org"}, "To: \"Jo  Smith\" <j@x.org>"},
        {{"b", QStringLiteral("b@b\u00fccher.example")}, "To: b <b@xn--bcher-kva.example>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mailboxHeader("To", {c.box}, false).toStdString(), c.header.toStdString());

    for (const QString& name : {QStringLiteral("=?UTF-8?B?SGk=?="), QStringLiteral("M\u00e9t\u00e9o, \"Home\"")}) {
        const QByteArray h = mailboxHeader("To", {{name, "a@x.org"}}, false);
        ASSERT_TRUE(h.startsWith("To: ") && h.endsWith(" <a@x.org>")) << h.toStdString();
        EXPECT_EQ(decodedWords(h.mid(4, h.size() - 14)), name);
    }

    // Twelve mailboxes with long quoted names: each line ends after a whole
    // mailbox, the quoted names whole.
    QList<Mailbox> boxes;
    for (int i = 0; i < 12; ++i)
        boxes << Mailbox{QStringLiteral("Last%1, First Middle Name").arg(i), QStringLiteral("copy%1@example.org").arg(i)};
    const QByteArray h = mailboxHeader("Cc", boxes, false);
    expectWellFolded(h);
    const QList<QByteArray> lines = linesOf(h);
    EXPECT_EQ(lines.size(), 12);
    for (const QByteArray& line : lines)
        EXPECT_TRUE(line.endsWith(">,") || line == lines.last()) << line.toStdString();

    // A mailbox longer than a line folds inside, between its words; an
    // address longer than a line stands alone.
    const QString longName = QString("word ").repeated(30).trimmed();
    const QString longAddress = QString(100, 'a') + "@x.org";
    const QByteArray inside = mailboxHeader("To", {{longName, "a@x.org"}, {"N", longAddress}}, false);
    expectWellFolded(inside, longAddress.toLatin1());
    EXPECT_TRUE(inside.endsWith("\r\n N\r\n <" + longAddress.toLatin1() + ">")) << inside.toStdString();
}

// An address too long for a line, at any place of a list, with a name or
// without, goes whole on a continuation line of its own: a fold never leaves
// an empty line, which would end the header block there and make the rest
// of the headers the body.
TEST(MailHeader, AnAddressTooLongForALineGoesWholeOnALineOfItsOwn)
{
    const QByteArray issue = mailboxHeader(
        "To",
        {{"", "a@example.org"}, {"", QString(40, 'b') + '@' + QString(22, 'c') + ".example.org"}, {"", "z@example.org"}},
        false);
    EXPECT_EQ(issue.toStdString(), "To: a@example.org,\r\n " + std::string(40, 'b') + '@' + std::string(22, 'c')
                                       + ".example.org,\r\n z@example.org");
    for (const int length : {60, 72, 73, 74, 75, 76, 77, 78, 120, 254}) {
        const QString address = QString(length - 12, 'b') + "@example.org";
        for (int place = 0; place < 3; ++place) {
            for (const QString& name : {QString(), QStringLiteral("Bob"), QStringLiteral("Smith, John"),
                                        QStringLiteral("M\u00e9t\u00e9o Station"), QString("word ").repeated(20)}) {
                SCOPED_TRACE(QStringLiteral("%1 characters at %2, named \"%3\"").arg(length).arg(place).arg(name).toStdString());
                QList<Mailbox> boxes{{"", "a@example.org"}, {"Ann", "ann@example.org"}};
                boxes.insert(place, Mailbox{name.trimmed(), address});
                const QByteArray h = mailboxHeader("Cc", boxes, false);
                expectWellFolded(h, address.toLatin1());
                for (const QByteArray& line : linesOf(h)) {
                    if (line.size() > kHeaderLine) {  // only the address can pass the line, and alone
                        const QByteArray word = line.trimmed();
                        EXPECT_TRUE(word == address.toLatin1() + ',' || word == address.toLatin1()
                                    || word == '<' + address.toLatin1() + ">," || word == '<' + address.toLatin1() + '>'
                                    || (line.startsWith("Cc: ") && !line.mid(4).contains(' ')))
                            << line.toStdString();
                    }
                }
            }
        }
    }
}

TEST(MailHeader, AddressesGoAsTheyAreWithSmtpUtf8)
{
    const Mailbox box{QStringLiteral("J\u00fcrgen"), QStringLiteral("j\u00fcrgen@example.org")};
    const QByteArray h = mailboxHeader("To", {box}, true);
    EXPECT_TRUE(h.endsWith(QStringLiteral(" <j\u00fcrgen@example.org>").toUtf8())) << h.toStdString();
    EXPECT_TRUE(h.startsWith("To: =?UTF-8?B?"));
}

// Parameters quoted when plain, in RFC 2231's form otherwise, cut into
// sections within a line where they are long; never folded inside a value.
TEST(MailHeader, ParametersStayWholeOrGoInSections)
{
    const struct {
        QString name;
        const char* header;
    } cases[] = {
        {"a  b.txt", "Content-Disposition: attachment; filename=\"a  b.txt\""},
        {"wxtext ", "Content-Disposition: attachment; filename=\"wxtext \""},
        {"=?UTF-8?B?SGk=?=", "Content-Disposition: attachment;\r\n filename*=UTF-8''%3D%3FUTF-8%3FB%3FSGk%3D%3F%3D"},
        {"say \"hi\".txt", "Content-Disposition: attachment; filename*=UTF-8''say%20%22hi%22.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parameterHeader("Content-Disposition", "attachment", {{"filename", c.name}}).toStdString(), c.header);
    EXPECT_EQ(parameterHeader("Content-Type", "image/jpeg", {}).toStdString(), "Content-Type: image/jpeg");

    for (const QString& name : {QString(255, 'n'), QString(120, QChar(0x00e9)) + ".txt",
                                QString(50, QChar(0x6c34)), QStringLiteral("rapport m\u00e9t\u00e9o ").repeated(9)}) {
        const QByteArray h = parameterHeader("Content-Disposition", "attachment", {{"filename", name}});
        expectWellFolded(h);
        // The sections joined give the name back.
        QByteArray joined;
        const QList<QByteArray> lines = linesOf(h);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            QByteArray section = lines[i].trimmed();
            section = section.mid(section.indexOf('=') + 1);
            if (section.endsWith(';'))
                section.chop(1);
            if (section.startsWith("UTF-8''"))
                section = section.mid(7);
            joined += section;
        }
        EXPECT_EQ(QString::fromUtf8(QByteArray::fromPercentEncoding(joined)), name);
        EXPECT_TRUE(lines.value(1).startsWith(" filename*0*=UTF-8''")) << h.toStdString();
    }
}

}  // namespace
