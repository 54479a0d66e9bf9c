// The character set of a template: the one it declares where the converters
// know it, UTF-8 for one that is UTF-8, the computer's code page for every
// other, as templates were before.
#include "publish/TemplateCharset.h"

#include "PublishWorld.h"

#include <gtest/gtest.h>

using namespace publish;

namespace {

TEST(TemplateCharset, UsedWhereTheTemplateIsUtf8OrSaysSo)
{
    const Charset utf8 = utf8Charset();
    const Charset codePage = platform::codePage();  // Windows-1252 in the tests' locale
    const Charset latin9 = *Charset::named("iso-8859-15");
    const Charset windows1251 = *Charset::named("windows-1251");
    ASSERT_EQ(codePage, *Charset::named("windows-1252"));
    struct Case {
        const char* what;
        QByteArray tmpl;
        Charset charset;
    } cases[] = {
        {"plain ASCII", "<p>~~WEBOUTTEMP~~</p>\r\n", codePage},
        {"Windows-1252 bytes", "<p>Caf\xE9 ~~WEBOUTTEMP~~ \xB0</p>", codePage},
        {"UTF-8 bytes", "<p>Caf\xC3\xA9 ~~WEBOUTTEMP~~</p>", utf8},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF<p>~~WEBOUTTEMP~~</p>", utf8},
        {"meta charset", "<meta charset=\"UTF-8\"><p>~~WEBOUTTEMP~~</p>", utf8},
        {"content type", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">", utf8},
        {"charset without quotes", "<meta charset=utf8>", utf8},
        {"XML declaration", "<?xml version=\"1.0\" encoding='utf-8'?>\n<wml></wml>", utf8},
        {"another charset declared", "<meta charset=\"windows-1252\"><p>Caf\xC3\xA9</p>", codePage},
        {"ISO 8859-1 declared, which browsers read as Windows-1252",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><p>\xC3\xA9</p>", codePage},
        {"ISO 8859-15 declared", "<meta charset=\"iso-8859-15\"><p>~~WEBOUTTEMP~~</p>", latin9},
        {"Windows-1251 declared", "<meta charset=\"Windows-1251\"><p>~~WEBOUTTEMP~~</p>", windows1251},
        {"a charset the converters do not know", "<meta charset=\"x-unheard-of\"><p>Caf\xC3\xA9</p>", codePage},
        {"a charset that shifts", "<meta charset=\"iso-2022-jp\"><p>~~WEBOUTTEMP~~</p>", codePage},
        {"a cut sequence", "Caf\xC3", codePage},
        {"a stray continuation byte", "Caf\xA9 \xC3\xA9", codePage},
        {"an overlong form", "\xC0\xAF", codePage},
        {"a surrogate", "\xED\xA0\x80", codePage},
        {"empty", "", codePage},
    };
    for (const Case& c : cases)
        EXPECT_EQ(templateCharset(c.tmpl).name(), c.charset.name()) << c.what;
}

TEST(TemplateCharset, ValuesAndUserFilesInTheirCharset)
{
    const QString degrees = QStringLiteral("+12.3 \u00B0C \u20AC");
    EXPECT_EQ(encodeText(degrees, utf8Charset()), "+12.3 \xC2\xB0" "C \xE2\x82\xAC");
    EXPECT_EQ(encodeText(degrees, platform::codePage()), "+12.3 \xB0" "C \x80");
    EXPECT_EQ(decodeText("\xC2\xB0", utf8Charset()), QStringLiteral("\u00B0"));
    EXPECT_EQ(decodeText("\xB0\x80", platform::codePage()), QStringLiteral("\u00B0\u20AC"));
    EXPECT_EQ(decodeUserText("caf\xC3\xA9"), QStringLiteral("caf\u00E9"));
    EXPECT_EQ(decodeUserText("caf\xE9"), QStringLiteral("caf\u00E9"));
    EXPECT_EQ(decodeUserText("plain"), QStringLiteral("plain"));

    // Each value in the template's character set; the template's own bytes
    // as they are.
    auto value = [](QByteArrayView window) {
        return window == QByteArrayView("~~WEBOUTTEMP~~") ? QStringLiteral("+12.3 \u00B0C \u20AC") : QString();
    };
    EXPECT_EQ(expandTemplateText("Caf\xC3\xA9 ~~WEBOUTTEMP~~", value), "Caf\xC3\xA9 +12.3 \xC2\xB0" "C \xE2\x82\xAC");
    EXPECT_EQ(expandTemplateText("Caf\xE9 ~~WEBOUTTEMP~~", value), "Caf\xE9 +12.3 \xB0" "C \x80");
    EXPECT_EQ(expandTemplateText("~~WEBOUTTEMP~~", value), "+12.3 \xB0" "C \x80");
    // A declared character set: the euro sign where ISO 8859-15 has it; a
    // character the set lacks as "?".
    EXPECT_EQ(expandTemplateText("<meta charset=\"iso-8859-15\">\xE9 ~~WEBOUTTEMP~~", value),
              "<meta charset=\"iso-8859-15\">\xE9 +12.3 \xB0" "C \xA4");
    EXPECT_EQ(expandTemplateText("<meta charset=\"koi8-r\">~~WEBOUTTEMP~~", value),
              "<meta charset=\"koi8-r\">+12.3 \x9C" "C ?");
}

// Without a declared character set, the values go in the computer's code
// page: the Russian desktop's pages are Windows-1251.
TEST(TemplateCharset, UndeclaredTemplatesTakeTheComputersCodePage)
{
    LocaleScope russian(QLocale(QLocale::Russian, QLocale::Russia));
    auto value = [](QByteArrayView) { return QStringLiteral("\u044F\u043D\u0432\u0430\u0440\u044F \u20AC \u00E9"); };
    EXPECT_EQ(expandTemplateText("~~WEBOUTTEMP~~", value), "\xFF\xED\xE2\xE0\xF0\xFF \x88 ?");
    EXPECT_EQ(decodeUserText("\xFF\xED\xE2"), QStringLiteral("\u044F\u043D\u0432"));
}

}  // namespace
