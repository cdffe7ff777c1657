// The reading screen opened on the headless backend as a learner opens it:
// the demo user logged in, a library of the test's sentences chosen (with
// translations, word records and clips as the test asks), then "读来读去"
// clicked.
#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"
#include "screens/reading/feel_page.h"
#include "tests/app/app_fixture.h"

struct FeelRow {
    const char* english;
    const char* chinese;
};
struct FeelWordRow {
    int sentence, place;
    const char *text, *phonetic, *meaning;
    char isNew, core;
};

// Five short sentences, the first with word records.
extern const std::vector<FeelRow> kFeelShort;

class FeelTest : public AppTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The chosen library's path.
    std::string Library();
    // Writes the sentences (and the record count) of the chosen library; a
    // shorter list than five is filled up with "Short." (the start-up takes
    // no smaller library).
    bool Sentences(const std::vector<FeelRow>& rows);
    // n sentences "Sentence number k." with translations.
    bool Numbered(int n);
    bool Words(const std::vector<FeelWordRow>& rows);
    // Clips of ms milliseconds for every sentence's main, second and
    // translation voice (0: none).
    bool Clips(int main, int second, int translation);
    // Starts the program and opens the screen; false when it did not open.
    bool Open();
    void Click(int x, int y);
    void RightClick(int x, int y);
    void Press(int vk);
    void Run(DWORD ms);
    std::string Setting(const char* key);
    bool Set(const char* key, const char* value);
    // The page's lines as the table holds them.
    std::vector<FeelRankLine> Lines();
    // The first line of a sentence of the given kind (English 1); -1 none.
    int LineOf(int sentence, int west);
    // The spot records of the page (each 149 bytes from the deletion flag).
    std::vector<std::string> Spots();
    COLORREF Pixel(int x, int y);
    // Whether some pixel of the rectangle has the colour.
    bool Shows(int left, int top, int right, int bottom, COLORREF colour);
    void Png(const char* name);
    HWND wnd_ = nullptr;
    HDC dc_ = nullptr;
};
