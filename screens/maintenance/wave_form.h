// The waveform of the clip editor: 15 seconds of the loaded WAVE file as 600
// columns of 25 ms from the first second shown, kept in the working table
// "WaveForm.tmp" (one record a column: the line's upper and lower y, the
// end-of-audio mark and the selection mark); the selection with the mouse
// and the arrow keys, dragging that scrolls past the edges, the play cursor
// and the trimming of a selection to the sound inside it. Drawing reads
// only the table.
#pragma once

#include <cstdint>

#include "platform/win_gdi.h"
#include "platform/win_types.h"

enum {
    WAVE_COLUMNS = 600,
    WAVE_COLUMN_MS = 25,
    WAVE_LEFT = 21,  // x of column 0
    WAVE_TOP = 28,
    WAVE_MIDDLE = 58,
    WAVE_BOTTOM = 88,
    WAVE_FORM_RECORD = 9,
};

// The loaded file's audio, as its header gave it.
struct WaveFormAudio {
    DWORD dataOffset;
    DWORD dataSize;
    DWORD byteRate;
    DWORD align;
    DWORD bits;
    DWORD channels;
    DWORD rate;
};
extern WaveFormAudio gWaveAudio;

extern int gWaveDragOn;    // a drag is under way
extern int gWaveDragStep;  // moves counted for scrolling outside the waveform

int WaveFormCreate_Temp();
int WaveFormRead_Some();
int WaveFormPage_Show(HDC dc);
int WaveFormPart_Show(HDC dc, int first, int last);
int WaveFormLine_Show(HDC dc, int column, COLORREF colour);
int WaveFormBack_Show(HDC dc, int column, char mark);
int WaveTimeTo_Column(DWORD ms, int* column);
int WaveColumnTo_Time(int column, DWORD* ms);
int WaveDragSome_Save();
int WaveDrag_Start(HDC dc, int x, int y);
int WaveDrag_Move(HDC dc, int x, int y);
int WaveDrag_End(HDC dc);
int WaveDragKey_Move(HDC dc, int key, int down);
int WaveDrag_Clear(HDC dc);
int WaveDragPos_Show(HDC dc);
int WavePlayCursor_Show(HDC dc, DWORD elapsed);
int WaveDragAreaAuto_Tune(HDC dc);

// 1 while a selection exists (its two ends are not both 0).
int WaveDrag_Exist();
// The table's 600 records into WAVE_COLUMNS * WAVE_FORM_RECORD + 1 bytes
// (the read ends them with a zero byte); 0 when it cannot be read.
int WaveFormTable_Load(char* records);
