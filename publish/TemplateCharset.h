#pragma once
// The character set of a template, and so of what is made from it (pages,
// WML, text files, mail bodies, the summary page). A template that is valid
// UTF-8 with bytes above 127, or that declares UTF-8 (charset=utf-8, or
// encoding="utf-8" in an XML declaration), makes UTF-8: its own bytes as
// they are and its tag values in UTF-8. Any other template (Windows-1252,
// plain ASCII, one that declares another character set) makes the 8-bit
// Windows-1252 text of publish/FileText.h, as templates always have.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

namespace publish {

enum class Charset { Windows1252, Utf8 };

Charset templateCharset(QByteArrayView tmpl);

QByteArray encodeText(const QString& text, Charset charset);
QString decodeText(QByteArrayView bytes, Charset charset);

// Text of a file the user writes beside the templates (webfiletag.txt):
// UTF-8 when it is valid UTF-8 with a byte above 127, else Windows-1252.
QString decodeUserText(QByteArrayView bytes);

// The value of a template's 14-character window ("" for one that is no tag).
using TagText = std::function<QString(QByteArrayView window)>;

// Expands tmpl (publish/TemplateScan.h), each value in the template's
// character set.
QByteArray expandTemplateText(QByteArrayView tmpl, const TagText& value);

}  // namespace publish
