// The parameter area, the dust size and the course catalogue.
#include <gtest/gtest.h>

#include <string>

#include "library/gnaw_file.h"
#include "library/gnaw_opus.h"
#include "library/gnaw_para.h"
#include "library/gnaw_vers.h"
#include "tests/library/lib_fixture.h"

using GnawParaTest = LibraryTest;

// A key is found with or without trailing spaces, and a key that begins another, as 编辑 begins
// 编辑制作, must still give its own field: 2900 and not 2960.
TEST_F(GnawParaTest, KeysPlaceTheirFields) {
    struct Case {
        const char* key;
        int offset, width;
    } cases[] = {{"英文标题", 2400, 100}, {"模式  ", 2630, 4}, {"总句库数", 2638, 3}, {"编辑制作", 2960, 30},
                 {"编辑", 2900, 30}};
    for (const Case& c : cases) {
        int offset = 0, width = 0;
        ASSERT_EQ(GnawGwjmBaseParaSite_Take(c.key, &offset, &width), 1) << c.key;
        EXPECT_EQ(offset, c.offset) << c.key;
        EXPECT_EQ(width, c.width) << c.key;
    }
    // Starting from 5 shows that an unknown key sets the offset to 0. The key used here is known
    // to the v1.0 placement, as a later test shows, but not to this one.
    int offset = 5, width = 5;
    EXPECT_EQ(GnawGwjmBaseParaSite_Take("英语编辑", &offset, &width), 0);
    EXPECT_EQ(offset, 0);
}

TEST_F(GnawParaTest, ValuesAreStoredCodedAndCut) {
    std::string path = LibTestLibrary_Make("Lesson.vub");
    std::string title(110, 'T');
    // The title field is 100 wide, so 110 characters are accepted and the last 10 are lost, while
    // the 120 characters tried below are refused outright.
    ASSERT_EQ(GnawGwjmBasePara_Save(path.c_str(), "英文标题", title.c_str()), 1);
    char text[GNAW_PARA_VALUE_MAX + 1];
    ASSERT_EQ(GnawGwjmBasePara_Read(path.c_str(), "英文标题", text), 1);
    EXPECT_EQ(std::string(text), std::string(100, 'T'));
    EXPECT_EQ(GnawGwjmBasePara_Save(path.c_str(), "英文标题", std::string(120, 'x').c_str()), 0);
    ASSERT_EQ(GnawGwjmBasePara_Save(path.c_str(), "分类", "新概念英语"), 1);
    // The value is shorter than its field and comes back without padding.
    ASSERT_EQ(GnawGwjmBasePara_Read(path.c_str(), "分类", text), 1);
    EXPECT_STREQ(text, "新概念英语");
    // The stored bytes are the scrambler's, not the text.
    EXPECT_EQ(TestHostFile_Read(path).substr(2600, 30).find("新概念"), std::string::npos);
    // Nothing outside the field changed.
    std::string before = TestHostFile_Read(path);
    // 模式 fills bytes 2630 to 2633, so everything before 2630 and from 2634 on must stay as it was.
    ASSERT_EQ(GnawGwjmBasePara_Save(path.c_str(), "模式", "听力"), 1);
    std::string after = TestHostFile_Read(path);
    EXPECT_EQ(after.substr(0, 2630), before.substr(0, 2630));
    EXPECT_EQ(after.substr(2634), before.substr(2634));
}

TEST_F(GnawParaTest, TypedNumbersWithTheirRanges) {
    std::string path = LibTestLibrary_Make("Lesson.vub");
    int number = -1;
    long length = -1;
    EXPECT_EQ(GnawGwjmBaseSize_Save(path.c_str(), 20000), 1);
    // The refused 20001 must leave the stored 20000 alone, which the next read confirms.
    EXPECT_EQ(GnawGwjmBaseSize_Save(path.c_str(), 20001), 0);
    EXPECT_EQ(GnawGwjmBaseSize_Read(path.c_str(), &number), 1);
    EXPECT_EQ(number, 20000);
    EXPECT_EQ(GnawGwjmBaseSpeed_Save(path.c_str(), 1000), 0);
    EXPECT_EQ(GnawGwjmBaseSpeed_Save(path.c_str(), 142), 1);
    EXPECT_EQ(GnawGwjmBaseSpeed_Read(path.c_str(), &number), 1);
    EXPECT_EQ(number, 142);
    EXPECT_EQ(GnawGwjmBaseLong_Save(path.c_str(), 98765432), 1);
    EXPECT_EQ(GnawGwjmBaseLong_Read(path.c_str(), &length), 1);
    EXPECT_EQ(length, 98765432);
    // A stored value out of range fails to read.
    ASSERT_EQ(GnawGwjmBasePara_Save(path.c_str(), "篇幅", "30000"), 1);
    EXPECT_EQ(GnawGwjmBaseSize_Read(path.c_str(), &number), 0);
    EXPECT_EQ(number, 0);
}

TEST_F(GnawParaTest, ModeIsOneOfFour) {
    std::string path = LibTestLibrary_Make("Lesson.vub");
    char text[8];
    // Trailing spaces are accepted and do not come back on reading.
    ASSERT_EQ(GnawGwjmBaseMode_Save(path.c_str(), "词汇  "), 1);
    EXPECT_EQ(GnawGwjmBaseMode_Read(path.c_str(), text), 1);
    EXPECT_STREQ(text, "词汇");
    // This word shares its first character with a valid mode, so a match on the beginning alone
    // would let it through. The refusal keeps the earlier mode.
    EXPECT_EQ(GnawGwjmBaseMode_Save(path.c_str(), "词典"), 0);
    EXPECT_EQ(GnawGwjmBaseMode_Read(path.c_str(), text), 1);
    EXPECT_STREQ(text, "词汇");
}

TEST_F(GnawParaTest, ShortNameFromTheLibraryOrTheCatalogue) {
    // Volume 101 is in the catalogue and 555 is not, so with both stored names blank only the
    // first library can still get a short name.
    std::string demo = LibTestLibrary_Make("Demo.vub", 101, 1);
    std::string other = LibTestLibrary_Make("Other.vub", 555, 1);
    char text[8];
    ASSERT_EQ(GnawGwjmBasePara_Save(demo.c_str(), "简称", "    "), 1);
    ASSERT_EQ(GnawGwjmBasePara_Save(other.c_str(), "简称", "    "), 1);
    EXPECT_EQ(GnawGwjmBaseJane_Read(demo.c_str(), text), 1);
    EXPECT_STREQ(text, "入门");
    // With neither a stored name nor a catalogue row, the read fails and the text is emptied.
    EXPECT_EQ(GnawGwjmBaseJane_Read(other.c_str(), text), 0);
    EXPECT_STREQ(text, "");
    // Spaces around the name are dropped, and once a name is stored the catalogue is no longer
    // needed.
    ASSERT_EQ(GnawGwjmBaseJane_Save(other.c_str(), " 口语 "), 1);
    EXPECT_EQ(GnawGwjmBaseJane_Read(other.c_str(), text), 1);
    EXPECT_STREQ(text, "口语");
    EXPECT_EQ(GnawGwjmBaseJane_Save(other.c_str(), "口"), 0);
}

TEST_F(GnawParaTest, NumberOfLessons) {
    std::string user = LibTestLibrary_Make("User.vub", 900, 1);
    std::string demo = LibTestLibrary_Make("Demo.vub", 101, 1);
    std::string plain = LibTestLibrary_Make("Plain.vub", 555, 1);
    int number = 0;
    // Volume 900 gives 100 lessons although 12 is stored, volume 101 gives the catalogue's 2, and
    // only volume 555 below answers with its stored value.
    ASSERT_EQ(GnawGwjmBasePara_Save(user.c_str(), "总句库数", " 12"), 1);
    EXPECT_EQ(GnawGwjmBaseJall_Read(user.c_str(), &number), 1);
    EXPECT_EQ(number, 100);
    EXPECT_EQ(GnawGwjmBaseJall_Read(demo.c_str(), &number), 1);
    EXPECT_EQ(number, 2);
    struct Case {
        const char* stored;
        int ok, number;
    } cases[] = {{" 12", 1, 12}, {"1a2", 0, 0}, {"", 0, 0}, {"0", 0, 0}, {"999", 1, 999}};
    for (const Case& c : cases) {
        // The general writer stores the text unchecked, so bad values such as "1a2" and "0" reach
        // the reader, which must fail and give 0.
        ASSERT_EQ(GnawGwjmBasePara_Save(plain.c_str(), "总句库数", c.stored), 1);
        EXPECT_EQ(GnawGwjmBaseJall_Read(plain.c_str(), &number), c.ok) << c.stored;
        EXPECT_EQ(number, c.number) << c.stored;
    }
    EXPECT_EQ(GnawGwjmBaseJall_Save(plain.c_str(), 0), 0);
    EXPECT_EQ(GnawGwjmBaseJall_Save(plain.c_str(), 100), 1);
}

TEST_F(GnawParaTest, DustSizeBelowTheFileSize) {
    std::string path = LibTestLibrary_Make("Lesson.vub");
    long dust = -1;
    EXPECT_EQ(GnawDustSize_Read(path.c_str(), &dust), 1);
    EXPECT_EQ(dust, 0);
    // The number is stored as plain text, right-aligned in nine characters.
    EXPECT_EQ(TestHostFile_Read(path).substr(GNAW_DUST_AT, 9), "        0");
    EXPECT_EQ(GnawDustSize_Save(path.c_str(), GNAW_FILE_SIZE - 1), 1);
    // The dust must stay below the file size: one byte less is accepted, the full size is refused,
    // and the refusal keeps the value saved before.
    EXPECT_EQ(GnawDustSize_Save(path.c_str(), GNAW_FILE_SIZE), 0);
    EXPECT_EQ(GnawDustSize_Read(path.c_str(), &dust), 1);
    EXPECT_EQ(dust, (long)GNAW_FILE_SIZE - 1);
    std::string bytes = TestHostFile_Read(path);
    // Writing the nine bytes directly goes round the check in GnawDustSize_Save and puts the
    // reader's own check to the test.
    bytes.replace(GNAW_DUST_AT, 9, "  4917250");
    TestHostFile_Write(path, bytes);
    EXPECT_EQ(GnawDustSize_Read(path.c_str(), &dust), 0);
    // A dust size of 100 is acceptable by itself, so the failure below can only come from the
    // version.
    bytes.replace(GNAW_DUST_AT, 9, "      100");
    bytes.replace(GNAW_MAIN_VERS_AT, 4, "v0.2");
    TestHostFile_Write(path, bytes);
    EXPECT_EQ(GnawDustSize_Read(path.c_str(), &dust), 0);
}

TEST_F(GnawParaTest, OlderPlacementReadOnlyFromVersion1_0) {
    std::string path = LibTestLibrary_Make("Old.vub");
    // "分类" of v1.0 lies at 2600 with width 20, "模式" at 2770.
    ASSERT_EQ(GnawGwjmBasePara_Save(path.c_str(), "分类", "老课程"), 1);
    char text[GNAW_PARA_VALUE_MAX + 1];
    // The same bytes are refused here and accepted once the version says v1.0, so the version
    // decides and not the content. This reader is given the file name, not the full path.
    EXPECT_EQ(GnawBasePara1_0_Read("Old.vub", "分类", text), 0);
    ASSERT_EQ(GnawMainVers_Save(path.c_str(), "v1.0"), 1);
    EXPECT_EQ(GnawBasePara1_0_Read("Old.vub", "分类", text), 1);
    EXPECT_STREQ(text, "老课程");
    EXPECT_EQ(GnawBasePara1_0_Read("Old.vub", "英语编辑", text), 1);
    EXPECT_EQ(GnawBasePara1_0_Read("Old.vub", "出版社", text), 0);
}

TEST(GnawOpus, CatalogueRowsAndTheDefaultCover) {
    char text[8];
    int count = -1;
    InclusiveRect rect;
    EXPECT_EQ(GnawOpusJane_Take(101, text), 1);
    EXPECT_STREQ(text, "入门");
    EXPECT_EQ(GnawOpusJall_Take(101, &count), 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(GnawOpusFaceRect_Take(&rect, 101), 1);
    // Both edges belong to the rectangle, hence the added 1: columns 2 to 101 are 100 pixels wide.
    EXPECT_EQ(rect.right - rect.left + 1, 100);
    EXPECT_EQ(rect.bottom - rect.top + 1, 144);
    // 0 and 1000 are refused as volumes, while 500 is acceptable but has no row. The rectangle of
    // the default cover is filled in for all three, even when the call returns 0.
    for (int volume : {0, 1000, 500}) {
        EXPECT_EQ(GnawOpusJane_Take(volume, text), 0);
        EXPECT_STREQ(text, "");
        EXPECT_EQ(GnawOpusJall_Take(volume, &count), 0);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(GnawOpusFaceRect_Take(&rect, volume), volume == 500 ? 1 : 0);
        EXPECT_EQ(rect.left, 2);
        EXPECT_EQ(rect.top, 478);
        EXPECT_EQ(rect.right, 101);
        EXPECT_EQ(rect.bottom, 621);
    }
}
