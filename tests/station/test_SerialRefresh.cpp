// The windows are brought up to date after a serial event that showed
// something (a record, a port error's message), not after one that dropped
// its input or found nothing to do.
#include "station/StationFixture.h"
#include "support/ValueBoxes.h"

#include "platform/EventPump.h"

using stationtest::Block;

namespace {

class SerialRefresh : public StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        port->open(1);
        p->stationLink.link.SerComReady = true;
        platform::setAfterEventHook([this] { ++refreshes; });
    }
    void TearDown() override
    {
        platform::setAfterEventHook({});
        StationTest::TearDown();
    }
    // Refreshes that the bytes (or the port event) brought about.
    int after(const std::function<void()>& event)
    {
        const int before = refreshes;
        event();
        return refreshes - before;
    }
    int refreshes = 0;
};

TEST_F(SerialRefresh, OnlyEventsThatShowSomethingRefreshTheWindows)
{
    EXPECT_EQ(after([&] { port->receive(Block().bytes()); }), 1);  // the first block: status and lamp
    p->stationLink.link.fullystarted = p->stationLink.link.fullstartup = true;

    struct Case {
        const char* what;
        std::function<void()> event;
        int refreshes;
    } cases[] = {
        {"a block", [&] { port->receive(Block().outTemp(4.5).bytes()); }, 1},
        {"a wind record", [&] { port->receive(Block().gust(3, 90).windRecord()); }, 1},
        {"too few bytes", [&] { port->receive(QByteArray(10, char(0xCF))); }, 0},
        {"a block joined with a wind record",
         [&] { port->receive(Block().outTemp(4.5).bytes() + Block().windRecord()); }, 1},
        {"a framing error", [&] { port->raiseEvent(1004); }, 1},
        {"a line change", [&] { port->raiseEvent(3); }, 0},
        {"inside a pass (its loop hands the bytes on after it)",
         [&] {
             p->stationLink.link.framing = true;
             port->receive(Block().bytes());
             p->stationLink.link.framing = false;
             p->stationLink.link.framer.clear();
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(after(c.event), c.refreshes);
    }
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::OutdoorTemp), "+4.5 \u00B0C");
}

}  // namespace
