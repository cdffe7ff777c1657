#include <gtest/gtest.h>

#include <cstring>

// Every narrow literal of the system is GBK at run time.
TEST(Encoding, ChineseLiteralIsGbk) {
    const char* text = "中文";
    ASSERT_EQ(std::strlen(text), 4u);
    const unsigned char expected[] = {0xD6, 0xD0, 0xCE, 0xC4};
    EXPECT_EQ(std::memcmp(text, expected, 4), 0);
}
