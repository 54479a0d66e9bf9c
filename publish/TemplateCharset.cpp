#include "publish/TemplateCharset.h"

#include "publish/FileText.h"
#include "publish/TemplateScan.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace publish {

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

}  // namespace

Charset templateCharset(QByteArrayView tmpl)
{
    const QString declared = declaredCharset(tmpl);
    if (!declared.isEmpty())
        return declared == QLatin1String("utf-8") || declared == QLatin1String("utf8") ? Charset::Utf8
                                                                                        : Charset::Windows1252;
    return isUtf8Text(tmpl) ? Charset::Utf8 : Charset::Windows1252;
}

QByteArray encodeText(const QString& text, Charset charset)
{
    return charset == Charset::Utf8 ? text.toUtf8() : toFileText(text);
}

QString decodeText(QByteArrayView bytes, Charset charset)
{
    return charset == Charset::Utf8 ? QString::fromUtf8(bytes) : fromFileText(bytes);
}

QString decodeUserText(QByteArrayView bytes)
{
    return decodeText(bytes, isUtf8Text(bytes) ? Charset::Utf8 : Charset::Windows1252);
}

QByteArray expandTemplateText(QByteArrayView tmpl, const TagText& value)
{
    const Charset charset = templateCharset(tmpl);
    return expandTemplate(tmpl, [&](QByteArrayView window) { return encodeText(value(window), charset); });
}

}  // namespace publish
