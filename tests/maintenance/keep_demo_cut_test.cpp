// Libraries cut as another program would cut them: the demo course's
// lessons at each kind of place their audio can end, each refused wherever
// a learner meets it, nothing written, and deleted by 删除句库; and a
// library cut while screen 5 asks before a clip is stored, which takes no
// clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "frame/host_frame.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "library/gnaw_clip.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_word.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "screens/maintenance/keep_shell.h"
#include "screens/maintenance/wave_window.h"
#include "tests/core/small_disk.h"
#include "tests/library/book_fixture.h"
#include "tests/maintenance/keep_fixture.h"

namespace {

// The folder's files but the screen's working tables ("Temp/").
std::map<std::string, std::string> Sums(const std::string& host) { return FolderSums_Read(host, "Temp/"); }

// The boxes shown from the one numbered from: their titles, or with text
// "title|text".
std::vector<std::string> Boxes(size_t from, bool text = false) {
    std::vector<std::string> boxes;
    for (size_t i = from; i < PlatBoxRecords_Get().size(); i++)
        boxes.push_back(PlatBoxRecords_Get()[i].title + (text ? "|" + PlatBoxRecords_Get()[i].text : ""));
    return boxes;
}

// A clip block that a record names, and whether a Word record names it.
struct DemoBlock {
    GnawClipBlock block;
    bool word;
};

// Every block the library's Sent (three voices) and Word records name, in
// file order.
std::vector<DemoBlock> DemoBlocks_Read(const std::string& path) {
    std::vector<DemoBlock> blocks;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(path.c_str(), &file)) return blocks;
    const std::vector<DWORD> sentAt = {GNAW_SENT_WAVE1_AT, GNAW_SENT_WAVE2_AT, GNAW_SENT_WAVE3_AT},
                             wordAt = {GNAW_WORD_WAVE_AT};
    for (int sent : {1, 0}) {
        DWORD count = 0, length = 0;
        GnawStruData_Take(file, sent ? "Sent" : "Word", &count, &length);
        std::vector<char> records((size_t)count * length + 1);
        if (count == 0 || !GnawRecordRun_Read(file, sent, 1, count, records.data())) continue;
        for (DWORD n = 0; n < count; n++)
            for (DWORD at : sent ? sentAt : wordAt) {
                GnawClipBlock block;
                if (GnawClipPair_Block(records.data() + (size_t)n * length + at, &block))
                    blocks.push_back({block, sent == 0});
            }
    }
    BaseFile_Close(file);
    std::sort(blocks.begin(), blocks.end(),
              [](const DemoBlock& a, const DemoBlock& b) { return a.block.first < b.block.first; });
    return blocks;
}

// The middle of the first or the last block, by place in the file, of
// those that Word records (word) or Sent records name.
size_t DemoBlock_Middle(const std::vector<DemoBlock>& blocks, bool word, bool last) {
    std::vector<GnawClipBlock> kind;
    for (const DemoBlock& b : blocks)
        if (b.word == word) kind.push_back(b.block);
    if (kind.empty()) return 0;
    const GnawClipBlock& b = last ? kind.back() : kind.front();
    return ((size_t)b.first + b.second) / 2;
}

// A cut of a demo lesson: the size it is cut to, from its blocks and its
// whole size; sentenceLast: the lesson first given a sentence clip behind
// all its blocks, as the clip store does (the demo's last block is a word
// clip).
struct DemoCut {
    const char* what;
    const char* lesson;
    bool sentenceLast;
    size_t (*size)(const std::vector<DemoBlock>& blocks, size_t whole);
};

const DemoCut kDemoCuts[] = {
    {"InsideASentenceClip", nullptr, false,
     [](const std::vector<DemoBlock>& b, size_t) { return DemoBlock_Middle(b, false, true); }},
    {"InsideTheFirstWordClip", nullptr, false,
     [](const std::vector<DemoBlock>& b, size_t) { return DemoBlock_Middle(b, true, false); }},
    {"InsideTheLastWordClip", nullptr, false,
     [](const std::vector<DemoBlock>& b, size_t) { return DemoBlock_Middle(b, true, true); }},
    {"OneByteShortAfterAWordClip", nullptr, false, [](const std::vector<DemoBlock>&, size_t whole) { return whole - 1; }},
    {"OneByteShortAfterASentenceClip", nullptr, true,
     [](const std::vector<DemoBlock>&, size_t whole) { return whole - 1; }},
    {"InsideTheCover", nullptr, false,
     [](const std::vector<DemoBlock>&, size_t) { return (size_t)GNAW_COVER_AT + 1000; }},
};

std::vector<DemoCut> DemoCuts_Make() {
    std::vector<DemoCut> cuts;
    for (const char* lesson : {"Daily01.vub", "Daily02.vub"})
        for (DemoCut c : kDemoCuts) {
            c.lesson = lesson;
            cuts.push_back(c);
        }
    return cuts;
}

class KeepDemoCutTest : public KeepTest, public ::testing::WithParamInterface<DemoCut> {
protected:
    static std::string Damaged(const char* name) {
        return std::string("[提示]文件已损坏|文件 \\Sentence\\") + name +
               " 已损坏（文件头、大小或记录数不对），查不到其中的内容。请删除这个句库文件，或换上它完好的一份。";
    }
    // The demo lesson as the second library, whole: its bytes.
    std::string Lesson(const DemoCut& c) {
        const std::string path = TestProgram_Path("Sentence", KEEP_OTHER_LIBRARY);
        std::ifstream demo(std::string(QIV_DEMO_SENTENCE_DIR) + "/" + c.lesson, std::ios::binary);
        EXPECT_TRUE(demo.good()) << c.lesson;
        EXPECT_TRUE(TestHostFile_Write(path, std::string(std::istreambuf_iterator<char>(demo), {})));
        if (c.sentenceLast) {
            uint32_t start = 0, end = 0;
            EXPECT_TRUE(BookTestClip_Append(path, 6000, &start, &end));
            EXPECT_EQ(GnawReadOne_Sent(path.c_str(), 1), 1);
            gGnawSentWave3From = start;
            gGnawSentWave3To = end;
            EXPECT_EQ(GnawFillOne_Sent(path.c_str(), 1), 1);
        }
        return TestHostFile_Read(path);
    }
};

// A demo lesson cut inside a sentence clip, inside its first or its last
// word clip, by one byte behind a word clip or a sentence clip, or inside
// its cover: as the chosen library every start of screens 2 to 5 refuses
// it (the damage said once, then that a library must be chosen) and writes
// nothing; opened on screen 5 from the picker, a clip taken into it is
// refused with the damage box and writes nothing, and 删除句库 deletes it
// alone.
TEST_P(KeepDemoCutTest, IsRefusedAtEveryStartTakesNoClipAndIsDeleted) {
    const DemoCut& c = GetParam();
    const std::string chosen = TestProgram_Path("Sentence", APP_LIBRARY),
                      other = TestProgram_Path("Sentence", KEEP_OTHER_LIBRARY);
    const std::string chosenBytes = TestHostFile_Read(chosen), whole = Lesson(c);
    ASSERT_GT(whole.size(), (size_t)GNAW_FILE_SIZE);
    ASSERT_EQ(GnawWhole_Test(other.c_str()), 1) << "the lesson as the program made it is whole";
    const std::vector<DemoBlock> blocks = DemoBlocks_Read(other);
    ASSERT_FALSE(blocks.empty());
    ASSERT_EQ(blocks.back().block.second, whole.size() - 2) << "the last block ends before the end mark";
    ASSERT_EQ(blocks.back().word, !c.sentenceLast);
    const size_t size = c.size(blocks, whole.size());
    ASSERT_GT(size, (size_t)GNAW_COVER_AT);
    ASSERT_LT(size, whole.size());
    const std::string cut = whole.substr(0, size);

    // ---- the chosen library cut: every start refuses it ----
    wnd_ = AppQiv_Start();
    ASSERT_NE(wnd_, nullptr);
    dc_ = GetDC(wnd_);
    ASSERT_TRUE(TestHostFile_Write(chosen, cut));
    std::map<std::string, std::string> files = Sums(dir_.host);
    const struct {
        const char* name;
        int row;
    } starts[] = {{"逆向听写", 1}, {"读来读去", 2}, {"单词汇总", 3}, {"句库制作", 4}};
    bool first = true;
    for (const auto& s : starts) {
        SCOPED_TRACE(s.name);
        const size_t from = PlatBoxRecords_Get().size();
        Answer(IDOK);
        Answer(IDOK);
        Click(50, 220 + 42 * s.row);
        EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
        std::vector<std::string> expected;
        if (first) expected.push_back(Damaged(APP_LIBRARY));
        expected.push_back("[Lexamo]提示信息|请先“选定课程”。");
        EXPECT_EQ(Boxes(from, true), expected);
        first = false;
    }
    EXPECT_EQ(Sums(dir_.host), files) << "nothing written";

    // ---- opened on screen 5: a clip taken into it is refused ----
    ASSERT_TRUE(TestHostFile_Write(chosen, chosenBytes));
    ASSERT_TRUE(TestHostFile_Write(other, cut));
    Click(50, 220 + 42 * 4);
    ASSERT_EQ(gHostCurrScreen, 5);
    ASSERT_NO_FATAL_FAILURE(ClipSpan_Ready());
    ASSERT_NO_FATAL_FAILURE(Other_Pick());
    ASSERT_GT(gScreenPushCount, (int)KEEP_PUSH_FIXED) << "the page's wave buttons";
    ASSERT_TRUE(gScreenPush[KEEP_PUSH_FIXED].Enabled) << "the clip editor's span is ready";
    files = Sums(dir_.host);
    size_t from = PlatBoxRecords_Get().size();
    Answer(IDOK);
    Answer(IDOK);
    PushClick(KEEP_PUSH_FIXED);
    EXPECT_EQ(gHostCurrScreen, 5);
    EXPECT_EQ(Boxes(from, true), (std::vector<std::string>{Damaged(KEEP_OTHER_LIBRARY), "[Lexamo]提示信息|请先“选定课程”。"}));
    EXPECT_EQ(Sums(dir_.host), files) << "nothing written";

    // ---- 删除句库 deletes it alone ----
    from = PlatBoxRecords_Get().size();
    Answer(IDOK);
    PushClick(KEEP_PUSH_MENU_KILL);
    EXPECT_EQ(Boxes(from), std::vector<std::string>{"[提示]文本和语音都将被删掉"});
    EXPECT_FALSE(TestHostFile_Exists(other));
    files.erase("Sentence/" KEEP_OTHER_LIBRARY);
    EXPECT_EQ(Sums(dir_.host), files) << "only the library deleted";
}

INSTANTIATE_TEST_SUITE_P(DemoCuts, KeepDemoCutTest, ::testing::ValuesIn(DemoCuts_Make()),
                         [](const ::testing::TestParamInfo<DemoCut>& info) {
                             return std::string(info.param.lesson).substr(0, 7) + "_" + info.param.what;
                         });

// The library cut one byte short (its last clip then reaches the end mark)
// while screen 5 asks whether the sentence's clip is to be replaced: the
// answer Yes stores nothing, the run ends with the look's one box, and the
// library keeps its cut bytes (a clip appended over the cut end would land
// on bytes its last clip still names).
std::string gKeepCutPath, gKeepCutBytes;
int gKeepCutBoxes = 0;

TEST_F(KeepTest, AClipStoredIntoALibraryCutWhileTheScreenAsksIsRefused) {
    ASSERT_TRUE(Open());
    ASSERT_NO_FATAL_FAILURE(ClipSpan_Ready());
    ASSERT_GT(gScreenPushCount, (int)KEEP_PUSH_FIXED);
    ASSERT_TRUE(gScreenPush[KEEP_PUSH_FIXED].Enabled && gScreenPush[KEEP_PUSH_FIXED].On) << "the first line's clip";
    const std::string bytes = TestHostFile_Read(Library());
    gKeepCutPath = Library();
    gKeepCutBytes = bytes.substr(0, bytes.size() - 1);
    gKeepCutBoxes = 0;
    // The first box is the question: the library is cut under it. Each box
    // is then answered with its first button (one the program opens by
    // itself once it takes keys).
    PlatModalHook_Set([](HWND) {
        if (gKeepCutBoxes++ == 0)
            EXPECT_TRUE(TestHostFile_Write(gKeepCutPath, gKeepCutBytes));
        else
            PlatHeadless_Run(1000);
        PlatHeadless_PressKey(VK_RETURN);
    });
    const size_t from = PlatBoxRecords_Get().size();
    PushClick(KEEP_PUSH_FIXED);
    PlatModalHook_Set(nullptr);
    const std::vector<std::string> titles = Boxes(from);
    ASSERT_GE(titles.size(), 1u);
    EXPECT_EQ(titles[0].rfind("[提示]第1句原已有", 0), 0u) << titles[0];
    EXPECT_EQ(PlatBoxRecords_Get()[from].answer, IDYES);
    EXPECT_EQ(titles, (std::vector<std::string>{titles[0], "[提示]句库已损坏"}));
    EXPECT_EQ(TestHostFile_Read(Library()), gKeepCutBytes) << "no clip appended";
    EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
}

}  // namespace
