// The character set of a template: UTF-8 for one that is UTF-8 or says so,
// Windows-1252 for every other, as templates were before.
#include "publish/TemplateCharset.h"

#include <gtest/gtest.h>

using namespace publish;

namespace {

TEST(TemplateCharset, UsedWhereTheTemplateIsUtf8OrSaysSo)
{
    const Charset utf8 = Charset::Utf8, cp1252 = Charset::Windows1252;
    struct Case {
        const char* what;
        QByteArray tmpl;
        Charset charset;
    } cases[] = {
        {"plain ASCII", "<p>~~WEBOUTTEMP~~</p>\r\n", cp1252},
        {"Windows-1252 bytes", "<p>Caf\xE9 ~~WEBOUTTEMP~~ \xB0</p>", cp1252},
        {"UTF-8 bytes", "<p>Caf\xC3\xA9 ~~WEBOUTTEMP~~</p>", utf8},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF<p>~~WEBOUTTEMP~~</p>", utf8},
        {"meta charset", "<meta charset=\"UTF-8\"><p>~~WEBOUTTEMP~~</p>", utf8},
        {"content type", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">", utf8},
        {"charset without quotes", "<meta charset=utf8>", utf8},
        {"XML declaration", "<?xml version=\"1.0\" encoding='utf-8'?>\n<wml></wml>", utf8},
        {"another charset declared", "<meta charset=\"windows-1252\"><p>Caf\xC3\xA9</p>", cp1252},
        {"ISO 8859-1 declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><p>\xC3\xA9</p>", cp1252},
        {"a cut sequence", "Caf\xC3", cp1252},
        {"a stray continuation byte", "Caf\xA9 \xC3\xA9", cp1252},
        {"an overlong form", "\xC0\xAF", cp1252},
        {"a surrogate", "\xED\xA0\x80", cp1252},
        {"empty", "", cp1252},
    };
    for (const Case& c : cases)
        EXPECT_EQ(templateCharset(c.tmpl), c.charset) << c.what;
}

TEST(TemplateCharset, ValuesAndUserFilesInTheirCharset)
{
    const QString degrees = QStringLiteral("+12.3 \u00B0C \u20AC");
    EXPECT_EQ(encodeText(degrees, Charset::Utf8), "+12.3 \xC2\xB0" "C \xE2\x82\xAC");
    EXPECT_EQ(encodeText(degrees, Charset::Windows1252), "+12.3 \xB0" "C \x80");
    EXPECT_EQ(decodeText("\xC2\xB0", Charset::Utf8), QStringLiteral("\u00B0"));
    EXPECT_EQ(decodeText("\xB0\x80", Charset::Windows1252), QStringLiteral("\u00B0\u20AC"));
    EXPECT_EQ(decodeUserText("caf\xC3\xA9"), QStringLiteral("caf\u00E9"));
    EXPECT_EQ(decodeUserText("caf\xE9"), QStringLiteral("caf\u00E9"));
    EXPECT_EQ(decodeUserText("plain"), QStringLiteral("plain"));

    // Each value in the template's character set; the template's own bytes
    // as they are.
    auto value = [](QByteArrayView window) {
        return window == QByteArrayView("~~WEBOUTTEMP~~") ? QStringLiteral("+12.3 \u00B0C") : QString();
    };
    EXPECT_EQ(expandTemplateText("Caf\xC3\xA9 ~~WEBOUTTEMP~~", value), "Caf\xC3\xA9 +12.3 \xC2\xB0" "C");
    EXPECT_EQ(expandTemplateText("Caf\xE9 ~~WEBOUTTEMP~~", value), "Caf\xE9 +12.3 \xB0" "C");
    EXPECT_EQ(expandTemplateText("~~WEBOUTTEMP~~", value), "+12.3 \xB0" "C");
}

}  // namespace
