/*
 * Reads an almanac from a device into the summary grid, and takes the month and year from its file
 * name. LoadAlmanac pulls lines one at a time from LineSplitter, which reads in buffered chunks
 * and refuses any line over MaxAlmanacLine. The first nine lines are held back until the header's
 * size is known. After that, each line is converted from the code page and added as a grid row. A
 * read error, an overlong line or a refused row ends the load with a status, and the rows already
 * stored stay in the grid.
 */
#include "records/AlmanacReader.h"

#include "platform/CodePage.h"
#include "platform/DateText.h"

#include <QIODevice>

#include <vector>

namespace summary {
namespace {

// Splits a byte stream into lines: CR LF, LF or a lone CR ends a line; a last
// line without an end counts too, an end at the very end adds no empty line.
class LineSplitter {
public:
    explicit LineSplitter(QIODevice& in) : in_(in) {}

    enum class Result { Line, End, TooLong, Error };

    Result next(QByteArray& line)
    {
        for (;;) {
            qsizetype end = -1;
            for (qsizetype i = pos_; i < buf_.size(); ++i) {
                if (buf_[i] == '\n' || buf_[i] == '\r') {
                    end = i;
                    break;
                }
            }
            if (end >= 0) {
                // A CR at the end of the buffer may be the first half of CR LF.
                if (buf_[end] == '\r' && end + 1 == buf_.size() && !atEnd_) {
                    if (!fill())
                        return Result::Error;
                    continue;
                }
                line = buf_.mid(pos_, end - pos_);
                pos_ = end + 1;
                // A CR followed by LF is one line end, so both are passed over; a lone CR ends the
                // line alone.
                if (buf_[end] == '\r' && pos_ < buf_.size() && buf_[pos_] == '\n')
                    ++pos_;
                // The limit is also checked on the cut line, because a whole long line can arrive
                // in one buffer.
                return line.size() > MaxAlmanacLine ? Result::TooLong : Result::Line;
            }
            // With no line end found yet, more than MaxAlmanacLine unread bytes already make the
            // line too long, so the buffer never grows without bound.
            if (buf_.size() - pos_ > MaxAlmanacLine)
                return Result::TooLong;
            // At end of input the unended rest is the last line; with nothing left End is
            // returned, so a final line break adds no empty line.
            if (atEnd_) {
                if (pos_ >= buf_.size())
                    return Result::End;
                line = buf_.mid(pos_);
                pos_ = buf_.size();
                return Result::Line;
            }
            if (!fill())
                return Result::Error;
        }
    }

private:
    bool fill()
    {
        buf_.remove(0, pos_);
        pos_ = 0;
        char chunk[16 * 1024];
        const qint64 n = in_.read(chunk, sizeof chunk);
        if (n < 0)
            return false;
        // A read of zero bytes marks the end of input, and next never calls fill again after that.
        if (n == 0)
            atEnd_ = true;
        else
            buf_.append(chunk, qsizetype(n));
        return true;
    }

    QIODevice& in_;
    QByteArray buf_;
    qsizetype pos_ = 0;
    bool atEnd_ = false;
};

// Leading spaces are skipped; the line is a record when its first other character is a digit, so
// an empty or all-space line is not.
bool isRecordLine(const QByteArray& line)
{
    for (const char c : line) {
        if (c == ' ')
            continue;
        return c >= '0' && c <= '9';
    }
    return false;
}

}  // namespace

AlmanacLoad LoadAlmanac(QIODevice& in, SummaryGrid& grid)
{
    grid.clear();
    AlmanacLoad r;
    LineSplitter lines(in);
    std::vector<QByteArray> head;  // the first nine lines, until the header is known
    bool headerKnown = false;
    int total = 0;

    auto store = [&](const QByteArray& line) {
        return grid.addRow(platform::fromCodePage(line));
    };
    // Counts the non-record lines among the held lines as the header, wherever they stand, and
    // stores the held lines from that index on; nine lines with two non-records give headerLines 2
    // and store the third to the ninth.
    auto settleHeader = [&]() {
        int nonRecords = 0;
        for (const QByteArray& l : head)
            nonRecords += isRecordLine(l) ? 0 : 1;
        r.headerLines = nonRecords;
        headerKnown = true;
        for (size_t i = size_t(nonRecords); i < head.size(); ++i)
            if (!store(head[i]))
                return false;
        head.clear();
        return true;
    };

    QByteArray line;
    for (;;) {
        const LineSplitter::Result got = lines.next(line);
        if (got == LineSplitter::Result::Error) {
            r.status = AlmanacLoad::Status::ReadError;
            return r;
        }
        if (got == LineSplitter::Result::TooLong) {
            r.status = AlmanacLoad::Status::GridBound;
            return r;
        }
        if (got == LineSplitter::Result::End)
            break;
        ++total;
        if (line.contains("Midnight"))
            r.midalm = true;
        if (line.contains("9.00am"))
            r.ninealm = true;
        if (line.contains("10.00am"))
            r.tenalm = true;
        if (isRecordLine(line))
            ++r.ValidEntries;
        if (!headerKnown) {
            head.push_back(line);
            // At the ninth line the header is settled and the held lines are stored.
            if (head.size() == 9 && !settleHeader()) {
                r.status = AlmanacLoad::Status::GridBound;
                return r;
            }
        } else if (!store(line)) {
            r.status = AlmanacLoad::Status::GridBound;
            return r;
        }
    }
    if (!headerKnown && !settleHeader()) {
        r.status = AlmanacLoad::Status::GridBound;
        return r;
    }
    // A file of header lines only, e.g. three non-record lines, gives total 3 and headerLines 3:
    // NothingAfterHeader.
    if (total == 0 || total <= r.headerLines)
        r.status = AlmanacLoad::Status::NothingAfterHeader;
    return r;
}

void GetSummaryMonth(const QString& AFname, MonthlySummary& s)
{
    QString name = AFname;
    // Only the part after the last slash or backslash is looked at, so a folder named after a
    // month cannot match.
    const qsizetype cut = qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    if (cut >= 0)
        name = name.mid(cut + 1);
    bool found = false;
    for (int m = 1; m <= 12; ++m) {
        const QString month = platform::monthName(m);
        if (!month.isEmpty() && name.contains(month, Qt::CaseSensitive)) {
            s.almonth = month;
            found = true;
        }
    }
    // An archive named on a computer in another language ("alOctober26.csv"
    // read in French): its month's name as it stands.
    const QString archived = name.mid(2, name.size() - 8);
    if (!found && name.startsWith(QLatin1String("al")) && name.endsWith(QLatin1String(".csv"))
        && platform::monthOfName(archived) != 0)
        s.almonth = archived;
    // The year is the two characters before ".csv", so "alOctober26.csv" gives "2026"; a name
    // under six characters keeps all but its last four.
    const qsizetype from = name.size() - 6;
    s.alyear = QStringLiteral("20") + (from >= 0 ? name.mid(from, 2) : name.left(qMax<qsizetype>(0, name.size() - 4)));
    if (name.contains(QLatin1String("temp"), Qt::CaseSensitive)) {
        s.almonth = QStringLiteral("the current month");
        s.alyear.clear();
    }
}

}  // namespace summary
