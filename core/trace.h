// Developer trace lines drawn straight onto the screen.
#pragma once

#include <cstdint>

// Draws "n=%d  str=%s  " at (10, y) on the screen in a colour taken from the
// tick count; text is cut to 100 bytes, bytes below 32 shown as blanks.
// 1 when drawn, 0 outside developer mode.
int TraceText_Show(int y, int n, const char* text);
// Told every trace line as it is drawn (its row and text, GBK); the
// developer tool runner writes them out. Null removes it.
typedef void (*TraceTextSeen)(int y, const char* line);
void TraceTextSeen_Set(TraceTextSeen seen);

// Start of the running developer job (tick count), for TraceTime_Show.
extern uint32_t gTraceStartTick;
// The elapsed-time line of developer jobs. For now it draws nothing and
// answers 1, as it does outside developer mode.
int TraceTime_Show(int y, int n, const char* label);
