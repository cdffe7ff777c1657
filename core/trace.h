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

// The developer setting naming the marker file (a Windows path) whose
// presence lets TraceNote_Write write its note.
#define TRACE_NOTE_MARK "notemark"
#define TRACE_NOTE_NAME "zzzZNote.txt"

// Start of the running developer job (tick count), for TraceTime_Show;
// each developer tool sets it before its work.
extern uint32_t gTraceStartTick;
// The elapsed time since gTraceStartTick after label, "%s  用时：%lu毫秒"
// below a second, else minutes and seconds ("1'01\""), drawn as a trace
// line of number n at row y. Always 1.
int TraceTime_Show(int y, int n, const char* label);
// A trace line "n=%lu  str=<text>  " at (50, y) in the size-15 Chinese
// font, in a random colour on a white bar; text cut to 100 bytes, bytes
// below 32 shown as blanks. Only in developer mode; always 1.
int TraceColour_Show(int y, unsigned long n, const char* text);
// Writes "\Temp\zzzZNote.txt" anew with "n=%d  str=\"<text>\"" (text cut
// to 100 bytes) and two line ends and opens it in the viewer, only while
// the marker file of the developer setting TRACE_NOTE_MARK exists. 1 when
// written, else 0.
int TraceNote_Write(int n, const char* text);
// Under developer flag 1: an OK box titled "暂停！" with the text, owned by
// the window that has the focus; 1 once it is closed. Else 0 at once.
int TracePause_Show(const char* text);
