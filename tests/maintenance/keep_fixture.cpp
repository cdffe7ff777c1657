// The maintenance screen's test folder and its learner's actions.
#include "tests/maintenance/keep_fixture.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>

#include <sys/stat.h>

#include "frame/body_jkname.h"
#include "frame/body_look.h"
#include "frame/host_frame.h"
#include "app/qiv_main.h"
#include "app/qiv_window.h"
#include "frame/screen_slots.h"
#include "frame/win_push.h"
#include "core/field_scram.h"
#include "core/text.h"
#include "library/dogs_jkname.h"
#include "library/gnaw_file.h"
#include "library/gnaw_food.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_word.h"
#include "library/keep_word_idx.h"
#include "library/play_clip.h"
#include "library/wave_file.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win_dialog.h"
#include "platform/win_window.h"
#include "records/loon_config.h"
#include "records/loon_study.h"
#include "screens/dictation/veer_temp.h"
#include "tests/core/file/data_test_util.h"
#include "tests/library/lib_fixture.h"
#include "screens/maintenance/dupe_window.h"
#include "screens/maintenance/keep_drag.h"
#include "screens/maintenance/keep_shell.h"
#include "screens/maintenance/wave_form.h"
#include "screens/maintenance/wave_window.h"
#include "tests/core/fault_sweep.h"
#include "tests/library/lib_fixture.h"

// Sentences 0, 2 and 4 carry a clip and sentence 3 has no Chinese, so both cases lie side by side.
// KeepDragTest relies on the six rows and on the clip of sentence 0.
static const KeepSentRow kKeepSentences[] = {
    {"I walk home.", "我走回家。", 1},
    {"Good morning.", "早上好。", 0},
    {"Please look after the children.", "请照看孩子们。", 1},
    {"The cat sat on the mat.", "", 0},
    {"Where are you going?", "你去哪里？", 1},
    {"It is a fine day today.", "今天天气很好。", 0},
};

// Sentences and places both count from 0: "children" is place 4 of sentence 2, "Please look after
// the children." A change to kKeepSentences has to keep these pairs true.
static const KeepWordRow kKeepWords[] = {
    {0, 1, "walk", "walk", "v. 走"},
    {2, 1, "look after", "look", "v. 照看"},
    {2, 4, "child", "children", "n. 孩子"},
    {4, 3, "go", "going", "v. 去"},
};

// Writes a test sound to "\Temp\clip.wav", replacing the one before, and has it stored in the
// library. The span handed back includes its last byte, so its length is end - start + 1.
bool KeepClip_Append(const std::string& library, int ms, DWORD* start, DWORD* end) {
    std::string wave = TestProgram_Path("Temp", "clip.wav");
    // The sample count is cut to a whole number: 400 ms gives 4410 samples, 300 ms gives 3307. The
    // product is taken in int, so ms must stay below about 194,000.
    if (!TestHostFile_Write(wave, LibTestWave_Bytes(11025, 8, 1, LibTestSamples_Make((size_t)(11025 * ms / 1000)))))
        return false;
    return WaveSaveToGnaw_Tail(library.c_str(), wave.c_str(), start, end) == 1;
}

// Each row passes through the global current sentence or word, which the library's own save
// functions write out. The first failure returns false and leaves the rows written so far in the
// file.
static bool KeepLibrary_Fill(const std::string& path, const std::vector<KeepSentRow>& sentences,
                             const std::vector<KeepWordRow>& words) {
    // Words of an earlier fill must not stay counted, since the new ones are added by
    // GnawWordNext_Save, which is given no record number.
    if (!GnawFillRec_Num(path.c_str(), "Word", 0)) return false;
    for (size_t i = 0; i < sentences.size(); i++) {
        // The record is global and a row without a clip sets no span, so without this it could
        // take over the span of the row before.
        GnawCurrSent_Clear();
        snprintf(gGnawSentText, sizeof gGnawSentText, "%s", sentences[i].english);
        snprintf(gGnawSentChin, sizeof gGnawSentChin, "%s", sentences[i].chinese);
        // The number kept inside the record counts from 0, while the record's place in the file
        // counts from 1: "Good morning." holds 1 and is record 2.
        gGnawSentNumber = (int)i;
        if (sentences[i].clip) {
            DWORD start = 0, end = 0;
            // The clip is stored before its sentence, because the sentence's record has to hold
            // the span the append returns.
            if (!KeepClip_Append(path, 400, &start, &end)) return false;
            gGnawSentWave1From = start;
            gGnawSentWave1To = end;
        }
        if (!GnawFillOne_Sent(path.c_str(), (int)i + 1)) return false;
    }
    if (!GnawFillRec_Num(path.c_str(), "Sent", (DWORD)sentences.size())) return false;
    for (const KeepWordRow& w : words) {
        GnawCurrWord_Clear();
        gGnawWordSentNumber = w.sentence;
        gGnawWordPlace = w.place;
        snprintf(gGnawWordText, sizeof gGnawWordText, "%s", w.text);
        snprintf(gGnawWordOrig, sizeof gGnawWordOrig, "%s", w.orig);
        snprintf(gGnawWordPhonetic, sizeof gGnawWordPhonetic, "[%s]", "ph");
        snprintf(gGnawWordChin, sizeof gGnawWordChin, "%s", w.meaning);
        if (!GnawWordNext_Save(path.c_str())) return false;
    }
    return true;
}

// The sound effects of "\Module\", copied from the build's program folder.
static bool KeepSound_Copy(const char* name) {
    // Given an error_code, copy_file reports failure instead of throwing. It also fails when the
    // target already exists, so each test needs a fresh "\Module\" folder.
    std::error_code error;
    std::filesystem::copy_file(std::string(QIV_MODULE_DIR) + "/" + name,
                               TestHost_Path(TestProgram_Path("Module", name)), error);
    return !error;
}

// Builds two libraries before any window exists: the chosen one with the six sentences and four
// words above, and KEEP_OTHER_LIBRARY with three sentences, no clips and no words. Tests then
// start the program themselves through Open.
void KeepTest::SetUp() {
    AppTest::SetUp();
    PlatScript_Reset();
    // The clip player's state of an earlier test would pace this one.
    gPlayClipBusy = 0;
    gPlayClipStart = gPlayClipLength = 0;
    for (const char* name : {"VubWind.wav", "VubCard.wav", "VubDing.wav", "VubDel.wav"}) ASSERT_TRUE(KeepSound_Copy(name));
    ASSERT_TRUE(Fill(std::vector<KeepSentRow>(std::begin(kKeepSentences), std::end(kKeepSentences)),
                     std::vector<KeepWordRow>(std::begin(kKeepWords), std::end(kKeepWords))));
    std::string chosen = TestProgram_Path("Sentence", APP_LIBRARY);
    ASSERT_TRUE(GnawGwjmBasePara_Save(chosen.c_str(), "正音名", "正音"));
    ASSERT_TRUE(GnawGwjmBasePara_Save(chosen.c_str(), "附音名", "附音"));
    std::string other = AppLibrary_Make(KEEP_OTHER_LIBRARY, 1, 2, 0);
    ASSERT_FALSE(other.empty());
    ASSERT_TRUE(KeepLibrary_Fill(other, {{"One.", "一。", 0}, {"Two.", "二。", 0}, {"Three.", "三。", 0}}, {}));
    ASSERT_TRUE(GnawGwjmBasePara_Save(other.c_str(), "英文标题", "Second Lesson"));
}

// Fills the library APP_LIBRARY names, whichever one the screen is maintaining at the time. The
// sentence and word counts are set anew, so a shorter list hides the rows of a longer one.
bool KeepTest::Fill(const std::vector<KeepSentRow>& sentences, const std::vector<KeepWordRow>& words) {
    if (!KeepLibrary_Fill(TestProgram_Path("Sentence", APP_LIBRARY), sentences, words)) return false;
    BodyLook_Move();  // filled after the screen opened: its look takes the library so
    return true;
}

// The DC is released while its window is still there, before AppTest takes the rest down. It is
// null when a test never called Open or the start failed.
void KeepTest::TearDown() {
    if (dc_ != nullptr) ReleaseDC(wnd_, dc_);
    dc_ = nullptr;
    AppTest::TearDown();
}

// Starts the program and clicks the home page at y = 388, the entry that leads to screen 5. Call
// it once per test: a second call would replace dc_ without releasing the first. To enter the
// screen again, repeat the click alone, as KeepDragTest does.
bool KeepTest::Open() {
    wnd_ = AppQiv_Start();
    if (wnd_ == nullptr) return false;
    dc_ = GetDC(wnd_);
    Click(50, 220 + 42 * 4);
    return gHostCurrScreen == 5;
}

// The pump lets the program handle the key before the test looks at the result. Click, RightClick
// and Move do the same for the mouse.
void KeepTest::Press(int vk) {
    PlatHeadless_PressKey(vk);
    PlatHeadless_Pump();
}

void KeepTest::Click(int x, int y, bool twice) {
    PlatHeadless_Click(wnd_, x, y, twice);
    PlatHeadless_Pump();
}

void KeepTest::RightClick(int x, int y) {
    PlatHeadless_RightClick(wnd_, x, y);
    PlatHeadless_Pump();
}

void KeepTest::Move(int x, int y) {
    PlatHeadless_MouseMove(wnd_, x, y);
    PlatHeadless_Pump();
}

// The preset -99 is no sentence index, so a line KeepListLine_Read leaves unfilled can't be
// mistaken for sentence 0.
KeepListLine KeepTest::Line(int line) {
    KeepListLine l = {};
    l.sentence = -99;
    KeepListLine_Read(line, &l);
    return l;
}

// Follows the library under maintenance, so after Other_Pick this is the other library's path, and
// English, Chinese and Words read from that one.
std::string KeepTest::Library() { return TestProgram_Path("Sentence", gScreenGnawFile); }

// Takes the sentence counted from 0 and reads record sentence + 1. The read goes through the
// global current sentence and replaces what was there; Chinese does the same.
std::string KeepTest::English(int sentence) {
    GnawReadOne_Sent(Library().c_str(), sentence + 1);
    return gGnawSentText;
}

std::string KeepTest::Chinese(int sentence) {
    GnawReadOne_Sent(Library().c_str(), sentence + 1);
    return gGnawSentChin;
}

// Gives each word as sentence:place:orig:text, in file order; the third fixture word reads
// "2:4:children:child". The list ends early at a record that can't be read, so a comparison with
// the full list then fails.
std::vector<std::string> KeepTest::Words() {
    std::vector<std::string> out;
    DWORD count = 0;
    std::string path = Library();
    GnawReadRec_Num(path.c_str(), "Word", &count);
    for (DWORD n = 1; n <= count; n++) {
        if (!GnawReadOne_Word(path.c_str(), (int)n)) break;
        char text[96];
        snprintf(text, sizeof text, "%d:%d:%s:%s", gGnawWordSentNumber, gGnawWordPlace, gGnawWordOrig, gGnawWordText);
        out.push_back(text);
    }
    return out;
}

// Returns the first keyLen bytes of each record in a table of the learner's folder. The byte at 0
// stands before the fields and is skipped, so keyLen may not exceed length. A table that can't be
// opened gives the same empty list as one without records.
std::vector<std::string> KeepTest::Records(const char* name, DWORD length, int keyLen) {
    std::vector<std::string> out;
    char path[LOON_PATH_SIZE];
    LoonTable table;
    if (!LoonCurrPath_Take(path) || !LoonTable_Open(path, name, length, 0, &table)) return out;
    std::vector<char> record(length + 1);
    for (DWORD i = 0; i < table.count && LoonRecord_Read(&table, i, record.data()); i++)
        out.push_back(std::string(record.data() + 1, (size_t)keyLen));
    LoonTable_Close(&table);
    return out;
}

void KeepTest::PushClick(int index) {
    const InclusiveRect& r = gScreenPush[index].Rect;
    Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// False when the button opened no editor, for instance because the screen refused with a message,
// so callers must test it before using the Editor methods below.
bool KeepTest::Editor(int row) {
    PushClick(row);
    PlatHeadless_Pump();
    return gDupeOpen == 1 && gDupeEditWnd != nullptr;
}

// The editor has its own button table, gWinPush, and its own window: these coordinates are
// relative to gDupeWnd, not to wnd_.
void KeepTest::EditorClick(int entry) {
    const InclusiveRect& r = gWinPush[entry].Rect;
    PlatHeadless_Click(gDupeWnd, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    PlatHeadless_Pump();
}

// Replaces the whole text of the edit field at once; no single keys are sent.
void KeepTest::EditorText(const char* text) {
    SetWindowTextA(gDupeEditWnd, text);
    PlatHeadless_Pump();
}

// Text beyond 399 bytes is cut off.
std::string KeepTest::EditorShown() {
    char text[400] = "";
    GetWindowTextA(gDupeEditWnd, text, sizeof text);
    return text;
}

// Queues the reply for a message box to come, so it has to be called before the action that raises
// the box. A reply for a box that never appears is not used up by that action.
void KeepTest::Answer(int button) { PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, button); }

std::string KeepTest::BoxTitle() {
    std::string title, text;
    AppBox_Last(&title, &text);
    return title;
}

std::string KeepTest::BoxText() {
    std::string title, text;
    AppBox_Last(&title, &text);
    return text;
}

// The result of mkdir is not looked at, since the folder is usually there from an earlier picture;
// if it really can't be made, saving the picture fails and is reported.
void KeepTest::Png(const char* name) {
    std::string folder = std::string(QIV_TEST_OUT) + "/png";
    mkdir(folder.c_str(), 0755);
    std::string path = folder + "/" + name;
    EXPECT_TRUE(PlatHeadless_SavePng(wnd_, path.c_str())) << path;
}

// Writes three seconds of sound, 33,075 samples. CreateDirectoryA fails on a folder that exists,
// so a second call in the same test returns the empty string.
std::string KeepClipTone_Write() {
    std::string sound = TestProgram_Path("Sound", "tone.wav");
    if (!CreateDirectoryA(TestProgram_Path("Sound", "").c_str()) ||
        !TestHostFile_Write(sound, LibTestWave_Bytes(11025, 8, 1, LibTestSamples_Make(11025 * 3))))
        return std::string();
    return sound;
}

// The clip window must be open. The file dialog's answer is queued before the click that needs it;
// then the button goes down at WAVE_LEFT + 10 and up at WAVE_LEFT + 90, marking 80 pixels of the
// wave.
void KeepClipSpan_Drag(const std::string& sound) {
    PlatHeadless_AnswerPush(PLAT_MODAL_OPENFILE, IDOK, sound);
    PlatHeadless_Click(gWaveWnd, 368, 111);
    PlatHeadless_MouseMove(gWaveWnd, WAVE_LEFT + 10, 58);
    PlatHeadless_MouseButton(gWaveWnd, WAVE_LEFT + 10, 58, 1, true);
    PlatHeadless_MouseMove(gWaveWnd, WAVE_LEFT + 90, 58);
    PlatHeadless_MouseButton(gWaveWnd, WAVE_LEFT + 90, 58, 1, false);
    PlatHeadless_Pump();
}

// A failed ASSERT leaves only this method, not the test that called it; the test itself goes on
// unless it checks for a fatal failure. Other_Pick behaves alike.
void KeepTest::ClipSpan_Ready() {
    const std::string sound = KeepClipTone_Write();
    ASSERT_FALSE(sound.empty());
    PushClick(KEEP_PUSH_MENU_WAVE);
    ASSERT_NE(gWaveWnd, nullptr);
    KeepClipSpan_Drag(sound);
}

// Needs the picker closed, as its button would otherwise just close it, and the first library
// under maintenance. The click lands 25 pixels down the list, in the middle of the second 17-pixel
// row, and the queued OK answers the question about switching.
void KeepTest::Other_Pick() {
    PushClick(KEEP_PUSH_DRAG);
    Answer(IDOK);
    Click(gScreenListX + 20, gScreenListY + 17 + 8);
    ASSERT_STREQ(gScreenGnawFile, KEEP_OTHER_LIBRARY);
}

// A file's bytes, or that it is not there.
static std::string KeepFile_Bytes(const std::string& path) {
    // The "is:" prefix keeps an empty file ("is:") apart from a missing one ("absent").
    return TestHostFile_Exists(path) ? "is:" + TestHostFile_Read(path) : "absent";
}

// Clicks a menu row in a forked child, so a stop in mid-write ends the child and not the test;
// this process sees only the changed files. With n = 0 nothing is stopped and the result is the
// number of fault points passed. With n above 0 no number is sent and the result is -1.
int KeepTest::RowRun(int row, int n, unsigned seed) {
    int pipe_[2];
    if (pipe(pipe_) != 0) return -1;
    // Output still buffered would be copied into the child and could be printed twice.
    fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        close(pipe_[0]);
        if (n == 0)
            BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        else
            FaultStop_Set(n, seed);
        PushClick(row);
        int points = BaseFileFault_TestCount();
        if (n == 0 && write(pipe_[1], &points, sizeof points) != sizeof points) _exit(1);
        FaultStop_End();
    }
    // While this process holds the write end, the read below would wait for ever on a child that
    // ended without sending its count.
    close(pipe_[1]);
    int points = -1;
    if (read(pipe_[0], &points, sizeof points) != sizeof points) points = -1;
    close(pipe_[0]);
    int status = 0;
    // Waiting also makes sure the child has finished with the files before the caller looks at
    // them.
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? points : -1;
}

// Checks that a row stopped at any tested point leaves each given file wholly old or wholly new.
// One undisturbed run counts the points and records the new state; each further run starts from
// the old state, is stopped, recovered and compared. The row must change each file in the list.
// cuts selects the ways with a seed other than 0, otherwise those with seed 0.
void KeepTest::EveryStopCheck(int row, std::vector<std::string> files, bool cuts,
                              const std::function<void()>& restarted) {
    // The picker's table is added after this count: it is put back between runs but not compared.
    const size_t checked = files.size();
    files.push_back(TestProgram_Path("Temp", KEEP_GNAW_NAME));
    std::vector<std::string> before;
    for (const std::string& f : files) before.push_back(KeepFile_Bytes(f));
    auto restore = [&] {
        for (size_t i = 0; i < files.size(); i++) {
            if (before[i] == "absent")
                std::remove(TestHost_Path(files[i]).c_str());
            else
                ASSERT_TRUE(TestHostFile_Write(files[i], before[i].substr(3)));
        }
        // The files are put back for the run, not by another program: the
        // screen's look of its library takes them as they are now.
        BodyLook_Move();
    };
    const int points = RowRun(row, 0, 0);
    ASSERT_GT(points, 0);
    std::vector<std::string> after;
    for (const std::string& f : files) after.push_back(KeepFile_Bytes(f));
    // With equal old and new bytes the comparison below could not tell a finished row from one
    // that did nothing.
    for (size_t i = 0; i < checked; i++) ASSERT_FALSE(after[i] == before[i]) << files[i] << " unchanged";
    for (auto [n, seed] : FaultStop_Ways(points)) {
        if ((seed != 0) != cuts) continue;
        SCOPED_TRACE(testing::Message() << "stopped at point " << n << " of " << points << " by seed " << seed);
        restore();
        RowRun(row, n, seed);
        // The start-up's sweeps.
        BaseFileNewAll_Delete();
        EXPECT_EQ(BaseFileJournalAll_Recover(), 1);
        for (size_t i = 0; i < checked; i++) {
            const std::string now = KeepFile_Bytes(files[i]);
            EXPECT_TRUE(now == before[i] || now == after[i]) << files[i];
            // A stop numbered past the last point comes after the row has returned, so the old
            // state no longer passes. With 12 points, a stop at 5 may leave either state, one at
            // 13 only the new.
            if (n > points) {
                EXPECT_EQ(now == after[i], true) << files[i] << " lost once the row returned";
            }
            EXPECT_FALSE(TestHostFile_Exists(files[i] + ".new")) << files[i];
        }
        // Runs on the recovered files, before the next round puts the old ones back; an empty
        // function is skipped.
        if (restarted) restarted();
    }
    restore();
}

// What the next start would say of the libraries, looked at in a child
// process so that nothing of this run changes: "" when all holds, else
// what does not.
static std::string KeepRestart_Problems(HWND wnd, HDC dc, const std::vector<std::string>& names) {
    if (!GnawFood_Sure(0) || !KeepGnawFood_Copy()) return "the list or the picker's table not made";
    std::set<std::string> rows;
    VeerTable table;
    if (!VeerTemp_Open(KEEP_GNAW_NAME, 0, KEEP_GNAW_RECORD_LEN, &table)) return "the picker's table not read";
    char record[KEEP_GNAW_RECORD_LEN + 1];
    for (DWORD i = 0; i < table.count && VeerTempRecord_Read(&table, i, record); i++) {
        // Names fill 12 bytes, padded with blanks. An all-blank one gives npos, and npos + 1 is 0,
        // so it becomes the empty name.
        std::string name(record + KEEP_GNAW_JK_AT, 12);
        rows.insert(name.substr(0, name.find_last_not_of(' ') + 1));
    }
    VeerTemp_Close(&table);
    std::string problems;
    for (const std::string& name : names)
        if ((rows.count(name) == 1) != TestHostFile_Exists(TestProgram_Path("Sentence", name.c_str())))
            problems += name + " listed or there, not both; ";
    // The start's choice: the learner's library, or a word that it is gone.
    char stored[LOON_CONFIG_TEXT_LEN + 1] = "";
    // Read before DogsJKnameInit_Show runs, because the start can write the learner's file and the
    // check needs the choice as it stood.
    LoonConfig_Read("[当前选中句库]", stored);
    const bool gone = !TestHostFile_Exists(TestProgram_Path("Sentence", stored));
    const size_t from = PlatBoxRecords_Get().size();
    int closed = 0;
    if (!DogsJKnameInit_Show(wnd, dc, &closed)) problems += "the start's choice failed; ";
    const std::vector<PlatBoxRecord>& boxes = PlatBoxRecords_Get();
    const std::string title = std::string("[提示]当前句库 ") + stored + " 没找到";
    // One new box with the expected title is right when the library is gone, and no new box when
    // it is there.
    if (boxes.size() != from + (gone ? 1 : 0) || (gone && boxes.back().title != title))
        problems += std::string("the start said other than that ") + stored + (gone ? " is gone" : " is there") + "; ";
    return problems;
}

// Runs KeepRestart_Problems in a child and brings its text back through a pipe.
void KeepTest::RestartLibraries_Check(const std::vector<std::string>& names) {
    // What the start writes is put back after the look, so that the next
    // run starts from the state the sweep set.
    const std::vector<std::string> written = {TestProgram_Path("Temp", GNAW_FOOD_NAME),
                                              TestProgram_Path("Temp", KEEP_GNAW_NAME),
                                              TestProgram_Path("User", APP_USER_FILE)};
    std::vector<std::string> kept;
    for (const std::string& f : written) kept.push_back(TestHostFile_Read(f));
    int pipe_[2];
    ASSERT_EQ(pipe(pipe_), 0);
    fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        close(pipe_[0]);
        const std::string problems = KeepRestart_Problems(wnd_, dc_, names);
        _exit(write(pipe_[1], problems.data(), problems.size()) == (ssize_t)problems.size() ? 0 : 1);
    }
    // Without this close the read loop would never see the end of the pipe. Reading to that end
    // before waitpid also keeps a long text from blocking the child.
    close(pipe_[1]);
    std::string problems;
    char buffer[512];
    for (ssize_t n; (n = read(pipe_[0], buffer, sizeof buffer)) > 0;) problems.append(buffer, (size_t)n);
    close(pipe_[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child that crashed sends no text, which would look like "no problems"; the exit status
    // tells the two apart.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(problems, "");
    for (size_t i = 0; i < written.size(); i++) ASSERT_TRUE(TestHostFile_Write(written[i], kept[i]));
    BodyLook_Move();
}

// Looks through the calls recorded by the run before and returns the number of the one to fail,
// counted from 1, or 0 when the file had no such call. Kind 0 stands for plain reads, which are
// listed separately from the other fault points. The middle of five calls is the third; of two, it
// is the last.
int KeepFault_Find(const KeepFault& fault) {
    std::vector<int> calls;
    int kind = 0;
    const char* path = "";
    if (fault.kind == 0) {
        calls = FaultReads_Of(BASE_READ_PLAIN, fault.file);
    } else {
        for (int n = 1; BaseFileFault_TestPoint(n, &kind, &path); n++)
            if (kind == fault.kind && fault.file == path) calls.push_back(n);
    }
    if (calls.empty()) return 0;
    if (fault.which == KEEP_FAULT_FIRST) return calls.front();
    return fault.which == KEEP_FAULT_LAST ? calls.back() : calls[calls.size() / 2];
}

// Takes a number from KeepFault_Find, where 0 means there is no call to fail. For a read the
// ordinary fault is set to none and fault.mode plays no part.
void KeepFault_Set(const KeepFault& fault, int n) {
    if (fault.kind != 0) {
        BaseFileFault_TestSet(fault.mode, n);
        return;
    }
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    BaseFileFault_TestRead(BASE_READ_PLAIN, n);
}

std::string KeepFault_Name(const KeepFault& fault, int n) {
    static const char* const kWhich[] = {"the first", "a middle", "the last"};
    const char* how = fault.mode == BASE_FAULT_FULL ? ", the disk full from it on"
                      : fault.mode == BASE_FAULT_BROKEN ? ", every call from it on failing"
                                                        : ", once";
    return std::string(kWhich[fault.which]) + " " + (fault.kind == 0 ? "read" : BaseFileFault_KindName(fault.kind)) +
           " of " + fault.file + " (call " + std::to_string(n) + ")" + how;
}

// Gives sentence 1 a clip of 400 ms and adds a word with one of 300 ms, reports both spans in b
// and returns the library's bytes. The checks are EXPECTs, so the bytes come back even after a
// failure.
std::string KeepCutClips_Make(const std::string& path, LibCutBlocks* b) {
    EXPECT_TRUE(KeepClip_Append(path, 400, &b->sent.first, &b->sent.second));
    // Reading the sentence first keeps its text and other fields when the record is written again
    // with the new span.
    EXPECT_EQ(GnawReadOne_Sent(path.c_str(), 1), 1);
    gGnawSentWave1From = b->sent.first;
    gGnawSentWave1To = b->sent.second;
    EXPECT_EQ(GnawFillOne_Sent(path.c_str(), 1), 1);
    EXPECT_TRUE(KeepClip_Append(path, 300, &b->word.first, &b->word.second));
    GnawCurrWord_Clear();
    snprintf(gGnawWordText, sizeof gGnawWordText, "one");
    snprintf(gGnawWordOrig, sizeof gGnawWordOrig, "One");
    snprintf(gGnawWordChin, sizeof gGnawWordChin, "num. 一");
    gGnawWordWaveFrom = b->word.first;
    gGnawWordWaveTo = b->word.second;
    EXPECT_EQ(GnawWordNext_Save(path.c_str()), 1);
    EXPECT_EQ(GnawWhole_Test(path.c_str()), 1);
    return TestHostFile_Read(path);
}

// Builds a word-sound pair, Word.wav with the clips end to end and Word.idx with a key and span
// for each, and hands back the clips by word for comparison. A word given twice gets two records,
// but audio keeps only its last clip.
bool KeepToneBass_Make(const std::string& folder, const std::vector<std::string>& words,
                       std::map<std::string, std::string>* audio) {
    std::string wav = "WORDWAVE";
    std::vector<std::string> records;
    for (size_t k = 0; k < words.size(); k++) {
        char key[KEEP_WORD_IDX_KEY_LEN], pair[WAVE_PAIR_LEN];
        KeepWordIdxKey_Make(words[k].c_str(), key);
        // Length and seed differ from word to word, so a mix-up of clips shows. After the 8 bytes
        // of "WORDWAVE" the first clip takes bytes 8 to 507 and the second 508 to 1017.
        std::string clip = LibTestSamples_Make(500 + 10 * k, (int)k + 1);
        DWORD a = (DWORD)wav.size();
        wav += clip;
        (*audio)[words[k]] = clip;
        // The lengths are given explicitly because key and span may hold zero bytes. The span's
        // end is the clip's last byte, not the one after it.
        records.push_back(std::string(key, sizeof key) + std::string(WavShift_Byte(pair, a, a + (DWORD)clip.size() - 1), 8));
    }
    // The key leads each record, so this orders them by key; the spans move with their records and
    // still point to the right clips.
    std::sort(records.begin(), records.end());
    // A dBase table: the header, then for each record a blank that marks it as not deleted, 20
    // bytes of key and 8 of span, and 0x1A at the end. KEEP_WORD_IDX_KEY_LEN has to match the 20
    // here.
    std::string idx = DataTestHead(0x03, (uint32_t)records.size(), {{"KEY", 'C', 20}, {"SPAN", 'C', 8}});
    for (const std::string& r : records) idx += " " + r;
    idx += "\x1A";
    return TestHostFile_Write(folder + "\\Word.idx", idx) && TestHostFile_Write(folder + "\\Word.wav", wav);
}
