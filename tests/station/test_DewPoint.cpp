#include "station/Decoders.h"

#include <gtest/gtest.h>

namespace {

TEST(DewPoint, OfAReadingWithFullScaleAndDryAir)
{
    const DewPoint usual = calcdew(45, false, 21.5);
    ASSERT_TRUE(usual.point);
    EXPECT_EQ(*usual.point, 9.1);
    EXPECT_NEAR(usual.evap, 11.52, 0.005);

    // 97 % with the full-scale flag is saturated air: the dew point is the
    // temperature; without the flag it is 97 %.
    const DewPoint full = calcdew(97, true, 21.5);
    ASSERT_TRUE(full.point);
    EXPECT_EQ(*full.point, 21.5);
    EXPECT_LT(*calcdew(97, false, 21.5).point, 21.5);

    const DewPoint freezing = calcdew(80, false, -5.0);
    ASSERT_TRUE(freezing.point);
    EXPECT_EQ(*freezing.point, -7.9);

    const DewPoint dry = calcdew(0, false, 21.5);
    EXPECT_FALSE(dry.point);
    EXPECT_EQ(dry.evap, 0);
}

}  // namespace
