// The transfers of a component run one after another on one worker thread,
// the same for every job, however many cycles come.
#include "platform/CurlThread.h"
#include "support/WaitLimit.h"

#include <QTest>
#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace {

TEST(CurlThread, EveryJobRunsOnTheSameWorker)
{
    platform::CurlThread worker;
    std::mutex m;
    std::set<std::thread::id> ran;
    int done = 0;
    for (int cycle = 0; cycle < 5; ++cycle) {
        worker.post([&] {
            std::lock_guard<std::mutex> lock(m);
            ran.insert(std::this_thread::get_id());
            ++done;
        });
        ASSERT_TRUE(QTest::qWaitFor([&] {
            std::lock_guard<std::mutex> lock(m);
            return done == cycle + 1;
        }, HungMs));
    }
    EXPECT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran.count(std::this_thread::get_id()), 0u);
}

TEST(CurlThread, AWorkerThatNeverRanEndsQuietly)
{
    platform::CurlThread idle;
    idle.abortPosted();
}

}  // namespace
