// The almanac reader against hostile files: random lines of every shape
// compared with a plain reading of the same rules, and the whole summary run
// over them without a crash.
#include "records/SummaryFixture.h"

#include "platform/CodePage.h"
#include "records/AlmanacReader.h"

#include <QBuffer>

#include <random>

using namespace summary;

namespace {

// The rules read the plain way: every line in memory, then the header, then
// the rows.
struct Reference {
    AlmanacLoad::Status status = AlmanacLoad::Status::Ok;
    bool midalm = false, ninealm = false, tenalm = false;
    int records = 0;
    QList<QStringList> rows;
};

// A line is a record when its first non-space byte is a digit, so "  12,March" counts and an empty
// or all-space line does not.
bool recordLine(const QByteArray& l)
{
    for (char c : l) {
        if (c == ' ')
            continue;
        return c >= '0' && c <= '9';
    }
    return false;
}

// CR, LF and CRLF each end one line. For example, "a\r\nb" gives {"a","b"} and "a\n\n" gives
// {"a",""}. A final terminator adds no empty line, but unterminated trailing text is kept.
QList<QByteArray> splitLines(const QByteArray& text)
{
    QList<QByteArray> lines;
    QByteArray cur;
    bool pending = false;  // a line was started
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines << cur;
            cur.clear();
            pending = false;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            cur += c;
            pending = true;
        }
    }
    if (pending)
        lines << cur;
    return lines;
}

Reference readPlainly(const QByteArray& text)
{
    Reference r;
    const QList<QByteArray> lines = splitLines(text);
    // header counts the non-record lines among the first nine lines, wherever they sit, and rows
    // are taken from that index on. For example, eight text lines then records give header 8.
    int header = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray& l = lines[i];
        r.midalm |= l.contains("Midnight");
        r.ninealm |= l.contains("9.00am");
        r.tenalm |= l.contains("10.00am");
        // Record lines are counted across the whole file, including any within the first nine.
        r.records += recordLine(l) ? 1 : 0;
        if (i < 9 && !recordLine(l))
            ++header;
    }
    for (qsizetype i = header; i < lines.size(); ++i) {
        // The check runs before appending, so the line that would become row Rows+1 stops the
        // read, as does any line with Columns+1 or more fields.
        if (r.rows.size() == SummaryGrid::Rows || lines[i].count(',') >= SummaryGrid::Columns) {
            r.status = AlmanacLoad::Status::GridBound;
            return r;
        }
        // split keeps empty fields, so "1,,March" gives three.
        r.rows << platform::fromCodePage(lines[i]).split(QLatin1Char(','));
    }
    // This is reached only when no GridBound stop happened. A file of nothing but header lines, or
    // no lines at all, has no rows to read.
    if (lines.isEmpty() || lines.size() <= header)
        r.status = AlmanacLoad::Status::NothingAfterHeader;
    return r;
}

class Generator {
public:
    explicit Generator(quint32 seed) : rng_(seed) {}

    // Returns a uniform value from 0 to n-1, so n must be at least 1. Every call below keeps to
    // that.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    QByteArray field()
    {
        // Field shapes include numbers from -5 to 34, signed decimals, times up to 25:69, month
        // names and near misses, empty fields and raw bytes.
        switch (pick(12)) {
        case 0: return QByteArray::number(pick(40) - 5);
        case 1: return "+" + QByteArray::number(pick(400) / 10.0);
        case 2: return "-" + QByteArray::number(pick(400) / 10.0);
        case 3: return QByteArray::number(pick(26)) + ":" + QByteArray::number(pick(70));
        case 4: return QByteArray("March");
        case 5: return QByteArray("February");
        case 6: return QByteArray("-999");
        case 7: return QByteArray();
        case 8: return QByteArray("Marchh");
        case 9: return QByteArray::number(pick(40));
        case 10: return bytes(pick(6));
        // pick(11000)/10.0 gives 0 to 1099.9.
        default: return QByteArray::number(pick(11000) / 10.0);
        }
    }
    QByteArray bytes(int n)
    {
        QByteArray b;
        for (int i = 0; i < n; ++i)
            b += char(pick(256));
        return b;
    }
    QByteArray line()
    {
        switch (pick(14)) {
        // The nested picks give 9.00am half the time, and 10.00am or Midnight a quarter each.
        case 0: return "This file used " + QByteArray(pick(2) ? "9.00am" : pick(2) ? "10.00am" : "Midnight") + " changeover times";
        case 1: return QByteArray();
        // Raw bytes may hold CR, LF, digits or commas, so one generated line can become several
        // lines or a record.
        case 2: return bytes(pick(40));
        // The first non-space byte is 'h', so this is never a record even with leading spaces.
        case 3: return QByteArray(pick(4), ' ') + "header text, with, commas";
        default: {
            // A record of any length: truncated, complete or with extra fields.
            const int fields = pick(8) == 0 ? pick(45) : 31 + pick(5);
            QByteArray l = QByteArray(pick(3) == 0 ? pick(3) : 0, ' ') + QByteArray::number(1 + pick(31));
            for (int i = 1; i < fields; ++i)
                l += "," + (i == 1 ? QByteArray(pick(8) ? "March" : "Junk") : field());
            return l;
        }
        }
    }
    QByteArray file()
    {
        QByteArray f;
        // One file in six has up to 59 lines, the rest up to 35, and zero lines gives an empty
        // file.
        const int n = pick(6) == 0 ? pick(60) : pick(36);
        for (int i = 0; i < n; ++i) {
            f += line();
            // LF and CR each end one line in eight, and CRLF the other six.
            switch (pick(8)) {
            case 0: f += "\n"; break;
            case 1: f += "\r"; break;
            default: f += "\r\n"; break;
            }
        }
        if (pick(4) == 0 && !f.isEmpty())
            f.chop(1 + pick(qMin<int>(int(f.size()), 30)));  // cut anywhere, mid-line too
        return f;
    }

private:
    std::mt19937 rng_;
};

TEST(AlmanacFuzz, ReaderAgreesWithAPlainReading)
{
    const quint32 seed = std::random_device{}();
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    Generator gen(seed);
    // The same grid is passed every round, so comparing grid.rows() with the plain count also
    // checks that no rows survive from an earlier round.
    SummaryGrid grid;
    for (int round = 0; round < 4000; ++round) {
        const QByteArray text = gen.file();
        QBuffer in;
        in.setData(text);
        in.open(QIODevice::ReadOnly);
        const AlmanacLoad got = LoadAlmanac(in, grid);
        const Reference want = readPlainly(text);
        // The hex dump lets a failing file be replayed exactly. Later fields are compared only
        // when both readings end Ok.
        ASSERT_EQ(int(got.status), int(want.status)) << "round " << round << ": " << text.toHex().constData();
        if (want.status != AlmanacLoad::Status::Ok)
            continue;
        ASSERT_EQ(got.ValidEntries, want.records) << "round " << round;
        ASSERT_EQ(got.midalm, want.midalm);
        ASSERT_EQ(got.ninealm, want.ninealm);
        ASSERT_EQ(got.tenalm, want.tenalm);
        ASSERT_EQ(grid.rows(), want.rows.size()) << "round " << round;
        // Grid column c holds field c-1. QList::value returns an empty string past a row's end, so
        // fields beyond a short row must read as empty cells.
        for (int r = 0; r < grid.rows(); ++r)
            for (int c = 1; c <= SummaryGrid::Columns + 1; ++c)
                ASSERT_EQ(grid.cell(r, c), want.rows[r].value(c - 1)) << "round " << round << " row " << r << " col " << c;
    }
}

class SummaryFuzz : public SummaryTest {};

// The whole summary in every changeover mode over hostile files: it always
// ends with a result and a report that begins with its title.
TEST_F(SummaryFuzz, SummaryOfHostileFilesEndsCleanly)
{
    const quint32 seed = std::random_device{}();
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    Generator gen(seed);
    const char* modes[] = {"Midnight", "9.00am", "10.00am"};
    int done = 0;
    for (int round = 0; round < 3000; ++round) {
        // Each mode gets every third round.
        setMode(QString::fromLatin1(modes[round % 3]));
        const QByteArray text = gen.file();
        QBuffer in;
        in.setData(text);
        in.open(QIODevice::ReadOnly);
        const SummaryText t = buildSummary(in, QStringLiteral("alMarch24.csv"), 2026, context(), s);
        ASSERT_TRUE(t.report.startsWith(QStringLiteral("Ostrel monthly summary for March 2024\r\n\r\n")));
        // The position must stay inside the grid whatever the file held.
        ASSERT_TRUE(s.position >= 0 && s.position < SummaryGrid::Rows);
        if (t.result == summary::SummaryResult::Done) {
            ++done;
            ASSERT_TRUE(t.report.endsWith(QStringLiteral("\u00B0\r\n")));
        }
    }
    // At least one of the 3000 random files must summarise to Done.
    EXPECT_GT(done, 0) << "some random files are almanacs";
}

TEST_F(SummaryFuzz, HugeFilesStopAtTheGridsBound)
{
    const QByteArray record = marchDays()[0].line().toLatin1() + "\r\n";
    // There are 200000 records after a Midnight header, far more than the grid's rows.
    const QByteArray manyRecords = almanacText(QStringLiteral("Midnight"), {}) + record.repeated(200000);
    // This is one 30 MiB record line with no terminator.
    const QByteArray oneLongLine = QByteArray(30 * 1024 * 1024, '7');
    const QByteArray noLineEnds = QByteArray(30 * 1024 * 1024, ',');
    for (const QByteArray* text : {&manyRecords, &oneLongLine, &noLineEnds}) {
        QBuffer in;
        in.setData(*text);
        in.open(QIODevice::ReadOnly);
        SummaryGrid grid;
        EXPECT_EQ(int(LoadAlmanac(in, grid).status), int(AlmanacLoad::Status::GridBound));
        // Stopping under 2 MiB shows the reader quits at the bound instead of reading all the
        // input.
        EXPECT_LT(in.pos(), 2 * 1024 * 1024) << "reading stops early";
    }
    // The same oversized text read from a file gives AlmanacError.
    write(QStringLiteral("alMarch25.csv"), manyRecords);
    EXPECT_EQ(analyse(QStringLiteral("alMarch25.csv")), summary::SummaryResult::AlmanacError);
}

}  // namespace
