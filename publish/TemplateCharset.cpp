#include "publish/TemplateCharset.h"

#include "publish/TemplateScan.h"

#include <QRegularExpression>
#include <QStringList>
#include <QStringDecoder>

namespace publish {

const Charset& utf8Charset()
{
    static const Charset utf8 = *Charset::named("UTF-8");
    return utf8;
}

namespace {

bool hasHighBytes(QByteArrayView bytes)
{
    for (const char b : bytes)
        if (quint8(b) >= 0x80)
            return true;
    return false;
}

// The character set the template names (an XML declaration's encoding or a
// charset=), lower case; empty when it names none.
QString declaredCharset(QByteArrayView tmpl)
{
    static const QRegularExpression xml(QStringLiteral("<\\?xml[^>]*\\bencoding\\s*=\\s*[\"']([A-Za-z0-9._:-]+)[\"']"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression charset(QStringLiteral("\\bcharset\\s*=\\s*[\"']?\\s*([A-Za-z0-9._:-]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString text = QString::fromLatin1(tmpl.data(), tmpl.size());
    for (const QRegularExpression* declaration : {&xml, &charset}) {
        const QRegularExpressionMatch m = declaration->match(text);
        if (m.hasMatch())
            return m.captured(1).toLower();
    }
    return {};
}

// True for bytes that are valid UTF-8 and hold a byte above 127.
bool isUtf8Text(QByteArrayView bytes)
{
    if (!hasHighBytes(bytes))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes);
    return !decoder.hasError() && !decoded.isEmpty();
}

// The character set a declared name stands for: the names that browsers
// read as Windows-1252 are Windows-1252 (a page declared "iso-8859-1" shows
// 0x80 as the euro sign), any other as the converters know it.
std::optional<Charset> declaredCharsetNamed(const QString& name)
{
    static const QStringList windows1252 = {
        QStringLiteral("ansi_x3.4-1968"), QStringLiteral("ascii"),      QStringLiteral("cp1252"),
        QStringLiteral("cp819"),          QStringLiteral("csisolatin1"), QStringLiteral("ibm819"),
        QStringLiteral("iso-8859-1"),     QStringLiteral("iso-ir-100"),  QStringLiteral("iso8859-1"),
        QStringLiteral("iso88591"),       QStringLiteral("iso_8859-1"),  QStringLiteral("iso_8859-1:1987"),
        QStringLiteral("l1"),             QStringLiteral("latin1"),      QStringLiteral("us-ascii"),
        QStringLiteral("windows-1252"),   QStringLiteral("x-cp1252"),
    };
    if (name == QLatin1String("utf-8") || name == QLatin1String("utf8"))
        return utf8Charset();
    if (windows1252.contains(name))
        return Charset::named("windows-1252");
    return Charset::named(name.toLatin1());
}

}  // namespace

Charset templateCharset(QByteArrayView tmpl)
{
    const QString declared = declaredCharset(tmpl);
    if (!declared.isEmpty())
        return declaredCharsetNamed(declared).value_or(platform::codePage());
    return isUtf8Text(tmpl) ? utf8Charset() : platform::codePage();
}

QByteArray encodeText(const QString& text, const Charset& charset)
{
    return charset.encode(text);
}

QString decodeText(QByteArrayView bytes, const Charset& charset)
{
    return charset.decode(bytes);
}

QString decodeUserText(QByteArrayView bytes)
{
    return decodeText(bytes, isUtf8Text(bytes) ? utf8Charset() : platform::codePage());
}

QByteArray expandTemplateText(QByteArrayView tmpl, const TagText& value)
{
    const Charset charset = templateCharset(tmpl);
    return expandTemplate(tmpl, [&](QByteArrayView window) { return encodeText(value(window), charset); });
}

}  // namespace publish
