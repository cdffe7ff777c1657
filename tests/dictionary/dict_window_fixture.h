// The word-recognition and knowledge-bank windows' test stand-ins: a main
// window that records the notices it hears, the settings of one user in
// memory, the chosen library, the sound effects recorded by name, the real
// bitmaps and blank fonts.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/win_types.h"
#include "tests/dictionary/dict_fixture.h"

struct DictNotice {
    int id;
    int high;
};

class DictWindowTest : public ProgramDirTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Times a sound effect (a name such as "VubEnd.wav" or "IDW_BUDN") was asked for.
    int Voices(const char* name);
    void Ctrl(int key);  // Ctrl held over a key press and release
    HWND main_ = nullptr;
};

std::vector<DictNotice>& DictTestNotices();
std::map<std::string, std::string>& DictTestConfig();  // the user's settings
std::string& DictTestJKname();                        // the chosen library
std::vector<std::string>& DictTestVoices();
// A sub-folder of the build's program folder copied into the test's.
void DictTestShipped_Copy(const char* folder, const char* name);
