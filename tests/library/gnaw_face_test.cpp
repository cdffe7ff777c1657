// The cover picture stored and read back, the library checks, the repair of
// volume 999, and the main window's stand-in for loading a cover.
#include <gtest/gtest.h>

#include <string>

#include "core/file/base_file.h"
#include "core/dogs_dev_test.h"
#include "library/gnaw_face.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_sing.h"
#include "library/gnaw_word.h"
#include "library/hooks_book.h"
#include "platform/win_gdi.h"
#include "tests/library/book_fixture.h"

namespace {

// Exercises the calls that store a cover in a library file and draw it back, along with small
// queries and repairs on the same file. The fixture makes a fresh Lesson.vub for a test, and
// FaceSurface supplies the device contexts that covers are taken from and drawn to. Several tests
// save through one call, check or alter the raw bytes of the file, then ask a second call what it
// makes of them. The interruption test passes plain functions without arguments, so the path and
// the source context reach them through the two globals here, which must be set before the check
// runs.
std::string gFacePath;
HDC gFaceDc = nullptr;

// A memory device context of 200 by 200 pixels.
struct FaceSurface {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    // The bitmap the context held at first, kept so that the destructor can select it back.
    HGDIOBJ old = nullptr;
    FaceSurface() {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, 200, 200);
        old = SelectObject(dc, bitmap);
    }
    // The order matters: GDI does not delete a bitmap that is still selected into a context, so
    // the old one goes back first.
    ~FaceSurface() {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

// Neighbouring pixels differ in colour, so a cover shifted by one column or row fails the
// comparison. FacePattern(11, 20) is RGB(55, 60, 31), while (12, 20) gives RGB(60, 60, 32).
COLORREF FacePattern(int x, int y) { return RGB((x * 5) & 0xFF, (y * 3) & 0xFF, (x + y) & 0xFF); }

class GnawFaceTest : public LibraryTest {
protected:
    // The path is also copied to the global for the free functions at the end. A failed assertion
    // here keeps the test body from running on an empty path.
    void SetUp() override {
        LibraryTest::SetUp();
        gFacePath = path_ = LibTestLibrary_Make("Lesson.vub");
        ASSERT_FALSE(path_.empty());
    }
    std::string path_;
};

}  // namespace

TEST_F(GnawFaceTest, ACoverIsStoredAndDrawnBack) {
    FaceSurface source, target;
    for (int y = 0; y < 200; y++)
        for (int x = 0; x < 200; x++) SetPixel(source.dc, x, y, FacePattern(x, y));
    // A pure red at the corner the cover is taken from shows both where the stored pixels begin
    // and the order of their colour bytes.
    SetPixel(source.dc, 10, 20, RGB(255, 0, 0));
    // Preset to the opposite of the expected answer, so that a call which leaves it unwritten is
    // noticed.
    int present = 1;
    ASSERT_TRUE(GnawBookFaceGet_InBmp(path_.c_str(), &present));
    EXPECT_EQ(present, 0);
    EXPECT_FALSE(GnawBookFaceLoad_Show(target.dc, path_.c_str(), 0, 0));

    ASSERT_TRUE(GnawBookFace_Save(source.dc, path_.c_str(), 10, 20));
    std::string bytes = TestHostFile_Read(path_);
    EXPECT_EQ(bytes.substr(GNAW_COVER_AT, 20), "#ZoqBmp 100x144 BF  ");
    // Pixels are stored as blue, green, red: RGB(255, 0, 0) becomes 00 00 FF.
    EXPECT_EQ(bytes.substr(4712468, 3), std::string("\0\0\xFF", 3));
    ASSERT_TRUE(GnawBookFaceGet_InBmp(path_.c_str(), &present));
    EXPECT_EQ(present, 1);

    ASSERT_TRUE(GnawBookFaceLoad_Show(target.dc, path_.c_str(), 5, 7));
    EXPECT_EQ(GetPixel(target.dc, 5, 7), RGB(255, 0, 0));
    // Column 0 is skipped because its top pixel was overwritten with red and no longer follows the
    // pattern.
    for (int y = 0; y < 144; y += 13)
        for (int x = 1; x < 100; x += 7) ASSERT_EQ(GetPixel(target.dc, 5 + x, 7 + y), FacePattern(10 + x, 20 + y));
    EXPECT_EQ(GetPixel(target.dc, 5 + 100, 7), RGB(0, 0, 0)) << "nothing beyond the cover";
}

TEST_F(GnawFaceTest, PixelsOutsideTheSourceAreStoredWhite) {
    FaceSurface source;
    // The cover takes columns 150 to 249 of a source 200 wide, so its columns 0 to 49 exist and 50
    // to 99 do not. At three bytes a pixel, the first missing one lies 150 bytes into the row.
    ASSERT_TRUE(GnawBookFace_Save(source.dc, path_.c_str(), 150, 0));
    std::string bytes = TestHostFile_Read(path_);
    EXPECT_EQ(bytes.substr(4712468, 3), std::string("\0\0\0", 3));
    EXPECT_EQ(bytes.substr(4712468 + 50 * 3, 3), "\xFF\xFF\xFF");
}

TEST_F(GnawFaceTest, ATagDifferingInOneByteMeansNoCover) {
    FaceSurface source, target;
    ASSERT_TRUE(GnawBookFace_Save(source.dc, path_.c_str(), 0, 0));
    std::string bytes = TestHostFile_Read(path_);
    // Offset 16 is the "BF" of the 20-byte tag; the pixels after it stay as they were.
    bytes.replace(GNAW_COVER_AT + 16, 2, "bf");
    ASSERT_TRUE(TestHostFile_Write(path_, bytes));
    int present = 1;
    ASSERT_TRUE(GnawBookFaceGet_InBmp(path_.c_str(), &present));
    EXPECT_EQ(present, 0);
    // A marker colour shows that a refused load leaves the target untouched.
    SetPixel(target.dc, 0, 0, RGB(1, 2, 3));
    EXPECT_FALSE(GnawBookFaceLoad_Show(target.dc, path_.c_str(), 0, 0));
    EXPECT_EQ(GetPixel(target.dc, 0, 0), RGB(1, 2, 3));
    // A missing file makes the call itself fail, unlike a wrong tag, where the call succeeds and
    // reports 0.
    EXPECT_FALSE(GnawBookFaceGet_InBmp(TestProgram_Path("Sentence", "None.vub").c_str(), &present));
}

TEST_F(GnawFaceTest, TheStandInLoadsACoverOfAnyExistingLibrary) {
    // The home page's default cover comes with the main window; until then
    // loading succeeds for a library that exists, with or without a cover.
    FaceSurface surface;
    EXPECT_TRUE(HookHostLoadBook_Face(surface.dc, "Lesson.vub"));
    EXPECT_FALSE(HookHostLoadBook_Face(surface.dc, "None.vub"));
    EXPECT_FALSE(HookHostLoadBook_Face(surface.dc, "..\\Temp\\x.vub"));
    EXPECT_EQ(HookHostBookFaceHead_Paint(surface.dc), 0);
}

TEST_F(GnawFaceTest, WordsWithoutAMeaningAreTheLengthLessTheMeantWords) {
    ASSERT_TRUE(GnawGwjmBaseSize_Save(path_.c_str(), 120));
    for (int n = 1; n <= 100; n++) {
        GnawCurrWord_Clear();
        // Ten words to a sentence: word 37 gets sentence number 3 and place 6.
        gGnawWordSentNumber = (n - 1) / 10;
        gGnawWordPlace = (n - 1) % 10;
        strcpy(gGnawWordText, "word");
        // Words 1 to 90 have a meaning and the last ten have none. The expected 30 is 120 - 90, so
        // it comes from the saved length and not from the 100 records.
        strcpy(gGnawWordChin, n <= 90 ? "词" : "");
        ASSERT_TRUE(GnawFillOne_Word(path_.c_str(), n));
    }
    ASSERT_TRUE(GnawFillRec_Num(path_.c_str(), "Word", 100));
    int length = 0, without = 0;
    ASSERT_TRUE(GnawWordTearInfo_Read(path_.c_str(), &length, &without));
    EXPECT_EQ(length, 120);
    EXPECT_EQ(without, 30);
    // Without a length there is nothing to subtract from: the call fails and sets both results to
    // -1.
    ASSERT_TRUE(GnawGwjmBaseSize_Save(path_.c_str(), 0));
    EXPECT_FALSE(GnawWordTearInfo_Read(path_.c_str(), &length, &without));
    EXPECT_EQ(length, -1);
    EXPECT_EQ(without, -1);
    ASSERT_TRUE(GnawGwjmBaseSize_Save(path_.c_str(), 80));
    EXPECT_FALSE(GnawWordTearInfo_Read(path_.c_str(), &length, &without)) << "more meant words than the length";
}

TEST_F(GnawFaceTest, WordRecordsOfASentenceAndTranslationsAreCounted) {
    ASSERT_TRUE(BookTestSent_Add(path_, {"One.", "一。", {{0, 0}, {0, 0}, {0, 0}}, nullptr, nullptr}));
    // This placeholder text counts as no translation, just as the empty one below does, which
    // leaves one of the three.
    ASSERT_TRUE(BookTestSent_Add(path_, {"Two.", "(译文暂无)", {{0, 0}, {0, 0}, {0, 0}}, nullptr, nullptr}));
    ASSERT_TRUE(BookTestSent_Add(path_, {"Three.", "", {{0, 0}, {0, 0}, {0, 0}}, nullptr, nullptr}));
    ASSERT_TRUE(BookTestWord_Add(path_, 1, 0, "two", "二"));
    ASSERT_TRUE(BookTestWord_Add(path_, 1, 1, "more", "多"));
    int count = -1;
    ASSERT_TRUE(GnawSentChinHave_Count(path_.c_str(), &count));
    EXPECT_EQ(count, 1);
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ(path_.c_str(), &file));
    EXPECT_TRUE(GnawSentWordNum_Count(file, 1, &count));
    EXPECT_EQ(count, 2);
    // A sentence without words is a success with count 0, whereas 3, equal to the number of
    // sentences, is refused.
    EXPECT_TRUE(GnawSentWordNum_Count(file, 0, &count));
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(GnawSentWordNum_Count(file, 3, &count));
    BaseFile_Close(file);
}

TEST_F(GnawFaceTest, AUsableNameIsAFileOfTheLibraryFolder) {
    char path[MAX_PATH] = "x";
    int usable = -1;
    EXPECT_TRUE(GnawJKname_Ready("Lesson.vub", path, &usable));
    EXPECT_EQ(usable, 1);
    EXPECT_EQ(std::string(path), path_);
    // A refused name is not a failed call: the return value stays true, usable becomes 0 and the
    // path is emptied.
    const char* refused[] = {"None.vub", "..\\Temp\\VubBook.dat", ""};
    for (const char* name : refused) {
        EXPECT_TRUE(GnawJKname_Ready(name, path, &usable)) << name;
        EXPECT_EQ(usable, 0) << name;
        EXPECT_STREQ(path, "") << name;
    }
}

TEST_F(GnawFaceTest, Volume999IsRepairedOnlyForSmallLibraries) {
    std::string small = LibTestLibrary_Make("Small.vub", 999, 4);
    std::string large = LibTestLibrary_Make("Large.vub", 999, 5);
    // The limit lies between these two: with 10 sentences 999004 becomes 900004, keeping its
    // lesson, and with 11 the code 999005 stays. The repair returns true in both cases.
    ASSERT_TRUE(BookTestSents_Add(small, 10));
    ASSERT_TRUE(BookTestSents_Add(large, 11));
    EXPECT_TRUE(GnawOpus999_Mend(small.c_str()));
    EXPECT_TRUE(GnawOpus999_Mend(large.c_str()));
    char code[7];
    ASSERT_TRUE(GnawGwjmOpusGust_Read(small.c_str(), code));
    EXPECT_STREQ(code, "900004");
    ASSERT_TRUE(GnawGwjmOpusGust_Read(large.c_str(), code));
    EXPECT_STREQ(code, "999005");
}

TEST_F(GnawFaceTest, AVolume999StampOfUnknownKindBecomesAUserLibraryWithoutBrokenVoiceThree) {
    std::string path = LibTestLibrary_Make("Old.vub", 999, 2);
    // The third voice names a span although no clip was appended to this library.
    ASSERT_TRUE(BookTestSent_Add(path, {"One.", "一", {{0, 0}, {0, 0}, {5000000, 5000100}}, nullptr, nullptr}));
    ASSERT_TRUE(BookTestSent_Add(path, {"Two.", "二", {{0, 0}, {0, 0}, {0, 0}}, nullptr, nullptr}));
    std::string bytes = TestHostFile_Read(path);
    bytes[GNAW_SING_AT + 1] = 'G';
    ASSERT_TRUE(TestHostFile_Write(path, bytes));
    EXPECT_TRUE(GnawOpus999_Mend(path.c_str()));
    char kind[2], code[7];
    ASSERT_TRUE(GnawSingKind_Read(path.c_str(), kind));
    EXPECT_STREQ(kind, "X");
    ASSERT_TRUE(GnawGwjmOpusGust_Read(path.c_str(), code));
    EXPECT_STREQ(code, "900002");
    bytes = TestHostFile_Read(path);
    // The start and the end of voice three, four bytes each, are blanked in the first record.
    EXPECT_EQ(bytes.substr(GNAW_SENT_DATA_AT + GNAW_SENT_WAVE3_AT, 8), std::string(8, ' '));
}

TEST_F(GnawFaceTest, TheDeveloperHookAnswersFlagOne) {
    EXPECT_EQ(GnawTemp_SS(), 0);
    DogsDevFlags_TestSet(1);
    EXPECT_EQ(GnawTemp_SS(), 1);
    DogsDevFlags_TestSet(2);
    EXPECT_EQ(GnawTemp_SS(), 0);
}

static std::string GnawFaceTest_State() { return BookTestLibrary_State(gFacePath); }
static int GnawFaceTest_Save() { return GnawBookFace_Save(gFaceDc, gFacePath.c_str(), 0, 0); }

TEST_F(GnawFaceTest, ACoverInterruptedAtAnyWriteLeavesTheOldOrTheNewCover) {
    // Only the 100 by 144 pixels that a cover takes from the corner (0, 0) need a pattern.
    FaceSurface source;
    for (int y = 0; y < 144; y++)
        for (int x = 0; x < 100; x++) SetPixel(source.dc, x, y, FacePattern(x, y));
    gFaceDc = source.dc;
    BookTestCrash_Check({path_}, GnawFaceTest_Save, GnawFaceTest_State);
}
