#define QT_USE_QSTRINGBUILDER  // texts joined in one allocation
#include "station/WireFormat.h"

#include "station/StationContext.h"

namespace wire {

bool checksumOk(const QByteArray& bytes, int offset, int length, int firstByte)
{
    if (offset < 0 || length < 2 || offset + length > bytes.size())
        return false;
    unsigned sum = unsigned(firstByte) & 0xFFu;
    for (int i = 1; i < length - 1; ++i)
        sum += quint8(bytes[offset + i]);
    return (sum & 0xFFu) == quint8(bytes[offset + length - 1]);
}

void fillDigits(char* out, const QByteArray& bytes, int offset, int length)
{
    static const char hex[] = "0123456789ABCDEF";
    for (int k = 0; k < length; ++k) {
        const quint8 b = quint8(bytes[offset + k]);
        out[2 * k + 1] = hex[b >> 4];
        out[2 * k + 2] = hex[b & 0x0F];
    }
}

QString byteHex(quint8 b)
{
    return QString::number(b, 16).toUpper();
}

bool blockMonthsValid(const GroupDigits& d)
{
    for (char c : {d.g8F[12], d.g8F[52], d.g8F[59], d.g9F[46], d.g9F[56], d.gBF[22], d.gCF[28]})
        if (hexValue(c) > 12)
            return false;
    return true;
}

bool windRecordMonthsValid(const GroupDigits& d)
{
    return hexValue(d.gWR[28]) <= 12;
}

}  // namespace wire

const QString& monthOf(const StationContext& p, char digit)
{
    const int m = wire::hexValue(digit);
    if (m > 12)
        throw RecordDropped{};
    return p.fields.MonthNames[m];
}

namespace {

inline QChar ch(char c)
{
    return QLatin1Char(c);
}

// A text of digit characters of one array, in the order given.
template <size_t N>
QString join(const char* d, const int (&which)[N])
{
    QChar out[N];
    for (size_t i = 0; i < N; ++i)
        out[i] = QLatin1Char(d[which[i]]);
    return QString(out, qsizetype(N));
}

// The wind texts shared by both kinds of wind group.
void windTexts(StationContext& p, const char* d)
{
    StationReading& r = p.reading;
    const QChar gs[] = {ch(d[6]), ch(d[3]), ch('.'), ch(d[4])};
    r.rdatwindgs = QString(gs, 4);
    const QChar gd[] = {ch(d[7]), ch(d[8]), ch(d[5])};
    r.rdatwindgd = QString(gd, 3);
    const QChar as[] = {ch(d[12]), ch(d[9]), ch('.'), ch(d[10])};
    r.rdatwindas = QString(as, 4);
    const QChar ad[] = {ch(d[13]), ch(d[14]), ch(d[11])};
    r.rdatwindad = QString(ad, 3);
}

// The decimal number at the start of two digit characters ("05" -> 5, "1A" -> 1, "A1" -> 0).
int leadingNumber(char a, char b)
{
    if (a < '0' || a > '9')
        return 0;
    if (b < '0' || b > '9')
        return a - '0';
    return (a - '0') * 10 + (b - '0');
}

}  // namespace

void DecodeGroupValues(StationContext& p)
{
    const GroupDigits& g = p.link.digits;
    StationReading& r = p.reading;
    const char* d = g.g8F;
    const QChar t[] = {ch(d[7]), ch(d[8]), ch(':'), ch(d[5]), ch(d[6]), ch(':'), ch(d[3]), ch(d[4])};
    r.rdattime = QString(t, 8);
    r.rdatday = QString::number(leadingNumber(d[9], d[10]));
    r.rdatmonth = monthOf(p, d[12]);
    r.rdathumidity = join(d, {41, 42});
    r.rdatinhumidity = join(d, {17, 18});

    d = g.g9F;
    const int o = wire::hexValue(d[36]);
    r.rdatotempsign = (o & 8) ? QStringLiteral("-") : QStringLiteral("+");
    r.rdatotemp = QString::number(o & 7) + ch(d[33]) + ch('.') + ch(d[34]);
    const int i = wire::hexValue(d[6]);
    r.rdatitempsign = (i & 8) ? QStringLiteral("-") : QStringLiteral("+");
    r.rdatitemp = QString::number(i & 7) + ch(d[3]) + ch('.') + ch(d[4]);

    d = g.gAF;
    r.rdatbarometer = join(d, {12, 9, 10, 7});
    r.rdatbarotrend = QString(ch(d[13]));
    r.rdatoutlook = QString::number(leadingNumber(d[14], 'x'));

    d = g.gBF;
    r.rdatpeakrain = QString::number(wire::hexValue(d[6]) & 15) + ch(d[3]) + ch(d[4]);
    r.rdattotrain = join(d, {13, 14, 11, 12});

    windTexts(p, g.gCF);
}

void DecodeWindValues(StationContext& p)
{
    windTexts(p, p.link.digits.gWR);
}
