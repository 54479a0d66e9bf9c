#pragma once
// The character set of a template, and so of what is made from it (pages,
// WML, text files, mail bodies, the summary page). A template that declares
// a character set (charset=..., or encoding="..." in an XML declaration) that
// the converters know makes text in that set: its own bytes as they are and
// its tag values in that set (the names browsers read as Windows-1252, such
// as "iso-8859-1", as Windows-1252). A template that declares none and is
// valid UTF-8 with bytes above 127 makes UTF-8; any other (8-bit text, plain
// ASCII, one that declares a set the converters do not know) makes 8-bit text
// in the computer's code page (platform/CodePage.h), as templates always have.
#include "platform/CodePage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

namespace publish {

using Charset = platform::CodePage;

// UTF-8.
const Charset& utf8Charset();

Charset templateCharset(QByteArrayView tmpl);

QByteArray encodeText(const QString& text, const Charset& charset);
QString decodeText(QByteArrayView bytes, const Charset& charset);

// Text of a file the user writes beside the templates (webfiletag.txt):
// UTF-8 when it is valid UTF-8 with a byte above 127, else the computer's
// code page.
QString decodeUserText(QByteArrayView bytes);

// The value of a template's 14-character window ("" for one that is no tag).
using TagText = std::function<QString(QByteArrayView window)>;

// Expands tmpl (publish/TemplateScan.h), each value in the template's
// character set.
QByteArray expandTemplateText(QByteArrayView tmpl, const TagText& value);

}  // namespace publish
