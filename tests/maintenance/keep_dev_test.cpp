// The maintenance screen's developer tools, run by qiv_devtool: the
// translation voice wiped from every sentence of a library, the picker's
// table of libraries, and the dump of the page's lines ("KeepList.tmp"
// written record by record by the test) against a file written by hand.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/file/base_file.h"
#include "core/dogs_dev_test.h"
#include "core/trace.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "screens/maintenance/keep_list.h"
#include "screens/maintenance/keep_wave.h"
#include "tests/core/golden.h"
#include "tests/devtool/devtool_fixture.h"
#include "tests/dictation/veer_temp_fixture.h"
#include "tests/maintenance/keep_fixture.h"

namespace {

std::string Golden(const char* name) { return TestGolden_Read(std::string(MAINTENANCE_GOLDEN_DIR) + "/" + name); }

std::string gKeepDevTrace;
void KeepDevTrace_Seen(int y, const char* line) { gKeepDevTrace += std::to_string(y) + ":" + line + "\n"; }

// Writes the clip pair (first and last byte, little-endian) of a sentence
// (from 1) at the record offset of a voice's field.
bool Pair_Put(const std::string& library, int sentence, DWORD fieldAt, uint32_t start, uint32_t end) {
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD offset = 0;
    unsigned char pair[8];
    for (int i = 0; i < 4; i++) {
        pair[i] = (unsigned char)(start >> (8 * i));
        pair[4 + i] = (unsigned char)(end >> (8 * i));
    }
    if (!BaseFileOpen_READ_WRITE(library.c_str(), &file)) return false;
    bool ok =
        GnawRecord_At(file, 1, (DWORD)sentence, 0, &offset) && BaseFileWrite_BYTE(file, offset + fieldAt, pair, 8);
    BaseFile_Close(file);
    return ok;
}

TEST_F(KeepTest, WipingTheTranslationVoiceBlanksItInEverySentenceAndCountsItsBytesAsDust) {
    std::string library = TestProgram_Path("Sentence", APP_LIBRARY);
    DWORD start = 0, end = 0;
    ASSERT_TRUE(KeepClip_Append(library, 300, &start, &end));
    ASSERT_TRUE(Pair_Put(library, 2, GNAW_SENT_WAVE3_AT, start, end));
    ASSERT_TRUE(Pair_Put(library, 4, GNAW_SENT_WAVE3_AT, 0x7FFFFF00, 0x7FFFFFF0));  // past the file's end
    long dust = 0;
    ASSERT_TRUE(GnawDustSize_Read(library.c_str(), &dust));
    uint32_t mainStart = 0, mainEnd = 0;
    ASSERT_TRUE(GnawSentWave_Site(library.c_str(), 1, 1, &mainStart, &mainEnd));
    EXPECT_EQ(Devtool_Run(dir_.host, {"ZzzzGnawWipe_East", "Lesson99.vub"}).code, 1) << "no such library";
    DevtoolRun run = Devtool_Run(dir_.host, {"ZzzzGnawWipe_East", APP_LIBRARY});
    EXPECT_EQ(run.code, 0) << run.err;
    for (int n = 1; n <= 6; n++) {
        uint32_t a = 1, b = 1;
        GnawSentWave_Site(library.c_str(), n, 3, &a, &b);
        EXPECT_EQ(a, 0u) << "sentence " << n;
        EXPECT_EQ(b, 0u) << "sentence " << n;
    }
    long after = 0;
    ASSERT_TRUE(GnawDustSize_Read(library.c_str(), &after));
    EXPECT_EQ(after, dust + (long)(end - start + 1)) << "only the clip inside the file";
    uint32_t a = 0, b = 0;
    ASSERT_TRUE(GnawSentWave_Site(library.c_str(), 1, 1, &a, &b));
    EXPECT_EQ(a, mainStart);
    EXPECT_EQ(b, mainEnd);
    // In developer mode the path and the end are traced (nothing left to wipe).
    DogsDevFlags_TestSet(1);
    gKeepDevTrace.clear();
    TraceTextSeen_Set(KeepDevTrace_Seen);
    EXPECT_EQ(ZzzzGnawWipe_East(APP_LIBRARY), 1);
    TraceTextSeen_Set(nullptr);
    DogsDevFlags_TestSet(0);
    EXPECT_EQ(gKeepDevTrace, "300:n=0  str=" + library + "  \n320:n=0  str=抹除所有译音完成！  \n");
}

// The picker's table of libraries as the screen made it at its start: one
// line per library list record, in the list's order.
TEST_F(KeepTest, ThePickersLibraryTableIsDumpedThroughTheRunner) {
    DevtoolRun run = Devtool_Run(dir_.host, {"ZzzzKeepGnawFileTo_Text"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("open = " + TestProgram_Path("Temp", "zzzTemp.txt") + "\n"), std::string::npos) << run.out;
    // Number, file name (12), volume, lesson, the blank selection mark, the
    // English title (100), each line ended by CR LF.
    auto row = [](int n, const std::string& file, const char* volume, const char* lesson, const std::string& title) {
        char head[8];
        snprintf(head, sizeof head, "%3d. ", n);
        return head + file + std::string(12 - file.size(), ' ') + " " + volume + " " + lesson + "   " + title +
               std::string(100 - title.size(), ' ') + "\r\n";
    };
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Temp", "zzzTemp.txt")),
              "●句库列表库(KeepGnaw.tmp)\r\n句库文件 作品 序码 选中 英文标题\r\n" +
                  row(1, "Lesson01.vub", "001", "001", "Everyday English 1") +
                  row(2, "Lesson02.vub", "001", "002", "Second Lesson"));
}

TEST_F(KeepTest, ThePageLinesAreDumpedWithTheirClipNotes) {
    EXPECT_EQ(Devtool_Run(dir_.host, {"KeepListSentTemp_Text"}).code, 1) << "no table";
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", "zzzPComp.txt")));
    ASSERT_TRUE(KeepListCreate_Temp());
    std::string clip("\x10\0\0\0\x20\0\0\0", 8), none(8, ' ');
    auto line = [&](const std::string& text, const char* head, const std::string& a, const std::string& b,
                    const std::string& c) {
        std::string record = " " + text;
        record.resize(1 + KEEP_LIST_ZW_LEN, ' ');
        return record + head + a + b + c;
    };
    ASSERT_TRUE(VeerTempRecords_Put(KEEP_LIST_NAME, KEEP_LIST_RECORD_LEN,
                                    {line("I walk home.", "   0SY 27 98", clip, none, none),
                                     line("我走回家。", "   0 N 49 80", clip, none, clip),
                                     line("Good morning.", "   1SY 73120", none, clip, none)}));
    DevtoolRun run = Devtool_Run(dir_.host, {"KeepListSentTemp_Text"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Temp", "zzzPComp.txt")), Golden("zzzPComp.txt"));
}

}  // namespace
