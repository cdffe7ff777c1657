// The shipped program folder's demo data, read with the program's own
// functions: the default login of Vub.cfg, the demo user's personal file
// and its public password, the demo course's lessons with a playable clip
// for every sentence, the dictionary containers and the empty library list, the
// folders, and the sound effects.
//
// The large shipped files are shared, not copied: each test's own program
// folder links to them.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/dogs_conf.h"
#include "core/field_scram.h"
#include "library/gnaw_face.h"
#include "library/gnaw_file.h"
#include "library/gnaw_opus.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_sing.h"
#include "library/gnaw_vers.h"
#include "library/gnaw_word.h"
#include "library/wave_file.h"
#include "platform/headless/headless.h"
#include "platform/win_gdi.h"
#include "platform/win_res.h"
#include "records/loon_code.h"
#include "records/loon_config.h"
#include "records/loon_dawn.h"
#include "records/loon_user.h"
#include "records/loon_vers.h"
#include "resources/resources.h"
#include "tools/release/ripe_user.h"
#include "tools/release/soft_ripe.h"
#include "tests/core/fixture.h"

namespace fs = std::filesystem;

namespace {

const std::string kShipped = QIV_PROGRAM_FOLDER;
const char* const kLessons[] = {"Daily01.vub", "Daily02.vub"};

class DemoFolderTest : public ProgramDirTest {
protected:
    void SetUp() override {
        ProgramDirTest::SetUp();
        GnawStruSite_Init();
    }
    // A copy of the shipped file: the file layer opens a file for one
    // process at a time, and other tests read the shipped files too.
    void Copy(const char* sub, const char* name) {
        fs::copy_file(kShipped + "/" + sub + "/" + name, dir_.host + "/" + sub + "/" + name);
    }
};

std::string HostRead(const std::string& host) {
    FILE* f = std::fopen(host.c_str(), "rb");
    std::string out;
    if (f == nullptr) return out;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
    std::fclose(f);
    return out;
}

DWORD Le(const std::string& b, size_t at, int bytes) {
    DWORD v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | (uint8_t)b[at + i];
    return v;
}

std::string Field(const std::string& b, size_t at) {
    char text[31];
    std::memcpy(text, b.data() + at, 30);
    text[30] = 0;
    FieldTable_Decode(text);
    std::string s = text;
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

// The lesson's stored cover is its volume's cover of the sprite sheet.
void ExpectCourseCover(const std::string& path) {
    int present = 0;
    ASSERT_TRUE(GnawBookFaceGet_InBmp(path.c_str(), &present));
    ASSERT_EQ(present, 1);
    Resources_Install();
    HBITMAP sheet = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(141));
    HBITMAP cover = CreateCompatibleBitmap(nullptr, GNAW_FACE_WIDTH, GNAW_FACE_HEIGHT);
    HDC sheetDc = CreateCompatibleDC(nullptr), coverDc = CreateCompatibleDC(nullptr);
    SelectObject(sheetDc, sheet);
    SelectObject(coverDc, cover);
    ASSERT_TRUE(GnawBookFaceLoad_Show(coverDc, path.c_str(), 0, 0));
    InclusiveRect r = {};
    GnawOpusFaceRect_Take(&r, 101);
    int differ = 0;
    for (int y = 0; y < GNAW_FACE_HEIGHT; ++y)
        for (int x = 0; x < GNAW_FACE_WIDTH; ++x)
            differ += GetPixel(coverDc, x, y) != GetPixel(sheetDc, r.left + x, r.top + y);
    EXPECT_EQ(differ, 0);
    DeleteDC(sheetDc);
    DeleteDC(coverDc);
    DeleteObject(sheet);
    DeleteObject(cover);
}

}  // namespace

// Vub.cfg is a configuration table holding the two login entries and
// nothing else, so a rebuilt configuration logs the demo user in.
TEST_F(DemoFolderTest, VubCfgHoldsExactlyTheDemoLogin) {
    std::string b = HostRead(kShipped + "/Module/Vub.cfg");
    ASSERT_GE(b.size(), 97u + 2 * 61);
    EXPECT_EQ(Le(b, 4, 4), 2u);   // records
    EXPECT_EQ(Le(b, 8, 2), 97u);  // header
    EXPECT_EQ(Le(b, 10, 2), 61u);
    EXPECT_EQ(Field(b, 97 + 1), "[登录用户姓名]");
    EXPECT_EQ(Field(b, 97 + 31), "林间听风");
    EXPECT_EQ(Field(b, 97 + 61 + 1), "[登录用户文件]");
    EXPECT_EQ(Field(b, 97 + 61 + 31), "QivUse00.dat");

    Copy("Module", "Vub.cfg");
    char conf[80];
    DogsVcfgFile_Path(conf);
    ASSERT_TRUE(BaseFile_Create(conf));
    ASSERT_TRUE(DogsVcfgDataSure_Exist());
    char value[31];
    ASSERT_TRUE(DogsVcfgEntry_Take("[登录用户姓名]", value));
    EXPECT_STREQ(value, "林间听风");
    ASSERT_TRUE(DogsVcfgEntry_Take("[登录用户文件]", value));
    EXPECT_STREQ(value, "QivUse00.dat");
}

TEST_F(DemoFolderTest, DemoUserOpensAndLogsInWithThePublicPassword) {
    Copy("User", "QivUse00.dat");
    char name[21], version[8], path[MAX_PATH], library[31];
    ASSERT_TRUE(LoonGateInfo_Read("QivUse00.dat", name));
    EXPECT_STREQ(name, "林间听风");
    int match = 0;
    ASSERT_TRUE(LoonGateCode_Test("QivUse00.dat", QIV_DEMO_PASSWORD, &match));
    EXPECT_EQ(match, 1);
    ASSERT_TRUE(LoonGateCode_Test("QivUse00.dat", "wabnez", &match));
    EXPECT_EQ(match, 0);
    ASSERT_TRUE(LoonUserPath_Take(path, "QivUse00.dat"));
    ASSERT_TRUE(LoonUserVers_Read(path, version));
    EXPECT_STREQ(version, LOON_VERS_CURR);
    // A run of the program may choose another library: it must name one.
    ASSERT_TRUE(LoonConfigPath_Read(path, "[当前选中句库]", library));
    EXPECT_NE(library[0], 0);
    EXPECT_TRUE(fs::exists(kShipped + "/Sentence/" + library)) << library;
    int ok = 0;
    ASSERT_TRUE(LoonUserDawn_Test(path, &ok));
    EXPECT_EQ(ok, 1);
    // The Dawn table copies the shipped syllabus pack's List table.
    Copy("Module", "QivDG.dat");
    DWORD dawn = 0, list = 0, length = 0, start = 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ(path, &file));
    EXPECT_TRUE(Data_Stru(file, 10000, &dawn, &length, &start));
    BaseFile_Close(file);
    ASSERT_TRUE(BaseFileOpen_READ(TestProgram_Path("Module", "QivDG.dat").c_str(), &file));
    EXPECT_TRUE(Data_Stru(file, 4000, &list, &length, &start));
    BaseFile_Close(file);
    EXPECT_EQ(dawn, list);
}

// The demo file ships clean: its one setting names the current library, and
// the release check of the demo file finds nothing to say of it.
TEST_F(DemoFolderTest, TheDemoFileHoldsOneSettingAndPassesTheReleaseCheck) {
    Copy("Module", "QivDG.dat");
    fs::create_directories(dir_.host + "/Ed/Qiv/User");
    fs::copy_file(kShipped + "/User/QivUse00.dat", dir_.host + "/Ed/Qiv/User/QivUse00.dat");
    std::string path = TestProgram_Path("", "Ed") + "\\Qiv\\User\\QivUse00.dat";
    DWORD configAt = 0, configData = 0, records = 0, length = 0, start = 0;
    ASSERT_TRUE(LoonStruData_Take("Config", &configAt, &configData));
    ASSERT_TRUE(Data_Form(path.c_str(), configAt, &records, &length, &start));
    EXPECT_EQ(records, 1u);
    HANDLE report = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(SoftRipeReport_Open("zzzRUser.txt", &report, nullptr));
    char library[RIPE_USER_CURR_SIZE];
    unsigned int count = 9;
    EXPECT_EQ(SoftRipeUser_Test(report, TestProgram_Path("", "Ed").c_str(), library, &count, 0), 1);
    BaseFile_Close(report);
    EXPECT_EQ(count, 0u) << TestHostFile_Read(TestProgram_Path("Temp", "zzzRUser.txt"));
    EXPECT_TRUE(fs::exists(kShipped + "/Sentence/" + library)) << library;
}

// Every lesson is a whole, usable library of volume 101 with 20 to 40
// sentences, each with English, a Chinese translation and a clip that plays.
TEST_F(DemoFolderTest, DemoLessonsHaveTranslatedSentencesWithPlayableClips) {
    int lesson = 0;
    for (const char* name : kLessons) {
        ++lesson;
        if (lesson == 1) {
            Copy("Module", "VubEChar.fon");
            Copy("Module", "VubHChar.fon");
        }
        Copy("Sentence", name);
        std::string path = TestProgram_Path("Sentence", name);
        DWORD count = 0;
        ASSERT_TRUE(GnawReadRec_Num(path.c_str(), "Sent", &count)) << name;
        EXPECT_EQ(GnawWhole_Test(path.c_str()), 1) << name;
        EXPECT_GE(count, 20u);
        EXPECT_LE(count, 40u);
        int pass = 0, volume = 0, gust = 0, lessons = 0;
        ASSERT_TRUE(GnawFullVersPass_Soft(path.c_str(), &pass));
        EXPECT_EQ(pass, 1);
        ASSERT_TRUE(GnawSingOpus_Read(path.c_str(), &volume));
        ASSERT_TRUE(GnawSingGust_Read(path.c_str(), &gust));
        EXPECT_EQ(volume, 101);
        EXPECT_EQ(gust, lesson);
        EXPECT_TRUE(GnawOpusJall_Take(volume, &lessons));
        EXPECT_EQ(lessons, 2);
        ExpectCourseCover(path);
        char text[101];
        ASSERT_TRUE(GnawGwjmBasePara_Read(path.c_str(), "中文标题", text));
        EXPECT_NE(std::string(text).find("课"), std::string::npos);
        // The home page shows both titles whole in its 240 pixels.
        EXPECT_LE(DupeChin11Text_Width(nullptr, text), 240) << text;
        ASSERT_TRUE(GnawGwjmBasePara_Read(path.c_str(), "英文标题", text));
        EXPECT_GT(std::strlen(text), 10u);
        EXPECT_LE(DupeSystem20Text_Width(nullptr, text), 240) << text;
        for (DWORD n = 1; n <= count; ++n) {
            ASSERT_TRUE(GnawReadOne_Sent(path.c_str(), (int)n));
            EXPECT_EQ(gGnawSentNumber, (int)n - 1);
            EXPECT_GT(std::strlen(gGnawSentText), 3u);
            EXPECT_GE((uint8_t)gGnawSentChin[0], 0xA1) << gGnawSentText;
            uint32_t ms = 0;
            ASSERT_TRUE(GnawSentPlay_Time(path.c_str(), (int)n, 1, &ms));
            EXPECT_GT(ms, 300u) << gGnawSentText;
            EXPECT_LT(ms, 8000u) << gGnawSentText;
        }
        int before = PlatHeadless_SoundCount(), playing = 0;
        ASSERT_TRUE(GnawSentPlay_Wave(path.c_str(), 1, 1, &playing));
        EXPECT_EQ(playing, 1);
        EXPECT_EQ(PlatHeadless_SoundCount(), before + 1);
    }
}

// The demo's translations and words are voiced too, so every click that
// plays a translation or a word is heard with the demo alone.
TEST_F(DemoFolderTest, DemoLessonsVoiceEveryTranslationAndWord) {
    for (const char* name : kLessons) {
        Copy("Sentence", name);
        std::string path = TestProgram_Path("Sentence", name);
        DWORD sentences = 0, words = 0;
        ASSERT_TRUE(GnawReadRec_Num(path.c_str(), "Sent", &sentences)) << name;
        for (DWORD n = 1; n <= sentences; ++n) {
            uint32_t ms = 0;
            ASSERT_TRUE(GnawSentPlay_Time(path.c_str(), (int)n, 3, &ms)) << name << " " << n;
            EXPECT_GT(ms, 300u) << name << " " << n;
            EXPECT_LT(ms, 15000u) << name << " " << n;
        }
        ASSERT_TRUE(GnawReadRec_Num(path.c_str(), "Word", &words)) << name;
        ASSERT_GT(words, 0u) << name;
        uint64_t size = fs::file_size(kShipped + "/Sentence/" + name);
        for (DWORD n = 1; n <= words; ++n) {
            ASSERT_TRUE(GnawReadOne_Word(path.c_str(), (int)n)) << name << " " << n;
            // A word of 22050 Hz 16-bit mono: a tenth of a second to three.
            EXPECT_GT(gGnawWordWaveTo, gGnawWordWaveFrom + 4410) << name << " " << gGnawWordOrig;
            EXPECT_LT(gGnawWordWaveTo, gGnawWordWaveFrom + 132300) << name << " " << gGnawWordOrig;
            EXPECT_LE(gGnawWordWaveTo, size) << name << " " << gGnawWordOrig;
        }
        int before = PlatHeadless_SoundCount();
        ASSERT_TRUE(GnawWordPlay_Wave(path.c_str(), gGnawWordWaveFrom, gGnawWordWaveTo)) << name;
        EXPECT_EQ(PlatHeadless_SoundCount(), before + 1) << name;
    }
}

TEST_F(DemoFolderTest, DictionaryTablesKeepTheirLayoutAndLibraryListIsEmpty) {
    std::string pack = HostRead(kShipped + "/Module/QivDG.dat");
    ASSERT_EQ(pack.size(), 17764000u);
    EXPECT_EQ(pack[0], 0x01);
    EXPECT_EQ(pack[53], 0x07);
    EXPECT_EQ(pack[54], 0x1A);
    EXPECT_EQ(pack.back(), 0x1A);
    EXPECT_EQ(pack.substr(0, 2000).find('\0'), std::string::npos);  // filler and banner only
    struct Table {
        DWORD head, data, length;
    };
    for (const Table& t : {Table{2000, 10000, 61}, Table{3000, 611000, 61}, Table{4000, 1222000, 121},
                           Table{5000, 13323000, 37}}) {
        EXPECT_EQ((uint8_t)pack[t.head], 0x03);
        EXPECT_GT(Le(pack, t.head + 4, 3), 0u);  // filled by the data build
        EXPECT_EQ(Le(pack, t.head + 10, 2), t.length);
        EXPECT_EQ(Le(pack, t.head + 12, 3), t.data);
    }
    Copy("Module", "VubCD.dat");
    Copy("Temp", "VubBook.dat");
    DWORD count = 9, length = 0, start = 0;
    ASSERT_TRUE(Data_Form(TestProgram_Path("Module", "VubCD.dat").c_str(), 0, &count, &length, &start));
    EXPECT_GT(count, 0u);
    EXPECT_EQ(length, 101u);
    ASSERT_TRUE(Data_Form(TestProgram_Path("Temp", "VubBook.dat").c_str(), 0, &count, &length, &start));
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(length, 581u);
    EXPECT_EQ(start, 801u);
}

TEST_F(DemoFolderTest, ProgramFolderHasEveryFolderAndFixedFile) {
    for (const char* sub : {"Module", "Sentence", "Temp", "User", "Source", "Know", "Sound", "Word"})
        EXPECT_TRUE(fs::is_directory(kShipped + "/" + sub)) << sub;
    for (const char* file : {"Module/QivDG.dat", "Module/Vub.cfg", "Module/VubCD.dat", "Module/VubCChar.fon",
                             "Module/VubEChar.fon", "Module/VubHChar.fon", "Temp/VubBook.dat", "User/QivUse00.dat"})
        EXPECT_TRUE(fs::is_regular_file(kShipped + "/" + file)) << file;
}

// Effects are short: they must not hold up the learner.
TEST_F(DemoFolderTest, SoundEffectsAreShortPlayableWaves) {
    for (const char* name : {"VubCard.wav", "VubWind.wav", "VubDing.wav", "VubDel.wav", "VubEnd.wav", "VubBody.wav",
                             "VubVeNo.wav", "VubVeCo.wav", "VubVeOv.wav", "QivChord.wav"}) {
        Copy("Module", name);
        std::string path = TestProgram_Path("Module", name);
        EXPECT_TRUE(WaveReadFile_Head(path.c_str())) << name;
        DWORD ms = 0;
        ASSERT_TRUE(WaveFilePlay_Spend(path.c_str(), &ms)) << name;
        EXPECT_GE(ms, 100u) << name;
        EXPECT_LE(ms, 1200u) << name;
    }
    Resources_Install();
    for (const char* name : {"IDW_BUDN", "IDW_BUUP", "IDW_MENU"}) {
        DWORD size = 0;
        const BYTE* bytes = PlatResource_Find(RT_WAVE, name, &size);
        ASSERT_NE(bytes, nullptr) << name;
        EXPECT_EQ(std::memcmp(bytes, "RIFF", 4), 0);
        EXPECT_GT(size, 44u + 200u);  // at least a few milliseconds
    }
}
