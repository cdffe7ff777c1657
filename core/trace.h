// Developer trace lines drawn straight onto the screen.
#pragma once

// Draws "n=%d  str=%s  " at (10, y) on the screen in a colour taken from the
// tick count; text is cut to 100 bytes, bytes below 32 shown as blanks.
// 1 when drawn, 0 outside developer mode.
int TraceText_Show(int y, int n, const char* text);
