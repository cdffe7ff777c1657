// The word summary screen opened on the headless backend as a learner
// opens it: the demo user logged in, libraries with sentences and word
// records made by the program's own functions, then "单词汇总" clicked.
#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"
#include "tests/app/app_fixture.h"

struct MassSentRow {
    const char* english;
    const char* chin;
    int clip;      // 1: an English clip (voice 1)
    int chinClip;  // 1: a translation clip (voice 3)
};

struct MassWordRow {
    int sentence, place;
    const char* text;
    const char* meaning;
    int core, fresh;  // HX and SC 'Y'
    int clip;         // 1: the word has a clip of its own
};

// A library in "\Sentence\" with the sentences and word records (mode: the
// library's "模式", empty for the default). Its program path, empty on failure.
std::string MassLibrary_Make(const char* name, int volume, int lesson, const std::vector<MassSentRow>& sentences,
                             const std::vector<MassWordRow>& words, const char* mode = "");
// n sentences "Sentence k." with translations "第k句。".
std::vector<MassSentRow> MassSentences_Make(int n, int clips = 0);

class MassTest : public AppTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Starts the program and opens screen 4; false when it did not open.
    bool Open();
    void Click(int x, int y, bool twice = false);
    void Press(int vk);
    // vk pressed and released with Ctrl (or Shift) held.
    void CtrlPress(int vk);
    void ShiftPress(int vk);
    void Tick(DWORD ms);  // the virtual clock runs ms with the timer's ticks
    // The set-up's scripted answers used up, so that from here each box
    // opens and a modal hook of the test's own answers it.
    void AnswersSpend();
    // The records of a working table of "\Temp\" (header cut off).
    std::string Records(const char* name, int length);
    // The words of "MassWord.tmp" in list order, trailing blanks cut.
    std::vector<std::string> Words();
    // Field at of record i of a table, trailing blanks cut.
    std::string Field(const char* name, int length, int i, int at, int width);
    // The number of message boxes and the last one's title and text (GBK).
    int Boxes(std::string* title = nullptr, std::string* text = nullptr);
    // Number of "\Module\" sound files played whose name contains name.
    int Played(const char* name);
    // The pixel at (x, y) equals the sprite sheet's cell at (left, top).
    bool Sprite(int x, int y, int left, int top, int right, int bottom);
    void Png(const char* name);
    HWND wnd_ = nullptr;
    HDC dc_ = nullptr;
};
