/*
 * Saves and restores the graph store as grafdata.dat. The file holds a stamp line, the point count
 * and numsamples, the 60 scale numbers, and then, for each point from 0 to the count, a time label
 * and one line per series. readGraphFile checks the line count exactly and builds a GraphFileImage
 * on top of a copy of the current store. applyGraphFile then shifts the points to fill the minutes
 * since the stamp. loadgrafdata loads only a file stamped within a day before dtvar. A malformed
 * file is renamed to grafdata.bad, or deleted if the rename fails.
 */
#include "graphs/GraphFile.h"

#include "core/NumberText.h"
#include "graphs/GraphScales.h"
#include "graphs/GraphStore.h"
#include "graphs/GraphText.h"
#include "platform/CodePage.h"
#include "platform/DateText.h"
#include "platform/Files.h"
#include "platform/MessageBoxes.h"
#include "platform/WallClock.h"
#include "station/Decoders.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <vector>

namespace graphs {
namespace {

// 63 = 1 stamp line + 2 count lines + 20 scale rows of 3 numbers each.
constexpr int HeaderLines = 63;
// Each point takes its time label plus one line per series.
constexpr int RecordLines = 1 + SeriesCount;
// A full store takes about 200 KB; anything far beyond is not a graph file.
constexpr qint64 MaxFileSize = 8 * 1024 * 1024;

int clampedCount(float count)
{
    if (!(count > 0))
        return 0;
    return count >= float(Capacity) ? Capacity : int(count);
}

struct LineView {
    const char* begin;
    const char* end;
    QString text() const { return platform::fromCodePage(QByteArrayView(begin, end)); }
};

// The lines of the file, CR LF or LF ended; the empty piece after the last
// line end is not a line.
std::vector<LineView> splitLines(const QByteArray& bytes)
{
    std::vector<LineView> lines;
    lines.reserve(size_t(bytes.count('\n')) + 1);
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    while (p < end) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        const char* stop = nl ? nl : end;
        const char* e = (stop > p && stop[-1] == '\r') ? stop - 1 : stop;
        lines.push_back({p, e});
        p = nl ? nl + 1 : end;
    }
    return lines;
}

// A count line: a whole number 0..1440 (a fraction rounds to the even
// neighbour, as the file's counts are read as whole numbers).
std::optional<int> countLine(const LineView& l)
{
    const auto v = parseFileNumber(l.begin, l.end);
    if (!v)
        return std::nullopt;
    const double r = num::roundHalfEven(*v, 0, num::Precision::Single);
    // A count that cannot be parsed, or that rounds to below 0 or above Capacity, is refused.
    if (r < 0 || r > Capacity)
        return std::nullopt;
    return int(r);
}

void quarantine(GraphFileContext& ctx, const QString& problem)
{
    // Any older .bad file is removed first so that the rename can succeed. If the rename still
    // fails, the file is deleted so that it is not read again.
    QFile::remove(ctx.badPath());
    if (!QFile::rename(ctx.path(), ctx.badPath()))
        QFile::remove(ctx.path());
    if (ctx.log)
        ctx.log(QStringLiteral(" Graph data file grafdata.dat ignored (%1), kept as grafdata.bad").arg(problem));
}

}  // namespace

QByteArray graphFileBytes(const GraphState& g, const QString& stamp)
{
    // The count written to the file comes from OutdoorTemp's element 0. Point 0 is written too, so
    // c points make c + 1 records.
    const int c = clampedCount(g.GraphSeries[OutdoorTemp][0]);
    QByteArray out;
    // The size is estimated at 12 bytes per line, only to reserve space.
    out.reserve((HeaderLines + RecordLines * (c + 1)) * 12);
    auto line = [&out](const QString& t) {
        platform::codePage().append(out, t);
        out += "\r\n";
    };
    line(stamp);
    appendFileNumberLine(out, float(c));
    appendFileNumberLine(out, float(std::clamp(g.numsamples, 0, Capacity)));
    for (int r = 0; r < 20; ++r)
        for (int col = 0; col < 3; ++col)
            appendFileNumberLine(out, g.GraphScales[r][col]);
    for (int p = 0; p <= c; ++p) {
        line(fixedLabel(g.GraphTimes[p]));
        for (int s = 0; s < SeriesCount; ++s)
            appendFileNumberLine(out, g.GraphSeries[s][p]);
    }
    return out;
}

std::unique_ptr<GraphFileImage> readGraphFile(const QByteArray& bytes, const GraphState& current,
                                              QString* problem)
{
    auto fail = [problem](const QString& why) {
        if (problem)
            *problem = why;
        return nullptr;
    };
    const std::vector<LineView> lines = splitLines(bytes);
    if (lines.size() < size_t(HeaderLines))
        return fail(QStringLiteral("%1 lines, too short").arg(lines.size()));
    auto image = std::make_unique<GraphFileImage>();
    image->stamp = platform::parseFileStamp(lines[0].text());
    if (!image->stamp.isValid())
        return fail(QStringLiteral("line 1 is not a time stamp"));
    const auto count = countLine(lines[1]);
    if (!count)
        return fail(QStringLiteral("line 2 is not a count of 0 to 1440"));
    const auto samples = countLine(lines[2]);
    if (!samples)
        return fail(QStringLiteral("line 3 is not a count of 0 to 1440"));
    // For example, a count of 2 needs exactly 63 + 3 × RecordLines lines, and any other total is
    // refused.
    const size_t expected = size_t(HeaderLines + RecordLines * (*count + 1));
    if (lines.size() != expected)
        return fail(QStringLiteral("%1 lines where %2 were expected").arg(lines.size()).arg(expected));
    image->count = *count;
    image->numsamples = *samples;

    // The image starts as a copy of the current store, so a number that fails to parse leaves the
    // current value in place instead of failing the read.
    std::copy(&current.GraphScales[0][0], &current.GraphScales[0][0] + 60, &image->scales[0][0]);
    std::copy(&current.GraphSeries[0][0], &current.GraphSeries[0][0] + SeriesCount * Slots, &image->series[0][0]);
    std::copy(current.GraphTimes, current.GraphTimes + Slots, image->times);

    // Reading starts at line index 3, after the stamp and the two counts.
    size_t i = 3;
    for (int r = 0; r < 20; ++r)
        for (int col = 0; col < 3; ++col, ++i)
            if (const auto v = parseFileNumber(lines[i].begin, lines[i].end))
                image->scales[r][col] = *v;
    for (int p = 0; p <= image->count; ++p) {
        image->times[p] = fixedLabel(lines[i++].text());
        for (int s = 0; s < SeriesCount; ++s, ++i)
            if (const auto v = parseFileNumber(lines[i].begin, lines[i].end))
                image->series[s][p] = *v;
    }
    return image;
}

void applyGraphFile(GraphState& g, const GraphFileImage& file, int gapMinutes)
{
    std::copy(&file.scales[0][0], &file.scales[0][0] + 60, &g.GraphScales[0][0]);
    std::copy(&file.series[0][0], &file.series[0][0] + SeriesCount * Slots, &g.GraphSeries[0][0]);
    std::copy(file.times, file.times + Slots, g.GraphTimes);

    const int n = std::clamp(file.numsamples, 0, Capacity);
    // An empty store gets no filler, however old the file is.
    const int gap = n == 0 ? 0 : std::max(gapMinutes, 0);
    const QString filled = fixedLabel(QStringLiteral("??"));
    const int total = std::min(n + gap, Capacity);
    // Point i of the result is stored point drop + i, or a repeat of point n.
    const int drop = std::max(n + gap - Capacity, 0);
    for (int s = 0; s < SeriesCount; ++s) {
        float* series = g.GraphSeries[s];
        // Point n is saved before the loop, because the in-place shift can overwrite it when drop
        // is above 0.
        const float newest = series[n];
        for (int i = 1; i <= total; ++i) {
            const int src = drop + i;
            // The source index drop + i is never below i, so copying upward in the same array
            // reads each point before it is overwritten.
            series[i] = src <= n ? series[src] : newest;
            // The labels are shared by all series, so they are shifted only once, during the
            // OutdoorTemp pass.
            if (s == OutdoorTemp)
                g.GraphTimes[i] = src <= n ? g.GraphTimes[src] : filled;
        }
        // Element 0 of each series takes the new point count.
        series[0] = float(total);
    }
    g.numsamples = total;
}

bool SaveGraphData(GraphFileContext& ctx)
{
    GraphState& g = ctx.graph;
    // Saving is skipped, but still reported as success, until there are at least two samples, the
    // program is fully started and the graphs have been displayed once.
    if (g.numsamples < 2 || !ctx.flags.fullystarted || !ctx.flags.GraphsDisplayed)
        return true;
    QString& newest = g.GraphTimes[std::min(g.numsamples, Capacity)];
    if (newest.trimmed() == QLatin1String("??"))
        newest = fixedLabel(platform::fileStamp(ctx.dtvar));
    QDateTime time = parseLabel(newest);
    if (time.isValid() && ctx.dtvar.isValid()) {
        // A label carries the computer's year; the stamp takes the year the
        // day files take, the one that puts it nearest to the reading, so a
        // console whose date lies in another year than the computer's does
        // not leave a file that reads a year old at the next start.
        const QDateTime inReadingsYear = stationInstant(time.date().day(), time.date().month(), time.time(), ctx.dtvar);
        if (inReadingsYear.isValid())
            time = inReadingsYear;
    }
    // If no valid time can be found, the newest label and the stamp both come from the computer's
    // clock.
    if (!time.isValid()) {
        newest = fixedLabel(platform::fileStamp(ctx.computerNow));
        time = platform::wallClock(ctx.computerNow);
    }
    const bool ok = platform::replaceFile(ctx.path(), graphFileBytes(g, platform::fileStamp(time)));
    if (!ok && !g.saveFailedLogged && ctx.log)
        ctx.log(QStringLiteral(" Graph data could not be saved to grafdata.dat"));
    // A failure is logged only the first time in a row. A successful save clears the flag, so the
    // next failure is logged again.
    g.saveFailedLogged = !ok;
    return ok;
}

void loadgrafdata(GraphFileContext& ctx)
{
    GraphState& g = ctx.graph;
    // Every exit path runs done, so havegrafdata is set and the policy hears that the routine
    // finished, even when nothing is loaded.
    auto done = [&] {
        g.havegrafdata = true;
        ctx.flags.policy.routineDone();
    };
    const QString path = ctx.path();
    if (!platform::fileExists(path) || QFileInfo(path).isDir()) {
        done();
        return;
    }
    // A file over 8 MB is quarantined without being read.
    if (QFileInfo(path).size() > MaxFileSize) {
        quarantine(ctx, QStringLiteral("too large"));
        done();
        return;
    }
    bool readOk = false;
    const QByteArray bytes = platform::readFile(path, &readOk);
    // A read failure leaves the file where it is. Only content problems lead to quarantine.
    if (!readOk) {
        done();
        return;
    }
    const int firstEnd = int(bytes.indexOf('\n'));
    // Only the first line, or the first 64 bytes when there is no line feed, is decoded at this
    // stage, so a stale file is turned down before the whole file is parsed.
    const QDateTime stamp =
        platform::parseFileStamp(platform::fromCodePage(bytes.left(firstEnd < 0 ? 64 : firstEnd)));
    if (!stamp.isValid()) {
        quarantine(ctx, QStringLiteral("line 1 is not a time stamp"));
        done();
        return;
    }
    const qint64 age = stamp.secsTo(ctx.dtvar);
    // A file stamped more than a day before dtvar, or after it, or checked when dtvar is invalid,
    // stays on disk untouched and is not loaded.
    if (!ctx.dtvar.isValid() || age > 86400 || age < 0) {
        done();
        return;
    }
    QString problem;
    const auto image = readGraphFile(bytes, g, &problem);
    if (!image) {
        quarantine(ctx, problem);
        done();
        return;
    }
    // The file's age in whole minutes becomes the number of filler points. For example, 5400
    // seconds gives 90.
    applyGraphFile(g, *image, int(age / 60));
    seedGustHour(g, ctx.wcorr);
    // The caption takes the first five characters of the oldest point's label.
    g.panels.gLabel13.Caption = g.GraphTimes[1].left(5);
    if (ctx.refreshPanels)
        ctx.refreshPanels();
    if (ctx.addMinutePoint)
        ctx.addMinutePoint();
    g.grafsjustloaded = true;
    done();
}

void emptyGraphStore(GraphState& g, const UnitState& units)
{
    // Points 0 to the stored count are blanked. After that, all 60 scale numbers are zeroed and
    // SetGraphScales sets them again for the given units.
    const int c = clampedCount(g.GraphSeries[OutdoorTemp][0]);
    for (int p = 0; p <= c; ++p) {
        g.GraphTimes[p] = fixedLabel(QString());
        for (int s = 0; s < SeriesCount; ++s)
            g.GraphSeries[s][p] = 0;
    }
    std::fill(&g.GraphScales[0][0], &g.GraphScales[0][0] + 60, 0.0f);
    g.numsamples = 0;
    SetGraphScales(g, units);
}

bool ResetGraphs(GraphFileContext& ctx, platform::MessageBoxes& boxes, const UnitState& units)
{
    const auto answer = boxes.show(QStringLiteral("Warning !! All graph data will be lost.\r\n"
                                                  "Are you sure you want to completely reset the graphs?"),
                                   platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                                   QStringLiteral("Ostrel message"));
    // Any answer except Yes leaves the file and the store untouched and returns false.
    if (answer != platform::MsgResult::Yes)
        return false;
    if (platform::fileExists(ctx.path()))
        QFile::remove(ctx.path());
    emptyGraphStore(ctx.graph, units);
    // The gust-hour history is cleared along with the store.
    ctx.graph.gustHour.clear();
    if (ctx.refreshPanels)
        ctx.refreshPanels();
    return true;
}

}  // namespace graphs
