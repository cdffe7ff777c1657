// The dictation screen's test folder and its learner's actions.
#include "tests/dictation/veer_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "frame/body_jkname.h"
#include "frame/body_look.h"
#include "app/qiv_main.h"
#include "app/qiv_window.h"
#include "frame/screen_slots.h"
#include "core/field_scram.h"
#include "core/ui/list_scroll.h"
#include "core/text.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_file.h"
#include "library/gnaw_word.h"
#include "library/wave_file.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "tests/library/lib_fixture.h"
#include "platform/win_window.h"
#include "records/loon_config.h"
#include "records/loon_study.h"
#include "records/loon_yard.h"
#include "screens/dictation/veer_clock.h"
#include "screens/dictation/veer_shell.h"
#include "screens/dictation/veer_spot.h"
#include "screens/dictation/veer_temp.h"
#include "screens/dictation/veer_yard.h"

// Builds a small practice library on disk, drives the dictation screen with headless keys, clicks
// and clock time, and reads back what the screen stored, drew, said and sounded. SetUp writes the
// library before the program starts. Open then starts the program and keeps the window and the
// device context that later steps draw with, so Open must succeed before Enter or a pixel check.
// The input helpers pump messages after acting, so a test can look at the result at once. The
// record helpers open the personal file's table anew on each call and find the row by the key of
// the chosen library.
const char* const kVeerSentences[5] = {
    "Hello world.",
    "hello the world",
    "Please look after the children.",
    "My grandmother walked slowly along the quiet river every morning before breakfast, "
    "and she always stopped to watch the birds.",
    "It's (not) mine, is it?",
};
// Matched to kVeerSentences by index. The last entry is empty, which gives the tests a sentence
// without a translation.
static const char* const kVeerChin[5] = {"你好，世界。", "你好这个世界", "请照看孩子们。",
                                        "我奶奶每天早饭前都沿着安静的河边慢慢散步，总会停下来看鸟。", ""};

// Both numbers count from 0, and place counts single words. In "Please look after the children."
// the phrase "look after" stands at 1 and "child" at 4, because the phrase still takes up two
// places.
struct VeerWordRow {
    int sentence, place;
    const char *text, *phonetic, *meaning;
};
static const VeerWordRow kVeerWords[] = {
    {0, 0, "hello", "he'lou", "int. 你好"},
    {0, 1, "world", "wE:ld", "n. 世界"},
    {2, 1, "look after", "", "v. 照看"},
    {2, 4, "child", "tFaild", "n. 孩子"},
};

// The gGnaw globals serve as the record buffer, so they are cleared on each pass to keep one row's
// fields out of the next. Record numbers count from 1 but the stored sentence number from 0:
// "Hello world." is number 0 in record 1.
static bool VeerLibrary_Fill(const std::string& path) {
    for (int i = 0; i < 5; i++) {
        GnawCurrSent_Clear();
        snprintf(gGnawSentText, sizeof gGnawSentText, "%s", kVeerSentences[i]);
        snprintf(gGnawSentChin, sizeof gGnawSentChin, "%s", kVeerChin[i]);
        gGnawSentNumber = i;
        if (!GnawFillOne_Sent(path.c_str(), i + 1)) return false;
    }
    for (const VeerWordRow& w : kVeerWords) {
        GnawCurrWord_Clear();
        gGnawWordSentNumber = w.sentence;
        gGnawWordPlace = w.place;
        snprintf(gGnawWordText, sizeof gGnawWordText, "%s", w.text);
        // The brackets are added here, so the empty phonetic of "look after" is stored as "[]".
        snprintf(gGnawWordPhonetic, sizeof gGnawWordPhonetic, "[%s]", w.phonetic);
        snprintf(gGnawWordChin, sizeof gGnawWordChin, "%s", w.meaning);
        if (!GnawWordNext_Save(path.c_str())) return false;
    }
    return true;
}

// The sound effects of "\Module\" shared from the build's program folder.
static bool VeerSound_Share(const char* name) {
    // A link already there makes symlink fail and so stops SetUp. A missing target does not, since
    // symlink never checks it.
    std::string target = std::string(QIV_MODULE_DIR) + "/" + name;
    return symlink(target.c_str(), TestHost_Path(TestProgram_Path("Module", name)).c_str()) == 0;
}

void VeerTest::SetUp() {
    AppTest::SetUp();
    PlatScript_Reset();  // boxes and sounds of earlier tests of the process
    for (const char* name : {"VubVeNo.wav", "VubVeCo.wav", "VubCard.wav", "VubVeOv.wav", "VubDing.wav"}) ASSERT_TRUE(VeerSound_Share(name));
    ASSERT_TRUE(VeerLibrary_Fill(TestProgram_Path("Sentence", APP_LIBRARY)));
}

void VeerTest::TearDown() {
    if (dc_ != nullptr) ReleaseDC(wnd_, dc_);
    // Cleared because a test may call TearDown and SetUp again within its own body; a later
    // TearDown must not release the same context twice.
    dc_ = nullptr;
    AppTest::TearDown();
}

bool VeerTest::Open() {
    wnd_ = AppQiv_Start();
    if (wnd_ == nullptr) return false;
    dc_ = GetDC(wnd_);
    // The advice window would take the keys; its own tests let it open.
    if (!advice_ && !LoonConfig_Save("[逆向弹出建议窗口]", "Off")) return false;
    for (const auto& setting : settings_)
        if (!LoonConfig_Save(setting.first.c_str(), setting.second.c_str())) return false;
    // This click opens the screen, so every setting has to be stored by now.
    Click(50, 220 + 42 * 1);
    return gHostCurrScreen == 2;
}

bool VeerTest::Enter(int n) {
    // VeerInto_Sent is given no sentence number, so the current one is set first. It counts from 0
    // and is not checked against the library's size.
    gScreenSentCurr = n;
    bool ok = VeerInto_Sent(dc_, 1, 0) == 1;
    PlatHeadless_Pump();
    return ok;
}

void VeerTest::Start() {
    PlatHeadless_Key(VK_CONTROL, true);
    PlatHeadless_PressKey('S');
    PlatHeadless_Key(VK_CONTROL, false);
    PlatHeadless_Pump();
}

void VeerTest::Type(const char* text) {
    PlatHeadless_TypeText(text);
    PlatHeadless_Pump();
}

void VeerTest::Press(int vk) {
    PlatHeadless_PressKey(vk);
    PlatHeadless_Pump();
}

void VeerTest::Click(int x, int y) {
    PlatHeadless_Click(wnd_, x, y);
    PlatHeadless_Pump();
}

std::string VeerTest::Field(int index, int at, int width) {
    // The buffer limits width to 63 characters plus the terminator.
    char record[VEER_SPOT_RECORD_LEN + 1], text[64];
    if (!VeerSpotRecord_Read(index, record)) return "?";
    return VeerTempField_Take(record, at, width, text);
}

char VeerTest::State(int index) {
    char record[VEER_SPOT_RECORD_LEN + 1];
    return VeerSpotRecord_Read(index, record) ? record[VEER_SPOT_CZ_AT] : '?';
}

int VeerTest::Difficulty(int index) {
    char record[VEER_SPOT_RECORD_LEN + 1];
    // A two-character number goes no lower than -9, so -99 can only mean that the record was not
    // read.
    return VeerSpotRecord_Read(index, record) ? VeerTempField_Number(record, VEER_SPOT_CC_AT, 2) : -99;
}

// Appends a clip of ms milliseconds (11,025 Hz, 8 bits, one channel).
static bool Veer_Clip(const std::string& library, DWORD ms, int seed, uint32_t* from, uint32_t* to) {
    std::string wave = TestProgram_Path("Temp", "Clip.wav");
    // The sample count is rounded down: 500 ms gives 11025 * 500 / 1000 = 5512 samples. The
    // product is 32 bits wide and wraps for clips beyond about 389 seconds.
    if (!TestHostFile_Write(wave, LibTestWave_Bytes(11025, 8, 1, LibTestSamples_Make(11025 * ms / 1000, seed)))) return false;
    DWORD start = 0, end = 0;
    if (!WaveSaveToGnaw_Tail(library.c_str(), wave.c_str(), &start, &end)) return false;
    *from = start;
    *to = end;
    return true;
}

bool VeerTest::Clips(int main, int second, int translation) {
    std::string path = TestProgram_Path("Sentence", APP_LIBRARY);
    DWORD count = 0;
    if (!GnawReadRec_Num(path.c_str(), "Sent", &count)) return false;
    for (int n = 1; n <= (int)count; n++) {
        uint32_t f1 = 0, t1 = 0, f2 = 0, t2 = 0, f3 = 0, t3 = 0;
        // A length of 0 skips that voice and leaves its range at 0 to 0, which also clears a clip
        // the record had. The seeds n, n + 10 and n + 20 differ between voices for up to ten
        // sentences. The record is read last, so that the globals hold this sentence when its
        // ranges are replaced and it is written back.
        if ((main > 0 && !Veer_Clip(path, (DWORD)main, n, &f1, &t1)) ||
            (second > 0 && !Veer_Clip(path, (DWORD)second, n + 10, &f2, &t2)) ||
            (translation > 0 && !Veer_Clip(path, (DWORD)translation, n + 20, &f3, &t3)) ||
            !GnawReadOne_Sent(path.c_str(), n)) {
            return false;
        }
        gGnawSentWave1From = f1, gGnawSentWave1To = t1;
        gGnawSentWave2From = f2, gGnawSentWave2To = t2;
        gGnawSentWave3From = f3, gGnawSentWave3To = t3;
        if (!GnawFillOne_Sent(path.c_str(), n)) return false;
    }
    uint32_t from = 0, to = 0;
    if (!Veer_Clip(path, 500, 99, &from, &to) || !GnawReadOne_Word(path.c_str(), 1)) return false;
    gGnawWordWaveFrom = from, gGnawWordWaveTo = to;
    if (GnawFillOne_Word(path.c_str(), 1) != 1) return false;
    BodyLook_Move();  // the test's own library: a screen running on it takes it so
    return true;
}

bool VeerTest::Sentences(int count) {
    std::string path = TestProgram_Path("Sentence", APP_LIBRARY);
    // Starts after the five sentences written by SetUp; record 6 gets number 5 and the text "Line
    // number 6.".
    for (int n = 6; n <= count; n++) {
        GnawCurrSent_Clear();
        snprintf(gGnawSentText, sizeof gGnawSentText, "Line number %d.", n);
        gGnawSentNumber = n - 1;
        if (!GnawFillOne_Sent(path.c_str(), n)) return false;
    }
    // Written even when the loop adds nothing, so a count below 5 lowers the library's stored
    // count.
    if (GnawFillRec_Num(path.c_str(), "Sent", (DWORD)count) != 1) return false;
    BodyLook_Move();  // the test's own library: a screen running on it takes it so
    return true;
}

void VeerTest::WriteSentence() {
    // The guard ends the loop if the screen stops advancing. It allows 40 words; the longest
    // sentence of the test library has 20.
    for (int guard = 0; guard < 40 && !gVeerSentDone && gListTwoCurr >= 0; guard++) {
        std::string word = Field(gListTwoCurr, VEER_SPOT_YC_AT, VEER_SPOT_YC_LEN);
        Type((word + " ").c_str());
        // Held back once the sentence is done, so that the single space after the loop is the one
        // that goes on from it.
        if (!gVeerSentDone) Type(" ");
    }
    Type(" ");
}

std::vector<std::string> VeerTest::BoxesFrom(size_t from) {
    std::vector<std::string> out;
    const auto& all = PlatBoxRecords_Get();
    for (size_t i = from; i < all.size(); i++) out.push_back(all[i].title + "|" + all[i].text);
    return out;
}

std::vector<std::string> VeerTest::SoundsFrom(size_t from) {
    std::vector<std::string> names;
    const auto& all = PlatSoundRequests_Get();
    for (size_t i = from; i < all.size(); i++) {
        // Stop requests are left out of the result but still count in from, which is an index into
        // the full request list.
        if (all[i].kind == PLAT_SOUND_STOP) continue;
        std::string name = all[i].name;
        size_t cut = name.find_last_of("\\/");
        names.push_back(cut == std::string::npos ? name : name.substr(cut + 1));
    }
    return names;
}

void VeerTest::Run(DWORD ms) {
    PlatHeadless_Run(ms);
    PlatHeadless_Pump();
}

// The pixels of the window's box (inclusive), row by row.
static std::vector<COLORREF> Veer_Box(HWND wnd, int left, int top, int right, int bottom) {
    std::vector<COLORREF> pixels;
    for (int y = top; y <= bottom; y++)
        for (int x = left; x <= right; x++) pixels.push_back(PlatHeadless_Pixel(wnd, x, y));
    return pixels;
}

// The box is copied before draw runs and compared afterwards. A failed check leaves the new
// drawing on the window, so repeating it can pass. Changes outside the box go unnoticed.
bool VeerTest::BoxShows(int left, int top, int right, int bottom, const std::function<void()>& draw) {
    std::vector<COLORREF> shown = Veer_Box(wnd_, left, top, right, bottom);
    draw();
    return Veer_Box(wnd_, left, top, right, bottom) == shown;
}

bool VeerTest::HintShows(const char* text) {
    // Compared before the redraw, because VeerHint_Set is then given this same text and a later
    // comparison would prove nothing.
    bool kept = strcmp(gVeerHintText, text) == 0;
    return BoxShows(272, 541, 543, 559, [&] { VeerHint_Set(dc_, text); }) && kept;
}

std::string VeerTest::Record(const char* name, int length) {
    char path[LOON_PATH_SIZE], key[LOON_KEY_LEN + 1];
    LoonTable table;
    DWORD index = 0;
    int found = 0;
    if (!LoonCurrPath_Take(path) || !LoonLibraryKey_Take(gBodyJKname, key) ||
        !LoonTable_Open(path, name, (DWORD)length, 0, &table)) {
        return "";
    }
    std::string out;
    // A library without a record gives an empty string, just as a failed open does.
    if (LoonKey_Scan(&table, key, LOON_KEY_LEN, &index, &found) && found) {
        // Stands in for offset 0, so that an index into the result equals the table offset.
        out.push_back(' ');  // the flag byte
        for (int at = 1; at <= length; at += 100) {
            char piece[101];
            // The last piece takes what is left: for a length of 250 the pieces are 100, 100 and
            // 50, since 251 - 201 = 50.
            int n = at + 100 <= length + 1 ? 100 : length + 1 - at;
            LoonField_Read(&table, index, (DWORD)at, (DWORD)n, piece);
            out.append(piece);
        }
    }
    LoonTable_Close(&table);
    return out;
}

bool VeerTest::RecordWrite(const char* name, int length, int at, const char* text) {
    char path[LOON_PATH_SIZE], key[LOON_KEY_LEN + 1];
    LoonTable table;
    DWORD index = 0;
    int found = 0;
    if (!LoonCurrPath_Take(path) || !LoonLibraryKey_Take(gBodyJKname, key) ||
        !LoonTable_Open(path, name, (DWORD)length, 1, &table)) {
        return false;
    }
    // Only an existing record is changed, and only strlen(text) bytes of it; no terminator is
    // written.
    bool ok = LoonKey_Scan(&table, key, LOON_KEY_LEN, &index, &found) && found &&
              LoonField_Write(&table, index, (DWORD)at, (DWORD)strlen(text), text);
    LoonTable_Close(&table);
    return ok;
}

std::string VeerTest::Yard() {
    char path[LOON_PATH_SIZE], key[LOON_KEY_LEN + 1], record[LOON_YARD_RECORD_LEN + 1];
    LoonTable table;
    DWORD index = 0;
    int found = 0;
    if (!LoonCurrPath_Take(path) || !LoonLibraryKey_Take(gBodyJKname, key) ||
        !LoonTable_Open(path, "Yard", LOON_YARD_RECORD_LEN, 0, &table)) {
        return "";
    }
    std::string out;
    if (LoonKey_Scan(&table, key, LOON_KEY_LEN, &index, &found) && found) {
        for (DWORD at = 1; at + 100 <= LOON_YARD_RECORD_LEN + 1; at += 100) {
            char piece[101];
            // With a record length of 1000 the piece at 901 takes 99 bytes, so the result with its
            // leading space has 1000 characters.
            LoonField_Read(&table, index, at, at + 100 <= LOON_YARD_RECORD_LEN ? 100 : LOON_YARD_RECORD_LEN - at, piece);
            out += piece;
        }
        out = " " + out;
    }
    LoonTable_Close(&table);
    (void)record;
    return out;
}

bool VeerTest::YardWrite(int at, const char* text) {
    char path[LOON_PATH_SIZE], key[LOON_KEY_LEN + 1];
    LoonTable table;
    DWORD index = 0;
    int found = 0;
    if (!LoonCurrPath_Take(path) || !LoonLibraryKey_Take(gBodyJKname, key) ||
        !LoonTable_Open(path, "Yard", LOON_YARD_RECORD_LEN, 1, &table)) {
        return false;
    }
    // Fails when the library has no Yard record yet; none is created here.
    bool ok = LoonKey_Scan(&table, key, LOON_KEY_LEN, &index, &found) && found &&
              LoonField_Write(&table, index, (DWORD)at, (DWORD)strlen(text), text);
    LoonTable_Close(&table);
    return ok;
}

void VeerTest::Png(const char* name) {
    std::string path = std::string(QIV_TEST_OUT) + "/png/" + name;
    std::string folder = std::string(QIV_TEST_OUT) + "/png";
    // The result is ignored because the folder may exist from an earlier picture. Only this last
    // level is made, so QIV_TEST_OUT must already exist.
    mkdir(folder.c_str(), 0755);
    EXPECT_TRUE(PlatHeadless_SavePng(wnd_, path.c_str())) << path;
}
