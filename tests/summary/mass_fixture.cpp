// The word summary screen's test folder and its learner's actions.
#include "tests/summary/mass_fixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/qiv_main.h"
#include "app/qiv_window.h"
#include "core/text.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_word.h"
#include "library/wave_file.h"
#include "platform/headless/headless.h"
#include "platform/backend.h"
#include "platform/win.h"
#include "platform/headless/script.h"
#include "platform/win_gdi.h"
#include "platform/win_window.h"
#include "screens/summary/mass_shell.h"
#include "tests/library/lib_fixture.h"

// One clip for every sentence and word of a library that has one: a
// short WAVE appended to the library.
static bool MassClip_Append(const std::string& path, DWORD* start, DWORD* end) {
    // A scratch file, written anew on each call; the library gets its own copy of the sound, and
    // start and end receive the range it takes there.
    std::string wave = TestProgram_Path("Temp", "clip.wav");
    if (!TestHostFile_Write(wave, LibTestWave_Bytes(11025, 8, 1, LibTestSamples_Make(5513)))) return false;
    return WaveSaveToGnaw_Tail(path.c_str(), wave.c_str(), start, end) == 1;
}

std::vector<MassSentRow> MassSentences_Make(int n, int clips) {
    // The rows hold bare pointers into these strings, so they must outlive the call. The next call
    // clears them, which leaves rows from an earlier call dangling: use the rows up first.
    static std::vector<std::string> texts;
    texts.clear();
    texts.reserve(2 * (size_t)n);
    for (int k = 1; k <= n; k++) {
        texts.push_back("Sentence " + std::to_string(k) + ".");
        texts.push_back("第" + std::to_string(k) + "句。");
    }
    std::vector<MassSentRow> rows;
    // Pointers are taken only now that texts has stopped growing. Row 0 takes texts[0] and
    // texts[1], "Sentence 1." and "第1句。".
    for (int k = 0; k < n; k++) rows.push_back({texts[2 * k].c_str(), texts[2 * k + 1].c_str(), clips, clips});
    return rows;
}

std::string MassLibrary_Make(const char* name, int volume, int lesson, const std::vector<MassSentRow>& sentences,
                             const std::vector<MassWordRow>& words, const char* mode) {
    std::string path = AppLibrary_Make(name, volume, lesson, (int)sentences.size());
    // An empty mode is not saved at all, so the library keeps its default.
    if (path.empty() || (mode[0] != 0 && !GnawGwjmBasePara_Save(path.c_str(), "模式", mode))) return "";
    DWORD start = 0, end = 0;
    bool clips = false;
    for (const MassSentRow& s : sentences) clips = clips || s.clip || s.chinClip;
    for (const MassWordRow& w : words) clips = clips || w.clip;
    // At most one clip is appended, and before any record is filled, because the records store its
    // range. Everything marked as having a clip shares that range.
    if (clips && !MassClip_Append(path, &start, &end)) return "";
    for (size_t i = 0; i < sentences.size(); i++) {
        // Records pass through the gGnaw globals. Without clearing them, a sentence with no clip
        // would keep the range of the one before it.
        GnawCurrSent_Clear();
        snprintf(gGnawSentText, sizeof gGnawSentText, "%s", sentences[i].english);
        snprintf(gGnawSentChin, sizeof gGnawSentChin, "%s", sentences[i].chin);
        // The stored number counts from 0, the record position from 1: the first sentence has
        // number 0 in record 1.
        gGnawSentNumber = (int)i;
        if (sentences[i].clip) gGnawSentWave1From = start, gGnawSentWave1To = end;
        if (sentences[i].chinClip) gGnawSentWave3From = start, gGnawSentWave3To = end;
        if (!GnawFillOne_Sent(path.c_str(), (int)i + 1)) return "";
    }
    for (const MassWordRow& w : words) {
        GnawCurrWord_Clear();
        gGnawWordSentNumber = w.sentence;
        gGnawWordPlace = w.place;
        snprintf(gGnawWordText, sizeof gGnawWordText, "%s", w.text);
        snprintf(gGnawWordChin, sizeof gGnawWordChin, "%s", w.meaning);
        gGnawWordIsCore = w.core;
        gGnawWordIsNew = w.fresh;
        if (w.clip) gGnawWordWaveFrom = start, gGnawWordWaveTo = end;
        // Takes no position: words are added in the order given, so the second word becomes record
        // 2.
        if (!GnawWordNext_Save(path.c_str())) return "";
    }
    return path;
}

// A copy, not a link: the file layer lets one opener hold a file at a time.
static bool MassSound_Share(const char* name) {
    std::error_code error;
    // Fails if the target already exists; the error code keeps a failure from throwing.
    std::filesystem::copy_file(std::string(QIV_MODULE_DIR) + "/" + name,
                               TestHost_Path(TestProgram_Path("Module", name)), error);
    return !error;
}

void MassTest::SetUp() {
    AppTest::SetUp();
    PlatScript_Reset();
    // A failed copy ends the set-up here, and googletest then skips the test's body.
    for (const char* name : {"VubDing.wav", "VubCard.wav"}) ASSERT_TRUE(MassSound_Share(name));
    // Every message box is answered with OK; the tests read what it said.
    for (int i = 0; i < 20; i++) PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
}

void MassTest::TearDown() {
    // Released while the window still exists, before the base class tears down; dc_ is still null
    // when the program never started.
    if (dc_ != nullptr) ReleaseDC(wnd_, dc_);
    dc_ = nullptr;
    AppTest::TearDown();
}

bool MassTest::Open() {
    wnd_ = AppQiv_Start();
    if (wnd_ == nullptr) return false;
    dc_ = GetDC(wnd_);
    // The click lands at y = 346. When it does not lead to screen 4, wnd_ and dc_ stay set and
    // TearDown still releases the dc.
    Click(50, 220 + 42 * 3);
    return gHostCurrScreen == 4;
}

void MassTest::Click(int x, int y, bool twice) {
    PlatHeadless_Click(wnd_, x, y, twice);
    PlatHeadless_Pump();
}

void MassTest::Press(int vk) {
    PlatHeadless_PressKey(vk);
    PlatHeadless_Pump();
}

void MassTest::CtrlPress(int vk) {
    PlatHeadless_Key(VK_CONTROL, true);
    // The key goes down and up between Ctrl's press and release, so the program sees it with Ctrl
    // held.
    PlatHeadless_PressKey(vk);
    PlatHeadless_Key(VK_CONTROL, false);
    PlatHeadless_Pump();
}

void MassTest::ShiftPress(int vk) {
    PlatHeadless_Key(VK_SHIFT, true);
    PlatHeadless_PressKey(vk);
    PlatHeadless_Key(VK_SHIFT, false);
    PlatHeadless_Pump();
}

void MassTest::Tick(DWORD ms) { PlatHeadless_Run(ms); }

void MassTest::AnswersSpend() {
    // Static so that the hook, a lambda without captures, can reach it; therefore it is reset on
    // each call.
    static int opened;
    opened = 0;
    // The hook runs only for a box that really opens, which means no scripted answer was left for
    // it. With all 20 answers unused, the 21st box is the first to open; Return closes it and the
    // loop ends.
    PlatModalHook_Set([](HWND) {
        opened++;
        PlatHeadless_PressKey(VK_RETURN);
    });
    while (opened == 0) MessageBoxA(wnd_, "", "", MB_OK);
    PlatModalHook_Set(nullptr);
}

std::string MassTest::Records(const char* name, int length) {
    std::string bytes = TestHostFile_Read(TestProgram_Path("Temp", name));
    // Shorter than the fixed 32-byte part of a dBASE header, as with an empty table file: no
    // records.
    if (bytes.size() < 32) return "";
    // Both sizes are little-endian: bytes 0x41 0x01 give 65 + 256 = 321. The casts keep bytes from
    // 0x80 up from turning negative.
    size_t head = (unsigned char)bytes[8] | (unsigned char)bytes[9] << 8;
    size_t count = (unsigned char)bytes[4] | (unsigned char)bytes[5] << 8 | (size_t)(unsigned char)bytes[6] << 16;
    // Cut by the header's count, so an end mark behind the last record is left out.
    return bytes.substr(head, count * (size_t)length);
}

std::string MassTest::Field(const char* name, int length, int i, int at, int width) {
    std::string records = Records(name, length);
    // "?" tells a record that is not there from a blank field, which gives "". Record 2 of a
    // 64-byte table needs 192 bytes.
    if ((size_t)(i + 1) * length > records.size()) return "?";
    // at counts from the record's deletion mark, so the first field is at 1; for record 2 of 64
    // bytes that is byte 129.
    std::string field = records.substr((size_t)i * length + at, width);
    while (!field.empty() && field.back() == ' ') field.pop_back();
    return field;
}

std::vector<std::string> MassTest::Words() {
    std::vector<std::string> words;
    std::string records = Records("MassWord.tmp", 64);
    // The table is read again for every word, so the list shows the file as it stands now.
    for (size_t i = 0; (i + 1) * 64 <= records.size(); i++) words.push_back(Field("MassWord.tmp", 64, (int)i, 1, 30));
    return words;
}

int MassTest::Boxes(std::string* title, std::string* text) {
    std::string t, x;
    AppBox_Last(&t, &x);
    if (title != nullptr) *title = t;
    if (text != nullptr) *text = x;
    return AppBox_Count();
}

int MassTest::Played(const char* name) {
    int n = 0;
    // Counts requests to play a file, with name matching any part of the file name.
    for (const PlatSoundRequest& r : PlatSoundRequests_Get())
        if (r.kind == PLAT_SOUND_FILE && r.name.find(name) != std::string::npos) n++;
    return n;
}

bool MassTest::Sprite(int x, int y, int left, int top, int right, int bottom) {
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, gMassSpriteBmp);
    bool same = true;
    // right and bottom are inclusive, and the first differing pixel stops both loops. With x = 100
    // and left = 10, sheet column 12 is compared with window column 102.
    for (int j = top; same && j <= bottom; j++)
        for (int i = left; same && i <= right; i++)
            same = GetPixel(memory, i, j) == PlatHeadless_Pixel(wnd_, x + i - left, y + j - top);
    // The sheet must be out of the memory DC before that is deleted, since a bitmap can be
    // selected into only one DC at a time.
    SelectObject(memory, old);
    DeleteDC(memory);
    return same;
}

void MassTest::Png(const char* name) {
    std::string folder = std::string(QIV_TEST_OUT) + "/png";
    // The result is ignored because the folder may exist from an earlier test; if it cannot be
    // made, saving the picture fails below.
    mkdir(folder.c_str(), 0755);
    std::string path = folder + "/" + name;
    EXPECT_TRUE(PlatHeadless_SavePng(wnd_, path.c_str())) << path;
}
