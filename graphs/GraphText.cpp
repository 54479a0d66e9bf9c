/*
 * Formats and parses the numbers and time labels of the graphs. Numbers are written with a sign
 * column ('-' or a blank), up to 7 significant digits and no zero before the point.
 * appendFileNumberLine writes fileNumber's text plus CR LF straight into a byte buffer, and
 * parseFileNumber reads such lines back. Time labels are a time and a date padded or cut to 20
 * characters; minuteLabel builds them and parseLabel reads them back.
 */
#include "graphs/GraphText.h"

#include "core/NumberText.h"
#include "graphs/GraphState.h"
#include "platform/DateText.h"
#include "platform/WallClock.h"

#include <QTime>

#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace graphs {
namespace {

// "0.5" -> ".5", "-0.5" -> "-.5"; other texts as they are.
QString dropLeadingZero(QString t)
{
    if (t.startsWith(QLatin1String("0.")))
        t.remove(0, 1);
    else if (t.startsWith(QLatin1String("-0.")))
        t.remove(1, 1);
    return t;
}

// |value| with up to 7 significant digits and ".", no exponent. The common
// range goes through to_chars (the same digits as the general number text,
// much faster: the graph file holds 16000 numbers).
QString magnitudeText(float value)
{
    const float m = std::fabs(value);
    // Zero, NaN and infinity all print as "0".
    if (m == 0.0f || !std::isfinite(m))
        return QStringLiteral("0");
    // Outside 1e-4..1e7, or when to_chars still chooses an exponent, the general number text is
    // used instead.
    if (m >= 1e-4f && m < 1e7f) {
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, m, std::chars_format::general, 7);
        if (r.ec == std::errc() && !std::memchr(buf, 'e', size_t(r.ptr - buf)))
            return QString::fromLatin1(buf, int(r.ptr - buf));
    }
    return num::text(double(m), num::Precision::Single);
}

}  // namespace

QString labelText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Rounds half-even to three decimals before printing, so 0.1234 becomes ".123".
    const double r = num::roundHalfEven(value, 3, num::Precision::Single);
    return dropLeadingZero(num::text(r, num::Precision::Single));
}

QString readoutText(float value)
{
    // The magnitude is printed and the sign column put in front, so -0.5 gives "-.5" and 12 gives
    // " 12".
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + dropLeadingZero(magnitudeText(value));
}

QString fileNumber(float value)
{
    return readoutText(value) + QLatin1Char(' ');
}

void appendFileNumberLine(QByteArray& out, float value)
{
    const float m = std::fabs(value);
    if (m >= 1e-4f && m < 1e7f) {
        char buf[40];
        char* p = buf;
        *p++ = value < 0 ? '-' : ' ';
        // The sign goes in buf[0], the digits go to p + 1, one byte past where they end up, and
        // the last 4 bytes stay free for the blank, CR and LF.
        const auto r = std::to_chars(p + 1, buf + sizeof buf - 4, m, std::chars_format::general, 7);
        if (r.ec == std::errc() && !std::memchr(p + 1, 'e', size_t(r.ptr - p - 1))) {
            // Digits written one place on, so "0.5" becomes ".5" by starting later.
            const char* digits = p + 1;
            // For 0.25 the copy starts at the point, giving " .25 " or "-.25 " before the line
            // end.
            if (digits[0] == '0' && digits[1] == '.')
                ++digits;
            std::memmove(p, digits, size_t(r.ptr - digits));
            p += r.ptr - digits;
            *p++ = ' ';
            *p++ = '\r';
            *p++ = '\n';
            out.append(buf, int(p - buf));
            return;
        }
    }
    // Values outside the fast range, or printed with an exponent, go through fileNumber and get
    // their CR LF here.
    out += fileNumber(value).toLatin1();
    out += "\r\n";
}

std::optional<float> parseFileNumber(const QString& line)
{
    const QByteArray s = line.toLatin1();
    return parseFileNumber(s.constData(), s.constData() + s.size());
}

std::optional<float> parseFileNumber(const char* begin, const char* end)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (begin < end && blank(*begin))
        ++begin;
    while (end > begin && blank(end[-1]))
        --end;
    // A text longer than 64 characters is rejected, which keeps the copy inside buf.
    if (begin == end || end - begin > 64)
        return std::nullopt;
    bool negative = false;
    // The sign is taken off here, so a second sign, or any start other than a digit, '.' or ',',
    // is refused.
    if (*begin == '-' || *begin == '+')
        negative = *begin++ == '-';
    if (begin == end || !(*begin == '.' || *begin == ',' || (*begin >= '0' && *begin <= '9')))
        return std::nullopt;
    char buf[65];
    const size_t n = size_t(end - begin);
    std::memcpy(buf, begin, n);
    // A comma counts as the decimal point: "1,5" reads as 1.5.
    for (size_t i = 0; i < n; ++i)
        if (buf[i] == ',')
            buf[i] = '.';
    double v = 0;
    const auto [stop, ec] = std::from_chars(buf, buf + n, v, std::chars_format::general);
    // The whole text must be a single finite number within float range; trailing text gives
    // nullopt.
    if (ec != std::errc() || stop != buf + n || !std::isfinite(v) || std::fabs(v) > double(FLT_MAX))
        return std::nullopt;
    const float f = float(negative ? -v : v);
    // A negative zero comes back as +0.
    return f == 0.0f ? 0.0f : f;
}

QString fixedLabel(const QString& text)
{
    if (text.size() >= LabelWidth)
        return text.left(LabelWidth);
    return text + QString(LabelWidth - text.size(), QLatin1Char(' '));
}

QString minuteLabel(const QString& time, const QDate& readingDate, int computerYear)
{
    // Uses the reading's month and day with the computer's year; a day that does not exist in that
    // year, such as 29 February, falls back to the reading's own date.
    QDate d(computerYear, readingDate.month(), readingDate.day());
    if (!d.isValid())
        d = readingDate;
    const QDateTime day = platform::wallClock(d, QTime(0, 0));
    const QString label = time + QLatin1Char(' ') + platform::generalDateText(day);
    // A date too long for the label (Korean's "2026. 12. 17.") would be cut
    // and not read back: the C locale's shorter form instead.
    return label.size() <= LabelWidth ? label : time + QLatin1Char(' ') + platform::cGeneralDateText(day);
}

QDateTime parseLabel(const QString& label)
{
    const QString t = label.trimmed();
    if (t.isEmpty())
        return {};
    // The file-stamp form is tried first; otherwise the text must be "HH:mm:ss", one blank and a
    // general date, and any part that fails gives an invalid QDateTime.
    const QDateTime stamp = platform::parseFileStamp(t);
    if (stamp.isValid())
        return stamp;
    const int blank = int(t.indexOf(QLatin1Char(' ')));
    if (blank < 0)
        return {};
    const QTime time = QTime::fromString(t.left(blank), QStringLiteral("HH:mm:ss"));
    const QDateTime date = platform::parseGeneralDate(t.mid(blank + 1));
    if (!time.isValid() || !date.isValid())
        return {};
    return platform::wallClock(date.date(), time);
}

}  // namespace graphs
