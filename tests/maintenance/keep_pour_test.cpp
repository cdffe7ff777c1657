// The sentence text import of the maintenance screen's menu: a text chosen
// in the open dialog, checked whole, its sentences appended to the library
// under maintenance.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "frame/host_frame.h"
#include "app/qiv_main.h"
#include "app/qiv_window.h"
#include "core/file/base_file.h"
#include "core/ui/list_scroll.h"
#include "core/ui/progress.h"
#include "frame/screen_slots.h"
#include "frame/win_push.h"
#include "core/ui/dupe_font.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "platform/win_text.h"
#include "records/loon_config.h"
#include "screens/maintenance/dupe_window.h"
#include "screens/maintenance/keep_shell.h"
#include "tests/core/fault_sweep.h"
#include "tests/maintenance/keep_fixture.h"

namespace {

bool gProgressShown = false;

class KeepPourTest : public KeepTest {
protected:
    // Row 9 with the text given as the chosen file; yes answers the
    // question whether to append; told is the number of messages after it.
    void Pour(const std::string& bytes, bool yes = true, int told = 0) {
        std::string text = TestProgram_Path("Temp", "Pour.txt");
        ASSERT_TRUE(TestHostFile_Write(text, bytes));
        Answer(yes ? IDYES : IDNO);
        PlatHeadless_AnswerPush(PLAT_MODAL_OPENFILE, IDOK, text);
        for (int i = 0; i < told; i++) Answer(IDOK);
        boxes_ = AppBox_Count();
        PushClick(KEEP_PUSH_MENU_POUR);
    }
    DWORD Count() {
        DWORD count = 0;
        GnawReadRec_Num(Library().c_str(), "Sent", &count);
        return count;
    }
    // The library's sentences as "English|Chinese" from sentence first on.
    std::vector<std::string> From(int first) {
        std::vector<std::string> out;
        for (int s = first; s < (int)Count(); s++) out.push_back(English(s) + "|" + Chinese(s));
        return out;
    }
    int boxes_ = 0;
};

// CR LF, LF alone and UTF-8 (written on this host) import the same.
TEST_F(KeepPourTest, AppendsTheSentencesAndMakesTheFirstCurrent) {
    const std::string gbk = "Hello world.\r\n你好\r\n世界\r\n";
    std::string lf = gbk;
    for (size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
    const struct {
        const char* name;
        std::string bytes;
    } kCases[] = {{"crlf", gbk}, {"lf", lf}, {"utf8", PlatGbk_ToUtf8(gbk)}};
    ASSERT_TRUE(Open());
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        int before = (int)Count();
        Pour(c.bytes);
        EXPECT_EQ(Count(), (DWORD)before + 1);
        EXPECT_EQ(From(before), std::vector<std::string>({"Hello world.|你好世界"}));
        EXPECT_EQ(gScreenSentCurr, before);
        EXPECT_EQ(gListOneTop, before - 1);
        EXPECT_EQ(gScreenPush[KEEP_PUSH_MENU_POUR].Enabled, 1);
    }
}

// The first imported sentence becomes current and the page top the one
// before it, whatever position the learner had stored on the library:
// both are stored for the next visit.
TEST_F(KeepPourTest, TheFirstImportedSentenceIsCurrentOverAStoredPosition) {
    const struct {
        const char* name;
        const char* storedCurr;  // nullptr: none stored
        const char* storedTop;
    } kCases[] = {{"none", nullptr, nullptr}, {"the first", "0", "0"}, {"the last", "5", "4"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Open());
        ASSERT_EQ(Count(), 6u);
        if (c.storedCurr != nullptr) {
            ASSERT_TRUE(LoonConfig_Save("[维护当前句数]", c.storedCurr));
            ASSERT_TRUE(LoonConfig_Save("[维护页首句数]", c.storedTop));
        }
        Pour("One.\r\n一\r\nTwo.\r\n二\r\nThree.\r\n三\r\n");
        ASSERT_EQ(Count(), 9u);
        EXPECT_EQ(gScreenSentCurr, 6);
        EXPECT_EQ(gListOneTop, 5);
        EXPECT_TRUE(KeepListSent_Full(6));
        char curr[32] = "", top[32] = "";
        LoonConfig_Read("[维护当前句数]", curr);
        LoonConfig_Read("[维护页首句数]", top);
        EXPECT_STREQ(curr, "6");
        EXPECT_STREQ(top, "5");
        TearDown();
        SetUp();
    }
}

TEST_F(KeepPourTest, NoToTheQuestionSuggestsANewLibrary) {
    ASSERT_TRUE(Open());
    Pour("Hello.\r\n", false, 1);
    EXPECT_EQ(BoxTitle(), "[提示]置入句子文本文件");
    EXPECT_EQ(BoxText(), "可考虑创建一个新的句库文件。");
    EXPECT_EQ(Count(), 6u);
}

// Translations join without blanks, a sentence without one gets the stand-in,
// the text ends at "////" (a bad line after it is not read), the last line
// needs no line end.
TEST_F(KeepPourTest, CollectsTranslationsAndStopsAtTheEndMark) {
    ASSERT_TRUE(Open());
    std::string overlong(320, 'x');
    Pour("早\r\n  First  line. \r\n二\r\n 三 四\r\nSecond.\r\n\r\nLast one.\r\n最后\r\n////\r\n" + overlong + "\r\n");
    EXPECT_EQ(From(6), std::vector<std::string>({"First line.|早二三四", "Second.|(译文暂无)", "Last one.|最后"}));
    Pour("Without an end.\r\n结尾");
    EXPECT_EQ(From(9), std::vector<std::string>({"Without an end.|结尾"}));
}

TEST_F(KeepPourTest, ABadLineWritesNothingAndPutsItsBeginningOnTheClipboard) {
    ASSERT_TRUE(Open());
    std::string words;
    for (int i = 0; i < 101; i++) words += i == 0 ? "a" : " a";
    // The beginning shown is cut at the last blank among characters 11 to
    // 19, else after 20. Wide letters: more than 2400 pixels in 300 bytes and 100 words.
    std::string wide;
    while (DupeSystem20Text_Width(dc_, wide.c_str()) <= 2400) wide += "WWWWWWWWW ";
    ASSERT_LE(wide.size(), 300u);
    const struct {
        std::string line;
        const char* reason;
        const char* begin;
    } kCases[] = {
        {std::string(301, 'a'), "一行超长(≤300)！", "aaaaaaaaaaaaaaaaaaaa"},
        {words, "词数太多(≤100)！", "a a a a a a a a a a"},
        {wide, "显示宽度太大！", "WWWWWWWWW WWWWWWWWW"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.reason);
        PlatHeadless_SetClipboard("");
        Pour("Good line.\r\n好\r\n" + c.line + "\r\nAfter.\r\n", true, 1);
        EXPECT_EQ(BoxTitle(), "[提示]句子文本格式有误");
        EXPECT_EQ(BoxText(), std::string("\"") + c.begin + "...\"" + c.reason);
        std::string clip;
        ASSERT_TRUE(PlatHeadless_Clipboard(&clip));
        EXPECT_EQ(clip, c.begin);
        EXPECT_EQ(Count(), 6u);
    }
}

// A UTF-8 text drops nothing on its way in: a line with a character the
// program cannot hold (traditional characters, an emoji) refuses the whole
// text, naming the line; "?" shows where the character stood. The same text
// in simplified characters imports with its translation.
TEST_F(KeepPourTest, ACharacterOutsideGb2312RefusesTheTextNamingItsLine) {
    ASSERT_TRUE(Open());
    const struct {
        std::string text;
        const char* begin;
        const char* reason;
    } kCases[] = {
        {PlatGbk_ToUtf8("Good line.\r\n好\r\nHow are you?\r\n張喆體驗\r\n"), "????",
         "第4行有软件无法存放的字符(GB2312以外)！"},
        {"Good line.\r\nI like it \xF0\x9F\x98\x80 very much.\r\n" + PlatGbk_ToUtf8("很喜欢\r\n"), "I like it ? very",
         "第2行有软件无法存放的字符(GB2312以外)！"},
    };
    std::string library = TestHostFile_Read(Library());
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.reason);
        PlatHeadless_SetClipboard("");
        Pour(c.text, true, 1);
        EXPECT_EQ(BoxTitle(), "[提示]句子文本格式有误");
        EXPECT_EQ(BoxText(), std::string("\"") + c.begin + "...\"" + c.reason);
        std::string clip;
        ASSERT_TRUE(PlatHeadless_Clipboard(&clip));
        EXPECT_EQ(clip, c.begin);
        EXPECT_EQ(TestHostFile_Read(Library()), library);
    }
    Pour(PlatGbk_ToUtf8("Good line.\r\n好\r\nHow are you?\r\n张哲体验\r\n"));
    EXPECT_EQ(From(6), std::vector<std::string>({"Good line.|好", "How are you?|张哲体验"}));
}

// A byte-order mark first, as many editors save "UTF-8", is no character of
// the text: the text imports as it does without one, even when its lines
// are plain ASCII, and a text of the mark alone is an empty text. The same
// three bytes inside a line are a character without a GB2312 form.
TEST_F(KeepPourTest, AByteOrderMarkFirstIsNoCharacterOfTheText) {
    const std::string kMark = "\xEF\xBB\xBF";
    const std::string kText = PlatGbk_ToUtf8("Good line.\r\n好\r\n");
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::string> imported;  // none: refused with title and text
        const char* title;
        const char* text;
    } kCases[] = {
        {"without a mark", kText, {"Good line.|好"}, nullptr, nullptr},
        {"with a mark", kMark + kText, {"Good line.|好"}, nullptr, nullptr},
        {"a mark before ASCII lines", kMark + "Good line.\r\nSecond.\r\n",
         {"Good line.|(译文暂无)", "Second.|(译文暂无)"}, nullptr, nullptr},
        {"a mark inside the second line", "Good line.\r\n" + kMark + "How are you?\r\n", {},
         "[提示]句子文本格式有误", "\"?How are you?...\"第2行有软件无法存放的字符(GB2312以外)！"},
        {"the mark alone", kMark, {}, "[提示]置入句子文本文件", "这个文本文件里没有句子(没有一行英文)，没有置入什么。"},
    };
    ASSERT_TRUE(Open());
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        std::string library = TestHostFile_Read(Library());
        int before = (int)Count();
        Pour(c.bytes, true, c.title != nullptr ? 1 : 0);
        EXPECT_EQ(From(before), c.imported);
        if (c.title == nullptr) continue;
        EXPECT_EQ(AppBox_Count(), boxes_ + 2);
        EXPECT_EQ(BoxTitle(), c.title);
        EXPECT_EQ(BoxText(), c.text);
        EXPECT_EQ(TestHostFile_Read(Library()), library);
    }
}

// A text of a coding the import does not read is refused in one message
// naming it, nothing imported: UTF-16 by its mark (an editor's "Unicode"
// save, either byte order), and a UTF-8 mark before GBK bytes.
TEST_F(KeepPourTest, ATextOfACodingNotReadIsRefusedNamingIt) {
    const char* kUtf16 = "这个文本文件是UTF-16编码的(只读GBK或UTF-8文本)，没有置入什么。";
    const std::string kLittle("\xFF\xFEG\0o\0o\0d\0.\0\r\0\n\0\x7D\x59\r\0\n\0", 22);
    const std::string kBig("\xFE\xFF\0G\0o\0o\0d\0.\0\r\0\n\x59\x7D\0\r\0\n", 22);
    const struct {
        const char* what;
        std::string bytes;
        const char* text;
    } kCases[] = {
        {"UTF-16 little-endian", kLittle, kUtf16},
        {"UTF-16 big-endian", kBig, kUtf16},
        {"GBK behind a UTF-8 mark", "\xEF\xBB\xBF\r\nGood line.\r\n好\r\n",
         "这个文本文件标为UTF-8编码，却不是有效的UTF-8文本，没有置入什么。"},
    };
    ASSERT_TRUE(Open());
    std::string library = TestHostFile_Read(Library());
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        Pour(c.bytes, true, 1);
        EXPECT_EQ(AppBox_Count(), boxes_ + 2);
        EXPECT_EQ(BoxTitle(), "[提示]置入句子文本文件");
        EXPECT_EQ(BoxText(), c.text);
        EXPECT_EQ(TestHostFile_Read(Library()), library);
    }
}

TEST_F(KeepPourTest, AnEmptyTextSaysItHoldsNoSentence) {
    ASSERT_TRUE(Open());
    for (const char* text : {"", "\r\n\r\n", "只有中文\r\n"}) {
        SCOPED_TRACE(text);
        Pour(text, true, 1);
        EXPECT_EQ(AppBox_Count(), boxes_ + 2);
        EXPECT_EQ(BoxTitle(), "[提示]置入句子文本文件");
        EXPECT_EQ(BoxText(), "这个文本文件里没有句子(没有一行英文)，没有置入什么。");
        EXPECT_EQ(Count(), 6u);
    }
}

// The library holds 1000 sentences: a text that fills it exactly imports
// without a word about it; one more sentence is left out and told.
TEST_F(KeepPourTest, TellsAFullLibraryOnlyWhenASentenceWasLeftOut) {
    ASSERT_TRUE(Open());
    auto text = [](int n) {
        std::string bytes;
        for (int i = 0; i < n; i++) bytes += "Sentence " + std::to_string(i) + ".\r\n句\r\n";
        return bytes;
    };
    Pour(text(994));
    EXPECT_EQ(Count(), 1000u);
    EXPECT_EQ(AppBox_Count(), boxes_ + 1);  // the question only
    EXPECT_EQ(English(999), "Sentence 993.");
    ASSERT_TRUE(Fill({{"One.", "一。", 0}}, {}));
    Pour(text(1000), true, 1);
    EXPECT_EQ(Count(), 1000u);
    EXPECT_EQ(English(999), "Sentence 998.");
    EXPECT_EQ(BoxTitle(), "[提示]置入句子文本被中断");
    EXPECT_EQ(BoxText(), "本句库已满了(句数≤1000)。");
}

// A text import with one of its calls failing, from a table: a read of
// the text (the whole text looked at for its coding, a line of the check,
// a line of the import inside the library's transaction), or of its GB2312
// working copy, says in one box that the learner's text cannot be read; a
// failed store of the working copy is said as the library's, which stays
// as it was. Nothing is imported and the personal file keeps its
// positions.
TEST_F(KeepPourTest, EachFailingReadOrCopyOfTheTextIsSaidNamingTheLearnersFile) {
    // A fresh program folder for each run: a library written behind the
    // screen's back would end its run.
    auto again = [this] {
        TearDown();
        SetUp();
        ASSERT_TRUE(Open());
    };
    auto text = [] { return TestProgram_Path("Temp", "Pour.txt"); };
    auto copy = [] { return TestProgram_Path("Temp", "KeepPour.tmp"); };
    const std::string gbk = "First one.\r\n一\r\nSecond one.\r\n二\r\nThird one.\r\n三\r\n";
    // The text is named by the path the learner chose (empty in a row).
    const std::string kUnread;
    auto unread = [&text] {
        return "文件 " + text() + " 读不出来（读盘时出错，或被别的程序占用）。刚才的操作没有做成，什么也没有改动。";
    };
    auto unsaved = [](const char* cause) {
        return std::string("刚才的操作没能保存到文件 \\Sentence\\" APP_LIBRARY " 中：") + cause +
               "。这个文件保持原样，没有被改动。";
    };
    const struct {
        bool utf8, ofCopy;  // the fault on the working copy, else on the text
        int kind, which, mode;
        std::string said;
    } kRows[] = {
        {false, false, 0, KEEP_FAULT_FIRST, BASE_FAULT_FAIL, kUnread},
        {false, false, 0, KEEP_FAULT_MIDDLE, BASE_FAULT_FAIL, kUnread},
        {false, false, 0, KEEP_FAULT_LAST, BASE_FAULT_FAIL, kUnread},
        {true, false, 0, KEEP_FAULT_FIRST, BASE_FAULT_FAIL, kUnread},
        {true, true, 0, KEEP_FAULT_FIRST, BASE_FAULT_FAIL, kUnread},
        {true, true, 0, KEEP_FAULT_LAST, BASE_FAULT_FAIL, kUnread},
        {true, true, BASE_POINT_CREATE, KEEP_FAULT_FIRST, BASE_FAULT_FAIL, unsaved("写入磁盘时出错")},
        {true, true, BASE_POINT_DATA, KEEP_FAULT_FIRST, BASE_FAULT_FULL, unsaved("磁盘已满，没有空间了")},
    };
    auto fault = [&](const auto& row) { return KeepFault{row.kind, row.ofCopy ? copy() : text(), row.which, row.mode}; };
    std::vector<int> calls;
    for (bool utf8 : {false, true}) {
        again();
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        Pour(utf8 ? PlatGbk_ToUtf8(gbk) : gbk);
        ASSERT_EQ(Count(), 9u);
        for (const auto& row : kRows)
            if (row.utf8 == utf8) calls.push_back(KeepFault_Find(fault(row)));
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    }
    size_t call = 0;
    for (bool utf8 : {false, true})
        for (const auto& row : kRows) {
            if (row.utf8 != utf8) continue;
            const int n = calls[call++];
            again();
            SCOPED_TRACE(testing::Message() << (utf8 ? "UTF-8: " : "GBK: ") << KeepFault_Name(fault(row), n));
            ASSERT_GT(n, 0) << "the undisturbed import made no such call";
            const std::string user = TestProgram_Path("User", APP_USER_FILE);
            const std::string library = TestHostFile_Read(Library()), positions = TestHostFile_Read(user);
            ASSERT_TRUE(TestHostFile_Write(text(), utf8 ? PlatGbk_ToUtf8(gbk) : gbk));
            Answer(IDYES);
            PlatHeadless_AnswerPush(PLAT_MODAL_OPENFILE, IDOK, text());
            Answer(IDOK);
            boxes_ = AppBox_Count();
            KeepFault_Set(fault(row), n);
            PushClick(KEEP_PUSH_MENU_POUR);
            BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
            EXPECT_EQ(AppBox_Count(), boxes_ + 2);  // the question and the one box
            EXPECT_EQ(BoxTitle(), "[提示]置入句子文本失败");
            EXPECT_EQ(BoxText(), row.said.empty() ? unread() : row.said);
            EXPECT_EQ(TestHostFile_Read(Library()), library);
            EXPECT_EQ(TestHostFile_Read(user), positions);
            EXPECT_FALSE(TestHostFile_Exists(copy()));
        }
}

// The checking pass fills the progress row; a bad line at the text's end
// shows its message over the row's bars, so the row is pictured then.
void Progress_Picture(HWND box) {
    std::string folder = std::string(QIV_TEST_OUT) + "/png";
    EXPECT_TRUE(PlatHeadless_SavePng(gQivMainWnd, (folder + "/keep_pour_progress.png").c_str()));
    gProgressShown = gProgressRowTotal == 100 && gProgressRowBars == 28;
    PlatHeadless_PressKey(VK_RETURN);
}

TEST_F(KeepPourTest, TheProgressRowRunsDuringTheCheck) {
    ASSERT_TRUE(Open());
    Png("keep_pour_before.png");
    std::string text;
    for (int i = 0; i < 200; i++) text += "Line " + std::to_string(i) + ".\r\n";
    PlatModalHook_Set(Progress_Picture);
    gProgressShown = false;
    Pour(text + std::string(400, 'x') + "\r\n");
    PlatModalHook_Set(nullptr);
    EXPECT_TRUE(gProgressShown);
    EXPECT_EQ(BoxTitle(), "[提示]句子文本格式有误");
    EXPECT_EQ(Count(), 6u);
}

// The reading page's line counts (CHS) of record n, from 1.
std::string Lines(const std::string& library, DWORD n) {
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(library.c_str(), &file)) return "unread";
    DWORD at = 0;
    char pair[3] = "";
    int ok = GnawRecord_At(file, 1, n, 1, &at) && BaseFileBYTE_Read(file, at + GNAW_SENT_CHS_AT, pair, 2);
    BaseFile_Close(file);
    return ok ? pair : "unread";
}

// The line counts of every record of the library's room written as the
// reading screen writes them once it counted.
bool Lines_Count(const std::string& library) {
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ_WRITE(library.c_str(), &file)) return false;
    bool ok = true;
    DWORD at = 0;
    for (DWORD n = 1; ok && n <= 8; n++)
        ok = GnawRecord_At(file, 1, n, 1, &at) && BaseFileWrite_BYTE(file, at + GNAW_SENT_CHS_AT, "11", 2);
    BaseFile_Close(file);
    return ok;
}

// A new sentence written into a slot that held another (the insert's place
// opened at sentence 4, the slot past the end a delete left, filled by an
// import) has its line counts blanked, so the reading page counts its lines;
// the sentences around it keep theirs.
TEST_F(KeepPourTest, ANewSentenceInAUsedSlotHasItsLineCountsBlanked) {
    const struct {
        const char* what;
        bool insert;
        DWORD record;  // the new sentence's, from 1
    } kRows[] = {{"插入句子 after sentence 4", true, 5}, {"置入文本 into the slot 删除句子 left", false, 6}};
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        ASSERT_TRUE(Lines_Count(TestProgram_Path("Sentence", APP_LIBRARY)));
        ASSERT_TRUE(Open());
        if (row.insert) {
            for (int i = 0; i < 3; i++) Press(VK_DOWN);
            ASSERT_TRUE(Editor(KEEP_PUSH_MENU_INSE));
            ASSERT_EQ(gWinPush[DUPE_PUSH_AFTER].On, 1);
            EditorText("A new sentence.");
            EditorClick(DUPE_PUSH_SAVE);
            ASSERT_EQ(gDupeOpen, 0);
        } else {
            for (int i = 0; i < 5; i++) Press(VK_DOWN);
            ASSERT_EQ(gScreenSentCurr, 5);
            Answer(IDYES);
            PushClick(KEEP_PUSH_MENU_DELE);
            ASSERT_EQ(Count(), 5u);
            Pour("A new sentence.\r\n");
        }
        ASSERT_EQ(English((int)row.record - 1), "A new sentence.");
        EXPECT_EQ(Lines(Library(), row.record), "  ");
        EXPECT_EQ(Lines(Library(), row.record - 1), "11");
        if (row.insert) {
            EXPECT_EQ(Lines(Library(), row.record + 1), "11");
        }
    }
}

}  // namespace
