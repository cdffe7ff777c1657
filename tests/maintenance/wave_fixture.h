// The clip editor opened over the started main window as the library menu
// opens it, with WAVE files of the test's own in "\Sound\" and the notices
// the editor sends to the main window recorded in order.
#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"
#include "tests/app/app_fixture.h"

// A canonical WAVE file: the 44-byte header, the data, 0x1A.
std::string WaveTest_Bytes(int rate, int bits, int channels, const std::string& data);
// Data of ms milliseconds of one sample value (8 bits: a byte; 16 bits: a word).
std::string WaveTest_Constant(int rate, int bits, int channels, int ms, int value);

class WaveTest : public AppTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Writes "\Sound\name" and gives its program path.
    std::string Sound(const char* name, const std::string& bytes);
    // Opens the file through the open button and the (scripted) dialog.
    void Load(const std::string& path);
    // A drag on the waveform from column a to column b (pressed and released).
    void Drag(int a, int b);
    void Key(int vk);  // pressed and released in the editor
    HWND Editor();
    // The main window's WM_COMMAND ids since the last call.
    std::vector<int> Notices();
    HWND main_ = nullptr;
};
