// The dictation screen opened on the headless backend as a learner opens
// it: the demo user logged in, a library of five sentences chosen (with
// translations and, for some, word records), then "逆向听写" clicked.
#pragma once

#include <string>

#include "platform/win_types.h"
#include "tests/app/app_fixture.h"

// The sentences of the test library, in order.
extern const char* const kVeerSentences[5];

class VeerTest : public AppTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Starts the program and opens the screen; false when it did not open.
    bool Open();
    // Enters sentence n afresh (mode 1) as the navigation does.
    bool Enter(int n);
    void Start();  // Ctrl+S
    void Type(const char* text);
    void Press(int vk);
    void Click(int x, int y);
    // Field at of word index of "VeerSpot.tmp", trimmed.
    std::string Field(int index, int at, int width);
    char State(int index);
    int Difficulty(int index);
    // The Yard record of the chosen library (1000 bytes, restored).
    std::string Yard();
    // Writes text at offset at of the chosen library's Yard record.
    bool YardWrite(int at, const char* text);
    void Png(const char* name);
    HWND wnd_ = nullptr;
    HDC dc_ = nullptr;
};
