// The help against the screens it explains: every button, switch and
// caption the help names is drawn with that name in the screen's own
// pictures, the key lists name what the keys do there, and every page's
// text keeps its layout's headings and empty slots.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/ui/base_draw.h"
#include "core/ui/dupe_chin.h"
#include "frame/host_frame.h"
#include "help/help_book.h"
#include "help/help_text.h"
#include "platform/headless/headless.h"
#include "platform/win.h"
#include "platform/win_res.h"
#include "resources/resources.h"
#include "screens/dictation/veer_paint.h"
#include "screens/dictation/veer_shell.h"
#include "tests/core/fixture.h"
#include "tests/help/help_fixture.h"

namespace {

std::string HelpPage_Text(int page) {
    const HelpPageForm* form = HelpPageForm_Take(page);
    std::string text;
    for (int i = 0; form != nullptr && form->texts != nullptr && i < form->count; i++) text += form->texts[i];
    return text;
}

// What draw puts on a w by h canvas of the colour blank, and the box of
// the pixels it set (right < 0 when none).
struct HelpDrawn {
    HelpPicture picture;
    RECT box;
};

HelpDrawn HelpDrawn_Take(int w, int h, COLORREF blank, const std::function<void(HDC)>& draw) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, w, h};
    HBRUSH brush = CreateSolidBrush(blank);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    draw(dc);
    HelpDrawn drawn{HelpPicture_Take(dc, w, h), RECT{w, h, -1, -1}};
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    RECT& b = drawn.box;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            if (drawn.picture.At(x, y) != blank) {
                b.left = std::min(b.left, (LONG)x), b.right = std::max(b.right, (LONG)x);
                b.top = std::min(b.top, (LONG)y), b.bottom = std::max(b.bottom, (LONG)y);
            }
    return drawn;
}

// The set pixels of a text in the program's Chinese font, cut to their box.
struct HelpGlyphs {
    int width = 0, height = 0;
    std::vector<bool> on;
};

HelpGlyphs HelpGlyphs_Draw(const char* text, int size, int bold) {
    const COLORREF white = RGB(255, 255, 255);
    HelpDrawn drawn = HelpDrawn_Take(400, 40, white, [&](HDC dc) {
        if (bold)
            DupeFontMoldReelText_Out(dc, 2, 2, text, size, RGB(0, 0, 0), 1);
        else
            DupeFontMoldText_Out(dc, 2, 2, text, size, RGB(0, 0, 0), 1);
    });
    const RECT& b = drawn.box;
    HelpGlyphs glyphs;
    if (b.right < 0) return glyphs;
    glyphs.width = b.right - b.left + 1, glyphs.height = b.bottom - b.top + 1;
    for (int y = b.top; y <= b.bottom; y++)
        for (int x = b.left; x <= b.right; x++) glyphs.on.push_back(drawn.picture.At(x, y) != white);
    return glyphs;
}

// The glyphs stand in the picture in one ink, on pixels of another
// colour, with the top left of their box inside area (inclusive): the text
// is drawn there as a label.
bool HelpPicture_ShowsIn(const HelpPicture& picture, const HelpGlyphs& glyphs, RECT area) {
    if (glyphs.width == 0) return false;
    int first = 0;
    while (!glyphs.on[first]) first++;
    const int fx = first % glyphs.width, fy = first / glyphs.width;
    for (int y = std::max(0, (int)area.top); y <= area.bottom && y + glyphs.height <= picture.height; y++)
        for (int x = std::max(0, (int)area.left); x <= area.right && x + glyphs.width <= picture.width; x++) {
            COLORREF ink = picture.At(x + fx, y + fy);
            bool same = true;
            for (int i = 0; same && i < (int)glyphs.on.size(); i++) {
                COLORREF c = picture.At(x + i % glyphs.width, y + i / glyphs.width);
                same = glyphs.on[i] ? c == ink : c != ink;
            }
            if (same) return true;
        }
    return false;
}

bool HelpPicture_Shows(const HelpPicture& picture, const HelpGlyphs& glyphs) {
    return HelpPicture_ShowsIn(picture, glyphs, RECT{0, 0, picture.width, picture.height});
}

// A name the help uses for a part of a screen, and the label that part
// carries in the screen's picture (the background or the sprite sheet
// its buttons are cut from), in the font the picture draws it with.
struct HelpLabel {
    int page;
    const char* said;
    int bitmap;
    int size, bold;
    const char* drawn;
};

// Pictures: 130/141 home page and frame with the login window, 137/148
// screen 1, 162/161 screen 2, 150/149 screen 3, 151/152 screen 4,
// 155/154 screen 5, 153 the clip editor, 147 the study-results window,
// 158 the help window's buttons.
const HelpLabel kHelpLabels[] = {
    // The quick start: the left menu, screen 1's confirm button.
    {5, "[选定课程]", 141, 12, 0, "选定课程"},
    {5, "[逆向听写]", 141, 12, 0, "逆向听写"},
    {5, "[确认]", 148, 12, 1, "确认"},
    {5, "“下句”", 161, 12, 0, "下句"},
    {5, "[注册]", 141, 13, 0, "注册"},
    {6, "[退出]", 158, 12, 1, "退出"},
    // The login window.
    {13, "[注册]", 141, 13, 0, "注册"},
    {13, "[登录]", 141, 13, 0, "登录"},
    {13, "[返回]", 141, 13, 0, "返回"},
    {16, "点[注册]", 141, 13, 0, "注册"},
    {16, "“用户姓名”", 141, 13, 0, "用户姓名"},
    {16, "“登录密码”", 141, 13, 0, "登录密码"},
    {17, "个人文件", 141, 13, 0, "个人文件"},
    // Screen 1.
    {19, "[确认]", 148, 12, 1, "确认"},
    {19, "[刷新]", 137, 11, 0, "刷新"},
    {19, "[返回]", 148, 12, 1, "返回"},
    {21, "课文列表：", 137, 11, 1, "课文列表"},
    {21, "书名列表：", 137, 11, 1, "书名列表"},
    {21, "点[确认]", 148, 12, 1, "确认"},
    {21, "点[刷新]", 137, 11, 0, "刷新"},
    // Screen 2: its keys, buttons, switches and today's figures.
    {22, "[开始]", 161, 13, 1, "开始"},
    {22, "[暂停]", 161, 13, 1, "暂停"},
    {22, "[下句]", 161, 12, 0, "下句"},
    {22, "[单词]", 162, 11, 0, "单词"},
    {22, "[音标]", 162, 11, 0, "音标"},
    {22, "[读音]", 162, 11, 0, "读音"},
    {22, "[词义]", 162, 11, 0, "词义"},
    {22, "[读句]", 162, 11, 0, "读句"},
    {22, "[返回]", 161, 13, 1, "返回"},
    {29, "“单词”等提示钮", 162, 11, 0, "单词"},
    {29, "“成绩”", 161, 11, 0, "成绩"},
    {29, "“开始”钮", 161, 13, 1, "开始"},
    {30, "“猜词”", 162, 11, 0, "猜词"},
    {32, "“渐红”", 162, 11, 0, "渐红"},
    {32, "“对出”", 162, 11, 0, "对出"},
    {32, "“大小”", 162, 11, 0, "大小"},
    {32, "“相似”", 162, 11, 0, "相似"},
    {33, "“提示：”", 162, 11, 0, "提示："},
    {33, "“考纲”", 162, 11, 0, "考纲"},
    {34, "“强化”", 161, 12, 0, "强化"},
    {34, "“重复”", 161, 12, 0, "重复"},
    {34, "“下句”", 161, 12, 0, "下句"},
    {36, "“成绩”钮", 161, 11, 0, "成绩"},
    {36, "“写句”", 162, 11, 0, "写句"},
    {36, "“新句”", 162, 11, 0, "新句"},
    {36, "“写词”", 162, 11, 0, "写词"},
    {36, "“新词”", 162, 11, 0, "新词"},
    {36, "“学时”", 162, 11, 0, "学时"},
    {37, "“译文”", 162, 11, 0, "译文"},
    {37, "“词义”", 162, 11, 0, "词义"},
    {37, "“核心词”", 162, 11, 0, "核心词"},
    {37, "“生词”", 162, 11, 0, "生词"},
    {37, "“译音”", 162, 11, 0, "译音"},
    {37, "“词音”", 162, 11, 0, "词音"},
    {37, "“音效”", 162, 11, 0, "音效"},
    {38, "“生词”钮", 161, 11, 0, "生词"},
    {38, "“自动”", 161, 11, 0, "自动"},
    // Screen 3.
    {39, "[句子读音]", 150, 11, 0, "句子读音"},
    {39, "[单词读音]", 150, 11, 0, "单词读音"},
    {39, "[点出译文]", 150, 11, 0, "点出译文"},
    {39, "[循环播放]", 150, 11, 0, "循环播放"},
    {39, "[个人生词]", 150, 11, 0, "个人生词"},
    {39, "<间隔秒数>", 150, 11, 0, "间隔秒数"},
    {39, "<朗读遍数>", 150, 11, 0, "朗读遍数"},
    {39, "[读句]", 150, 11, 0, "读句"},
    {39, "[点出英文]", 150, 11, 0, "点出英文"},
    {39, "[返回]", 149, 13, 1, "返回"},
    {41, "“播放”钮", 149, 13, 1, "播放"},
    {41, "“译文读音”", 150, 11, 0, "译文读音"},
    {41, "“读句”钮", 150, 11, 0, "读句"},
    {42, "“写写”", 150, 11, 0, "写写"},
    {45, "“未填词义”", 150, 11, 0, "未填词义"},
    {46, "“核心词”", 150, 11, 0, "核心词"},
    {48, "“讲解”钮", 150, 11, 0, "讲解"},
    {49, "“笔记”钮", 150, 11, 0, "笔记"},
    // Screen 4.
    {50, "<间隔秒数>", 151, 11, 0, "间隔秒数"},
    {50, "[朗读]", 151, 11, 0, "朗读"},
    {50, "[返回]", 152, 13, 1, "返回"},
    {51, "“全部”", 151, 11, 0, "全部"},
    {51, "“核心词”", 151, 11, 0, "核心词"},
    {51, "“生词”", 151, 11, 0, "生词"},
    {51, "“句数”", 151, 11, 0, "句数"},
    {52, "“汇总”钮", 152, 13, 1, "汇总"},
    {52, "句库列表：", 151, 11, 0, "句库列表"},
    {53, "“正序”", 151, 11, 0, "正序"},
    {53, "“逆序”", 151, 11, 0, "逆序"},
    {53, "“句序”", 151, 11, 0, "句序"},
    {53, "“词频”", 151, 11, 0, "词频"},
    {54, "“播放”钮", 151, 11, 0, "播放"},
    {54, "“句音”", 151, 11, 0, "句音"},
    {54, "“词音”", 151, 11, 0, "词音"},
    {54, "“译音”", 151, 11, 0, "译音"},
    {54, "“间隔秒数”", 151, 11, 0, "间隔秒数"},
    {54, "“朗读”钮", 151, 11, 0, "朗读"},
    {55, "“查寻”框", 151, 11, 0, "查寻"},
    {55, "“关键词”钮", 151, 11, 0, "关键词"},
    // Screen 5: its title and menu rows.
    {56, "[删除句子]", 154, 12, 0, "删除句子"},
    {56, "[剪辑语音]", 154, 12, 0, "剪辑语音"},
    {60, "在句库制作画面", 155, 16, 1, "句库制作"},
    {60, "“新建句库”", 154, 12, 0, "新建句库"},
    {60, "点“确定”", 141, 13, 0, "确定"},
    {61, "“置入文本”", 154, 12, 0, "置入文本"},
    {61, "“插入句子”", 154, 12, 0, "插入句子"},
    {61, "“修改句子”", 154, 12, 0, "修改句子"},
    {61, "“删除句子”", 154, 12, 0, "删除句子"},
    {56, "(音波)[播放]", 153, 11, 0, "播放"},
    {64, "“剪辑语音”", 154, 12, 0, "剪辑语音"},
    {64, "“清理语音”", 154, 12, 0, "清理语音"},
    {64, "“打开”", 153, 11, 0, "打开"},
    {64, "点“播放”", 153, 11, 0, "播放"},
    {64, "点“译音”", 155, 11, 0, "译音"},
    {66, "“单词语音”钮", 154, 12, 0, "单词语音"},
    // The study-results window: its close button and menu buttons.
    {67, "[返回]", 147, 11, 0, "返回"},
    {68, "“学习日志”", 147, 12, 0, "学习日志"},
    {69, "“按月统计”", 147, 12, 0, "按月统计"},
    {70, "“课文进度”", 147, 12, 0, "课文进度"},
    {71, "“毛单词量”", 147, 12, 0, "毛单词量"},
};

// Names in brackets that no picture carries: the top bar's items, which the
// frame writes from its own caption list, and the desktop file's section,
// which a page quotes.
const char* const kHelpUnlabelled[] = {"[登录]", "[成绩]", "[帮助]", "[Desktop Entry]"};

class HelpLabelTest : public ProgramDirTest {
protected:
    void SetUp() override {
        ProgramDirTest::SetUp();
        ASSERT_TRUE(HelpFont_Share("VubHChar.fon") && HelpFont_Share("VubEChar.fon"));
        Resources_Install();
    }
    const HelpPicture& Picture(int id) {
        for (const auto& [known, picture] : pictures_)
            if (known == id) return picture;
        DWORD size = 0;
        const BYTE* data = PlatResource_Find(RT_BITMAP, MAKEINTRESOURCEA(id), &size);
        pictures_.push_back({id, data == nullptr ? HelpPicture{} : HelpPicture_Read(data, size)});
        return pictures_.back().second;
    }
    std::vector<std::pair<int, HelpPicture>> pictures_;
};

}  // namespace

TEST_F(HelpLabelTest, EveryNameTheHelpGivesIsDrawnOnItsScreen) {
    for (const HelpLabel& l : kHelpLabels) {
        EXPECT_NE(HelpPage_Text(l.page).find(l.said), std::string::npos) << "page " << l.page << ": " << l.said;
        const HelpPicture& picture = Picture(l.bitmap);
        ASSERT_GT(picture.width, 0) << l.bitmap;
        EXPECT_TRUE(HelpPicture_Shows(picture, HelpGlyphs_Draw(l.drawn, l.size, l.bold)))
            << "page " << l.page << " " << l.said << ": bitmap " << l.bitmap << " shows no " << l.drawn;
    }
}

// The search tells a label from a near one: what the screens no longer
// draw is not found.
TEST_F(HelpLabelTest, ALabelAScreenDoesNotDrawIsNotFound) {
    const HelpLabel gone[] = {
        {0, "", 162, 11, 0, "时间"}, {0, "", 151, 11, 0, "词尾"}, {0, "", 161, 12, 0, "下一句"},
        {0, "", 141, 13, 0, "进入"}, {0, "", 151, 11, 0, "连播"}, {0, "", 162, 11, 0, "词长"},
    };
    for (const HelpLabel& l : gone)
        EXPECT_FALSE(HelpPicture_Shows(Picture(l.bitmap), HelpGlyphs_Draw(l.drawn, l.size, l.bold))) << l.drawn;
}

// Where screen 2 draws its likeness square: the pixels its painter sets on
// a colour the sprite sheet does not use.
RECT HelpLikeGauge_Place() {
    return HelpDrawn_Take(800, 600, RGB(255, 0, 255), [](HDC dc) {
               if (!BaseLoad_Bitmap(VEER_SPRITE_BMP, &gVeerSpriteBmp)) return;
               gScreenPush[VEER_PUSH_RED].On = 0;  // the square at rest, whatever is typed
               VeerLikeGauge_Paint(dc);
               DeleteObject(gVeerSpriteBmp);
               gVeerSpriteBmp = nullptr;
           }).box;
}

// The help says which label the square that turns red stands before; screen
// 2 draws that label just right of the square, on its line.
TEST_F(HelpLabelTest, TheSquareThatTurnsRedStandsBeforeTheLabelTheHelpNames) {
    const RECT square = HelpLikeGauge_Place();
    ASSERT_LT(square.left, square.right) << "screen 2 drew no square";
    const RECT beside{square.right + 1, square.top - 4, square.right + 12, square.bottom};
    const std::string page = HelpPage_Text(32), after = "”前的小方块";
    int said = 0;
    for (size_t end = page.find(after); end != std::string::npos; end = page.find(after, end + 1)) {
        size_t open = page.rfind("“", end);
        ASSERT_NE(open, std::string::npos);
        const std::string label = page.substr(open + 2, end - open - 2);
        EXPECT_TRUE(HelpPicture_ShowsIn(Picture(162), HelpGlyphs_Draw(label.c_str(), 11, 0), beside))
            << "screen 2 draws no " << label << " right of the square";
        said++;
    }
    EXPECT_EQ(said, 2) << "the side note and the paragraph";
}

// The study-results chapter names as menu buttons only the window's tabs:
// the nine drawn in the tab sprites of bitmap 147, in their size 12 (the
// honours page has no tab the learner can reach).
TEST_F(HelpLabelTest, TheResultsChapterNamesOnlyTheTabsTheWindowHas) {
    const RECT tabs{0, 463, Picture(147).width, Picture(147).height};
    EXPECT_FALSE(HelpPicture_ShowsIn(Picture(147), HelpGlyphs_Draw("光荣事迹", 12, 0), tabs));
    const std::string button = "菜单钮“";
    int named = 0;
    for (int page = 67; page <= 73; page++) {
        const std::string text = HelpPage_Text(page);
        for (size_t at = text.find(button); at != std::string::npos; at = text.find(button, at + 1)) {
            size_t from = at + button.size(), end = text.find("”", from);
            ASSERT_NE(end, std::string::npos);
            const std::string label = text.substr(from, end - from);
            EXPECT_TRUE(HelpPicture_ShowsIn(Picture(147), HelpGlyphs_Draw(label.c_str(), 12, 0), tabs))
                << "page " << page << ": the window has no tab " << label;
            named++;
        }
    }
    EXPECT_EQ(named, 4) << "学习日志, 按月统计, 课文进度, 毛单词量";
}

// Every bracketed name of every page is a label checked above, so a name
// the help gives a button cannot drift from the screen unseen.
TEST(HelpLabels, EveryBracketedNameIsCheckedAgainstItsScreen) {
    for (int page = 0; page < HELP_PAGE_COUNT; page++) {
        const HelpPageForm* form = HelpPageForm_Take(page);
        for (int i = 0; form->texts != nullptr && i < form->count; i++) {
            const std::string line = form->texts[i];
            for (size_t open = line.find('['); open != std::string::npos; open = line.find('[', open + 1)) {
                size_t close = line.find(']', open);
                if (close == std::string::npos) break;
                const std::string name = line.substr(open, close - open + 1);
                bool found = false;
                for (const HelpLabel& l : kHelpLabels)
                    found = found || (l.page == page && std::string(l.said).find(name) != std::string::npos);
                for (const char* other : kHelpUnlabelled) found = found || name == other;
                EXPECT_TRUE(found) << "page " << page << " slot " << i << ": " << name;
            }
        }
    }
}

// The key lists say what each key does on its screen: screen 2's hint keys
// press the four hint buttons, F5 and Ctrl with the arrows do nothing
// there; screen 3's arrows move the read count and with Shift the
// interval; screen 5's Ctrl-Ins works the delete row and Ctrl-Del the
// clip editor's.
TEST(HelpLabels, TheKeyListsSayWhatTheKeysDo) {
    struct KeyLine {
        int page;
        const char* line;
    };
    const KeyLine lines[] = {
        {22, "    Ins — [单词]"},
        {22, "    F1 — [单词]"},
        {22, "    F2 — [音标]"},
        {22, "    F3 — [读音]"},
        {22, "    F4 — [词义]"},
        {22, "    F6 — [单词]"},
        {22, "    F8 — [读句]"},
        {22, "    Ctrl-Home、End — 跳到连续写过的第一句或其后一句"},
        {19, "    Enter — [确认]"},
        {39, "    →、← — <朗读遍数>加1或减1"},
        {39, "    Shift-→、← — <间隔秒数>加1或减1"},
        {56, "    Ctrl-Ins — [删除句子]"},
        {56, "    Ctrl-Del — [剪辑语音]"},
    };
    for (const KeyLine& k : lines) {
        const HelpPageForm* form = HelpPageForm_Take(k.page);
        bool found = false;
        for (int i = 0; i < form->count; i++) found = found || std::strcmp(form->texts[i], k.line) == 0;
        EXPECT_TRUE(found) << "page " << k.page << ": " << k.line;
    }
    const std::string keys = HelpPage_Text(22);
    for (const char* unsaid : {"F5", "Ctrl-←", "[词长]", "[首字]", "[读词]", "[抄写]", "计划句"})
        EXPECT_EQ(keys.find(unsaid), std::string::npos) << unsaid;
    for (int page = 0; page < HELP_PAGE_COUNT; page++)
        EXPECT_EQ(HelpPage_Text(page).find("[确定]"), std::string::npos) << page;
}

// The screens' switches are drawn on or off, with no word for the state:
// the pages say a switch is on ("打开"), not that it is set to a word.
TEST(HelpLabels, SwitchesAreSaidOnNotSetToAWord) {
    for (int page = 0; page < HELP_PAGE_COUNT; page++)
        EXPECT_EQ(HelpPage_Text(page).find("为“是”"), std::string::npos) << page;
    EXPECT_NE(HelpPage_Text(30).find("“猜词”钮打开时"), std::string::npos);
}

// ---------------------------------------------------------------------------
// Headings and empty slots

bool HelpSlot_Empty(const char* text) { return text[0] == 0 || std::strcmp(text, " ") == 0; }

// Each page's headings hold text, and a paragraph heading after the first
// slot has an empty slot before it (or the caption of the figure above).
TEST(HelpLayout, HeadingsHoldTextAndStandAfterAGap) {
    for (int page = 0; page < HELP_PAGE_COUNT; page++) {
        const HelpPageForm* form = HelpPageForm_Take(page);
        if (form->roles == nullptr) continue;
        for (int i = 0; i < form->count; i++) {
            char role = form->roles[i];
            if (role != 'h' && role != 'u' && role != 's') continue;
            EXPECT_FALSE(HelpSlot_Empty(form->texts[i])) << "page " << page << " slot " << i;
            if (role == 's' || i == 0) continue;
            char before = form->roles[i - 1];
            EXPECT_TRUE(HelpSlot_Empty(form->texts[i - 1]) || before == 'c') << "page " << page << " slot " << i;
        }
    }
}

// The pages whose layouts give their headings and empty slots: those are
// exactly the headings, and the empty slots outside a figure's side notes.
TEST(HelpLayout, PagesKeepTheirLayoutsHeadingsAndEmptySlots) {
    struct Layout {
        int page;
        std::vector<int> headings, empty;
    };
    const Layout layouts[] = {
        {2, {0, 7, 13, 18, 23, 28}, {6, 12, 17, 22, 27}},
        {3, {0, 10, 16}, {7, 8, 9, 14, 15, 19, 20, 21}},
        {5, {15, 20, 24, 30, 40}, {19, 23, 29, 32, 39}},
        {6, {14}, {12, 13}},
        {13, {}, {5, 6, 7}},
        {19, {}, {2, 3, 4}},
        {22, {}, {5, 22, 23, 24, 38, 39}},
    };
    for (const Layout& l : layouts) {
        const HelpPageForm* form = HelpPageForm_Take(l.page);
        std::vector<int> headings, empty;
        for (int i = 0; i < form->count; i++) {
            char role = form->roles == nullptr ? 'b' : form->roles[i];
            bool side = false;
            for (const HelpFigure& f : form->figures) side = side || (f.start >= 0 && i >= f.start && i < f.start + 12);
            if (role == 'h' || role == 'u') headings.push_back(i);
            if (!side && HelpSlot_Empty(form->texts[i])) empty.push_back(i);
        }
        EXPECT_EQ(headings, l.headings) << "page " << l.page;
        EXPECT_EQ(empty, l.empty) << "page " << l.page;
    }
}
