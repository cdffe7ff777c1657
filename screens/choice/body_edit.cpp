// Stand-in of screen 1's in-place edit.
#include "screens/choice/body_edit.h"

int BodyEditEnd_Echo(HWND wnd, HDC dc) { return 0; }
int BodyEdit_End(HDC dc) { return 0; }
void BodyEditFrame_Paint(HDC dc) {}
int BodyEditMouse_Down(HDC dc, int x, int y) { return 0; }
