/*
 * Turns the first N rows of an almanac grid into the monthly summary's finished lines.
 * CalcSummaryStats builds a short-lived Stats over the grid, units and summary state, and runs its
 * three passes in a fixed order. Every pass reads cells through one per-column cache of numbers,
 * so each column is parsed once per call. The extremes pass shares the position field and dates
 * each extreme with the offset that run() derives from the summary's mode, so the mode must be set
 * before the call. A thrown SummaryFailure leaves whatever fields were already written.
 */
#include "records/SummaryStats.h"

#include "core/NumberText.h"
#include "core/Settings.h"
#include "core/Units.h"
#include "platform/DateText.h"
#include "records/AlmanacReader.h"
#include "records/SummaryDates.h"

#include <array>
#include <cmath>
#include <vector>

namespace summary {
namespace {

using num::Precision;

const QChar Degree(0x00B0);

QString number(double v, Precision p = Precision::Double)
{
    return num::display(v, p);
}

// The sign and magnitude of a value rounded to one decimal: the sign of the
// value as it is, the magnitude rounded.
QString signedOne(double v, Precision p)
{
    // The sign is chosen before rounding. So -0.04 gives a minus sign before the rounded magnitude
    // 0, while 0.04 gives a plus sign.
    return QLatin1String(v < 0 ? "-" : "+") + number(std::fabs(num::roundHalfEven(v, 1, p)), p);
}

// Holds only references, to the grid, the units and the summary state, and lives for one
// CalcSummaryStats call. Its numbers_ cache therefore starts empty for every summary.
class Stats {
public:
    Stats(const SummaryGrid& g, int n, const UnitState& u, int year, MonthlySummary& s)
        : g_(g), n_(n), u_(u), year_(year), s_(s)
    {
    }

    void run()
    {
        // The offset must be in place before extremes(), because when() reads it to date each
        // extreme. rain() reads the mode itself.
        s_.offsetsecs = changeoverOffset(s_.mode);
        extremes();
        rain();
        averages();
    }

private:
    // The number of a cell, each column read once per summary.
    double value(int row, int col)
    {
        // numbers_ is indexed by the 1-based column directly, and slot 0 is unused. The first read
        // of a column converts all n_ rows with num::val. Rows past the grid's filled rows read as
        // empty text and are converted like any other cell.
        std::vector<double>& column = numbers_[size_t(col)];
        if (column.empty()) {
            column.resize(size_t(n_));
            for (int r = 0; r < n_; ++r)
                column[size_t(r)] = num::val(g_.cell(r, col));
        }
        return column[size_t(row)];
    }

    double sum(int col)
    {
        double t = 0;
        for (int r = 0; r < n_; ++r)
            t += value(r, col);
        return t;
    }
    // A sum kept in single precision.
    float sumSingle(int col)
    {
        // The running total is rounded to float after every addition, so the result can differ in
        // its low digits from sum() over the same column. The minimum humidity, wind chill and
        // gust direction averages use it.
        float t = 0;
        for (int r = 0; r < n_; ++r)
            t = float(double(t) + value(r, col));
        return t;
    }

    // " at HH:MM:SS on DD Month" of the extreme in row p.
    QString when(int p, int timeCol) const
    {
        const auto t = readRecordTime(g_.cell(p, timeCol));
        const auto d = readRecordDate(g_.cell(p, 1), g_.cell(p, 2), year_);
        if (!t || !d)
            return QStringLiteral(" at * Invalid time or date * on  ?? ");
        // Seconds from the record's time to 23:59:59. With the 9.00 am offset 53999, a time of
        // 10:00:00 gives 86399-36000 = 50399, which is below the offset, so the date moves back a
        // day. A time of 09:00:00 gives exactly 53999 and keeps its own date. A midnight offset of
        // 0 never moves a date.
        const int gap = 86399 - t->msecsSinceStartOfDay() / 1000;
        const QDate date = (s_.offsetsecs > 0 && gap < s_.offsetsecs) ? d->addDays(-1) : *d;
        return QStringLiteral(" at ") + t->toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" on ")
            + QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')) + QLatin1Char(' ')
            + platform::fileMonthName(date.month());
    }

    enum class Kind { Temperature, Humidity, Pressure, Wind, RainRate };
    struct Extreme {
        // field is where the finished line goes, and valueCol and timeCol are the record's 1-based
        // columns for the value and its time. start is the initial best, which a value must reach
        // to win.
        QString MonthlySummary::*field;
        int valueCol, timeCol;
        double start;
        bool maximum;
        Kind kind;
        const char* label;
    };

    // Finds one extreme: on equal values the later record wins.
    double find(const Extreme& e)
    {
        double best = e.start;
        for (int r = 0; r < n_; ++r) {
            const double v = value(r, e.valueCol);
            // Ties also replace the best, which is what makes the later record win. If no row
            // reaches start, best stays at start and position keeps the row of the previous
            // extreme, even one from the last summary.
            if (e.maximum ? v >= best : v <= best) {
                best = v;
                s_.position = r;
            }
        }
        return best;
    }

    void extremes()
    {
        using M = MonthlySummary;
        // When an entry's find() has no winner, it reports the row left by the entry before it, so
        // the order of this table decides which row that is.
        static const Extreme table[] = {
            {&M::almmaxtemp, 3, 4, -999, true, Kind::Temperature, "Maximum temperature: "},
            {&M::almmintemp, 5, 6, 999, false, Kind::Temperature, "Minimum temperature: "},
            {&M::almmaxhum, 7, 8, -999, true, Kind::Humidity, "Maximum humidity: "},
            {&M::almminhum, 9, 10, 999, false, Kind::Humidity, "Minimum humidity: "},
            {&M::almmaxdew, 11, 12, -999, true, Kind::Temperature, "Maximum dew point: "},
            {&M::almmindew, 13, 14, 999, false, Kind::Temperature, "Minimum dew point: "},
            {&M::almminwc, 19, 20, 999, false, Kind::Temperature, "Minimum wind chill: "},
            {&M::almmaxhi, 21, 22, -990, true, Kind::Temperature, "Maximum heat index: "},
            {&M::almmaxbar, 25, 26, -9999, true, Kind::Pressure, "Maximum barometric pressure: "},
            {&M::almminbar, 27, 28, 9999, false, Kind::Pressure, "Minimum barometric pressure: "},
            {&M::almmaxintemp, 15, 16, -999, true, Kind::Temperature, "Maximum indoor temperature: "},
            {&M::almminintemp, 17, 18, 999, false, Kind::Temperature, "Minimum indoor temperature: "},
            {&M::almmaxwind, 29, 30, -999, true, Kind::Wind, "Maximum wind gust: "},
            {&M::almmaxrain, 23, 24, -999, true, Kind::RainRate, "Maximum peak rainfall rate: "},
        };
        for (const Extreme& e : table) {
            const double best = find(e);
            const int p = s_.position;
            QString line = QString::fromLatin1(e.label);
            switch (e.kind) {
            case Kind::Temperature:
                // Temperatures carry an explicit sign decided on the unrounded best, so 0 shows as
                // "+". The unit follows with no space, unlike the other kinds.
                line += QLatin1String(best >= 0 ? "+" : "-") + number(std::fabs(best)) + u_.tunit;
                break;
            case Kind::Humidity:
                line += number(best) + QStringLiteral(" %");
                break;
            case Kind::Pressure:
                line += number(best) + QLatin1Char(' ') + u_.bunit;
                break;
            case Kind::Wind:
                // The gust direction comes from column 31 of the same record that held the gust.
                line += number(best) + QLatin1Char(' ') + u_.wunit + QStringLiteral(" from ")
                    + g_.cell(p, 31) + Degree;
                break;
            case Kind::RainRate:
                line += number(best) + QLatin1Char(' ') + u_.runit + QStringLiteral("/hour");
                break;
            }
            line += when(p, e.timeCol);
            // With a start of -990 and no heat index above it, best stays at -990, which is below
            // -100. The whole line, time included, is then replaced by the notice. The averages
            // use the same -100 threshold.
            if (e.field == &M::almmaxhi && best < -100)
                line = QStringLiteral("There are no valid heat index entries in the almanac");
            if (e.field == &M::almmaxrain && best == 0)
                line = QStringLiteral("Maximum peak rainfall rate recorded is zero");
            s_.*e.field = line;
        }
    }

    void rain()
    {
        // Reset first, so a second summary never adds onto the previous one's totals or rain-day
        // lists.
        s_.almraintot = 0;
        s_.nmraindays = 0;
        s_.dayswrain.clear();
        s_.HTMLdayswrain.clear();
        for (int r = 0; r < n_; ++r) {
            const double x = value(r, 32);
            s_.almraintot += x;
            // Every value is added to the total, but only values above zero make a rain day.
            if (!(x > 0))
                continue;
            ++s_.nmraindays;
            QString prefix;
            // With a 9.00 am or 10.00 am changeover, the entry names the day before and then the
            // record's own day. For example, a record dated 5 March starts with 4, its daySuffix
            // ending, the month name of that earlier date, then "/", before the 5 March part.
            if (s_.mode != records::ChangeoverTime::Midnight) {
                const auto d = readRecordDate(g_.cell(r, 1), g_.cell(r, 2), year_);
                if (!d)
                    throw SummaryFailure{13, QStringLiteral("Type mismatch: the date of rain day %1 cannot be read").arg(r + 1)};
                const QDate before = d->addDays(-1);
                const QString day = QString::number(before.day());
                prefix = day + daySuffix(day) + QLatin1Char(' ') + platform::fileMonthName(before.month())
                    + QLatin1Char('/');
            }
            const QString day = g_.cell(r, 1).trimmed();
            const QString entry = prefix + day + daySuffix(day) + QLatin1Char(' ') + g_.cell(r, 2)
                + QStringLiteral(" - (") + g_.cell(r, 32) + QLatin1Char(' ') + u_.runit + QLatin1Char(')');
            s_.dayswrain += entry + QStringLiteral("\r\n");
            s_.HTMLdayswrain += entry + QStringLiteral("<br>");
        }
        // The total is named after the first record's month, read from its text. A result of 0
        // from monthOfName is treated as unreadable.
        const int month = platform::monthOfName(g_.cell(0, 2));
        if (month == 0)
            throw SummaryFailure{13, QStringLiteral("Type mismatch: the month of the first record cannot be read")};
        s_.almmtotrain = QStringLiteral("Total rainfall for ") + platform::fileMonthName(month) + QStringLiteral(": ")
            + number(s_.almraintot) + QLatin1Char(' ') + u_.runit;
    }

    void averages()
    {
        const Precision S = Precision::Single;
        const double n = n_;
        const QString& t = u_.tunit;

        // A pair of temperature-like averages and their mean, the mean taken
        // from the unrounded averages and signed after rounding.
        auto temperatures = [&](int maxCol, int minCol, const char* maxLabel, const char* minLabel,
                                const char* meanLabel, QString& maxLine, QString& minLine, QString& meanLine) {
            // Each average is taken in double and then kept as float, so the rounding and the mean
            // that follow work on single-precision values.
            const float a = float(sum(maxCol) / n);
            const float b = float(sum(minCol) / n);
            maxLine = QString::fromLatin1(maxLabel) + signedOne(a, S) + t;
            minLine = QString::fromLatin1(minLabel) + signedOne(b, S) + t;
            // The mean uses the unrounded a and b and is signed after rounding. A mean of -0.04
            // rounds to 0 and gets a plus sign, where signedOne would give it a minus.
            const float mean = float(num::roundHalfEven((a + b) / 2.0f, 1, S));
            meanLine = QString::fromLatin1(meanLabel) + QLatin1String(mean >= 0 ? "+" : "-")
                + number(std::fabs(mean), S) + t;
        };

        temperatures(3, 5, "Average maximum temperature: ", "Average minimum temperature: ",
                     "Average temperature: ", s_.almmavmaxtemp, s_.almmavmintemp, s_.salmavtemp);

        // Both humidity averages are rounded to whole percent before their mean is taken. For
        // example, 85 and 42 give a mean of 63.5. The minimum uses the single-precision sum.
        const double h1 = num::roundHalfEven(sum(7) / n, 0);
        const double h2 = num::roundHalfEven(double(sumSingle(9)) / n, 0);
        s_.almmavmaxhum = QStringLiteral("Average maximum humidity: ") + number(h1) + QStringLiteral(" %");
        s_.almmavminhum = QStringLiteral("Average minimum humidity: ") + number(h2) + QStringLiteral(" %");
        s_.salmavhum = QStringLiteral("Average humidity: ") + number(num::roundHalfEven((h1 + h2) / 2, 1))
            + QStringLiteral(" %");

        // Pressure averages are rounded to two decimals first, and the mean is taken from these
        // rounded values, unlike the temperature means.
        const double p1 = num::roundHalfEven(sum(25) / n, 2);
        const double p2 = num::roundHalfEven(sum(27) / n, 2);
        const QString bar = QLatin1Char(' ') + u_.bunit;
        s_.almmavmaxbar = QStringLiteral("Average maximum barometric pressure: ") + number(p1) + bar;
        s_.almmavminbar = QStringLiteral("Average minimum barometric pressure: ") + number(p2) + bar;
        s_.salmavbar = QStringLiteral("Average barometric pressure: ") + number(num::roundHalfEven((p1 + p2) / 2, 2))
            + bar;

        temperatures(11, 13, "Average maximum dew point: ", "Average minimum dew point: ",
                     "Average dew point: ", s_.almmavmaxdew, s_.almmavmindew, s_.salmavdew);

        const float wc = float(double(sumSingle(19)) / n);
        s_.almmavminwc = QStringLiteral("Average minimum wind chill: ") + signedOne(wc, S) + t;

        double hiSum = 0;
        int hiCount = 0;
        for (int r = 0; r < n_; ++r) {
            const double v = value(r, 21);
            // Only values above -100 count, the same threshold the heat index extreme uses. The
            // divisor is the number of such rows, not n_.
            if (v > -100) {
                hiSum += v;
                ++hiCount;
            }
        }
        if (hiCount == 0)
            s_.almmavmaxhi = QStringLiteral("There are no valid heat index entries in the almanac");
        else
            s_.almmavmaxhi = QStringLiteral("Average maximum heat index: ") + signedOne(float(hiSum / hiCount), S) + t;

        temperatures(15, 17, "Average maximum indoor temperature: ", "Average minimum indoor temperature: ",
                     "Average indoor temperature: ", s_.almmavmaxintemp, s_.almmavminintemp, s_.salmavitemp);

        const float wind = float(sum(29) / n);
        s_.almmavmaxwind = QStringLiteral("Average of daily peak wind gusts: ")
            + number(num::roundHalfEven(wind, 1, S), S) + QLatin1Char(' ') + u_.wunit;
        // The direction average is the plain mean of the degree values over all n_ rows, rounded
        // to whole degrees.
        const float dir = float(double(sumSingle(31)) / n);
        s_.almmavmaxwdir = QStringLiteral("Average of daily peak wind gust direction: ")
            + number(num::roundHalfEven(dir, 0, S), S) + Degree;
    }

    const SummaryGrid& g_;
    const int n_;
    const UnitState& u_;
    const int year_;
    MonthlySummary& s_;
    std::array<std::vector<double>, SummaryGrid::Columns + 1> numbers_;
};

}  // namespace

records::ChangeoverTime summaryMode(const AlmanacLoad& load, const ChangeoverSettings& settings)
{
    // The almanac's own markers are checked before the settings. So a file marked for midnight is
    // summarised at midnight whatever the current settings say.
    if (load.midalm)
        return records::ChangeoverTime::Midnight;
    if (load.tenalm)
        return records::ChangeoverTime::TenAm;
    if (load.ninealm)
        return records::ChangeoverTime::NineAm;
    return records::changeoverTime(settings);
}

int changeoverOffset(records::ChangeoverTime mode)
{
    switch (mode) {
    // 53999 is 86399 minus 32400, the seconds up to 09:00:00. 50399 likewise subtracts 36000, for
    // 10:00:00. So any later time lies within the offset of 23:59:59.
    case records::ChangeoverTime::NineAm: return 53999;
    case records::ChangeoverTime::TenAm: return 50399;
    case records::ChangeoverTime::Midnight: break;
    }
    return 0;
}

void CalcSummaryStats(const SummaryGrid& grid, int N, const UnitState& units, int year, MonthlySummary& s)
{
    // A fresh Stats is made for each call, so the column cache never carries numbers from an
    // earlier grid.
    Stats(grid, N, units, year, s).run();
}

}  // namespace summary
