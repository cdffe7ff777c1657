// The dictation screen's test folder and its learner's actions.
#include "tests/dictation/veer_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "app/body_jkname.h"
#include "app/qiv_main.h"
#include "app/qiv_window.h"
#include "app/screen_slots.h"
#include "core/field_scram.h"
#include "core/text.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_word.h"
#include "platform/headless/headless.h"
#include "platform/win_window.h"
#include "records/loon_study.h"
#include "records/loon_yard.h"
#include "screens/dictation/veer_spot.h"
#include "screens/dictation/veer_temp.h"
#include "screens/dictation/veer_yard.h"

const char* const kVeerSentences[5] = {
    "Hello world.",
    "hello the world",
    "Please look after the children.",
    "My grandmother walked slowly along the quiet river every morning before breakfast, "
    "and she always stopped to watch the birds.",
    "It's (not) mine, is it?",
};
static const char* const kVeerChin[5] = {"你好，世界。", "你好这个世界", "请照看孩子们。",
                                        "我奶奶每天早饭前都沿着安静的河边慢慢散步，总会停下来看鸟。", ""};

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
        snprintf(gGnawWordPhonetic, sizeof gGnawWordPhonetic, "[%s]", w.phonetic);
        snprintf(gGnawWordChin, sizeof gGnawWordChin, "%s", w.meaning);
        if (!GnawWordNext_Save(path.c_str())) return false;
    }
    return true;
}

// The sound effects of "\Module\" shared from the build's program folder.
static bool VeerSound_Share(const char* name) {
    std::string target = std::string(QIV_MODULE_DIR) + "/" + name;
    return symlink(target.c_str(), TestHost_Path(TestProgram_Path("Module", name)).c_str()) == 0;
}

void VeerTest::SetUp() {
    AppTest::SetUp();
    for (const char* name : {"VubVeNo.wav", "VubVeCo.wav", "VubCard.wav"}) ASSERT_TRUE(VeerSound_Share(name));
    ASSERT_TRUE(VeerLibrary_Fill(TestProgram_Path("Sentence", APP_LIBRARY)));
}

void VeerTest::TearDown() {
    if (dc_ != nullptr) ReleaseDC(wnd_, dc_);
    dc_ = nullptr;
    AppTest::TearDown();
}

bool VeerTest::Open() {
    wnd_ = AppQiv_Start();
    if (wnd_ == nullptr) return false;
    dc_ = GetDC(wnd_);
    Click(50, 220 + 42 * 1);
    return gHostCurrScreen == 2;
}

bool VeerTest::Enter(int n) {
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
    return VeerSpotRecord_Read(index, record) ? VeerTempField_Number(record, VEER_SPOT_CC_AT, 2) : -99;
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
    bool ok = LoonKey_Scan(&table, key, LOON_KEY_LEN, &index, &found) && found &&
              LoonField_Write(&table, index, (DWORD)at, (DWORD)strlen(text), text);
    LoonTable_Close(&table);
    return ok;
}

void VeerTest::Png(const char* name) {
    std::string path = std::string(QIV_TEST_OUT) + "/png/" + name;
    std::string folder = std::string(QIV_TEST_OUT) + "/png";
    mkdir(folder.c_str(), 0755);
    EXPECT_TRUE(PlatHeadless_SavePng(wnd_, path.c_str())) << path;
}
