// The write list's shared test pieces.
#include "tests/frame/look_write_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "frame/qiv_frame.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_word.h"
#include "library/wave_file.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "tests/core/small_disk.h"

// Runs a test's action on a library that is changed under it, then checks what was stored, which
// boxes came up and where the program ended. LookClips_Make prepares the library and records the
// clip blocks from which a cut's size is worked out. LookWrite_Check gets the action ready, arms
// the modal hook, acts, and compares the folder with its state right after the change. The row
// without a change is the control: there the action must store. The hook's state is one global, so
// runs cannot overlap.
const LookChange kLookChanges[5] = {
    {kLibCuts[0].what, &kLibCuts[0], false},
    {kLibCuts[1].what, &kLibCuts[1], false},
    {kLibCuts[2].what, &kLibCuts[2], false},
    {"AnotherLessonRenamedOver", nullptr, false},
    {"NoChange", nullptr, true},
};

void PrintTo(const LookChange& c, std::ostream* out) { *out << c.what; }

// A clip of n samples appended to the library; its block.
static void LookClip_Append(const std::string& path, size_t n, int seed, GnawClipBlock* block) {
    const std::string wave = TestProgram_Path("Temp", "look.wav");
    ASSERT_TRUE(TestHostFile_Write(wave, LibTestWave_Bytes(11025, 8, 1, LibTestSamples_Make(n, seed))));
    DWORD start = 0, end = 0;
    ASSERT_EQ(WaveSaveToGnaw_Tail(path.c_str(), wave.c_str(), &start, &end), 1);
    *block = {start, end};
    remove(TestHost_Path(wave).c_str());
}

void LookClips_Make(const std::string& path, int word, LibCutBlocks* blocks) {
    LookClip_Append(path, 1500, 3, &blocks->sent);
    // Sentence 1 has to exist: it is read into the globals first, so that filling it back keeps
    // its other fields and replaces the wave range.
    ASSERT_EQ(GnawReadOne_Sent(path.c_str(), 1), 1);
    gGnawSentWave1From = blocks->sent.first;
    gGnawSentWave1To = blocks->sent.second;
    ASSERT_EQ(GnawFillOne_Sent(path.c_str(), 1), 1);
    LookClip_Append(path, 900, 5, &blocks->word);
    if (word > 0) {
        ASSERT_EQ(GnawReadOne_Word(path.c_str(), word), 1);
    } else {
        // With word 0 a new word is saved from the globals, which are cleared so that nothing of
        // an earlier word gets into it.
        GnawCurrWord_Clear();
        snprintf(gGnawWordText, sizeof gGnawWordText, "one");
        snprintf(gGnawWordOrig, sizeof gGnawWordOrig, "One");
        snprintf(gGnawWordChin, sizeof gGnawWordChin, "num. 一");
    }
    // Set after the branch, so that neither reading nor clearing the current word can undo the new
    // range.
    gGnawWordWaveFrom = blocks->word.first;
    gGnawWordWaveTo = blocks->word.second;
    ASSERT_EQ(word > 0 ? GnawFillOne_Word(path.c_str(), word) : GnawWordNext_Save(path.c_str()), 1);
    // The library must be whole here, or damage found later could not be put down to the change.
    ASSERT_EQ(GnawWhole_Test(path.c_str()), 1);
}

namespace {

// The modal hook's run: every window answered with Enter, the change made
// in the one numbered at.
struct LookAsked {
    // Windows are numbered from 1; at = 0 means that the change waits for no window.
    int at = 0, seen = 0;
    std::function<void()> change;
};
LookAsked gLookAsked;

void LookAsked_Answer(HWND) {
    gLookAsked.seen++;
    // What the act's input left queued (a key's character) is handled as
    // the window's loop would handle it first, before the learner's wait.
    PlatHeadless_Pump();
    // With at = 2, window 1 just gets Enter, window 2 gets the change and then Enter, and window 3
    // gets Enter after the wait.
    if (gLookAsked.seen == gLookAsked.at)
        gLookAsked.change();
    else if (gLookAsked.seen > gLookAsked.at)
        PlatHeadless_Run(1000);  // a box the program opens by itself takes no key at once
    PlatHeadless_PressKey(VK_RETURN);
}

}  // namespace

void LookAnswers_Start(int at, std::function<void()> change) {
    gLookAsked = LookAsked{};
    gLookAsked.at = at;
    gLookAsked.change = std::move(change);
    PlatModalHook_Set(LookAsked_Answer);
    // With at = 0 the change is made before the caller acts. The hook cannot make it again, as
    // seen is at least 1 in any window it answers.
    if (at == 0) gLookAsked.change();
}

int LookAnswers_Seen() { return gLookAsked.seen; }

namespace {

std::map<std::string, std::string> LookSums(const std::string& host, const LookChange& c) {
    std::map<std::string, std::string> sums = FolderSums_Read(host, "Temp/");
    // No cut and not the control leaves the rename row. Its sums drop the "User/" entries, so for
    // that row the comparison says nothing about personal files.
    const bool renamed = c.cut == nullptr && !c.none;
    for (auto i = sums.begin(); i != sums.end();) i = renamed && i->first.rfind("User/", 0) == 0 ? sums.erase(i) : ++i;
    return sums;
}

std::string LookBox(const LookChange& c, const LookWriteFolder& f) {
    const char* slash = strrchr(f.library.c_str(), '\\');
    const std::string name = slash != nullptr ? slash + 1 : f.library;
    const std::string said = c.cut != nullptr ? "[提示]句库已损坏|句库 \\Sentence\\" + name + " 已被截短或损坏。"
                                              : "[提示]句库已被替换|句库 \\Sentence\\" + name + " 已被换成另一个句库。";
    return said + "本次“" + f.screen + "”在这之后的结果都没有记录。";
}

}  // namespace

void LookWrite_Check(const LookWriteAction& a, const LookChange& c, const LookWriteFolder& f) {
    ASSERT_NO_FATAL_FAILURE(a.ready());
    const int screen = gHostCurrScreen;
    std::map<std::string, std::string> changed;
    size_t from = 0;
    // The change writes to locals of this function through references, so the hook has to be off
    // before the function returns.
    LookAnswers_Start(a.at, [&]() {
        if (c.cut != nullptr) {
            const std::string bytes = TestHostFile_Read(f.library);
            EXPECT_TRUE(TestHostFile_Write(f.library, bytes.substr(0, c.cut->size(f.blocks, bytes.size()))));
        } else if (!c.none) {
            EXPECT_EQ(rename(TestHost_Path(f.other).c_str(), TestHost_Path(f.library).c_str()), 0);
        }
        // Summed after the change, so that the change itself does not count as something the
        // action wrote.
        changed = LookSums(f.host, c);
        // A box is recorded as it is answered.
        from = PlatBoxRecords_Get().size() + (a.box ? 1 : 0);
    });
    a.act();
    // The hook is still set here, so a box opened by queued input is answered too.
    PlatHeadless_Pump();
    PlatModalHook_Set(nullptr);
    // Had fewer windows come up, the change would not have been made and changed would be empty.
    ASSERT_GE(LookAnswers_Seen(), a.at) << "the action's windows";
    std::vector<std::string> boxes;
    // If 3 boxes were recorded at the change and a.box is set, from is 4, and the action's own box
    // at index 3 is left out.
    for (size_t i = from; i < PlatBoxRecords_Get().size(); i++)
        boxes.push_back(PlatBoxRecords_Get()[i].title + "|" + PlatBoxRecords_Get()[i].text);
    if (c.none) {
        EXPECT_EQ(gHostCurrScreen, screen) << "the run goes on";
        EXPECT_EQ(boxes, std::vector<std::string>{});
        EXPECT_NE(LookSums(f.host, c), changed) << "the action stores";
        return;
    }
    EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
    EXPECT_EQ(boxes, std::vector<std::string>{LookBox(c, f)});
    EXPECT_EQ(LookSums(f.host, c), changed) << "nothing written: the library, the personal file";
}
