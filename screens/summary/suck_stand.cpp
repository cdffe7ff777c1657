// Stand-ins of the word-audio store and harvesting panel.
#include "screens/summary/suck_stand.h"

int MassSuck_Command(HWND wnd, HDC dc, int id) { return 0; }

int MassSuckPush_Echo(HWND wnd, HDC dc, int index) { return 0; }

int MassSuck_Key(HWND wnd, HDC dc, int key, int down) { return 0; }

void MassSuckPush_Show(HDC dc, int index) {}
