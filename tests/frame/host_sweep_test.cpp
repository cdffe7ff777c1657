// What a stop left for the next start: the screens' working files of
// "\Temp\" go as at an orderly exit, and a damaged journal is kept and said.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/link.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win_dialog.h"
#include "platform/win_file.h"
#include "records/loon_user.h"
#include "tests/app/app_fixture.h"

namespace {

class HostSweepTest : public AppTest {};

// The boxes with this title shown since the first `from` boxes.
std::vector<PlatBoxRecord> BoxesTitled(size_t from, const std::string& title) {
    std::vector<PlatBoxRecord> found;
    const std::vector<PlatBoxRecord>& boxes = PlatBoxRecords_Get();
    for (size_t i = from; i < boxes.size(); i++)
        if (boxes[i].title == title) found.push_back(boxes[i]);
    return found;
}

TEST_F(HostSweepTest, TheStartRemovesTheWorkingFilesAStopLeftAndSaysADamagedJournal) {
    const struct {
        const char* name;
        bool swept;
    } temp[] = {
        {"VeerSpot.tmp", true}, {"FeelList.tmp", true}, {"NoteEdit.tmp", true}, {"Mass0101.tmp", true},
        {"Temp007.wav", true},  {"zz0.txt", true},      {"VubBook.dat", false}, {"Temp07.wav", false},
        {"notes.txt", false},
    };
    for (const auto& file : temp) {
        if (file.swept) {
            ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Temp", file.name), "left by a stop"));
        }
    }
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Temp", "Temp07.wav"), "kept"));
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Temp", "notes.txt"), "kept"));
    // A journal that was whole once ("DATA": the data writes had begun) and
    // no longer checks out, beside the personal file; this month's copy.
    const std::string user = TestProgram_Path("User", APP_USER_FILE);
    std::string journal = std::string("QIVJRNL2") + "DATA" + std::string(200, '\x5A');
    ASSERT_TRUE(TestHostFile_Write(user + ".journal", journal));
    ASSERT_TRUE(CreateDirectoryA(TestProgram_Path("User", "Bak").c_str()));
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("User\\Bak", "U00_2603.dat"), TestHostFile_Read(user)));

    const size_t boxes = PlatBoxRecords_Get().size();
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    ASSERT_NE(AppQiv_Start(), nullptr);

    for (const auto& file : temp) {
        SCOPED_TRACE(file.name);
        EXPECT_EQ(TestHostFile_Exists(TestProgram_Path("Temp", file.name)), !file.swept);
    }
    EXPECT_FALSE(TestHostFile_Exists(user + ".journal"));
    EXPECT_EQ(TestHostFile_Read(user + ".journal.bad"), journal);
    std::vector<PlatBoxRecord> said = BoxesTitled(boxes, "[提示]文件可能不完整");
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].text.find(" \\User\\QivUse00.dat "), std::string::npos) << said[0].text;
    EXPECT_NE(said[0].text.find("\\User\\QivUse00.dat.journal.bad"), std::string::npos);
    EXPECT_NE(said[0].text.find("\\User\\Bak\\U00_2603.dat"), std::string::npos);
    EXPECT_STREQ(gLoonUserFile, APP_USER_FILE);
}

}  // namespace
