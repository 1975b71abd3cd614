// Microsoft Binary Format singles.
#include "data/Mbf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(MbfTest, KnownBitPatterns) {
    // MBF: value = 0.1mmm...(binary) x 2^(exponent byte - 128), sign in bit 23.
    struct Case { std::uint32_t bits; double value; };
    const Case cases[] = {
        {0x00000000u, 0.0},
        {0x02000000u, 0.0},     // the other writers' zero: exponent 2, no mantissa
        {0x81000000u, 1.0},     // 0.1b x 2^1
        {0x80000000u, 0.5},
        {0x81800000u, -1.0},
        {0x84200000u, 10.0},    // 0.101b x 2^4
        {0x84480000u, 12.5},    // 0.11001b x 2^4
        {0x95064A40u, 1100104}, // 2010-01-04 as YYYMMDD
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qvdata::mbf::toDouble(c.bits), c.value) << std::hex << c.bits;
        if (c.bits != 0x02000000u) {
            EXPECT_EQ(qvdata::mbf::fromDouble(c.value), c.bits) << c.value;
        }
    }
}

TEST(MbfTest, ValuesOutsideTheFormat) {
    EXPECT_FALSE(qvdata::mbf::fromDouble(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(qvdata::mbf::fromDouble(std::nan("")));
    EXPECT_FALSE(qvdata::mbf::fromDouble(3e38)); // beyond the largest MBF single
    EXPECT_EQ(qvdata::mbf::fromDouble(1e-40), 0u);
    EXPECT_EQ(qvdata::mbf::toDouble(0x01123456u), 0.0); // exponent byte 1: no IEEE counterpart
}
