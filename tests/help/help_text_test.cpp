// What the help's own prose says of the program, read against what the
// screens do: the hint buttons and keys of screen 2, the end of a sentence,
// the difficulty marks, the saved progress, the word summary's choices, and
// where today's figures stand.
#include <gtest/gtest.h>

#include <string>

#include "help/help_book.h"

namespace {

// The slots from to to (inclusive) of a page as one text: lines break
// inside phrases, so a phrase is searched in the joined text.
std::string HelpSlots_Text(int page, int from, int to) {
    const HelpPageForm* form = HelpPageForm_Take(page);
    std::string text;
    if (form == nullptr || form->texts == nullptr) return text;
    for (int i = from; i <= to && i < form->count; i++) text += form->texts[i];
    return text;
}

std::string HelpPage_Text(int page) { return HelpSlots_Text(page, 0, 99); }

struct HelpClaim {
    int page, from, to;
    const char* said;    // must stand in these slots, null for none
    const char* unsaid;  // must not, null for none
};

}  // namespace

TEST(HelpText, ThePagesSayWhatTheScreensDo) {
    const HelpClaim claims[] = {
        // Quick start: the hint keys show the word; F8 plays the sentence
        // again; a written sentence stops and offers its ways on.
        {5, 24, 30, "F1到F4", "慢放"},
        {5, 24, 30, "拼写、音标、读音和词义", "看译文"},
        {5, 24, 30, "按F8重听", "重听、"},
        {5, 24, 30, "软件停下来", "自动进入下一句"},
        {5, 24, 30, "“下句”", nullptr},
        // The method in short keeps the button the page names.
        {29, 0, 2, "“单词”等提示钮或F1到F4键", "词长"},
        // Difficulty marks: one per 10 of difficulty.
        {34, 16, 20, "每满10就在词下面显示一个小点", "难度加1"},
        {34, 16, 20, "个人难度10以上", "大于1"},
        {34, 29, 30, "默认“重复”", nullptr},
        // The display switches are those screen 2 has.
        {37, 0, 6, "“音效”", "标点"},
        {37, 0, 6, "“生词”", "词性"},
        {37, 0, 6, "个人文件", "语速"},
        // The new-word window has no button that takes a new word back.
        {38, 17, 20, "“自动”", "撤消生词"},
        // A right click on a word opens the meaning window, Ctrl or not.
        {46, 4, 7, "在单词上点鼠标右键", "按住Ctrl"},
        {65, 10, 25, "点鼠标右键", "按住Ctrl"},
        // A new library: its titles and volume as the maintenance screen makes them.
        {60, 3, 6, "(No Title -001)", "900"},
        {60, 3, 6, "第350辑", "双击它，修改"},
        // Saved progress holds each word's difficulty, not counts.
        {35, 8, 13, "个人难度", "写错和写对了几次"},
        // Today's figures stand on the left of screen 2.
        {36, 0, 0, "左边", "底部"},
        {68, 16, 16, "左边", "底部"},
        // Word summary: unsplit words are left out, the library is not refused;
        // Ctrl with a word kind sets every library; Ctrl-A keeps the current one.
        {51, 0, 5, "没拆分的词不算", "才能汇总"},
        {51, 0, 5, "只留下当前句库", "取消全部"},
        {51, 11, 12, "列表里所有的句库", "所有选中"},
        {52, 2, 3, "“核心词”", nullptr},
        // The program needs the SDL2 library and refuses a long folder path.
        {8, 2, 9, "libsdl2", "SDL2声音库和中文字体无需另装"},
        {9, 13, 15, "最多42个字符", "最好短一些"},
        // The limit holds for a start by hand; run.sh runs in the data folder.
        {9, 13, 15, "直接启动Qiv时", nullptr},
        // Such a start also refuses a folder the program's coding cannot spell.
        {9, 13, 15, "GB2312以外的字符或\\", nullptr},
        {9, 6, 8, "~/.local/share/orvanta", "build/"},
        // The set-up's rule has no group of one's own to trust: the folder
        // and everything in it written by the learner alone; each start
        // makes the folder and User/ the learner's alone, whatever the
        // umask, and says when it changed a mode.
        {9, 8, 12, "同组的人和别人都不能写", nullptr},
        {9, 8, 12, "不论umask是多少，每次启动都让这个文件夹和User里的一切只有你能打开，改动时说一行", nullptr},
        // The results window shows no honours: no page invites comparing them.
        {27, 0, 5, "比一比今天的成绩和得分", "光荣事迹"},
        {72, 0, 1, "图中是它的样子", "菜单钮"},
        {72, 13, 20, "学习成绩窗口中暂不显示", "比一比"},
        // A text import that fails says which line is wrong.
        {61, 3, 3, "指出有问题的那一行", "说明文本的格式不对"},
        // A forgotten password locks out the login and the personal file's
        // information too.
        {16, 18, 20, "就不能再登录这个用户", nullptr},
        {16, 18, 20, "个人文件里的信息也就再也看不到了。", nullptr},
    };
    for (const HelpClaim& c : claims) {
        std::string text = HelpSlots_Text(c.page, c.from, c.to);
        if (c.said != nullptr) {
            EXPECT_NE(text.find(c.said), std::string::npos) << "page " << c.page << ": " << c.said;
        }
        if (c.unsaid != nullptr) {
            EXPECT_EQ(text.find(c.unsaid), std::string::npos) << "page " << c.page << ": " << c.unsaid;
        }
    }
}

// The page of tree line 33: the hints as screen 2 has them (19 to 24), then
// the four paragraphs on asking, on too many hints, on too hard texts and on
// the second and third pass.
TEST(HelpText, AskingTheComputerTeacherHasItsParagraphsInTheirSlots) {
    EXPECT_NE(HelpSlots_Text(33, 0, 4).find("生词"), std::string::npos);
    EXPECT_NE(HelpSlots_Text(33, 8, 10).find("“and”"), std::string::npos);
    EXPECT_STREQ(HelpPageForm_Take(33)->texts[11], "　　本软件解决了这个问题。");
    const std::string hints = HelpSlots_Text(33, 19, 24);
    for (const char* label : {"“词义”", "“读音”", "“音标”", "“单词”", "抄写"})
        EXPECT_NE(hints.find(label), std::string::npos) << label;
    const HelpClaim paragraphs[] = {
        {33, 25, 27, "不用不好意思", nullptr},
        {33, 28, 29, "自己猜出来才有乐趣", nullptr},
        {33, 28, 29, "下次就认识了", nullptr},
        {33, 30, 34, "生词超过10％", nullptr},
        {33, 30, 34, "下学期的课文", nullptr},
        {33, 35, 36, "第二遍、第三遍", nullptr},
    };
    for (const HelpClaim& c : paragraphs)
        EXPECT_NE(HelpSlots_Text(c.page, c.from, c.to).find(c.said), std::string::npos) << c.said;
    // Each paragraph begins in its slot, with the gap of two full-width blanks.
    for (int slot : {19, 21, 24, 25, 28, 30, 32, 35})
        EXPECT_EQ(std::string(HelpPageForm_Take(33)->texts[slot]).rfind("　　", 0), 0u) << slot;
    // Screen 2 raises a word's difficulty at the first use of a hint, not at
    // every use, and has no buttons for the length or the first letter.
    const std::string page = HelpPage_Text(33);
    EXPECT_EQ(page.find("每用一次提示"), std::string::npos);
    EXPECT_EQ(page.find("首字"), std::string::npos);
    EXPECT_EQ(page.find("词长"), std::string::npos);
}
