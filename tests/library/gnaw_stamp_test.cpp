// The identity stamp and its letter codes, and the format versions.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/file/base_file.h"
#include "core/file/file_util.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sing.h"
#include "library/gnaw_vers.h"
#include "platform/headless/headless.h"
#include "platform/win_dialog.h"
#include "platform/headless/script.h"
#include "tests/library/lib_fixture.h"

using GnawStampTest = LibraryTest;

// Each number goes through both codes there and back. A set drops duplicates, so 999 entries in
// each at the end mean that no two numbers share a code.
TEST(GnawSingCode, EveryNumberRoundTripsAndCodesDiffer) {
    std::set<std::string> volumes, lessons;
    for (int n = 1; n <= 999; n++) {
        char letters[4];
        int back = 0;
        ASSERT_EQ(GnawSingOpusTake_Str(n, letters), 1);
        ASSERT_EQ(GnawSingOpusGive_Num(letters, &back), 1);
        ASSERT_EQ(back, n);
        volumes.insert(letters);
        ASSERT_EQ(GnawSingGustTake_Str(n, letters), 1);
        ASSERT_EQ(GnawSingGustGive_Num(letters, &back), 1);
        ASSERT_EQ(back, n);
        lessons.insert(letters);
        // Small letters are upper-cased by the decoder.
        for (char& c : letters) c = (char)(c | 0x20);
        ASSERT_EQ(GnawSingGustGive_Num(letters, &back), 1);
        ASSERT_EQ(back, n);
    }
    EXPECT_EQ(volumes.size(), 999u);
    EXPECT_EQ(lessons.size(), 999u);
    // The two codes are different codes.
    char a[4], b[4];
    GnawSingOpusTake_Str(7, a);
    GnawSingGustTake_Str(7, b);
    EXPECT_STRNE(a, b);
}

// 17576 is 26 * 26 * 26, so v runs through every triple of capital letters, read as a three-digit
// number in base 26. With v = 28 the digits are 0, 1, 2 and the triple is "ABC".
TEST(GnawSingCode, MostTriplesAndOutOfRangeNumbersAreRefused) {
    int accepted = 0;
    char letters[4] = "AAA";
    for (int v = 0; v < 17576; v++) {
        letters[0] = (char)('A' + v / 676);
        letters[1] = (char)('A' + v / 26 % 26);
        letters[2] = (char)('A' + v % 26);
        int n = 0;
        accepted += GnawSingOpusGive_Num(letters, &n);
    }
    // The encoder makes 999 different codes, so 999 hits leave no room for a triple that decodes
    // without being a code; the other 16577 are refused.
    EXPECT_EQ(accepted, 999);
    int n = 0;
    EXPECT_EQ(GnawSingOpusGive_Num("A1C", &n), 0);
    // A refused decode overwrites the 0 in n with -1, so a left-over number cannot pass for a
    // result.
    EXPECT_EQ(n, -1);
    EXPECT_EQ(GnawSingOpusTake_Str(0, letters), 0);
    EXPECT_EQ(GnawSingGustTake_Str(1000, letters), 0);
}

TEST_F(GnawStampTest, StampPartsAndTheLibraryKey) {
    std::string path = LibTestLibrary_Make("Lesson.vub", 7, 12);
    char text[8], kind[2];
    int volume = 0, lesson = 0;
    // Volume and lesson each take three digits with leading zeros, so 7 and 12 give "007012".
    EXPECT_EQ(GnawGwjmOpusGust_Read(path.c_str(), text), 1);
    EXPECT_STREQ(text, "007012");
    EXPECT_EQ(GnawSingKind_Read(path.c_str(), kind), 1);
    EXPECT_STREQ(kind, "X");
    ASSERT_EQ(GnawSingOpus_Save(path.c_str(), 900), 1);
    ASSERT_EQ(GnawSingGust_Save(path.c_str(), 999), 1);
    EXPECT_EQ(GnawSingOpus_Read(path.c_str(), &volume), 1);
    EXPECT_EQ(GnawSingGust_Read(path.c_str(), &lesson), 1);
    EXPECT_EQ(volume, 900);
    EXPECT_EQ(lesson, 999);
    EXPECT_EQ(GnawSingOpus_Save(path.c_str(), 1000), 0);
    // Taken from the raw bytes, not through the readers. The stamp starts with "C" and the kind
    // letter, and from offset 20 its last 12 of 32 characters are still blank after the two saves.
    std::string stamp = TestHostFile_Read(path).substr(GNAW_SING_AT, GNAW_SING_LEN);
    EXPECT_EQ(stamp.substr(0, 2), "CX");
    EXPECT_EQ(stamp.substr(20), std::string(12, ' '));
}

TEST_F(GnawStampTest, KindGReadsButIsNeitherAKindNorWritten) {
    std::string path = LibTestLibrary_Make("Lesson.vub", 3, 4);
    std::string bytes = TestHostFile_Read(path);
    // The second character of the stamp is the kind. It is patched in the file because
    // GnawSingKind_Save refuses "G".
    bytes[GNAW_SING_AT + 1] = 'G';
    ASSERT_TRUE(TestHostFile_Write(path, bytes));
    char stamp[GNAW_SING_LEN + 1], kind[2];
    EXPECT_EQ(GnawSingSing_Read(path.c_str(), stamp), 1);
    EXPECT_EQ(GnawSingKind_Read(path.c_str(), kind), 0);
    // The kind already stored decides here: a new volume is refused although it does not touch the
    // kind, and so is the very stamp that was just read.
    EXPECT_EQ(GnawSingOpus_Save(path.c_str(), 5), 0);
    EXPECT_EQ(GnawSingSing_Save(path.c_str(), stamp), 0);
    EXPECT_EQ(TestHostFile_Read(path), bytes);
    // Changing the kind makes it writable again.
    EXPECT_EQ(GnawSingKind_Save(path.c_str(), "S"), 1);
    EXPECT_EQ(GnawSingKind_Read(path.c_str(), kind), 1);
    EXPECT_STREQ(kind, "S");
}

// The file date serves as the probe: it is put back to 2020, and a write would move it to the
// present.
TEST_F(GnawStampTest, SameKindWritesNothing) {
    std::string path = LibTestLibrary_Make("Lesson.vub");
    ASSERT_EQ(FileSetLastDate_Time(path.c_str(), "2020.01.02", "03:04:05"), 1);
    char date[11], time[9];
    EXPECT_EQ(GnawSingKind_Save(path.c_str(), "X"), 1);
    ASSERT_EQ(FileGetLastDate_Time(path.c_str(), date, time), 1);
    EXPECT_STREQ(date, "2020.01.02");
    EXPECT_EQ(GnawSingKind_Save(path.c_str(), "N"), 1);
    ASSERT_EQ(FileGetLastDate_Time(path.c_str(), date, time), 1);
    EXPECT_STRNE(date, "2020.01.02");
    EXPECT_EQ(GnawSingKind_Save(path.c_str(), "G"), 0);
}

TEST_F(GnawStampTest, InvalidStampsAreRefused) {
    std::string path = LibTestLibrary_Make("Lesson.vub");
    char stamp[GNAW_SING_LEN + 1];
    ASSERT_EQ(GnawSingSing_Read(path.c_str(), stamp), 1);
    std::string good = stamp;
    std::string bad[] = {
        "D" + good.substr(1),                            // not "C"
        good.substr(0, 1) + "Q" + good.substr(2),        // unknown kind
        good.substr(0, 14) + "A1A" + good.substr(17),    // not letters
        good.substr(0, 31),                              // 31 characters
    };
    for (const std::string& s : bad) EXPECT_EQ(GnawSingSing_Save(path.c_str(), s.c_str()), 0) << s;
    EXPECT_EQ(GnawSingSing_Read(path.c_str(), stamp), 1);
    EXPECT_EQ(good, stamp);
    // A zero byte inside the stored stamp makes it unreadable.
    std::string bytes = TestHostFile_Read(path);
    // Offset 25 lies in the blank tail, away from the volume's letters, yet the volume cannot be
    // read: the stamp is judged as a whole before a part is taken from it.
    bytes[GNAW_SING_AT + 25] = 0;
    TestHostFile_Write(path, bytes);
    int volume = 0;
    EXPECT_EQ(GnawSingOpus_Read(path.c_str(), &volume), 0);
    EXPECT_EQ(volume, -1);
}

// ---------------------------------------------------------------------------
// Versions

// Writes main and tiny versions as stored bytes (the tiny one coded).
static void SetVersions(const std::string& path, const char* main, const char* tiny) {
    // The main version goes in as raw bytes, so a spelling such as "V1.1" can be set. The tiny one
    // goes through GnawTinyVers_Save, which codes it; that comes last because the raw write puts
    // back the bytes read before it. A null tiny leaves the stored one.
    std::string bytes = TestHostFile_Read(path);
    bytes.replace(GNAW_MAIN_VERS_AT, 4, main);
    TestHostFile_Write(path, bytes);
    if (tiny != nullptr) {
        ASSERT_EQ(GnawTinyVers_Save(path.c_str(), tiny), 1);
    }
}

TEST_F(GnawStampTest, VersionsAreReadAsStored) {
    std::string path = LibTestLibrary_Make("Lesson.vub");
    char version[5], tiny[3];
    ASSERT_EQ(GnawMainVers_Read(path.c_str(), version), 1);
    EXPECT_STREQ(version, "v1.1");
    ASSERT_EQ(GnawTinyVers_Read(path.c_str(), tiny), 1);
    EXPECT_STREQ(tiny, "00");
    // The tiny version is stored coded, never as digits.
    EXPECT_NE(TestHostFile_Read(path).substr(GNAW_TINY_VERS_AT, 2), "00");
    SetVersions(path, "V1.1", nullptr);
    ASSERT_EQ(GnawMainVers_Read(path.c_str(), version), 1);
    EXPECT_STREQ(version, "v1.1");
    // A version at 18 is read first.
    std::string bytes = TestHostFile_Read(path);
    // The usual place still holds "V1.1", so reading "v0.2" shows which place wins.
    bytes.replace(GNAW_MAIN_VERS_ALT_AT, 4, "v0.2");
    TestHostFile_Write(path, bytes);
    ASSERT_EQ(GnawMainVers_Read(path.c_str(), version), 1);
    EXPECT_STREQ(version, "v0.2");
    EXPECT_EQ(GnawMainVers_Save(path.c_str(), "v1.x"), 0);
}

TEST_F(GnawStampTest, MainVersionWriteKeepsDateAndAttributes) {
    std::string path = LibTestLibrary_Make("Lesson.vub");
    ASSERT_EQ(FileSetLastDate_Time(path.c_str(), "2020.01.02", "03:04:05"), 1);
    ASSERT_EQ(BaseSetFile_Attr(path.c_str(), FILE_ATTRIBUTE_READONLY), 1);
    // The save has to succeed on a read-only file and then leave both the attribute and the old
    // date as they were.
    ASSERT_EQ(GnawMainVers_Save(path.c_str(), "v1.0"), 1);
    char version[5], date[11], time[9];
    DWORD attributes = 0;
    EXPECT_EQ(GnawMainVers_Read(path.c_str(), version), 1);
    EXPECT_STREQ(version, "v1.0");
    ASSERT_EQ(FileGetLastDate_Time(path.c_str(), date, time), 1);
    EXPECT_STREQ(date, "2020.01.02");
    EXPECT_STREQ(time, "03:04:05");
    ASSERT_EQ(BaseGetFile_Attr(path.c_str(), &attributes), 1);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_READONLY);
    BaseSetFile_Attr(path.c_str(), 0);
}

TEST_F(GnawStampTest, NewerLibrariesDoNotPass) {
    std::string path = LibTestLibrary_Make("Lesson.vub");
    // The main version decides first and the tiny one breaks a tie: "v1.0" with "99" passes,
    // "v1.1" with "01" does not.
    struct Case {
        const char* main;
        const char* tiny;
        int pass;
    } cases[] = {
        {"v1.1", "00", 1}, {"v1.2", "00", 0}, {"v1.1", "01", 0}, {"v1.0", "99", 1}, {"v2.0", "00", 0},
    };
    for (const Case& c : cases) {
        SetVersions(path, c.main, c.tiny);
        int pass = -1;
        EXPECT_EQ(GnawFullVersPass_Soft(path.c_str(), &pass), 1);
        EXPECT_EQ(pass, c.pass) << c.main << " " << c.tiny;
        // Valid asks whether the versions can be read, not whether they are too new, so it holds
        // for the refused cases too.
        EXPECT_EQ(GnawFullVers_Valid(path.c_str()), 1);
    }
    // A tiny version that does not decode: not valid and not passing.
    SetVersions(path, "v1.1", "00");
    std::string bytes = TestHostFile_Read(path);
    // Plain digits are not the coded form, so these two bytes do not decode.
    bytes.replace(GNAW_TINY_VERS_AT, 2, "00");
    TestHostFile_Write(path, bytes);
    int pass = -1;
    EXPECT_EQ(GnawFullVers_Valid(path.c_str()), 0);
    // The return value tells whether the file could be examined, pass whether it is accepted: 1
    // with 0 here, and 0 for the missing file below.
    EXPECT_EQ(GnawFullVersPass_Soft(path.c_str(), &pass), 1);
    EXPECT_EQ(pass, 0);
    EXPECT_EQ(GnawFullVersPass_Soft(TestProgram_Path("Sentence", "None.vub").c_str(), &pass), 0);
}

TEST_F(GnawStampTest, NewerLibraryWarnsWithSoundAndMessage) {
    std::string path = LibTestLibrary_Make("Lesson.vub");
    TestHostFile_Write(TestProgram_Path("Module", "VubDing.wav"),
                       LibTestWave_Bytes(11025, 8, 1, LibTestSamples_Make(200)));
    EXPECT_EQ(GnawFullVersPass_Warn(path.c_str()), 1);
    EXPECT_TRUE(PlatBoxRecords_Get().empty());
    SetVersions(path, "v1.2", "00");
    // The box is answered during the call, so its answer has to be queued first.
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    EXPECT_EQ(GnawFullVersPass_Warn(path.c_str()), 0);
    ASSERT_EQ(PlatBoxRecords_Get().size(), 1u);
    EXPECT_EQ(PlatBoxRecords_Get()[0].title, "[Lexamo]提示信息");
    const std::string& text = PlatBoxRecords_Get()[0].text;
    EXPECT_EQ(text.rfind("本句库的格式版本比软件新", 0), 0u) << text;
    // Chinese characters take two bytes here, so ")。" is three bytes.
    EXPECT_EQ(text.substr(text.size() - 3), ")。");
    ASSERT_FALSE(PlatSoundRequests_Get().empty());
    EXPECT_NE(PlatSoundRequests_Get().back().name.find("VubDing.wav"), std::string::npos);
}

TEST_F(GnawStampTest, HighestVersionTest) {
    std::string path = LibTestLibrary_Make("Lesson.vub");
    char text[64];
    // The text is filled in for both answers, with the main and the tiny version run together:
    // "v1.1" and "00" give "v1.100". A result of 1 goes with the highest version, 0 with an older
    // one.
    EXPECT_EQ(GnawFullVersHigh_Test(path.c_str(), text), 1);
    EXPECT_STREQ(text, "版本号(v1.100)不是最高的？");
    SetVersions(path, "v1.0", "00");
    EXPECT_EQ(GnawFullVersHigh_Test(path.c_str(), text), 0);
    EXPECT_STREQ(text, "版本号(v1.000)不是最高的？");
}
