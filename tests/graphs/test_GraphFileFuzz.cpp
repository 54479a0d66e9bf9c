// The graph data file comes from disk or from a LAN server: whatever it
// holds, reading it, loading it and then drawing and reading out the store
// never crash, hang or reach beyond the store's slots.
#include "GraphsFixture.h"
#include "graphs/GraphDrawing.h"
#include "graphs/GraphFile.h"
#include "graphs/GraphReadout.h"
#include "graphs/GraphStore.h"
#include "platform/Files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>

using namespace graphs;

namespace {

// Fixed clock so every run draws the same day; five minutes before it is 11:55:30, the time
// written into each saved file.
const QDateTime Now(QDate(2026, 12, 14), QTime(12, 0, 30));

// Builds a store holding `points` minutes that end five minutes before Now and serialises it as an
// intact file for mutate to damage.
QByteArray savedFile(int points)
{
    auto g = newStore(metricUnits());
    fillDay(*g, false, points, Now.addSecs(-300));
    return graphFileBytes(*g, QStringLiteral("14 Dec 2026 11:55:30"));
}

QByteArray mutate(QByteArray bytes, std::mt19937& rng)
{
    // Returns a value in [0, n), or 0 when n is not positive, so an empty array or list never
    // divides by zero.
    auto pick = [&](int n) { return n <= 0 ? 0 : int(rng() % unsigned(n)); };
    // Replacement lines: counts just inside and beyond the 1440 slots, negatives, float extremes,
    // non-numbers, an empty line and stray bytes.
    static const char* junk[] = {" 1441 ", " 99999 ", "-1 ", " 1e38 ", "-3e38 ", "nan", "inf", "", "x",
                                 " 1440 ", " 0 ", " .5 ", "1,5", "--2", " 65536 ", "\xB0\xFF\x01"};
    // One to four edits; the loop stops early once a truncation has emptied the bytes.
    const int edits = 1 + pick(4);
    for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
        switch (pick(5)) {
        case 0: bytes.truncate(pick(int(bytes.size()))); break;
        case 1: {
            const int i = pick(int(bytes.size()));
            // Flips one random bit of one byte.
            bytes[i] = char(bytes[i] ^ (1 << pick(8)));
            break;
        }
        case 2: {  // a line replaced by junk, often one of the count lines
            QList<QByteArray> lines = bytes.split('\n');
            const int i = std::min(pick(3) == 0 ? 1 + pick(2) : pick(int(lines.size())), int(lines.size()) - 1);
            lines[i] = QByteArray(junk[pick(int(std::size(junk)))]) + '\r';
            bytes = lines.join('\n');
            break;
        }
        case 3: {  // lines dropped or repeated
            QList<QByteArray> lines = bytes.split('\n');
            const int i = pick(int(lines.size()));
            // Half the time the line is removed, otherwise it is duplicated in place.
            if (pick(2))
                lines.removeAt(i);
            else
                lines.insert(i, lines[i]);
            bytes = lines.join('\n');
            break;
        }
        // Inserts up to 39 copies of one random byte value; a length of 0 inserts nothing.
        default: bytes.insert(pick(int(bytes.size())), QByteArray(pick(40), char(pick(256)))); break;
        }
    }
    return bytes;
}

// Checks the bounds a loaded store must keep (the first slot of each series and numsamples within
// 0..1440), then draws it and reads it out, where out-of-range values would show up.
void exercise(GraphState& g)
{
    for (int s = 0; s < SeriesCount; ++s) {
        ASSERT_GE(g.GraphSeries[s][0], 0);
        ASSERT_LE(g.GraphSeries[s][0], 1440);
    }
    ASSERT_GE(g.numsamples, 0);
    ASSERT_LE(g.numsamples, 1440);
    FlagSet flags;
    GraphRunFlags f = flags.bind();
    RecordingCanvas canvas;
    newdata(g, canvas, f);
    // Readouts on both sides of 500 and 6432, the x of the oldest and newest points, and one
    // between them.
    for (double x : {499.0, 500.0, 3000.0, 6431.0, 6432.0})
        (void)graphReadout(g, g.panels.gLabel12[0].Caption, QPointF(x, 1000));
}

}  // namespace

TEST(GraphFileFuzz, DamagedBytesInMemory)
{
    std::mt19937 rng(20261214);
    const QByteArray small = savedFile(12);
    const QByteArray full = savedFile(1440);
    int accepted = 0;
    for (int i = 0; i < 3000; ++i) {
        // Every 50th run damages a full 1440-point file; the others damage the 12-point one.
        const QByteArray bytes = mutate(i % 50 == 0 ? full : small, rng);
        auto g = newStore(metricUnits());
        QString problem;
        const auto image = readGraphFile(bytes, *g, &problem);
        // A rejected file must come with a reason.
        if (!image) {
            ASSERT_FALSE(problem.isEmpty());
            continue;
        }
        ++accepted;
        ASSERT_GE(image->count, 0);
        ASSERT_LE(image->count, 1440);
        // The third argument is a random value below 2000.
        applyGraphFile(*g, *image, int(rng() % 2000));
        exercise(*g);
    }
    // Needs more than 100 of the 3000 runs to load, so the drawing and readout paths are
    // exercised, not only rejection.
    EXPECT_GT(accepted, 100) << "some damage (a bad number line) leaves a loadable file";
}

TEST(GraphFileFuzz, DamagedFilesOnDisk)
{
    std::mt19937 rng(1441);
    QTemporaryDir dir;
    const QByteArray small = savedFile(30);
    for (int i = 0; i < 120; ++i) {
        const QByteArray bytes = mutate(small, rng);
        auto g = newStore(metricUnits());
        FlagSet flags;
        GraphFileContext ctx{*g, flags.bind(), Now, Now, dir.path()};
        int logged = 0;
        ctx.log = [&](const QString&) { ++logged; };
        ASSERT_TRUE(platform::replaceFile(ctx.path(), bytes));
        loadgrafdata(ctx);
        // Whatever the bytes, loading marks the store as having graph data, logs at most once, and
        // a logged load leaves no file behind.
        ASSERT_TRUE(g->havegrafdata);
        ASSERT_LE(logged, 1);
        if (logged) {
            ASSERT_FALSE(QFile::exists(ctx.path()));
        }
        exercise(*g);
        // Removes any file left over so the next run starts without one.
        QFile::remove(ctx.path());
    }
}
