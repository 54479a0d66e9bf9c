#pragma once
// Station records for the tests: a 141-byte block of five groups (or a
// 27-byte wind record) built field by field with the station's nibble layout,
// with the checksums made right unless a test spoils them.
#include <QByteArray>
#include <QString>
#include <initializer_list>

namespace stationtest {

enum class G { x8F, x9F, xAF, xBF, xCF };

// The low byte of the sum of bytes [0, n).
quint8 sum8(const QByteArray& bytes, int from, int count);

class Block {
public:
    // A plausible reading: 14 December 12:00:00, outdoor +21.5 °C 45 %,
    // indoor +20.3 °C 40 %, 1013 hPa steady, sunny, no rain, counter 1234 mm
    // since 08:30 on 07 March, gust 5.2 m/s from 270°, average 3.4 m/s from
    // 265°, console highest gust 12.3 m/s from 270° at 14:05 on 07 March.
    Block();

    // Digit n (1-based, byte k gives digits 2k+1 high and 2k+2 low) of a group.
    Block& digit(G g, int n, int value);
    int digitValue(G g, int n) const;
    // Decimal digits of a number into the listed digit positions, most
    // significant first ("digits(G::xAF, {12, 9, 10, 7}, 1013)").
    Block& decimal(G g, std::initializer_list<int> positions, int value);

    Block& time(int h, int m, int s);
    Block& date(int day, int month);
    Block& outHumidity(int pct);
    Block& inHumidity(int pct);
    // Signed temperatures with one decimal, °C.
    Block& outTemp(double c);
    Block& inTemp(double c);
    Block& pressure(int hpa);
    Block& trend(int digit);
    Block& outlook(int code);
    Block& rainRate(int mmPerHour);
    Block& rainCounter(int mm);
    // Wind in m/s with one decimal, directions in whole degrees.
    Block& gust(double ms, int deg);
    Block& average(double ms, int deg);
    Block& consoleChill(int c);

    // The 141 bytes with every checksum right.
    QByteArray bytes() const;
    // The wind group alone as a 27-byte wind record, checksum right.
    QByteArray windRecord() const;

private:
    static int offset(G g);
    static int length(G g);
    QByteArray raw_;
};

}  // namespace stationtest
