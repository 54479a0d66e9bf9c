#include "publish/FileText.h"

namespace publish {
namespace {

// The characters of bytes 0x80..0x9F; 0 where the code page has none.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char byteOf(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c < 0x100))
        return char(c);
    // A byte 0x80..0x9F read back from a file (fromFileText keeps the undefined
    // ones as U+0080..U+009F) goes out unchanged.
    if (c < 0xA0)
        return char(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return char(0x80 + i);
    return '?';
}

}  // namespace

void appendFileText(QByteArray& out, const QString& text)
{
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char* d = out.data() + start;
    for (const QChar ch : text)
        *d++ = byteOf(ch.unicode());
}

QByteArray toFileText(const QString& text)
{
    QByteArray out;
    appendFileText(out, text);
    return out;
}

QString fromFileText(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (const char b : bytes) {
        const auto u = quint8(b);
        char16_t c = u;
        if (u >= 0x80 && u < 0xA0 && kHigh[u - 0x80] != 0)
            c = kHigh[u - 0x80];
        *d++ = QChar(c);
    }
    return out;
}

}  // namespace publish
