#pragma once
// The 8-bit text of the files the publishing writes: Windows-1252, so "°" is
// the single byte 0xB0 and the 0x80..0x9F range carries the quotes, dashes and
// the euro sign. Characters the code page does not have become "?".
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace publish {

QByteArray toFileText(const QString& text);
void appendFileText(QByteArray& out, const QString& text);
QString fromFileText(QByteArrayView bytes);

}  // namespace publish
