// The developer aids of the trace: the elapsed-time line, the coloured
// line, the note file behind its marker and the pause box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dogs_dev_test.h"
#include "core/dogs_path.h"
#include "core/trace.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "tests/core/fixture.h"

namespace {

std::vector<std::string> gLines;
void Line_Seen(int, const char* line) { gLines.push_back(line); }

class TraceTest : public ProgramDirTest {
protected:
    void SetUp() override {
        ProgramDirTest::SetUp();
        gLines.clear();
        TraceTextSeen_Set(Line_Seen);
    }
    void TearDown() override {
        TraceTextSeen_Set(nullptr);
        ProgramDirTest::TearDown();
        DogsDevDrives_Load();  // the folder is gone: nothing stays mapped
    }
    // Settings mapping F: to the program folder, with the note's marker.
    void Marker_Set(bool present) {
        TestHostFile_Write(TestProgram_Path("", DOGS_DEV_SETTINGS),
                           "F: = " + dir_.host + "\r\nnotemark = F:\\Temp\\note.mrk\r\n");
        DogsDevDrives_Load();
        if (present) TestHostFile_Write(TestProgram_Path("Temp", "note.mrk"), "");
    }
};

TEST_F(TraceTest, ElapsedTimeIsInMillisecondsBelowASecondElseMinutesAndSeconds) {
    DogsDevFlags_TestSet(1);
    struct Case {
        DWORD elapsed;
        const char* line;
    };
    const Case cases[] = {{0, "n=3  str=nWord  用时：0毫秒  "},
                          {999, "n=3  str=nWord  用时：999毫秒  "},
                          {1000, "n=3  str=nWord  用时：0'01\"  "},
                          {61500, "n=3  str=nWord  用时：1'01\"  "},
                          {3600000, "n=3  str=nWord  用时：60'00\"  "}};
    for (const Case& c : cases) {
        gLines.clear();
        gTraceStartTick = 5000;
        PlatHeadless_SetTick(5000 + c.elapsed);
        EXPECT_EQ(TraceTime_Show(80, 3, "nWord"), 1);
        ASSERT_EQ(gLines.size(), 1u) << c.elapsed;
        EXPECT_EQ(gLines[0], c.line) << c.elapsed;
    }
}

TEST_F(TraceTest, ElapsedTimeAcrossTheTickCountsWrapAndOutsideDeveloperMode) {
    DogsDevFlags_TestSet(1);
    gTraceStartTick = 0xFFFFFF00u;
    PlatHeadless_SetTick(0x100);  // 512 ms after the start, past the wrap
    TraceTime_Show(10, 0, "x");
    ASSERT_EQ(gLines.size(), 1u);
    EXPECT_EQ(gLines[0], "n=0  str=x  用时：512毫秒  ");
    DogsDevFlags_TestSet(0);
    gLines.clear();
    EXPECT_EQ(TraceTime_Show(10, 0, "x"), 1);
    EXPECT_TRUE(gLines.empty());
}

TEST_F(TraceTest, ColouredLineCutsItsTextAndBlanksControlBytes) {
    DogsDevFlags_TestSet(1);
    std::string text = "a\tb" + std::string(120, 'x');
    EXPECT_EQ(TraceColour_Show(100, 7, text.c_str()), 1);
    // The fixture has no font file: the font's failure lines come first.
    ASSERT_FALSE(gLines.empty());
    EXPECT_EQ(gLines.back(), "n=7  str=a b" + std::string(97, 'x') + "  ");
    DogsDevFlags_TestSet(0);
    gLines.clear();
    EXPECT_EQ(TraceColour_Show(100, 7, "y"), 1);
    EXPECT_TRUE(gLines.empty());
}

TEST_F(TraceTest, TheNoteIsWrittenOnlyWhileItsMarkerExists) {
    const std::string note = TestProgram_Path("Temp", TRACE_NOTE_NAME);
    EXPECT_EQ(TraceNote_Write(1, "no settings"), 0);
    Marker_Set(false);
    EXPECT_EQ(TraceNote_Write(1, "no marker"), 0);
    EXPECT_FALSE(TestHostFile_Exists(note));
    Marker_Set(true);
    EXPECT_EQ(TraceNote_Write(12, "第一次"), 1);
    std::string longText(130, 'y');
    EXPECT_EQ(TraceNote_Write(-4, longText.c_str()), 1);  // written anew, cut to 100
    EXPECT_EQ(TestHostFile_Read(note), "n=-4  str=\"" + std::string(100, 'y') + "\"\r\n\r\n");
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", "zzzZNote.tmp")));
    EXPECT_EQ(PlatHeadless_ViewerCount(), 2);  // opened in every mode
}

TEST_F(TraceTest, ThePauseShowsOnlyUnderFlagOne) {
    PlatScript_Reset();  // no box of an earlier test's is counted here
    DogsDevFlags_TestSet(2);  // developer mode, but not flag 1
    EXPECT_EQ(TracePause_Show("格式可能不对！"), 0);
    EXPECT_TRUE(PlatBoxRecords_Get().empty());
    DogsDevFlags_TestSet(1);
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    EXPECT_EQ(TracePause_Show("格式可能不对！"), 1);
    ASSERT_EQ(PlatBoxRecords_Get().size(), 1u);
    EXPECT_EQ(PlatBoxRecords_Get()[0].title, "暂停！");
    EXPECT_EQ(PlatBoxRecords_Get()[0].text, "格式可能不对！");
    EXPECT_EQ(PlatBoxRecords_Get()[0].type & 0xF, (UINT)MB_OK);
}

}  // namespace
