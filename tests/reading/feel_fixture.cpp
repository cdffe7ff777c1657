// The reading screen's test folder and its learner's actions.
#include "tests/reading/feel_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include <sys/stat.h>

#include "frame/body_jkname.h"
#include "app/qiv_main.h"
#include "app/qiv_window.h"
#include "core/text.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_word.h"
#include "library/wave_file.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win_window.h"
#include "records/loon_config.h"
#include "screens/dictation/veer_temp.h"
#include "screens/reading/feel_spot.h"
#include "tests/library/lib_fixture.h"

// Builds the reading screen's test library on disk, then starts the program and acts on its
// window. SetUp writes these five sentences; a test may replace them with Sentences or Numbered
// and add Words and Clips, and then calls Open, which sets wnd_ and dc_ for the clicks and pixel
// checks. Library records pass through the shared gGnaw globals, one current record at a time:
// clear or read it, set fields, save. Clips needs the sentences in place, as it loops over the
// stored count.
const std::vector<FeelRow> kFeelShort = {
    {"Hello world.", "你好，世界。"},
    {"Please look after the children.", "请照看孩子们。"},
    {"It is a fine day.", "天气很好。"},
    {"Where is the station?", "车站在哪里？"},
    {"Thank you very much.", "非常感谢。"},
};

void FeelTest::SetUp() {
    AppTest::SetUp();
    PlatScript_Reset();
    ASSERT_TRUE(Sentences(kFeelShort));
}

void FeelTest::TearDown() {
    // dc_ is null when the screen was never opened. The release uses wnd_, so it comes before the
    // base class's teardown.
    if (dc_ != nullptr) ReleaseDC(wnd_, dc_);
    dc_ = nullptr;
    AppTest::TearDown();
}

std::string FeelTest::Library() { return TestProgram_Path("Sentence", APP_LIBRARY); }

// An empty list is not filled up and stores a count of 0; two rows get three "Short." rows added.
bool FeelTest::Sentences(const std::vector<FeelRow>& given) {
    // The start-up takes a library of five sentences at least.
    std::vector<FeelRow> rows(given);
    while (!rows.empty() && rows.size() < 5) rows.push_back({"Short.", "短。"});
    std::string path = Library();
    for (size_t i = 0; i < rows.size(); i++) {
        // Without this, fields not set below would carry over from the sentence before.
        GnawCurrSent_Clear();
        snprintf(gGnawSentText, sizeof gGnawSentText, "%s", rows[i].english);
        snprintf(gGnawSentChin, sizeof gGnawSentChin, "%s", rows[i].chinese);
        // The stored number counts from 0 but the record position from 1: the first sentence is
        // number 0 in record 1.
        gGnawSentNumber = (int)i;
        if (!GnawFillOne_Sent(path.c_str(), (int)i + 1)) return false;
    }
    // The count is written last, so a failed sentence returns before it is touched.
    return GnawFillRec_Num(path.c_str(), "Sent", (DWORD)rows.size()) == 1;
}

bool FeelTest::Numbered(int n) {
    static std::vector<std::string> texts;
    texts.clear();
    // All texts are finished before a pointer to one is taken: a growing vector moves its strings,
    // and earlier c_str pointers would dangle.
    for (int k = 1; k <= n; k++) texts.push_back("Sentence number " + std::to_string(k) + ".");
    std::vector<FeelRow> rows;
    for (const std::string& t : texts) rows.push_back({t.c_str(), "第几句。"});
    return Sentences(rows);
}

// Sentence numbers are zero-based here too. A failed save stops the loop, with the words before it
// already written.
bool FeelTest::Words(const std::vector<FeelWordRow>& rows) {
    std::string path = Library();
    for (const FeelWordRow& w : rows) {
        GnawCurrWord_Clear();
        gGnawWordSentNumber = w.sentence;
        gGnawWordPlace = w.place;
        snprintf(gGnawWordText, sizeof gGnawWordText, "%s", w.text);
        // Rows give the phonetic bare; "he'lou" is stored as "[he'lou]".
        snprintf(gGnawWordPhonetic, sizeof gGnawWordPhonetic, "[%s]", w.phonetic);
        snprintf(gGnawWordChin, sizeof gGnawWordChin, "%s", w.meaning);
        // Only a capital 'Y' sets a mark; another character counts as no.
        gGnawWordIsNew = w.isNew == 'Y';
        gGnawWordIsCore = w.core == 'Y';
        if (!GnawWordNext_Save(path.c_str())) return false;
    }
    return true;
}

// Appends a clip of ms milliseconds (11025 Hz, 8 bits, mono: an accepted format).
static bool FeelClip_Add(const std::string& library, DWORD ms, int seed, uint32_t* from, uint32_t* to) {
    // One temporary file serves every clip and is overwritten each time, since its content is
    // appended to the library at once.
    std::string wave = TestProgram_Path("Temp", "Clip.wav");
    // 200 ms give 11025 * 200 / 1000 = 2205 samples, rounded down. The product is 32 bits wide, so
    // ms must stay below about 389000.
    if (!TestHostFile_Write(wave, LibTestWave_Bytes(11025, 8, 1, LibTestSamples_Make(11025 * ms / 1000, seed)))) return false;
    DWORD start = 0, end = 0;
    if (!WaveSaveToGnaw_Tail(library.c_str(), wave.c_str(), &start, &end)) return false;
    *from = start;
    *to = end;
    return true;
}

bool FeelTest::Clips(int main, int second, int translation) {
    std::string path = Library();
    DWORD count = 0;
    if (!GnawReadRec_Num(path.c_str(), "Sent", &count)) return false;
    for (int n = 1; n <= (int)count; n++) {
        // A voice asked for with 0 ms keeps these zeros, and they are stored as its bounds.
        uint32_t f1 = 0, t1 = 0, f2 = 0, t2 = 0, f3 = 0, t3 = 0;
        // The seeds n, n + 10 and n + 20 differ for all clips of up to ten sentences. The sentence
        // is read back so that saving it changes the clip bounds and keeps its texts.
        if ((main > 0 && !FeelClip_Add(path, (DWORD)main, n, &f1, &t1)) ||
            (second > 0 && !FeelClip_Add(path, (DWORD)second, n + 10, &f2, &t2)) ||
            (translation > 0 && !FeelClip_Add(path, (DWORD)translation, n + 20, &f3, &t3)) ||
            !GnawReadOne_Sent(path.c_str(), n))
            return false;
        gGnawSentWave1From = f1, gGnawSentWave1To = t1;
        gGnawSentWave2From = f2, gGnawSentWave2To = t2;
        gGnawSentWave3From = f3, gGnawSentWave3To = t3;
        if (!GnawFillOne_Sent(path.c_str(), n)) return false;
    }
    return true;
}

bool FeelTest::Open() {
    wnd_ = AppQiv_Start();
    if (wnd_ == nullptr) return false;
    dc_ = GetDC(wnd_);
    // The third row of the menu: rows are 42 apart from 220, so y is 304.
    Click(50, 220 + 42 * 2);
    return gHostCurrScreen == 3;
}

// Pumps before returning, so a test can check the outcome on its next line; the other input
// helpers do the same.
void FeelTest::Click(int x, int y) {
    PlatHeadless_Click(wnd_, x, y);
    PlatHeadless_Pump();
}

void FeelTest::RightClick(int x, int y) {
    PlatHeadless_RightClick(wnd_, x, y);
    PlatHeadless_Pump();
}

void FeelTest::Press(int vk) {
    PlatHeadless_PressKey(vk);
    PlatHeadless_Pump();
}

void FeelTest::Run(DWORD ms) {
    PlatHeadless_Run(ms);
    PlatHeadless_Pump();
}

std::string FeelTest::Setting(const char* key) {
    char value[LOON_CONFIG_TEXT_LEN + 1] = "";
    // "?" tells a setting that could not be read from one stored empty.
    if (!LoonConfig_Read(key, value)) return "?";
    return value;
}

bool FeelTest::Set(const char* key, const char* value) {
    return LoonConfig_Rank(TestProgram_Path("User", APP_USER_FILE).c_str(), key, value) == 1;
}

std::vector<FeelRankLine> FeelTest::Lines() {
    FeelRankLine lines[FEEL_RANK_MOST];
    int count = 0;
    // A table that cannot be loaded looks the same to the caller as a page without lines.
    if (!FeelRank_Load(lines, &count)) return {};
    return std::vector<FeelRankLine>(lines, lines + count);
}

int FeelTest::LineOf(int sentence, int west) {
    std::vector<FeelRankLine> lines = Lines();
    for (size_t i = 0; i < lines.size(); i++)
        if (lines[i].sent == sentence && lines[i].west == west) return (int)i;
    return -1;
}

std::vector<std::string> FeelTest::Spots() {
    VeerTable table;
    std::vector<std::string> spots;
    if (!VeerTemp_Open(FEEL_SPOT_NAME, 0, FEEL_SPOT_RECORD_LEN, &table)) return spots;
    for (DWORD i = 0; i < table.count; i++) {
        char record[FEEL_SPOT_RECORD_LEN + 1];
        // The length is given because a record may contain zero bytes. An unreadable record is
        // skipped, so later ones move up one place.
        if (VeerTempRecord_Read(&table, i, record)) spots.emplace_back(record, FEEL_SPOT_RECORD_LEN);
    }
    VeerTemp_Close(&table);
    return spots;
}

COLORREF FeelTest::Pixel(int x, int y) { return PlatHeadless_Pixel(wnd_, x, y); }

// All four edges are included, so a rectangle with left equal to right still tests one column.
bool FeelTest::Shows(int left, int top, int right, int bottom, COLORREF colour) {
    for (int y = top; y <= bottom; y++)
        for (int x = left; x <= right; x++)
            if (Pixel(x, y) == colour) return true;
    return false;
}

void FeelTest::Png(const char* name) {
    std::string folder = std::string(QIV_TEST_OUT) + "/png";
    // The result is ignored because the folder usually exists already; a folder that could not be
    // made shows up in the save below.
    mkdir(folder.c_str(), 0755);
    std::string path = folder + "/" + name;
    EXPECT_TRUE(PlatHeadless_SavePng(wnd_, path.c_str())) << path;
}
