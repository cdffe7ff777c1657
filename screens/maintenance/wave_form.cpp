// The clip editor's waveform table, its drawing and the selection.
#include "screens/maintenance/wave_form.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "frame/win_push.h"
#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/data_table.h"
#include "core/ui/dupe_font.h"
#include "core/func.h"
#include "core/link.h"
#include "library/play_voice.h"
#include "platform/win_window.h"
#include "screens/maintenance/wave_window.h"

WaveFormAudio gWaveAudio = {};
int gWaveDragOn = 0;
int gWaveDragStep = 0;

static const COLORREF kWaveLineColour = RGB(75, 243, 167);
static const COLORREF kWaveOutColour = RGB(0, 0, 0);
static const COLORREF kWaveInColour = RGB(26, 97, 102);
static const COLORREF kWaveEndsColour = RGB(0, 144, 144);
static const COLORREF kWaveTickColour = RGB(144, 16, 16);
static const COLORREF kWaveAudioEndColour = RGB(0, 128, 255);
static const COLORREF kWaveMovingColour = RGB(0, 255, 255);
static const COLORREF kWavePlayColour = RGB(255, 255, 255);

static const DWORD kWaveTableBytes = WAVE_COLUMNS * WAVE_FORM_RECORD;
static const int kWaveScrollMoves = 5;  // moves outside the waveform per second scrolled
static const DWORD kWaveTakeMs = 101;   // a press this near an end takes that end
static const DWORD kWaveReadyMs = 50;   // a span longer than this is ready

enum { WAVE_AT_YS = 1, WAVE_AT_YX = 4, WAVE_AT_JS = 7, WAVE_AT_LC = 8 };

// ---- the table file ----

static char* WaveForm_Path(char* path) { return LinkCurr_Dir(path, "\\Temp\\", "WaveForm.tmp"); }

static int WaveFormTable_Where(HANDLE file, DWORD* start) {
    DWORD count = 0, length = 0;
    return Data_Stru(file, 0, &count, &length, start) && count == WAVE_COLUMNS && length == WAVE_FORM_RECORD;
}

int WaveFormTable_Load(char* records) {
    char path[MAX_PATH];
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ(WaveForm_Path(path), &file)) return 0;
    DWORD start = 0;
    int ok = WaveFormTable_Where(file, &start) && BaseFileBYTE_Read(file, start, records, kWaveTableBytes);
    BaseFile_Close(file);
    return ok;
}

static int WaveFormTable_Store(const char* records) {
    char path[MAX_PATH];
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ_WRITE(WaveForm_Path(path), &file)) return 0;
    DWORD start = 0;
    int ok = WaveFormTable_Where(file, &start) && BaseFileWrite_BYTE(file, start, records, kWaveTableBytes);
    BaseFile_Close(file);
    return ok;
}

static int WaveRecord_Y(const char* record, int at) {
    char text[4] = {record[at], record[at + 1], record[at + 2], 0};
    return std::atoi(text);
}

static void WaveRecord_SetY(char* record, int ys, int yx) {
    char text[8];
    std::snprintf(text, sizeof text, "%3d%3d", ys, yx);
    std::memcpy(record + WAVE_AT_YS, text, 6);
}

int WaveFormCreate_Temp() {
    char path[MAX_PATH];
    WaveForm_Path(path);
    FileExist_Delete(path);
    static const char* const kFields[] = {"YS       C   3", "YX       C   3", "JS       C   1", "LC       C   1"};
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BaseFile_Create(path) && BaseFileOpen_READ_WRITE(path, &file);
    int fields = 0;
    DWORD length = 1;
    ok = ok && DataHeader_Empty(file, 0);
    for (const char* field : kFields) ok = ok && Data_Field(file, field, &fields, &length);
    ok = ok && DataHeader_Para(file, 0, 0, fields, length);
    if (file != INVALID_HANDLE_VALUE) BaseFile_Close(file);
    ok = ok && DataAppendSome_Blank(path, 0, WAVE_COLUMNS);
    std::vector<char> records(kWaveTableBytes + 1, ' ');
    for (int c = 0; c < WAVE_COLUMNS; c++) WaveRecord_SetY(&records[(size_t)c * WAVE_FORM_RECORD], WAVE_MIDDLE, WAVE_MIDDLE);
    ok = ok && WaveFormTable_Store(records.data()) && DataTempHard_Use(path);
    return FuncFail_Flag(ok, "WaveFormCreate_Temp");
}

// ---- filling it from the file ----

// The value of the sample at offset of the second's bytes (-30 to 30).
static int WaveSample_Value(const unsigned char* bytes) {
    if (gWaveAudio.bits == 8) {
        int b = bytes[0] == 127 ? 128 : bytes[0];
        return (b - 128) * 30 / 128;
    }
    int u = bytes[0] | (bytes[1] << 8);
    return u > 32768 ? (65536 - u) * 30 / 32768 : -u * 30 / 32768;
}

// The end column of the audio, -1 when it lies outside the page.
static int WaveAudioEnd_Column() {
    DWORD seconds = gWaveFileTime / 1000, rest = gWaveFileTime % 1000;
    if ((int)seconds < gWaveSecondTop) return -1;
    int column = ((int)seconds - gWaveSecondTop) * 40 + (int)rest / WAVE_COLUMN_MS + 1;
    return column < WAVE_COLUMNS ? column : -1;
}

// One second's columns from the second's bytes (those before the data end).
static void WaveSecond_Fill(char* records, int second, const unsigned char* bytes, DWORD present, int endColumn) {
    DWORD rate = gWaveAudio.byteRate, align = gWaveAudio.align > 0 ? gWaveAudio.align : 1;
    DWORD channelStep = gWaveAudio.bits == 8 ? 1 : 2;
    DWORD sampleBytes = gWaveAudio.bits == 8 ? 1 : 2;
    for (int c = 0; c < 40; c++) {
        int column = second * 40 + c;
        if (endColumn >= 0 && column >= endColumn) return;
        int low = 0, high = 0;
        for (int m = 0; m < WAVE_COLUMN_MS; m++) {
            DWORD offset = (DWORD)((uint64_t)rate * (DWORD)(WAVE_COLUMN_MS * c + m) / 1000);
            offset -= offset % align;
            if (gWaveAudio.channels == 2 && (m % 2) == 1) offset += channelStep;
            if (offset + sampleBytes > present) continue;
            int v = WaveSample_Value(bytes + offset);
            if (v < low) low = v < -30 ? -30 : v;
            if (v > high) high = v > 30 ? 30 : v;
        }
        WaveRecord_SetY(records + (size_t)column * WAVE_FORM_RECORD, WAVE_MIDDLE + low, WAVE_MIDDLE + high);
    }
}

int WaveFormRead_Some() {
    if (gWaveSecondTop < 0 || gWaveSecondTop > gWaveSecondCount || !BaseFile_Exist(gWaveFilePath))
        return FuncFail_Flag(0, "WaveFormRead_Some");
    std::vector<char> records(kWaveTableBytes + 1);
    if (!WaveFormTable_Load(records.data())) return FuncFail_Flag(0, "WaveFormRead_Some");
    for (int c = 0; c < WAVE_COLUMNS; c++) {
        char* record = &records[(size_t)c * WAVE_FORM_RECORD];
        WaveRecord_SetY(record, WAVE_MIDDLE, WAVE_MIDDLE);
        record[WAVE_AT_JS] = ' ';
    }
    int endColumn = WaveAudioEnd_Column();
    if (endColumn >= 0) records[(size_t)endColumn * WAVE_FORM_RECORD + WAVE_AT_JS] = 'E';
    HANDLE file = INVALID_HANDLE_VALUE;
    int ok = BaseFileOpen_READ(gWaveFilePath, &file);
    DWORD dataEnd = gWaveAudio.dataOffset + gWaveAudio.dataSize;
    std::vector<unsigned char> bytes(gWaveAudio.byteRate + 4);
    for (int s = 0; ok && s < 15; s++) {
        DWORD base = gWaveAudio.dataOffset + gWaveAudio.byteRate * (DWORD)(gWaveSecondTop + s);
        if (base >= dataEnd) break;
        DWORD present = dataEnd - base < gWaveAudio.byteRate ? dataEnd - base : gWaveAudio.byteRate;
        ok = BaseFileBYTE_Read(file, base, bytes.data(), present);
        if (ok) WaveSecond_Fill(records.data(), s, bytes.data(), present, endColumn);
    }
    if (file != INVALID_HANDLE_VALUE) BaseFile_Close(file);
    ok = ok && WaveFormTable_Store(records.data());
    return FuncFail_Flag(ok, "WaveFormRead_Some");
}

// ---- drawing ----

static COLORREF WaveMark_Colour(char mark) {
    if (mark == 'D') return kWaveInColour;
    if (mark == 'B') return kWaveEndsColour;
    return kWaveOutColour;
}

int WaveFormLine_Show(HDC dc, int column, COLORREF colour) {
    if (column < 0 || column >= WAVE_COLUMNS) return 0;
    return BaseDrawLine_Pen(dc, WAVE_LEFT + column, WAVE_TOP, WAVE_LEFT + column, WAVE_BOTTOM, colour);
}

int WaveFormBack_Show(HDC dc, int column, char mark) {
    if (!WaveFormLine_Show(dc, column, WaveMark_Colour(mark))) return 0;
    int x = WAVE_LEFT + column;
    SetPixel(dc, x, WAVE_MIDDLE, kWaveTickColour);
    if (column % 40 == 0) BaseDrawLine_Pen(dc, x, WAVE_MIDDLE - 2, x, WAVE_MIDDLE + 3, kWaveTickColour);
    return 1;
}

static void WaveColumn_Line(HDC dc, int column, const char* record) {
    int ys = WaveRecord_Y(record, WAVE_AT_YS), yx = WaveRecord_Y(record, WAVE_AT_YX);
    if (ys < yx) BaseDrawLine_Pen(dc, WAVE_LEFT + column, ys, WAVE_LEFT + column, yx, kWaveLineColour);
}

static int WaveEnd_Find(const char* records) {
    for (int c = 0; c < WAVE_COLUMNS; c++)
        if (records[(size_t)c * WAVE_FORM_RECORD + WAVE_AT_JS] == 'E') return c;
    return WAVE_COLUMNS;
}

int WaveFormPage_Show(HDC dc) {
    int selected = WaveDrag_Exist();
    if (!selected)
        for (int c = 0; c < WAVE_COLUMNS; c++) WaveFormBack_Show(dc, c, ' ');
    if (gWaveSecondCount == 0) return 1;
    std::vector<char> records(kWaveTableBytes + 1);
    if (!WaveFormTable_Load(records.data())) return FuncFail_Flag(0, "WaveFormPage_Show");
    int end = WaveEnd_Find(records.data());
    for (int c = 0; c < WAVE_COLUMNS; c++) {
        const char* record = &records[(size_t)c * WAVE_FORM_RECORD];
        if (selected) WaveFormBack_Show(dc, c, record[WAVE_AT_LC]);
        if (c < end) WaveColumn_Line(dc, c, record);
        if (c == end || c == end + 1)
            BaseDrawLine_Pen(dc, WAVE_LEFT + c, WAVE_MIDDLE - 6, WAVE_LEFT + c, WAVE_MIDDLE + 7, kWaveAudioEndColour);
    }
    return 1;
}

int WaveFormPart_Show(HDC dc, int first, int last) {
    if (first > last) std::swap(first, last);
    if (first < 0) first = 0;
    if (last >= WAVE_COLUMNS) last = WAVE_COLUMNS - 1;
    std::vector<char> records(kWaveTableBytes + 1);
    if (first > last || !WaveFormTable_Load(records.data())) return 0;
    for (int c = first; c <= last; c++) {
        const char* record = &records[(size_t)c * WAVE_FORM_RECORD];
        WaveFormBack_Show(dc, c, record[WAVE_AT_LC]);
        WaveColumn_Line(dc, c, record);
    }
    return 1;
}

// ---- positions and marks ----

int WaveTimeTo_Column(DWORD ms, int* column) {
    DWORD top = (DWORD)gWaveSecondTop * 1000;
    if (ms < top) {
        *column = -1;
    } else if (ms >= top + 15000) {
        *column = WAVE_COLUMNS;
    } else {
        int c = (int)((ms - top) / WAVE_COLUMN_MS);
        *column = c < WAVE_COLUMNS ? c : WAVE_COLUMNS - 1;
    }
    return 1;
}

int WaveColumnTo_Time(int column, DWORD* ms) {
    *ms = column >= 0 && column < WAVE_COLUMNS ? (DWORD)gWaveSecondTop * 1000 + WAVE_COLUMN_MS * (DWORD)column : 0;
    return 1;
}

static int WaveColumn_Of(DWORD ms) {
    int column = 0;
    WaveTimeTo_Column(ms, &column);
    return column;
}

static DWORD WaveTime_Of(int column) {
    DWORD ms = 0;
    WaveColumnTo_Time(column, &ms);
    return ms;
}

int WaveDrag_Exist() { return gWaveDragFrom != 0 || gWaveDragTo != 0; }

int WaveDragSome_Save() {
    std::vector<char> records(kWaveTableBytes + 1);
    if (!WaveFormTable_Load(records.data())) return FuncFail_Flag(0, "WaveDragSome_Save");
    DWORD low = gWaveDragFrom < gWaveDragTo ? gWaveDragFrom : gWaveDragTo;
    DWORD high = gWaveDragFrom < gWaveDragTo ? gWaveDragTo : gWaveDragFrom;
    int selected = WaveDrag_Exist();
    for (int c = 0; c < WAVE_COLUMNS; c++) {
        DWORD t = WaveTime_Of(c);
        char mark = ' ';
        if (selected && t >= low && t <= high) mark = 'D';
        if (selected && (t == gWaveDragFrom || t == gWaveDragTo)) mark = 'B';
        records[(size_t)c * WAVE_FORM_RECORD + WAVE_AT_LC] = mark;
    }
    return FuncFail_Flag(WaveFormTable_Store(records.data()), "WaveDragSome_Save");
}

int WaveDragPos_Show(HDC dc) {
    WaveBack_Restore(dc, 557, 102, 619, 115);
    char text[24];
    std::snprintf(text, sizeof text, "%4d.%03d", (int)(gWaveDragTo / 1000), (int)(gWaveDragTo % 1000));
    int width = DupeRoman17TText_Width(dc, text);
    return DupeRoman17TText_Out(dc, 618 - width, 101, text, RGB(0, 0, 0));
}

// The moving end at t: marks, the columns between, the ends' looks, the
// position; the joins go off.
static void WaveMoving_Set(HDC dc, DWORD t) {
    int old = WaveColumn_Of(gWaveDragTo);
    gWaveDragTo = t;
    WaveDragSome_Save();
    int now = WaveColumn_Of(t);
    WaveFormPart_Show(dc, old, now);
    WaveFormPart_Show(dc, WaveColumn_Of(gWaveDragFrom), WaveColumn_Of(gWaveDragFrom));
    WaveFormLine_Show(dc, now, kWaveMovingColour);
    WaveDragPos_Show(dc);
    WaveJoin_Off(dc);
}

// ---- the mouse ----

int WaveDrag_Start(HDC dc, int x, int y) {
    if (gWaveSecondCount == 0 || x < WAVE_LEFT || x > WAVE_LEFT + WAVE_COLUMNS - 1 || y < WAVE_TOP || y > WAVE_BOTTOM)
        return 0;
    DWORD t = WaveTime_Of(x - WAVE_LEFT);
    if (t > gWaveFileTime) return 0;
    auto near = [t](DWORD end) { return (end > t ? end - t : t - end) < kWaveTakeMs; };
    if (WaveDrag_Exist() && near(gWaveDragTo)) {
        // the moving end is taken again
    } else if (WaveDrag_Exist() && near(gWaveDragFrom)) {
        std::swap(gWaveDragFrom, gWaveDragTo);
    } else {
        WaveDrag_Clear(dc);
        gWaveDragFrom = gWaveDragTo = t;
        WaveDragSome_Save();
    }
    WaveFormPart_Show(dc, WaveColumn_Of(gWaveDragFrom), WaveColumn_Of(gWaveDragFrom));
    WaveFormLine_Show(dc, WaveColumn_Of(gWaveDragTo), kWaveMovingColour);
    WaveDragPos_Show(dc);
    gWaveDragOn = 1;
    gWaveDragStep = 0;
    return 1;
}

// One second further on or back while the pointer stays outside.
static void WaveDrag_Scroll(HDC dc, int forward) {
    gWaveSecondTop += forward ? 1 : -1;
    DWORD t = WaveTime_Of(forward ? WAVE_COLUMNS - 1 : 0);
    gWaveDragTo = t > gWaveFileTime ? gWaveFileTime : t;
    WaveTop_Show(dc);
    WaveDragPos_Show(dc);
    gWaveDragStep = 0;
}

int WaveDrag_Move(HDC dc, int x, int y) {
    (void)y;
    if (!gWaveDragOn) return 0;
    int r = x - WAVE_LEFT;
    if ((r < 0 && gWaveSecondTop >= 1) || (r >= WAVE_COLUMNS && gWaveSecondTop < gWaveSecondCount - 9)) {
        if (++gWaveDragStep % kWaveScrollMoves == 0) WaveDrag_Scroll(dc, r >= WAVE_COLUMNS);
        return 1;
    }
    if ((r < 0 && gWaveDragTo == 0) || r >= WAVE_COLUMNS) return 1;
    DWORD t = WaveTime_Of(r);
    if (t > gWaveFileTime) {
        if (gWaveDragTo == gWaveFileTime) return 1;
        t = gWaveFileTime;
        r = WaveColumn_Of(t);
    }
    int column = r < 0 ? 0 : r >= WAVE_COLUMNS ? WAVE_COLUMNS - 1 : r;
    if (column != WaveColumn_Of(gWaveDragTo)) WaveMoving_Set(dc, t);
    return 1;
}

int WaveDrag_End(HDC dc) {
    if (!gWaveDragOn) return 0;
    gWaveDragOn = 0;
    WaveFormPart_Show(dc, WaveColumn_Of(gWaveDragTo), WaveColumn_Of(gWaveDragTo));
    DWORD span = gWaveDragTo > gWaveDragFrom ? gWaveDragTo - gWaveDragFrom : gWaveDragFrom - gWaveDragTo;
    if (span <= kWaveReadyMs) return WaveDrag_Clear(dc);
    WinPushEnable_Set(dc, WAVE_PUSH_PLAY, 1, WavePush_Draw);
    WinPushEnable_Set(dc, WAVE_PUSH_PREF, 1, WavePush_Draw);
    WinPushEnable_Set(dc, WAVE_PUSH_SUFF, 1, WavePush_Draw);
    gWaveDragReady = 1;
    WaveReady_Tell();
    return 1;
}

int WaveDrag_Clear(HDC dc) {
    if (!WaveDrag_Exist()) return 0;
    WavePlay_Stop(dc, 1);
    int first = WaveColumn_Of(gWaveDragFrom), last = WaveColumn_Of(gWaveDragTo);
    gWaveDragFrom = gWaveDragTo = 0;
    WaveDragSome_Save();
    WaveFormPart_Show(dc, first, last);
    WaveDragPos_Show(dc);
    WinPushEnable_Set(dc, WAVE_PUSH_PLAY, 0, WavePush_Draw);
    WinPushEnable_Set(dc, WAVE_PUSH_PREF, 0, WavePush_Draw);
    WinPushEnable_Set(dc, WAVE_PUSH_SUFF, 0, WavePush_Draw);
    WaveJoin_Off(dc);
    gWaveDragReady = 0;
    WaveReady_Tell();
    return 1;
}

// ---- the arrow keys ----

int WaveDragKey_Move(HDC dc, int key, int down) {
    if (gWaveSecondCount == 0 || !WaveDrag_Exist() || (key != VK_LEFT && key != VK_RIGHT)) return 0;
    if (!down) return WaveFormPart_Show(dc, WaveColumn_Of(gWaveDragTo), WaveColumn_Of(gWaveDragTo));
    int wantLater = gBaseShiftUp;
    if ((wantLater && gWaveDragTo < gWaveDragFrom) || (!wantLater && gWaveDragTo > gWaveDragFrom)) {
        std::swap(gWaveDragFrom, gWaveDragTo);
        WaveFormPart_Show(dc, WaveColumn_Of(gWaveDragFrom), WaveColumn_Of(gWaveDragFrom));
    }
    DWORD t = gWaveDragTo;
    if (key == VK_LEFT && gWaveDragTo >= WAVE_COLUMN_MS) t = gWaveDragTo - WAVE_COLUMN_MS;
    if (key == VK_RIGHT && gWaveDragTo + WAVE_COLUMN_MS <= (DWORD)gWaveSecondCount * 1000) t = gWaveDragTo + WAVE_COLUMN_MS;
    if (t > gWaveFileTime) {
        if (gWaveDragTo == gWaveFileTime) return 1;
        t = gWaveFileTime;
    }
    if (t == gWaveDragTo) return 1;
    if (t == gWaveDragFrom) return WaveDrag_Clear(dc);
    WaveMoving_Set(dc, t);
    return 1;
}

// ---- the play cursor ----

int WavePlayCursor_Show(HDC dc, DWORD elapsed) {
    if (elapsed <= WAVE_COLUMN_MS) return 0;
    DWORD start = gWaveDragFrom < gWaveDragTo ? gWaveDragFrom : gWaveDragTo;
    int column = WaveColumn_Of(start + elapsed);
    if (column < 0 || column >= WAVE_COLUMNS || column == gWavePlayColumn) return 0;
    WaveFormLine_Show(dc, column, kWavePlayColour);
    if (gWavePlayColumn >= 0) WaveFormPart_Show(dc, gWavePlayColumn, gWavePlayColumn);
    gWavePlayColumn = column;
    return 1;
}

// ---- trimming to the sound ----

static int WaveSound_At(const char* records, int column) {
    const char* record = records + (size_t)column * WAVE_FORM_RECORD;
    return WaveRecord_Y(record, WAVE_AT_YS) < WaveRecord_Y(record, WAVE_AT_YX);
}

int WaveDragAreaAuto_Tune(HDC dc) {
    std::vector<char> records(kWaveTableBytes + 1);
    int ok = gWaveSecondCount > 0 && WaveDrag_Exist() && WaveFormTable_Load(records.data());
    int end = ok ? WaveEnd_Find(records.data()) : 0;
    int ends[2] = {-1, -1}, found = 0;
    for (int c = 0; ok && c < end && found < 2; c++)
        if (records[(size_t)c * WAVE_FORM_RECORD + WAVE_AT_LC] == 'B') ends[found++] = c;
    int first = -1, last = -1;
    if (found == 2) {
        for (int c = ends[0]; c < ends[1] && first < 0; c++)
            if (WaveSound_At(records.data(), c)) first = c;
        for (int c = ends[1]; c > ends[0] && last < 0; c--)
            if (WaveSound_At(records.data(), c)) last = c;
    }
    int from = first - 7, to = last + 14;
    if (first < 0 || last < 0 || first >= last || from < 0 || to > end - 1) {
        PlayBack_Voice("VubDing.wav");
        return 0;
    }
    gWaveDragFrom = WaveTime_Of(from);
    gWaveDragTo = WaveTime_Of(to);
    WaveDragSome_Save();
    WaveFormPage_Show(dc);
    WaveDragPos_Show(dc);
    WavePlay_Stop(dc, 0);
    return 1;
}
