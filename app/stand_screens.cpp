// Stand-ins of the developer tools and of screen 1's in-place edit.
#include "app/stand_screens.h"

int gWaveOpen = 0;
int gWaveDragReady = 0;

int BodyEditEnd_Echo(HWND wnd, HDC dc) { return 0; }
int BodyEdit_End(HDC dc) { return 0; }
void BodyEditFrame_Paint(HDC dc) {}
int BodyEditMouse_Down(HDC dc, int x, int y) { return 0; }

int TempCodeBak_Copy() { return 1; }
int TempCountSale_Data() { return 1; }
int TempCountProd_Sale() { return 1; }
int DageTemp_SS() { return 0; }
