// The chosen library changed by another program while this one runs: cut
// short, the screens that work on it refuse it as a start refuses a
// damaged chosen library, and write nothing; replaced by another whole
// library, the new one is the one they use.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "frame/body_jkname.h"
#include "frame/host_frame.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "core/ui/list_scroll.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_sing.h"
#include "library/wave_file.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "records/loon_study.h"
#include "tests/app/app_fixture.h"
#include "tests/library/lib_fixture.h"

namespace {

// The home page's left menu: its row of screens 2, 3 and 5.
const struct {
    const char* name;
    int row;
    int screen;
} kScreens[] = {{"逆向听写", 1, 2}, {"读来读去", 2, 3}, {"句库制作", 4, 5}};

const char* const kChoose = "[Lexamo]提示信息|请先“选定课程”。";
const char* const kDamaged =
    "[提示]文件已损坏|文件 \\Sentence\\" APP_LIBRARY
    " 已损坏（文件头、大小或记录数不对），查不到其中的内容。请删除这个句库文件，或换上它完好的一份。";

class HostCutTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        PlatScript_Reset();
        wnd_ = AppQiv_Start();
        ASSERT_NE(wnd_, nullptr);
        ASSERT_STREQ(gBodyJKname, APP_LIBRARY);
    }
    std::string Chosen() { return TestProgram_Path("Sentence", APP_LIBRARY); }
    // Clicks the screen's row; back on the home page when it does not open.
    void Open(int row) {
        PlatHeadless_Click(wnd_, 50, 220 + 42 * row, false);
        PlatHeadless_Pump();
    }
    // The message boxes shown since index from, as "title|text".
    std::vector<std::string> BoxesFrom(size_t from) {
        std::vector<std::string> boxes;
        const auto& shown = PlatBoxRecords_Get();
        for (size_t i = from; i < shown.size(); i++) boxes.push_back(shown[i].title + "|" + shown[i].text);
        return boxes;
    }
    // Every file of the learner's and the libraries' folders, by name.
    std::vector<std::string> Files() {
        std::vector<std::string> files;
        for (const char* folder : {"User", "Sentence"})
            for (const char* name : {APP_USER_FILE, APP_LIBRARY, "VubBook.dat"})
                if (TestHostFile_Exists(TestProgram_Path(folder, name)))
                    files.push_back(std::string(folder) + "/" + name + ":" + TestHostFile_Read(TestProgram_Path(folder, name)));
        return files;
    }
    HWND wnd_ = nullptr;
};

// The chosen library with audio behind its container: the clip of its
// first sentence's main voice. Its bytes.
static std::string ChosenWithClip_Make(const std::string& chosen) {
    std::string wave = TestProgram_Path("Temp", "Clip.wav");
    DWORD start = 0, end = 0;
    EXPECT_TRUE(TestHostFile_Write(wave, LibTestWave_Bytes(11025, 8, 1, LibTestSamples_Make(20000))));
    EXPECT_EQ(WaveSaveToGnaw_Tail(chosen.c_str(), wave.c_str(), &start, &end), 1);
    std::string bytes = TestHostFile_Read(chosen);
    char pair[WAVE_PAIR_LEN];
    bytes.replace(GNAW_SENT_DATA_AT + GNAW_SENT_WAVE1_AT, WAVE_PAIR_LEN, WavShift_Byte(pair, start, end), WAVE_PAIR_LEN);
    EXPECT_TRUE(TestHostFile_Write(chosen, bytes));
    EXPECT_EQ(GnawWhole_Test(chosen.c_str()), 1);
    return bytes;
}

// Cut inside its container, half-way through its audio, by one byte (its
// last clip then reaches the file's end) or inside its cover: each screen
// says what it says for a damaged chosen library at the start (the damage
// once a run, then that a library must be chosen), stays on the home page
// and writes nothing.
TEST_F(HostCutTest, AChosenLibraryCutShortIsRefusedByEveryScreen) {
    const std::string whole = ChosenWithClip_Make(Chosen());
    const struct {
        const char* what;
        size_t size;
    } cuts[] = {
        {"inside its container", GNAW_FILE_SIZE - 1},
        {"half-way through its audio", GNAW_FILE_SIZE + (whole.size() - GNAW_FILE_SIZE) / 2},
        {"one byte short", whole.size() - 1},
        {"inside its cover", GNAW_COVER_AT + 1000},
    };
    const struct {
        const char* name;
        int row;
    } screens[] = {{"逆向听写", 1}, {"读来读去", 2}, {"单词汇总", 3}, {"句库制作", 4}};
    bool first = true;
    for (const auto& c : cuts) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(TestHostFile_Write(Chosen(), whole.substr(0, c.size)));
        const std::vector<std::string> files = Files();
        for (const auto& s : screens) {
            SCOPED_TRACE(s.name);
            const size_t from = PlatBoxRecords_Get().size();
            PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
            PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
            Open(s.row);
            EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
            std::vector<std::string> expected;
            if (first) expected.push_back(kDamaged);
            expected.push_back(kChoose);
            EXPECT_EQ(BoxesFrom(from), expected);
            first = false;
        }
        EXPECT_EQ(Files(), files) << "nothing written";
    }
}

// Another whole library put in the chosen one's place while screen 2 runs:
// the first click ends screen 2's run (frame/body_look.h) and the home page
// is back; each screen opened then shows the new library's sentences.
TEST_F(HostCutTest, AChosenLibraryReplacedIsTheOneTheScreensUse) {
    Open(1);
    ASSERT_EQ(gHostCurrScreen, 2);
    char key[LOON_KEY_LEN + 1] = "", now[LOON_KEY_LEN + 1] = "";
    ASSERT_TRUE(LoonLibraryKey_Take(gBodyJKname, now));
    std::string other = AppLibrary_Make("Other.vub", 3, 9, 7);
    ASSERT_FALSE(other.empty());
    ASSERT_TRUE(GnawGwjmOpusGust_Read(other.c_str(), key));
    ASSERT_STRNE(key, now);
    ASSERT_EQ(rename(TestHost_Path(other).c_str(), TestHost_Path(Chosen()).c_str()), 0);
    ASSERT_TRUE(LoonLibraryKey_Take(gBodyJKname, now));
    EXPECT_STREQ(now, key);
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    const size_t ended = PlatBoxRecords_Get().size();
    Open(kScreens[2].row);
    ASSERT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
    EXPECT_EQ(BoxesFrom(ended).size(), 1u);
    for (int i = 2; i >= 0; i--) {
        const auto& s = kScreens[i];
        SCOPED_TRACE(s.name);
        const size_t from = PlatBoxRecords_Get().size();
        Open(s.row);
        ASSERT_EQ(gHostCurrScreen, s.screen) << testing::PrintToString(BoxesFrom(from));
        EXPECT_EQ(gListOneCount, 7);
    }
}

}  // namespace
