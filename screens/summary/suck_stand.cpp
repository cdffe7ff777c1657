// Stand-ins of the word-audio store and harvesting panel.
#include "screens/summary/suck_stand.h"

#include <string>

#include "screens/summary/mass_pile.h"
#include "screens/summary/mass_temp.h"

int MassSuck_Command(HWND wnd, HDC dc, int id) { return 0; }

int MassSuckPush_Echo(HWND wnd, HDC dc, int index) { return 0; }

int MassSuck_Key(HWND wnd, HDC dc, int key, int down) { return 0; }

void MassSuckPush_Show(HDC dc, int index) {}

int SuckAutoSeek_Fill() {
    std::string words;
    if (!MassTemp_Load(MASS_WORD_NAME, MASS_WORD_RECORD_LEN, &words)) return 0;
    for (size_t at = MASS_WORD_KY_AT; at < words.size(); at += MASS_WORD_RECORD_LEN) words[at] = 'N';
    return MassTemp_Rewrite(MASS_WORD_NAME, MASS_WORD_RECORD_LEN, 0, words);
}
