// The code page of the program's 8-bit text: the Windows code page of the
// locale's language, known to Qt's converters on this machine, ASCII as
// ASCII in each (the control characters too), Windows-1252's bytes
// 0x80-0x9F as the quotes, dashes and euro sign, and "?" for a character the
// code page cannot hold.
#include "platform/CodePage.h"

#include "support/LocaleScope.h"

#include <gtest/gtest.h>

using platform::CodePage;

namespace {

struct LocaleCase {
    const char* locale;
    const char* codePage;
};

const LocaleCase kLocales[] = {
    {"C", "windows-1252"},          {"en_US", "windows-1252"},      {"de_DE", "windows-1252"},
    {"fr_FR", "windows-1252"},      {"pl_PL", "windows-1250"},      {"cs_CZ", "windows-1250"},
    {"sr_Latn_RS", "windows-1250"}, {"ru_RU", "windows-1251"},      {"uk_UA", "windows-1251"},
    {"sr_RS", "windows-1251"},      {"el_GR", "windows-1253"},      {"tr_TR", "windows-1254"},
    {"he_IL", "windows-1255"},      {"ar_EG", "windows-1256"},      {"lt_LT", "windows-1257"},
    {"vi_VN", "windows-1258"},      {"th_TH", "windows-874"},       {"ja_JP", "windows-932"},
    {"ko_KR", "windows-949"},       {"zh_CN", "windows-936"},       {"zh_TW", "windows-950"},
    {"hi_IN", "windows-1252"},
};

TEST(CodePage, EachLocaleHasItsWindowsCodePageWhichTheConvertersKnow)
{
    QByteArray ascii;
    for (int b = 0; b < 0x80; ++b)
        ascii += char(b);
    for (const LocaleCase& c : kLocales) {
        SCOPED_TRACE(c.locale);
        const CodePage page = CodePage::forLocale(localeNamed(c.locale));
        EXPECT_EQ(page.name(), c.codePage);
        EXPECT_TRUE(CodePage::named(c.codePage).has_value());
        // All of ASCII, the control characters the Japanese converter moves
        // about (0x1A, 0x1C, 0x7F) included, stays itself both ways.
        EXPECT_EQ(page.encode(QString::fromLatin1(ascii)), ascii);
        EXPECT_EQ(page.decode(ascii), QString::fromLatin1(ascii));
    }
}

TEST(CodePage, Windows1252KeepsTheQuotesDashesAndEuroSign)
{
    const CodePage page = CodePage::forLocale(QLocale::c());
    const QString text =
        QStringLiteral("\u20AC \u201A \u201E \u2026 \u2018 \u2019 \u201C \u201D \u2013 \u2014 \u2122 \u00B0 \u00E9");
    const QByteArray bytes = "\x80 \x82 \x84 \x85 \x91 \x92 \x93 \x94 \x96 \x97 \x99 \xB0 \xE9";
    EXPECT_EQ(page.encode(text), bytes);
    EXPECT_EQ(page.decode(bytes), text);
    EXPECT_TRUE(page.holds(text));
    // Every byte reads back as itself, the five the code page leaves
    // undefined too.
    QByteArray all;
    for (int b = 0; b < 0x100; ++b)
        all += char(b);
    EXPECT_EQ(page.encode(page.decode(all)), all);
}

TEST(CodePage, ACharacterTheCodePageCannotHoldIsAQuestionMark)
{
    struct Case {
        const char* codePage;
        QString text;
        QByteArray bytes;
    } cases[] = {
        {"windows-1252", QStringLiteral("\u0142\u00F3d\u017A"), "?\xF3" "d?"},
        {"windows-1250", QStringLiteral("\u0142\u00F3d\u017A \u20AC"), "\xB3\xF3" "d\x9F \x80"},
        {"windows-1251", QStringLiteral("\u044F\u043D\u0432. \u00E9 \u2116"), "\xFF\xED\xE2. ? \xB9"},
        {"windows-1253", QStringLiteral("\u039C.\u039C. \u0416"), "\xCC.\xCC. ?"},
        // A character beyond the first plane is one "?".
        {"windows-1252", QStringLiteral("a\U0001F327b"), "a?b"},
        // Never the converters' substitutes (0x1A, or 0xFC 0xFC in 932).
        {"windows-932", QStringLiteral("\u00E9\u65E5\u301C"), "?\x93\xFA?"},
        {"windows-949", QStringLiteral("\u0142\uC624\uD6C4 \u00E9"), "\xA9\xA9\xBF\xC0\xC8\xC4 ?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        const CodePage page = *CodePage::named(c.codePage);
        EXPECT_EQ(page.encode(c.text), c.bytes);
        EXPECT_EQ(page.holds(c.text), !c.bytes.contains('?'));
    }
}

// Two-byte characters whose second byte is an ASCII character ("\" in
// Shift_JIS's "\u30BD", 0x83 0x5C) stay whole; a line of the locale's date
// words reads back.
TEST(CodePage, TwoByteCodePagesReadBackWhatTheyWrote)
{
    const struct {
        const char* codePage;
        QString text;
    } cases[] = {
        {"windows-932", QStringLiteral("2026\u5E7412\u670817\u65E5 16\u664212\u520635\u79D2 \u30BD\u30D5\u30C8\\")},
        {"windows-949", QStringLiteral("2026. 12. 17. \uC624\uD6C4 4\uC2DC 12\uBD84 35\uCD08")},
        {"windows-936", QStringLiteral("2026\u5E7412\u670817\u65E5 \u661F\u671F\u56DB")},
        {"windows-950", QStringLiteral("2026\u5E7412\u670817\u65E5 \u4E0B\u5348")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codePage);
        const CodePage page = *CodePage::named(c.codePage);
        const QString lines = c.text + QStringLiteral("\r\n") + c.text + QStringLiteral("\r\n");
        EXPECT_TRUE(page.holds(lines));
        EXPECT_EQ(page.decode(page.encode(lines)), lines);
    }
    EXPECT_EQ(CodePage::named("windows-932")->encode(QStringLiteral("\u30BD")), "\x83\x5C");
}

// Bytes a two-byte code page cannot read (Windows-1252 text on a Japanese,
// Korean or Chinese computer) read as replacement characters, which are
// written as "?": never a control character, which would be written back as
// a control byte the file did not hold (the Japanese converter reads a stray
// byte as 0x1A). The controls the bytes hold stay themselves.
TEST(CodePage, BytesACodePageCannotReadAreNeverReadAsAControl)
{
    const QByteArray western = "Caf\xE9 5 \x80\t\x93" "Desk\x94 \xC9t\xE9\x1A\r\n";
    for (const char* name : {"windows-932", "windows-949", "windows-936", "windows-950"}) {
        SCOPED_TRACE(name);
        const CodePage page = *CodePage::named(name);
        const QString text = page.decode(western);
        QString controls;
        for (const QChar c : text)
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                controls += c;
        EXPECT_EQ(controls, QStringLiteral("\t\x1A\r\n"));
        const QByteArray back = page.encode(text);
        QByteArray backControls;
        for (const char b : back)
            if (quint8(b) < 0x20 || b == 0x7F)
                backControls += b;
        EXPECT_EQ(backControls, QByteArray("\t\x1A\r\n"));
        EXPECT_TRUE(back.startsWith("Caf")) << back.toStdString();
    }
}

TEST(CodePage, NamedCharacterSets)
{
    EXPECT_EQ(CodePage::named("iso-8859-15")->encode(QStringLiteral("\u20AC \u00E9")), "\xA4 \xE9");
    EXPECT_EQ(CodePage::named("UTF-8")->encode(QStringLiteral("\u20AC \u00E9")), "\xE2\x82\xAC \xC3\xA9");
    EXPECT_EQ(CodePage::named("UTF-8")->decode("\xE2\x82\xAC\r\n\xC3\xA9"), QStringLiteral("\u20AC\r\n\u00E9"));
    EXPECT_EQ(CodePage::named("UTF-8")->decode("\xEF\xBB\xBFmail"), QStringLiteral("\uFEFFmail"));
    EXPECT_EQ(*CodePage::named(" Windows-1252 "), CodePage::forLocale(QLocale::c()));
    // Unknown, not ASCII, or shifting by escape sequences: none.
    for (const char* name : {"", "x-unheard-of", "UTF-16", "UTF-32LE", "UTF-7", "ISO-2022-JP", "HZ-GB-2312"})
        EXPECT_FALSE(CodePage::named(name).has_value()) << name;
}

TEST(CodePage, TheComputersFollowsTheLocaleInUse)
{
    const QLocale saved;
    for (const LocaleCase& c : kLocales) {
        QLocale::setDefault(localeNamed(c.locale));
        EXPECT_EQ(platform::codePage().name(), c.codePage) << c.locale;
    }
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    EXPECT_EQ(platform::toCodePage(QStringLiteral("\u044F\u043D\u0432\u0430\u0440\u044F")), "\xFF\xED\xE2\xE0\xF0\xFF");
    EXPECT_EQ(platform::fromCodePage("\xFF\xED\xE2\xE0\xF0\xFF"),
              QStringLiteral("\u044F\u043D\u0432\u0430\u0440\u044F"));
    QLocale::setDefault(saved);
}

}  // namespace
