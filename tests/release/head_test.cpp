// The catalogue stamping tool and its report: what a stamped library holds
// (its stamp, its parameters decoded, its cover against the sprite sheet),
// the volumes named by paths, the walk's edges and the report's lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/base_draw.h"
#include "core/dogs_dev_test.h"
#include "core/trace.h"
#include "library/gnaw_face.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sing.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "resources/resources.h"
#include "tests/devtool/devtool_fixture.h"
#include "tests/release/release_fixture.h"
#include "tools/release/gnaw_head.h"

namespace {

// Makes libraries with blank parameters, stamps them from the catalogue, and reads back the stamp,
// the parameters, the cover block and the report. GnawHeadInfo_Save is the whole run; other tests
// call its walk over the lessons, GnawHeadInfoOpus_Save, and its report, GnawHeadInfoSave_Tell, on
// their own to reach their edges. The fixture supplies what the tool takes from its surroundings:
// a device context, the sprite sheet in gGnawHeadFace and a callback that shows the cover. Two
// globals collect the callback's calls and the trace lines, and SetUp resets them for each test.
#define HEAD_505 "F:\\官方软件\\下载版\\505_x\\Qiv505ab"
#define HEAD_505_SENT HEAD_505 "\\Qiv\\Sentence"
#define HEAD_DEBUG_SENT RELEASE_DEBUG "\\Sentence"
// Byte offset of the cover block in a library, where Cover_Check expects a 20-byte tag followed by
// the pixels.
#define HEAD_COVER_AT 4712448u

int gHeadShows = 0;
std::string gHeadTrace;

int HeadCover_Show(HDC, int x, int y) {
    // Only a call with the position stored in gGnawHeadFace is counted, so drawing elsewhere
    // leaves the counter at 0.
    gHeadShows += x == 631 && y == 208;
    return 1;
}

void HeadTrace_Seen(int row, const char* line) {
    // Keeps the lines of one trace row only, a line feed after each, so a test can compare a whole
    // walk as one string.
    if (row == 280) gHeadTrace += std::string(line) + "\n";
}

class HeadTest : public ReleaseTest {
protected:
    void SetUp() override {
        ReleaseTest::SetUp();
        Resources_Install();
        ASSERT_TRUE(BaseLoad_Bitmap(141, &sprite_));
        dc_ = CreateCompatibleDC(nullptr);
        ground_ = CreateCompatibleBitmap(dc_, 800, 600);
        SelectObject(dc_, ground_);
        gGnawHeadFace = {sprite_, 631, 208, HeadCover_Show};
        gHeadShows = 0;
        gHeadTrace.clear();
        // The sound file must exist in the Module folder for the tests that expect a ding.
        ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Module", "VubDing.wav"), "x"));
    }
    void TearDown() override {
        // The trace hook and the face are global, so they are reset here or the next test would
        // inherit them.
        TraceTextSeen_Set(nullptr);
        DogsDevFlags_TestSet(0);
        gGnawHeadFace = {nullptr, 0, 0, nullptr};
        // The device context goes first, because GDI does not delete a bitmap that is still
        // selected into one.
        DeleteDC(dc_);
        DeleteObject(ground_);
        DeleteObject(sprite_);
        ReleaseTest::TearDown();
    }
    // Lesson n's library of the volume in the folder, newly made with its
    // parameters blank.
    static std::string Lesson(const std::string& folder, int volume, int lesson, char kind = 'S') {
        char name[GNAW_GUST_NAME_SIZE];
        if (!GnawOpusGustFile_Take(volume, lesson, name)) return "(no name)";
        std::string path = folder + "\\" + name;
        if (!ReleaseLib_Make(path, volume, lesson, kind)) return "(not made)";
        // With these parameters blank at the start, text found in one later was written by the
        // tool or by the test itself. A step that fails returns a text in brackets instead of a
        // path, which then shows in the failing check.
        for (const char* key : {"英文标题", "中文标题", "分类", "模式", "简称", "总句库数", "篇幅", "正音名", "附音名",
                                "语音长度", "平均语速", "正音朗读", "附音朗读", "译音朗读", "单词朗读", "出版社", "授权",
                                "主编", "编辑", "翻译", "编辑制作"})
            if (!GnawGwjmBasePara_Save(path.c_str(), key, "")) return "(not blank)";
        return path;
    }
    // The default cover where the tool would have drawn it.
    void Cover_Draw() { ASSERT_TRUE(BaseDrawBmpPart_Out(dc_, sprite_, 631, 208, 2, 478, 101, 621)); }
    static std::string Para(const std::string& path, const char* key) {
        char value[GNAW_PARA_VALUE_MAX + 1];
        GnawGwjmBasePara_Read(path.c_str(), key, value);
        return value;
    }
    // The stamp's kind, volume and lesson.
    static std::string Stamp(const std::string& path) {
        const char* p = path.c_str();
        // Room for one letter and its terminator.
        char kind[2] = "";
        int volume = 0, lesson = 0;
        GnawSingKind_Read(p, kind);
        GnawSingOpus_Read(p, &volume);
        GnawSingGust_Read(p, &lesson);
        return std::string("种类=") + kind + " 辑号=" + std::to_string(volume) + " 课号=" + std::to_string(lesson);
    }
    // The stamp and the parameters the tool writes, each over its width.
    static std::string Stamped(const std::string& path) {
        std::vector<std::string> lines = {Stamp(path)};
        for (const char* key : {"分类", "正音朗读", "附音朗读", "译音朗读", "单词朗读", "正音名", "附音名", "出版社",
                                "授权", "主编", "编辑", "翻译", "编辑制作", "简称", "总句库数", "模式"}) {
            int offset = 0, width = 0;
            GnawGwjmBaseParaSite_Take(key, &offset, &width);
            std::string value = Para(path, key);
            // Values are read back without their trailing blanks, so they are filled up to the
            // parameter's width again. The golden text thereby shows the width too.
            value.resize((size_t)width, ' ');
            lines.push_back(std::string(key) + "=[" + value + "]");
        }
        return ReleaseLines(lines);
    }
    std::string Report() { return TestHostFile_Read(TestProgram_Path("Temp", "zzzGTell.txt")); }
    // The report begins with these lines.
    bool Report_Begins(const std::vector<std::string>& lines) { return Report().rfind(ReleaseLines(lines), 0) == 0; }
    // The cover block of a library against the sprite sheet's default cover.
    void Cover_Check(const std::string& path) {
        std::string bytes = TestHostFile_Read(path);
        // The block is the 20-byte tag plus 100 * 144 pixels of 3 bytes, which makes 43200. A
        // shorter file stops the check before the pixels are read.
        ASSERT_GE(bytes.size(), HEAD_COVER_AT + 20 + 43200);
        EXPECT_EQ(bytes.substr(HEAD_COVER_AT, 20), "#ZoqBmp 100x144 BF  ");
        HDC sheet = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(sheet, sprite_);
        int wrong = 0;
        for (int row = 0; row < 144; row++)
            for (int column = 0; column < 100; column++) {
                // The default cover's top left corner is at (2, 478) in the sprite sheet.
                COLORREF pixel = GetPixel(sheet, 2 + column, 478 + row);
                // Rows run from the top without padding: row 1, column 2 starts (100 + 2) * 3 =
                // 306 bytes into the pixels.
                const char* p = bytes.data() + HEAD_COVER_AT + 20 + (row * 100 + column) * 3;
                // The library stores blue, green, red. Wrong pixels are added up so that a bad
                // cover gives one failure, not thousands.
                wrong += (unsigned char)p[0] != GetBValue(pixel) || (unsigned char)p[1] != GetGValue(pixel) ||
                         (unsigned char)p[2] != GetRValue(pixel);
            }
        // The sprite is released from this context so that other code can select it again.
        SelectObject(sheet, old);
        DeleteDC(sheet);
        EXPECT_EQ(wrong, 0);
    }
    HBITMAP sprite_ = nullptr, ground_ = nullptr;
    HDC dc_ = nullptr;
};

TEST_F(HeadTest, AReleasePathOfVolume505StampsItsLessonsWithTheVoiceNames) {
    ASSERT_TRUE(ReleaseEdition_Make(HEAD_505));
    // The libraries are made with kind S, so the N found below shows that the stamp was rewritten.
    std::string one = Lesson(HEAD_505_SENT, 505, 1), two = Lesson(HEAD_505_SENT, 505, 2);
    const size_t sounds = PlatSoundRequests_Get().size();
    // The volume argument is 0; the 505 comes from the folder name 505_x in the path.
    EXPECT_EQ(GnawHeadInfo_Save(dc_, 0, HEAD_505), 1);
    EXPECT_EQ(Stamped(two), ReleaseGolden_Read("stamp_505.txt"));
    EXPECT_EQ(Stamp(one), "种类=N 辑号=505 课号=1");
    Cover_Check(two);
    EXPECT_EQ(gHeadShows, 1);  // the chosen library's cover drawn back
    EXPECT_EQ(Report(), ReleaseGolden_Read("zzzGTell.txt"));
    // Two lessons are far fewer than the volume has, so the run reports an error and dings. The
    // check also guards back() against an empty list.
    ASSERT_GT(PlatSoundRequests_Get().size(), sounds);
    EXPECT_NE(PlatSoundRequests_Get().back().name.find("VubDing.wav"), std::string::npos);
}

TEST_F(HeadTest, APathWithoutAVolumeIsRefused) {
    std::string lesson = Lesson(HEAD_DEBUG_SENT, 12, 1);
    // None of these roots yields a volume: 000 is refused just like a folder without a number. The
    // 12 in the argument does not help, as it counts only for roots in the debug folder.
    for (const char* root : {RELEASE_GIFT, "F:\\官方软件\\x12", "F:\\官方软件\\000_x"}) {
        PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
        EXPECT_EQ(GnawHeadInfo_Save(dc_, 12, root), 0) << root;
        PlatHeadlessModal box;
        ASSERT_TRUE(PlatHeadless_ModalLast(&box));
        EXPECT_EQ(box.caption, "[提示]填哪辑任务不明确");
        EXPECT_EQ(box.text, "本地句库填信息须指定nOpus。");
    }
    // A debug run needs a volume of its own.
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    EXPECT_EQ(GnawHeadInfo_Save(dc_, 1000, RELEASE_DEBUG "\\Qiv505x"), 0);
    // The refusal comes before any work: no cover shown, the lesson still blank and no report.
    EXPECT_EQ(gHeadShows, 0);
    EXPECT_EQ(Para(lesson, "主编"), "");
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", "zzzGTell.txt")));
}

TEST_F(HeadTest, ARootInTheDebugFolderStampsTheGivenVolumeThere) {
    std::string lesson = Lesson(HEAD_DEBUG_SENT, 12, 1, 'N');
    // The root mentions 505, but in the debug folder the volume comes from the argument. The
    // library was made with kind N and ends as S, the kind of volume 12.
    EXPECT_EQ(GnawHeadInfo_Save(dc_, 12, RELEASE_DEBUG "\\Qiv505x"), 1);
    EXPECT_EQ(Stamp(lesson), "种类=S 辑号=12 课号=1");
    EXPECT_EQ(Para(lesson, "分类"), "样例课程012辑");
    EXPECT_TRUE(Report_Begins({"●012辑句库相关信息填入"}));
}

TEST_F(HeadTest, TheWalkSkipsMissingLessonsAndStopsAt99) {
    const GnawOpusInfo* twelve = GnawOpusInfo_Find(12);
    ASSERT_NE(twelve, nullptr);
    // Lesson 3 is left out. The walk must pass over the gap to lesson 4 instead of ending there.
    for (int lesson : {1, 2, 4}) Lesson(HEAD_DEBUG_SENT, 12, lesson);
    int count = -1;
    EXPECT_EQ(GnawHeadInfoOpus_Save(dc_, twelve, HEAD_DEBUG_SENT, 1, &count), 1);
    EXPECT_EQ(count, 3);
    // A lesson count of 100 still walks lessons 1 to 99 only.
    GnawOpusInfo hundred = *twelve;
    // The change is made to a copy, so the catalogue's own entry keeps its count.
    hundred.lessons = 100;
    std::string last = Lesson(RELEASE_CD1, 12, 99), beyond = Lesson(RELEASE_CD1, 12, 100);
    EXPECT_EQ(GnawHeadInfoOpus_Save(dc_, &hundred, RELEASE_CD1, 1, &count), 1);
    EXPECT_EQ(count, 1);
    // The full count of 100 is still written as the total, though the walk ends at 99.
    EXPECT_EQ(Para(last, "总句库数"), "100");
    EXPECT_EQ(Para(beyond, "总句库数"), "");
}

TEST_F(HeadTest, Volume1EndsItsWalkAtALessonWithoutAReader) {
    // One library more than the 20 lessons the catalogue gives for volume 1.
    for (int lesson = 1; lesson <= 21; lesson++) Lesson(HEAD_DEBUG_SENT, 1, lesson, 'N');
    int count = 0;
    EXPECT_EQ(GnawHeadInfoOpus_Save(dc_, GnawOpusInfo_Find(1), HEAD_DEBUG_SENT, 1, &count), 1);
    // Lesson 21 is partly written but not counted, and the walk still returns 1.
    EXPECT_EQ(count, 20);
    std::string twenty = std::string(HEAD_DEBUG_SENT) + "\\S001L20.vub", last = std::string(HEAD_DEBUG_SENT) + "\\S001L21.vub";
    EXPECT_EQ(Para(twenty, "正音朗读"), "朗读甲三");  // its trailing blanks cut
    EXPECT_EQ(Para(twenty, "主编"), "主编001");
    // Lesson 21 keeps what was written before the reader: stamp and category.
    EXPECT_EQ(Stamp(last), "种类=S 辑号=1 课号=21");
    EXPECT_EQ(Para(last, "分类"), "样例课程001辑");
    EXPECT_EQ(Para(last, "主编"), "");
}

TEST_F(HeadTest, ALibraryWithAFailedWriteIsNotCounted) {
    DogsDevFlags_TestSet(1);
    // The trace lines are the only place that names the parameter that failed. The hook is used
    // with the developer flag set.
    TraceTextSeen_Set(HeadTrace_Seen);
    GnawOpusInfo broken = *GnawOpusInfo_Find(12);
    std::string category(GNAW_PARA_VALUE_MAX + 1, 'x');  // one byte too long for a parameter
    // The entry holds only a pointer, so the string must outlive the walk.
    broken.category = category.c_str();
    std::string one = Lesson(HEAD_DEBUG_SENT, 12, 1);
    int count = -1;
    EXPECT_EQ(GnawHeadInfoOpus_Save(dc_, &broken, HEAD_DEBUG_SENT, 1, &count), 1);
    // One failed write keeps the library out of the count, although the walk succeeds and the
    // remaining parameters are stored.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(Para(one, "主编"), "主编012");  // the later writes are made
    EXPECT_EQ(Para(one, "模式"), "综合");
    EXPECT_EQ(gHeadTrace, "n=0  str=S012L01.vub 分类没写成？  \n");
    // An unreadable stamp: the stamp's three writes fail, the rest is written.
    std::string two = Lesson(HEAD_DEBUG_SENT, 12, 2);
    // This test calls the walk directly, so the cover has to be put on the device context first.
    Cover_Draw();
    std::string bytes = TestHostFile_Read(two);
    // Overwrites the 32 bytes at offset 2048 that hold the stamp, so that it can no longer be
    // read.
    bytes.replace(2048, 32, std::string(32, 'Q'));
    ASSERT_TRUE(TestHostFile_Write(two, bytes));
    gHeadTrace.clear();
    EXPECT_EQ(GnawHeadInfoOpus_Save(dc_, GnawOpusInfo_Find(12), HEAD_DEBUG_SENT, 1, &count), 1);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(Para(two, "主编"), "主编012");
    Cover_Check(two);
    // The walk goes over both lessons. The first raises n to 1; the second fails on its stamp, so
    // n stays 1.
    EXPECT_EQ(gHeadTrace, "n=1  str=S012L01.vub  \nn=1  str=S012L02.vub 种类没写成？  \n");
    // The report then finds fewer than the volume's lessons stamped.
    EXPECT_EQ(GnawHeadInfoSave_Tell(12, HEAD_DEBUG_SENT, count), 1);
    EXPECT_NE(Report().find("填入句库：1  >>句库不够？\r\n"), std::string::npos);
}

TEST_F(HeadTest, TheReportReadsTheFirstLibraryPresent) {
    EXPECT_EQ(GnawHeadInfoSave_Tell(12, HEAD_DEBUG_SENT, 0), 0);  // no lesson 1 to 99
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", "zzzGTell.txt")));
    std::string three = Lesson(HEAD_DEBUG_SENT, 12, 3), four = Lesson(HEAD_DEBUG_SENT, 12, 4);
    int count = 0;
    ASSERT_TRUE(GnawHeadInfoOpus_Save(dc_, GnawOpusInfo_Find(12), HEAD_DEBUG_SENT, 1, &count));
    // Lesson 4 gets a different title, so the title in the report tells which library was read. It
    // must be that of lesson 3, the first one present.
    ASSERT_TRUE(GnawGwjmBasePara_Save(four.c_str(), "分类", "第四课的书名"));
    // The total is changed to 12 in the library itself. The cases show that the report compares
    // with this stored number: 10 is too few, 13 too many and 12 passes.
    ASSERT_TRUE(GnawGwjmBaseJall_Save(three.c_str(), 12));
    struct Case {
        int stamped;
        const char* line;
        bool ding;
    } cases[] = {
        {10, "填入句库：10  >>句库不够？", true},
        {13, "填入句库：13  >>句库多了？", true},
        {12, "填入句库：12", false},
    };
    for (const Case& c : cases) {
        const size_t sounds = PlatSoundRequests_Get().size();
        EXPECT_EQ(GnawHeadInfoSave_Tell(12, HEAD_DEBUG_SENT, c.stamped), 1);
        std::string report = Report();
        EXPECT_TRUE(Report_Begins({"●012辑句库相关信息填入", "", "    书名：样例课程012辑"})) << report;
        EXPECT_NE(report.find("\r\n总句库数：12\r\n" + std::string(c.line) + "\r\n\r\nnError="), std::string::npos)
            << report;
        EXPECT_EQ(report.find("nError=0\r\n") != std::string::npos, !c.ding) << c.stamped;
        // The ding goes with the error count, so only the matching case is silent.
        EXPECT_EQ(PlatSoundRequests_Get().size() > sounds, c.ding) << c.stamped;
    }
}

TEST_F(HeadTest, AnUnknownModeEndsTheListingAndKindXShowsNoName) {
    std::string one = Lesson(HEAD_DEBUG_SENT, 12, 1);
    int count = 0;
    ASSERT_TRUE(GnawHeadInfoOpus_Save(dc_, GnawOpusInfo_Find(12), HEAD_DEBUG_SENT, 1, &count));
    ASSERT_TRUE(GnawGwjmBasePara_Save(one.c_str(), "模式", "其他"));
    EXPECT_EQ(GnawHeadInfoSave_Tell(12, HEAD_DEBUG_SENT, 1), 1);
    std::string report = Report();
    size_t names = report.find("  附音名：\r\n");
    ASSERT_NE(names, std::string::npos) << report;
    // The text is compared to its very end: after the unknown mode neither the kind nor the totals
    // are listed. The mode is thus the single error counted, though 1 library is also fewer than
    // the volume's 27.
    EXPECT_EQ(report.substr(names), ReleaseLines({"  附音名：", "", "nError=1 ——有问题哦？", ""}));
    // A library of kind X: nothing after the kind's label.
    ASSERT_TRUE(GnawGwjmBaseMode_Save(one.c_str(), "综合"));
    ASSERT_TRUE(GnawSingKind_Save(one.c_str(), "X"));
    EXPECT_EQ(GnawHeadInfoSave_Tell(12, HEAD_DEBUG_SENT, 1), 1);
    EXPECT_NE(Report().find("\r\n句库模式：综合\r\n句库种类：\r\n\r\n总句库数：27\r\n"), std::string::npos) << Report();
}

TEST_F(HeadTest, TheRunnerStampsWithTheFramesSpriteSheet) {
    ASSERT_TRUE(ReleaseEdition_Make(HEAD_505));
    Lesson(HEAD_505_SENT, 505, 1);
    std::string two = Lesson(HEAD_505_SENT, 505, 2);
    // The same stamping goes through the command runner, with its arguments as text. The goldens
    // are those of the direct call, so both ways must give identical results.
    DevtoolRun run = Devtool_Run(dir_.host, {"GnawHeadInfo_Save", "0", HEAD_505});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "open = " + TestProgram_Path("Temp", "zzzGTell.txt") + "\nresult = 1\n");
    EXPECT_EQ(Report(), ReleaseGolden_Read("zzzGTell.txt"));
    EXPECT_EQ(Stamped(two), ReleaseGolden_Read("stamp_505.txt"));
    Cover_Check(two);
    // The stored total for volume 505 is 58, so this number gives a report without errors.
    DevtoolRun tell = Devtool_Run(dir_.host, {"GnawHeadInfoSave_Tell", "505", HEAD_505_SENT, "58"});
    EXPECT_EQ(tell.code, 0);
    EXPECT_NE(Report().find("填入句库：58\r\n\r\nnError=0\r\n"), std::string::npos) << Report();
}

TEST_F(HeadTest, ACoverThatCouldNotBeDrawnIsNotStored) {
    std::string one = Lesson(HEAD_DEBUG_SENT, 12, 1);
    // Without a sprite sheet the default cover cannot be drawn, yet the run still returns 1.
    gGnawHeadFace.sprite = nullptr;
    EXPECT_EQ(GnawHeadInfo_Save(dc_, 12, RELEASE_DEBUG), 1);
    // Starts at 1, so the call has to clear it to show that no cover is stored.
    int present = 1;
    EXPECT_TRUE(GnawBookFaceGet_InBmp(one.c_str(), &present));
    EXPECT_EQ(present, 0);
    EXPECT_EQ(Para(one, "主编"), "主编012");
    // The parameters were written, but the missing cover keeps the library out of the count.
    EXPECT_NE(Report().find("填入句库：0  >>句库不够？"), std::string::npos);
}

}  // namespace
