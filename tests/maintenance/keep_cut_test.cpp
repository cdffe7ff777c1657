// The library under maintenance cut short while the screen is open: every
// action that reads it refuses it as the screen's start refuses a damaged
// chosen library, writes nothing, and the totals line shows no figures of
// the whole file it no longer is.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/ui/list_scroll.h"
#include "frame/host_frame.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "library/gnaw_file.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "screens/maintenance/dupe_window.h"
#include "screens/maintenance/keep_shell.h"
#include "tests/core/small_disk.h"
#include "tests/maintenance/keep_fixture.h"

namespace {

const char* const kChoose = "[Lexamo]提示信息|请先“选定课程”。";

class KeepCutTest : public KeepTest {
protected:
    // Cut inside its container, its headers whole.
    void Cut() {
        const std::string bytes = TestHostFile_Read(Library());
        ASSERT_GT(bytes.size(), GNAW_FILE_SIZE / 2);
        ASSERT_TRUE(TestHostFile_Write(Library(), bytes.substr(0, GNAW_FILE_SIZE / 2)));
    }
    // Whether the totals line's boxes show the screen's background alone.
    bool TotalsBlank() {
        HDC memory = CreateCompatibleDC(dc_);
        HBITMAP picture = CreateCompatibleBitmap(dc_, 800, 600);
        HGDIOBJ old = SelectObject(memory, picture);
        QivCurrBack_Restore(memory, 290, 491, 754, 507);
        bool same = true;
        for (int y = 491; same && y <= 507; y++)
            for (int x = 290; same && x <= 754; x++) same = GetPixel(memory, x, y) == PlatHeadless_Pixel(wnd_, x, y);
        SelectObject(memory, old);
        DeleteObject(picture);
        DeleteDC(memory);
        return same;
    }
};

// Each action refused with the start's words: the damage the first time in
// the run, then that a library must be chosen; nothing opens, nothing is
// written, the sentence stays where it was and the totals line loses the
// whole file's figures.
TEST_F(KeepCutTest, EveryActionThatReadsTheLibraryRefusesItCutShort) {
    ASSERT_TRUE(Open());
    ASSERT_FALSE(TotalsBlank()) << "the totals of the whole library";
    Cut();
    const std::map<std::string, std::string> files = FolderBytes_Read(dir_.host);
    const int sentence = gScreenSentCurr, top = gListOneTop;
    const struct {
        const char* name;
        int button;  // -1: the key
        int key;
    } kActions[] = {
        {"清理语音", KEEP_PUSH_MENU_TIDY, 0}, {"置入文本", KEEP_PUSH_MENU_POUR, 0},
        {"插入句子", KEEP_PUSH_MENU_INSE, 0}, {"编辑句子", KEEP_PUSH_MENU_EDIT, 0},
        {"删除句子", KEEP_PUSH_MENU_DELE, 0}, {"剪辑语音", KEEP_PUSH_MENU_WAVE, 0},
        {"单词语音", KEEP_PUSH_MENU_TONE, 0}, {"磁带", KEEP_PUSH_TAPE, 0},
        {"下一句", -1, VK_DOWN},               {"下一页", -1, VK_NEXT},
    };
    bool first = true;
    for (const auto& a : kActions) {
        SCOPED_TRACE(a.name);
        const size_t from = PlatBoxRecords_Get().size();
        Answer(IDOK);
        Answer(IDOK);
        if (a.button >= 0) {
            ASSERT_TRUE(gScreenPush[a.button].Enabled);
            PushClick(a.button);
        } else {
            Press(a.key);
        }
        // The damage the first time, naming the file.
        const auto& shown = PlatBoxRecords_Get();
        ASSERT_EQ(shown.size(), from + (first ? 2 : 1));
        EXPECT_TRUE(!first || (shown[from].title == "[提示]文件已损坏" &&
                               shown[from].text.find("\\Sentence\\" APP_LIBRARY) != std::string::npos))
            << shown[from].title << shown[from].text;
        EXPECT_EQ(shown.back().title + "|" + shown.back().text, kChoose);
        EXPECT_TRUE(TotalsBlank()) << "the totals line drawn without figures";
        EXPECT_EQ(gDupeOpen, 0);
        EXPECT_EQ(gScreenSentCurr, sentence);
        EXPECT_EQ(gListOneTop, top);
        first = false;
    }
    // Drawn again, the totals line holds no figures.
    InvalidateRect(wnd_, nullptr, FALSE);
    PlatHeadless_Pump();
    EXPECT_TRUE(TotalsBlank());
    EXPECT_EQ(FolderBytes_Read(dir_.host), files) << "nothing written";
}

}  // namespace
