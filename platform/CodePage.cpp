#include "platform/CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace platform {
namespace {

// The code page of a language written in the Latin script.
const char* latinCodePage(QLocale::Language language)
{
    switch (language) {
    case QLocale::Albanian:
    case QLocale::Bosnian:
    case QLocale::Croatian:
    case QLocale::Czech:
    case QLocale::Hungarian:
    case QLocale::Polish:
    case QLocale::Romanian:
    case QLocale::Serbian:
    case QLocale::Slovak:
    case QLocale::Slovenian:
    case QLocale::Turkmen:
        return "windows-1250";
    case QLocale::Azerbaijani:
    case QLocale::Turkish:
    case QLocale::Uzbek:
        return "windows-1254";
    case QLocale::Estonian:
    case QLocale::Latvian:
    case QLocale::Lithuanian:
        return "windows-1257";
    case QLocale::Vietnamese:
        return "windows-1258";
    default:
        return "windows-1252";
    }
}

const char* localeCodePage(const QLocale& locale)
{
    switch (locale.script()) {
    case QLocale::CyrillicScript: return "windows-1251";
    case QLocale::GreekScript: return "windows-1253";
    case QLocale::HebrewScript: return "windows-1255";
    case QLocale::ArabicScript: return "windows-1256";
    case QLocale::ThaiScript: return "windows-874";
    case QLocale::JapaneseScript: return "windows-932";
    case QLocale::KoreanScript:
    case QLocale::HangulScript: return "windows-949";
    case QLocale::SimplifiedHanScript: return "windows-936";
    case QLocale::TraditionalHanScript: return "windows-950";
    default: return latinCodePage(locale.language());
    }
}

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

// A control character: written and read as itself, never handed to the
// converters (whose Japanese table moves 0x1A, 0x1C and 0x7F about). No
// multi-byte character of an accepted code page holds one.
bool isControl(char16_t c) { return c < 0x20 || c == 0x7F; }

// A decoded piece that held no control byte: a control character in it is
// the converter's mark for bytes it could not read (the Japanese table gives
// 0x1A for a stray byte), which would be written back as that control byte.
// It becomes the replacement character, which is written as "?".
void appendDecoded(QString& out, const QString& piece)
{
    const qsizetype from = out.size();
    out += piece;
    for (qsizetype i = from; i < out.size(); ++i)
        if (isControl(out[i].unicode()))
            out[i] = QChar(QChar::ReplacementCharacter);
}

}  // namespace

CodePage CodePage::forLocale(const QLocale& locale)
{
    return CodePage(QByteArray(localeCodePage(locale)));
}

std::optional<CodePage> CodePage::named(QByteArrayView name)
{
    const QByteArray n = name.trimmed().toByteArray();
    if (n.isEmpty())
        return std::nullopt;
    QStringEncoder encoder(n.constData(), QStringConverter::Flag::Stateless);
    QStringDecoder decoder(n.constData(), QStringConverter::Flag::Stateless);
    if (!encoder.isValid() || !decoder.isValid())
        return std::nullopt;
    // Printable ASCII must stay itself both ways (UTF-16, UTF-7 and HZ do not).
    QByteArray ascii;
    for (char c = 0x20; c < 0x7F; ++c)
        ascii += c;
    const QByteArray encodedAscii = encoder.encode(QString::fromLatin1(ascii));
    const QString decodedAscii = decoder.decode(ascii);
    if (encodedAscii != ascii || decodedAscii != QString::fromLatin1(ascii))
        return std::nullopt;
    // No shifting in and out by escape sequences (the ISO-2022 sets): every
    // character it holds begins with a byte above 127.
    for (const char16_t probe : {u'\u00E9', u'\u20AC', u'\u0416', u'\u03A9', u'\u65E5', u'\uD55C'}) {
        QStringEncoder one(n.constData(), QStringConverter::Flag::Stateless);
        const QByteArray bytes = one.encode(QStringView(&probe, 1));
        if (!one.hasError() && (bytes.isEmpty() || quint8(bytes.front()) < 0x80))
            return std::nullopt;
    }
    return CodePage(n);
}

bool CodePage::appendChecked(QByteArray& out, QStringView text) const
{
    bool whole = true;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i].unicode() < 0x80) {
            out += char(text[i].unicode());
            ++i;
            continue;
        }
        // A run of characters beyond ASCII goes through the converter whole;
        // when it holds one the code page cannot, character by character.
        qsizetype end = i;
        while (end < text.size() && text[end].unicode() >= 0x80)
            ++end;
        const QStringView run = text.sliced(i, end - i);
        QStringEncoder encoder(name_.constData(), QStringConverter::Flag::Stateless);
        const QByteArray bytes = encoder.encode(run);
        if (!encoder.hasError()) {
            out += bytes;
        } else {
            for (qsizetype c = 0; c < run.size();) {
                const qsizetype n = c + 1 < run.size() && isHighSurrogate(run[c].unicode())
                                            && isLowSurrogate(run[c + 1].unicode())
                                        ? 2
                                        : 1;
                QStringEncoder single(name_.constData(), QStringConverter::Flag::Stateless);
                const QByteArray b = single.encode(run.sliced(c, n));
                if (single.hasError() || b.isEmpty()) {
                    out += '?';
                    whole = false;
                } else {
                    out += b;
                }
                c += n;
            }
        }
        i = end;
    }
    return whole;
}

void CodePage::append(QByteArray& out, QStringView text) const
{
    appendChecked(out, text);
}

QByteArray CodePage::encode(QStringView text) const
{
    QByteArray out;
    out.reserve(text.size());
    appendChecked(out, text);
    return out;
}

bool CodePage::holds(QStringView text) const
{
    QByteArray scratch;
    return appendChecked(scratch, text);
}

QString CodePage::decode(QByteArrayView bytes) const
{
    QString out;
    out.reserve(bytes.size());
    // A byte-order mark stays in the text, as a character.
    QStringDecoder decoder(name_.constData(),
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    qsizetype i = 0;
    while (i < bytes.size()) {
        // The text between two control characters (a line, mostly) is read
        // as one piece: the bytes of a character never hold a control.
        qsizetype end = i;
        bool high = false;
        while (end < bytes.size() && !isControl(quint8(bytes[end]))) {
            high = high || quint8(bytes[end]) >= 0x80;
            ++end;
        }
        const QByteArrayView piece = bytes.sliced(i, end - i);
        if (high)
            appendDecoded(out, decoder.decode(piece));
        else
            out += QLatin1String(piece.data(), piece.size());
        if (end < bytes.size())
            out += QChar(quint8(bytes[end++]));
        i = end;
    }
    return out;
}

const CodePage& codePage()
{
    struct Kept {
        QLocale locale;
        CodePage page = CodePage::forLocale(locale);
    };
    thread_local Kept kept;
    if (kept.locale != QLocale())
        kept = Kept{};
    return kept.page;
}

QByteArray toCodePage(QStringView text)
{
    return codePage().encode(text);
}

QString fromCodePage(QByteArrayView bytes)
{
    return codePage().decode(bytes);
}

}  // namespace platform
