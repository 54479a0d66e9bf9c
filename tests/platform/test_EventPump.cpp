// The refresh after a dispatched event: left out when the handler says its
// event changed nothing shown, judged for each event on its own.
#include "platform/EventPump.h"

#include <gtest/gtest.h>

namespace {

class Refreshes : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setAfterEventHook([this] { ++refreshes; });
    }
    void TearDown() override { platform::setAfterEventHook({}); }
    int refreshes = 0;
};

TEST_F(Refreshes, AnEventRefreshesUnlessItsHandlerChangedNothingShown)
{
    platform::dispatchEvent([] {});
    EXPECT_EQ(refreshes, 1);
    platform::dispatchEvent([] { platform::nothingShownChanged(); });
    EXPECT_EQ(refreshes, 1);
    platform::dispatchEvent([] {});
    EXPECT_EQ(refreshes, 2);
}

TEST_F(Refreshes, EventsServedInsideAHandlerAreJudgedOnTheirOwn)
{
    // A quiet event inside one that changes the windows, and the reverse.
    platform::dispatchEvent([] { platform::dispatchEvent([] { platform::nothingShownChanged(); }); });
    EXPECT_EQ(refreshes, 1);
    platform::dispatchEvent([] {
        platform::dispatchEvent([] {});
        platform::nothingShownChanged();
    });
    EXPECT_EQ(refreshes, 2);
    // A handler called directly, outside any dispatch, says nothing to the
    // next event.
    platform::nothingShownChanged();
    platform::dispatchEvent([] {});
    EXPECT_EQ(refreshes, 3);
}

}  // namespace
