// The console's framing: group layout and the checksum rule.
#include "tools/stationsim/Encoder.h"
#include "tools/stationsim/Frame.h"

#include <gtest/gtest.h>

using namespace stationsim;

namespace {

// Checks the framing shared by blocks and wind records: a 141-byte block of five contiguous groups
// at fixed offsets, each opened by its own id byte and closed by a checksum byte, and a 27-byte
// wind record equal to the block's wind group. The parameterised tests run every group and the
// standalone wind record through checksumOk, then through single-byte changes to their data bytes.
const Reading kReading = readingAt(QDateTime(QDate(2024, 10, 5), QTime(14, 3, 9)));

struct GroupCase {
    const char* name;
    QByteArray bytes;
};

void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

// Built once at instantiation from a single block, so all groups come from the same reading.
std::vector<GroupCase> allGroups()
{
    const QByteArray block = makeBlock(kReading);
    return {
        {"time", groupOf(block, Group::Time)},
        {"temperature", groupOf(block, Group::Temperature)},
        {"barometer", groupOf(block, Group::Barometer)},
        {"rain", groupOf(block, Group::Rain)},
        {"blockWind", groupOf(block, Group::Wind)},
        {"windRecord", makeWindRecord(kReading)},
    };
}

class EveryGroup : public ::testing::TestWithParam<GroupCase> {};

}  // namespace

TEST(StationFrame, BlockIsFiveGroupsAtTheirOffsets)
{
    const QByteArray block = makeBlock(kReading);
    ASSERT_EQ(block.size(), 141);
    const int offsets[] = {0, 35, 69, 100, 114};
    const quint8 ids[] = {0x8F, 0x9F, 0xAF, 0xBF, 0xCF};
    const int lengths[] = {35, 34, 31, 14, 27};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(kGroups[i].offset, offsets[i]);
        EXPECT_EQ(kGroups[i].length, lengths[i]);
        EXPECT_EQ(quint8(block.at(offsets[i])), ids[i]) << "group " << i;
    }
    // Each offset plus its length gives the next offset (0 + 35 = 35, and so on), and the last
    // group ends at exactly 141, so the groups leave no gaps.
    EXPECT_EQ(offsets[4] + lengths[4], 141);
}

TEST(StationFrame, WindRecordIsTheBlocksWindGroupAlone)
{
    const QByteArray wind = makeWindRecord(kReading);
    ASSERT_EQ(wind.size(), 27);
    EXPECT_EQ(wind, groupOf(makeBlock(kReading), Group::Wind));
}

TEST(StationFrame, ChecksumIsLowByteOfTheSumIdIncluded)
{
    // 0x8F + 0xFF * 17 + 0xB6 = 0x1234: the checksum byte is 0x34.
    QByteArray group = QByteArray(1, char(0x8F)) + QByteArray(17, char(0xFF)) + QByteArray(1, char(0xB6));
    // A placeholder last byte receives the checksum, computed from the id and data bytes before
    // it.
    group.append(char(0));
    setChecksum(group);
    EXPECT_EQ(quint8(group.back()), 0x34);
    EXPECT_TRUE(checksumOk(group));
    group.back() = char(0x12);
    EXPECT_FALSE(checksumOk(group));
}

TEST_P(EveryGroup, PassesTheChecksum)
{
    EXPECT_TRUE(checksumOk(GetParam().bytes));
}

TEST_P(EveryGroup, AnyChangedDataByteFailsTheChecksum)
{
    const QByteArray good = GetParam().bytes;
    // Bytes 1 to size-2 are data; adding 1, 0x80 or 0xFF mod 256 shifts the sum's low byte by that
    // same nonzero amount, so every such change must fail.
    for (qsizetype i = 1; i + 1 < good.size(); ++i) {
        for (int delta : {1, 0x80, 0xFF}) {
            QByteArray bad = good;
            bad[i] = char(quint8(bad[i]) + delta);
            EXPECT_FALSE(checksumOk(bad)) << "byte " << i << " + " << delta;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(StationFrame, EveryGroup, ::testing::ValuesIn(allGroups()),
                         [](const auto& info) { return std::string(info.param.name); });
