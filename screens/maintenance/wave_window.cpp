// The clip editor window: its buttons in the shared table gWinPush (the
// prefix and suffix pairs are silent and take no part in the cursor rule),
// its keys, loading a file with the stored position, the span file, playing,
// the prefix and suffix, and its end.
//
// Index of this file:
// [SECTION] Paths, notices and the background
// [SECTION] The buttons
// [SECTION] The header, scrolling and the stored position
// [SECTION] Loading a file
// [SECTION] The span file
// [SECTION] Playing, and the prefix and suffix
// [SECTION] Keys
// [SECTION] Opening, the step and closing
// [SECTION] The window procedure
#include "screens/maintenance/wave_window.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "frame/qiv_frame.h"
#include "frame/win_push.h"
#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/ui/draw_rect.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/file/file_util.h"
#include "core/func.h"
#include "core/ui/hooks_ui.h"
#include "core/link.h"
#include "core/ui/sys_coor.h"
#include "library/play_clip.h"
#include "library/play_voice.h"
#include "library/wave_file.h"
#include "platform/win_ctrl.h"
#include "platform/win_dialog.h"
#include "records/loon_config.h"
#include "screens/maintenance/wave_form.h"

int gWaveOpen = 0;
// While this is set, WaveExit_Echo sends the ready notice before it deletes the temporary files,
// and clears the flag first.
int gWaveDragReady = 0;
HWND gWaveWnd = nullptr;
HWND gWaveScrollBar = nullptr;
HBITMAP gWaveFaceBmp = nullptr;
char gWaveFilePath[WAVE_PATH_SIZE] = "";
DWORD gWaveFileTime = 0;
// The play time in seconds, rounded up: 12300 ms gives 13. It is 0 until a file is loaded, and the
// header, the scrolling and the timer's drag step test it for that.
int gWaveSecondCount = 0;
// The first second on show, from 0 to gWaveSecondCount - 1.
int gWaveSecondTop = 0;
// The two ends of the selection in milliseconds, in either order, since a drag can run leftwards.
// WaveDragFile_Ready sorts them before cutting.
DWORD gWaveDragFrom = 0;
DWORD gWaveDragTo = 0;
char gWaveDragFile[WAVE_PATH_SIZE] = "";
int gWavePlayOn = 0;
DWORD gWavePlayTick = 0;
// The length of the cut span in milliseconds, measured before a prefix or suffix is joined to it.
DWORD gWavePlayTime = 0;
// The column that carries the play cursor, or -1 for none. WavePlay_Stop redraws this one column
// to wipe the cursor.
int gWavePlayColumn = -1;

static const COLORREF kWaveInk = RGB(0, 0, 0);
static const unsigned kWaveHandParts = 0x0F;  // entries 0 to 3 show the hand

// ---------------------------------------------------------------------------
// [SECTION] Paths, notices and the background

static const char* WaveName_Of(const char* path) {
    const char* name = path;
    for (const char* p = path; *p != 0; p++) {
        // The second byte of a double-byte character can equal a backslash, so the pair is stepped
        // over as one. The test of p[1] keeps a lone lead byte at the end of the string from
        // carrying p past the terminator.
        if ((unsigned char)*p >= 0x81 && p[1] != 0) {
            p++;  // a double-byte character never ends a folder
        } else if (*p == '\\') {
            name = p + 1;
        }
    }
    return name;
}

static char* WaveTemp_Path(char* path, const char* name) { return LinkCurr_Dir(path, "\\Temp\\", name); }

void WaveReady_Tell() { SendMessageA(gQivMainWnd, WM_COMMAND, WAVE_READY_NOTICE, 0); }

// Source and target corner are the same, because the face bitmap is laid out in window
// coordinates. Text is drawn without clearing what was there, so callers restore its area first.
int WaveBack_Restore(HDC dc, int left, int top, int right, int bottom) {
    return BaseDrawBmpPart_Out(dc, gWaveFaceBmp, left, top, left, top, right, bottom);
}

// ---------------------------------------------------------------------------
// [SECTION] The buttons

// A pair's row: stored, switched and which half changed and is held.
static int WavePair_Row(int storeEntry, int joinEntry, int half) {
    // The result is a pixel offset into the bitmap, in steps of 12. Nothing stored gives 0, or 12
    // while the storing half is held. Stored gives 24, 36 or 48, and stored and switched on gives
    // 60, 72 or 84, each time for neither half, the storing half or the joining half held.
    int stored = gWinPush[storeEntry].On, on = gWinPush[joinEntry].On;
    int pressed = half >= 0 && gWinPush[half].Up == 0;
    int storeHalf = half == storeEntry;
    if (!stored && !on && storeHalf && pressed) return 12;
    if (stored && !on) return !pressed ? 24 : storeHalf ? 36 : 48;
    if (stored && on) return !pressed ? 60 : storeHalf ? 72 : 84;
    return 0;
}

// Both halves are one picture, so drawing either entry refreshes the whole pair. The origin is the
// rectangle of the half on the left, which is the storing half for the prefix but the joining half
// for the suffix.
static int WavePair_Draw(HDC dc, int storeEntry, int joinEntry, int half) {
    int row = WavePair_Row(storeEntry, joinEntry, half);
    int prefix = storeEntry == WAVE_PUSH_PREF;
    int left = prefix ? 751 : 768;
    const InclusiveRect& at = gWinPush[prefix ? WAVE_PUSH_PREF : WAVE_PUSH_SUFF_JOIN].Rect;
    return BaseDrawBmpPart_Out(dc, gWaveFaceBmp, at.left, at.top, left, 2 + row, left + 15, 12 + row);
}

// Handed to the shared button functions as their drawing callback, so it must cope with whatever
// entry they pass.
int WavePush_Draw(HDC dc, int entry) {
    if (entry >= WAVE_PUSH_OPEN && entry <= WAVE_PUSH_STOP) {
        const WinPush& push = gWinPush[entry];
        // The three states lie 25 pixels apart in the bitmap: raised at y 2, held at 27, disabled
        // at 52. Disabled wins over held.
        int left = 670 + 27 * entry, shift = !push.Enabled ? 50 : push.Up == 0 ? 25 : 0;
        return BaseDrawBmpPart_Out(dc, gWaveFaceBmp, push.Rect.left, push.Rect.top - 1, left, 2 + shift, left + 25,
                                   25 + shift);
    }
    if (entry == WAVE_PUSH_PREF || entry == WAVE_PUSH_PREF_JOIN)
        return WavePair_Draw(dc, WAVE_PUSH_PREF, WAVE_PUSH_PREF_JOIN, entry);
    if (entry == WAVE_PUSH_SUFF || entry == WAVE_PUSH_SUFF_JOIN)
        return WavePair_Draw(dc, WAVE_PUSH_SUFF, WAVE_PUSH_SUFF_JOIN, entry);
    return 0;  // entry 3 is never drawn
}

static void WavePush_Init() {
    WinPush_Init();
    // The rectangles include their right and bottom edges, so halves such as 513 to 522 and 523 to
    // 528 touch without sharing a pixel.
    static const InclusiveRect kRects[WAVE_PUSH_USED] = {
        {357, 101, 380, 122}, {390, 101, 413, 122}, {423, 101, 446, 122}, {456, 101, 479, 122},
        {513, 111, 522, 121}, {523, 111, 528, 121}, {543, 111, 552, 121}, {537, 111, 542, 121},
    };
    for (int i = 0; i < WAVE_PUSH_USED; i++) gWinPush[i].Rect = kRects[i];
    // Opening a file is the one action of the first row left as WinPush_Init set it; the rest
    // start disabled because there is nothing to play yet.
    for (int i = WAVE_PUSH_PLAY; i <= WAVE_PUSH_NONE; i++) gWinPush[i].Enabled = 0;
    for (int i = WAVE_PUSH_PREF; i <= WAVE_PUSH_SUFF_JOIN; i++) gWinPush[i].Enabled = gWinPush[i].On = 0;
    gWinPushDown = -1;
}

// A range test, so the four pair entries must stay consecutive in the enumeration.
static int WavePush_Silent(int entry) { return entry >= WAVE_PUSH_PREF && entry <= WAVE_PUSH_SUFF_JOIN; }

// A press: the pairs are held without a sound, the other buttons by the
// shared rule.
static int WavePush_Down(HDC dc, int x, int y) {
    // Returns 0 when no enabled button lies under the point, and Wave_On_LButtonDown then tries to
    // start a selection there. A disabled button therefore does not catch the click.
    for (int i = 0; i < WAVE_PUSH_USED; i++) {
        const WinPush& push = gWinPush[i];
        if (!push.Enabled || !DrawPointIn_Rect(push.Rect.left, push.Rect.top, push.Rect.right, push.Rect.bottom, x, y))
            continue;
        if (!WavePush_Silent(i)) return WinPush_Down(dc, WAVE_PUSH_USED, x, y, WavePush_Draw);
        gWinPushDown = i;
        gWinPush[i].Up = 0;
        WavePush_Draw(dc, i);
        return 1;
    }
    gWinPushDown = -1;
    return 0;
}

// Switches off joining but leaves the stored parts and their files alone, so they can be switched
// on again.
int WaveJoin_Off(HDC dc) {
    for (int entry : {WAVE_PUSH_PREF_JOIN, WAVE_PUSH_SUFF_JOIN}) {
        if (!gWinPush[entry].On) continue;
        gWinPush[entry].On = 0;
        WavePush_Draw(dc, entry);
    }
    return 1;
}

static void WaveJoin_Toggle(HDC dc, int entry) {
    int other = entry == WAVE_PUSH_PREF_JOIN ? WAVE_PUSH_SUFF_JOIN : WAVE_PUSH_PREF_JOIN;
    gWinPush[entry].On = !gWinPush[entry].On;
    WavePush_Draw(dc, entry);
    // At most one of the two joins may be on, since WaveJoinDrag_File adds either a prefix or a
    // suffix to the span. Switching one on drops the other; both may be off.
    if (gWinPush[entry].On && gWinPush[other].On) {
        gWinPush[other].On = 0;
        WavePush_Draw(dc, other);
    }
}

static void WavePush_Act(HWND wnd, HDC dc, int entry) {
    switch (entry) {
    case WAVE_PUSH_OPEN:
        // The file dialog runs its own message loop, so input can still reach this window while it
        // is open. The disabled button keeps a second load from starting inside the first, by
        // mouse or by Ctrl+O.
        WinPushEnable_Set(dc, WAVE_PUSH_OPEN, 0, WavePush_Draw);
        WaveFile_Load(wnd);
        // The dialog took the keyboard focus; without this the editor's keys would stay dead until
        // the next activation.
        SetFocus(wnd);
        WinPushEnable_Set(dc, WAVE_PUSH_OPEN, 1, WavePush_Draw);
        break;
    case WAVE_PUSH_PLAY: WavePlayTemp_Start(dc); break;
    case WAVE_PUSH_STOP: WavePlay_Stop(dc, 1); break;
    case WAVE_PUSH_PREF:
    case WAVE_PUSH_SUFF: WaveJoinPart_Save(dc, entry); break;
    case WAVE_PUSH_PREF_JOIN:
    case WAVE_PUSH_SUFF_JOIN: WaveJoin_Toggle(dc, entry); break;
    default: break;
    }
}

// A release: the held entry is raised (silently for the pairs) and acts.
static int WavePush_Up(HWND wnd, HDC dc) {
    // Returns 0 when no button was held, which tells Wave_On_LButtonUp that the release may belong
    // to a drag.
    int entry = gWinPushDown;
    if (entry < 0) return 0;
    if (WavePush_Silent(entry)) {
        gWinPushDown = -1;
        gWinPush[entry].Up = 1;
    } else {
        WinPushUp_Take();
    }
    // The button is shown raised before it acts, because the action can stay in a dialog for a
    // long time.
    WavePush_Draw(dc, entry);
    WavePush_Act(wnd, dc, entry);
    return 1;
}

// A button worked from the keyboard: pressed on key down when enabled and
// up, released (acting) on key up when enabled.
static void WavePushKey_Echo(HWND wnd, HDC dc, int entry, int down) {
    WinPush& push = gWinPush[entry];
    if (down) {
        // Windows repeats the key-down message while a key is held; the test of Up lets the first
        // one through and drops the repeats.
        if (!push.Enabled || !push.Up) return;
        gWinPushDown = entry;
        push.Up = 0;
        WavePush_Draw(dc, entry);
        if (!WavePush_Silent(entry)) PlayBack_Voice("IDW_BUDN");
        return;
    }
    if (!push.Enabled) return;
    // Names the held entry again, so that WavePush_Up acts on this key's button even if the mouse
    // changed the held entry meanwhile.
    gWinPushDown = entry;
    WavePush_Up(wnd, dc);
}

// ---------------------------------------------------------------------------
// [SECTION] The header, scrolling and the stored position

int WaveSecond_Show(HDC dc) {
    if (gWaveSecondCount == 0) return 0;
    WaveBack_Restore(dc, 34, 3, 67, 17);
    char text[16];
    std::snprintf(text, sizeof text, "%d", gWaveSecondTop);
    // Right-aligned: the width is subtracted so that the number ends at x 66, inside the area just
    // restored.
    return DupeSystem16Text_Out(dc, 66 - DupeSystem16Text_Width(dc, text), 3, text, kWaveInk);
}

// The rate in kHz without trailing zeros: "11.025", "22.05", "44.1".
static void WaveRate_Text(DWORD rate, char* out, size_t size) {
    // The three-digit remainder keeps inner zeros: 11025 gives "11.025" and 22050 gives "22.050",
    // which is then cut to "22.05".
    std::snprintf(out, size, "%lu.%03lu", (unsigned long)(rate / 1000), (unsigned long)(rate % 1000));
    size_t n = std::strlen(out);
    while (n > 0 && out[n - 1] == '0') out[--n] = 0;
    // For 48000 the zeros go first and leave "48.", then the point goes too. The point also stops
    // the zero loop, so 10000 ends as "10" and not "1".
    if (n > 0 && out[n - 1] == '.') out[--n] = 0;
}

int WaveHead_Show(HDC dc) {
    if (gWaveSecondCount == 0) return 0;
    WaveSecond_Show(dc);
    char text[64];
    WaveBack_Restore(dc, 96, 4, 145, 15);
    // Seconds with two decimals, cut and not rounded: 12345 ms shows as 12.34.
    std::snprintf(text, sizeof text, "%ld.%02ld", (long)(gWaveFileTime / 1000), (long)(gWaveFileTime % 1000 / 10));
    DupeChin11Text_Out(dc, 144 - DupeChin11Text_Width(dc, text), 4, text, kWaveInk);
    WaveBack_Restore(dc, 249, 2, 380, 18);
    char rate[16];
    WaveRate_Text(gWaveAudio.rate, rate, sizeof rate);
    std::snprintf(text, sizeof text, "%skHz, %ldBit, %s", rate, (long)gWaveAudio.bits,
                  gWaveAudio.channels == 2 ? "Stereo" : "Mono");
    DupeRoman17TText_Out(dc, 250, 2, text, kWaveInk);
    WaveBack_Restore(dc, 444, 2, 605, 18);
    const char* name = WaveName_Of(gWaveFilePath);
    int chinese = 0;
    // One byte above 160 anywhere in the name is taken as Chinese text and selects the font for
    // the whole name.
    for (const char* p = name; *p != 0; p++) chinese |= (unsigned char)*p > 160;
    if (chinese) return DupeChin11Text_Out(dc, 446, 4, name, kWaveInk);
    return DupeRoman17TText_Out(dc, 445, 2, name, kWaveInk);
}

int WaveMcfg_Save() {
    // With no file loaded the count is 0, so the range test fails for any position and nothing is
    // stored. This is a quiet 0, not a reported failure.
    if (!BaseFile_Exist(gWaveFilePath) || gWaveSecondTop < 0 || gWaveSecondTop >= gWaveSecondCount) return 0;
    char second[16];
    std::snprintf(second, sizeof second, "%d", gWaveSecondTop);
    // The name goes in without its folder; WaveStored_Second reads both entries back and has to
    // find the folder itself. If the name cannot be saved, the second is not written either.
    int ok = LoonConfig_Save("[音波语音文件名]", WaveName_Of(gWaveFilePath)) && LoonConfig_Save("[音波秒数]", second);
    return FuncFail_Flag(ok, "WaveMcfg_Save");
}

// Expects gWaveSecondTop to be set already. The order counts: the page is drawn from the table, so
// the new columns and then the selection marks must be in it before WaveFormPage_Show runs.
int WaveTop_Show(HDC dc) {
    SetScrollPos(gWaveScrollBar, SB_CTL, gWaveSecondTop, TRUE);
    WaveSecond_Show(dc);
    WaveFormRead_Some();
    WaveDragSome_Save();
    WaveFormPage_Show(dc);
    WaveMcfg_Save();
    return 1;
}

static int Wave_On_HScroll(HWND wnd, HWND bar, int code, int position) {
    // The arrow and page keys also come through here with a made-up scroll code; they pass the bar
    // itself to satisfy this test, and position 0, which is read for SB_THUMBTRACK alone.
    if (bar != gWaveScrollBar || gWaveSecondCount == 0) return 0;
    int top = gWaveSecondTop;
    switch (code) {
    case SB_LINELEFT: top = top > 0 ? top - 1 : 0; break;
    case SB_LINERIGHT: top = top < gWaveSecondCount - 1 ? top + 1 : top; break;
    case SB_PAGELEFT: top -= 10; break;
    case SB_PAGERIGHT: top += 10; break;
    case SB_THUMBTRACK: top = position; break;
    default: return 1;
    }
    // Page steps may overshoot and are pulled back here. With 25 seconds and the view at 20, a
    // page right asks for 30 and lands on 24.
    if (top > gWaveSecondCount - 1) top = gWaveSecondCount - 1;
    if (top < 0) top = 0;
    // The bar still holds the old position, as WaveTop_Show moves it later. An unchanged position
    // ends here and saves rereading and redrawing the page.
    if (top == GetScrollPos(gWaveScrollBar, SB_CTL)) return 1;
    gWaveSecondTop = top;
    HDC dc = GetDC(wnd);
    WaveTop_Show(dc);
    ReleaseDC(wnd, dc);
    return 1;
}

// ---------------------------------------------------------------------------
// [SECTION] Loading a file

int WaveFile_Ask(char* path) {
    // The caller's buffer must hold WAVE_ASK_SIZE bytes, the same as the local one copied into it.
    // It is emptied first, so a cancelled dialog leaves an empty string.
    path[0] = 0;
    char file[WAVE_ASK_SIZE] = "*.WAV";
    char folder[WAVE_PATH_SIZE] = "";
    GetCurrentDirectoryA(sizeof folder, folder);
    OPENFILENAMEA ofn{};
    ofn.hwndOwner = gQivMainWnd;
    // The list is pairs of label and pattern, each ended by a zero, and a further zero must close
    // it. That last one is the string literal's own terminator.
    ofn.lpstrFilter = "所有文件(*.*)\0*.*\0语音文件(*.WAV)\0*.WAV\0";
    // Filters count from 1, so this selects the WAV pattern.
    ofn.nFilterIndex = 2;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = folder;
    ofn.lpstrTitle = "[Lexamo]打开声音文件";
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (!GetOpenFileNameA(&ofn)) return 0;
    std::strcpy(path, file);
    return 1;
}

// Reading the header overwrites the shared gWaveHead values, so a caller must have copied any it
// still needs. Returns 0 for a missing or unreadable file.
static DWORD WaveFile_Time(const char* path) {
    DWORD ms = 0;
    if (BaseFile_Exist(path) && WaveReadFile_Head(path)) WaveCountPlay_Spend(gWaveHeadDataSize, gWaveHeadByteRate, &ms);
    return ms;
}

// A stored prefix or suffix goes with the file it was cut from.
static void WaveJoinPart_Drop(HDC dc, int storeEntry, int joinEntry, const char* name) {
    char path[MAX_PATH];
    FileExist_Delete(WaveTemp_Path(path, name));
    gWinPush[storeEntry].On = 0;
    gWinPush[joinEntry].On = 0;
    gWinPush[joinEntry].Enabled = 0;
    // One call is enough, since it paints both halves of the pair.
    WavePush_Draw(dc, storeEntry);
}

// The first second of the new file: the stored one when the file is the
// one shown last. *differ when the play times were compared and differ.
static int WaveStored_Second(const char* path, DWORD time, int* differ) {
    *differ = 0;
    char name[64] = "", second[64] = "";
    LoonConfig_Read("[音波语音文件名]", name);
    if (name[0] == 0) return 0;
    // A missing or empty entry becomes -1 and is refused by the range test below.
    int stored = LoonConfig_Read("[音波秒数]", second) && second[0] != 0 ? std::atoi(second) : -1;
    // The limit is the new file's length in whole seconds, rounded up. A file of 12300 ms accepts
    // 0 to 12; anything else starts at 0 with *differ still 0.
    if (stored < 0 || stored >= (int)(time / 1000 + (time % 1000 != 0))) return 0;
    char previous[WAVE_PATH_SIZE];
    // The file to compare with is the one loaded now. On the first load since the window opened
    // there is none, so the stored name is looked for in the new file's folder.
    if (gWaveFilePath[0] != 0) {
        std::strcpy(previous, gWaveFilePath);
    } else {
        size_t folder = (size_t)(WaveName_Of(path) - path);
        std::snprintf(previous, sizeof previous, "%.*s%s", (int)folder, path, name);
    }
    DWORD before = WaveFile_Time(previous);
    // Equal play time counts as the same file, even under another name. When the earlier file
    // cannot be measured its time is 0, and the names decide, ignoring case.
    int same = before != 0 ? before == time : strcasecmp(WaveName_Of(path), name) == 0;
    *differ = before != 0 && before != time;
    return same ? stored : 0;
}

int WaveFile_Load(HWND wnd) {
    char folder[64];
    // The dialog starts in the current directory, so this makes it open where the loaded file
    // lies.
    if (gWaveFilePath[0] != 0 && BaseDirFromPath_Take(gWaveFilePath, folder)) BaseSetCurrNow_Dir(folder);
    char path[WAVE_ASK_SIZE];
    if (!WaveFile_Ask(path)) return 0;
    if (!FilePathDepth_Valid(path)) return 0;
    // Repaints what the dialog covered before the slower reading begins.
    UpdateWindow(gQivMainWnd);
    UpdateWindow(wnd);
    // Up to here nothing of the loaded file has been changed, so a cancelled dialog or an
    // unsupported format leaves the editor as it was.
    if (!WaveReadFile_Head(path)) {
        PlayBack_Voice("VubDing.wav");
        BaseMessage_Show("[提示]语音文件格式有误或不支持", "语音文件请用最通用的标准格式。");
        return 0;
    }
    // The header must be copied now: WaveStored_Second may read the header of the previous file
    // and overwrite the shared values.
    WaveFormAudio audio = {gWaveHeadDataOffset, gWaveHeadDataSize, gWaveHeadByteRate, gWaveHeadAlign,
                           gWaveHeadBits,       gWaveHeadChannels, gWaveHeadRate};
    DWORD time = 0;
    WaveCountPlay_Spend(audio.dataSize, audio.byteRate, &time);
    int differ = 0;
    // Has to run before gWaveFilePath is replaced below, because it compares the new file with the
    // one still named there.
    int top = WaveStored_Second(path, time, &differ);
    HDC dc = GetDC(wnd);
    WaveDrag_Clear(dc);
    gWaveAudio = audio;
    gWaveFileTime = time;
    gWaveSecondCount = (int)(time / 1000 + (time % 1000 != 0));
    gWaveSecondTop = top;
    std::strcpy(gWaveFilePath, path);
    // The last second may be the first one shown, so the range ends at the count minus 1. The bar
    // is not redrawn here, as SetScrollPos does that next.
    SetScrollRange(gWaveScrollBar, SB_CTL, 0, gWaveSecondCount > 0 ? gWaveSecondCount - 1 : 0, FALSE);
    SetScrollPos(gWaveScrollBar, SB_CTL, gWaveSecondTop, TRUE);
    WaveHead_Show(dc);
    WaveFormRead_Some();
    WaveDragSome_Save();
    WaveFormPage_Show(dc);
    // The stored parts are dropped only on a proven difference in play time; when no comparison
    // was possible they stay.
    if (differ) {
        WaveJoinPart_Drop(dc, WAVE_PUSH_PREF, WAVE_PUSH_PREF_JOIN, "TempPref.wav");
        WaveJoinPart_Drop(dc, WAVE_PUSH_SUFF, WAVE_PUSH_SUFF_JOIN, "TempSuff.wav");
    }
    ReleaseDC(wnd, dc);
    return 1;
}

// ---------------------------------------------------------------------------
// [SECTION] The span file

int WaveDragCopyTo_File(const char* source, const char* target, DWORD from, DWORD to) {
    if (!WaveReadFile_Head(source) || to < from) return FuncFail_Flag(0, "WaveDragCopyTo_File");
    DWORD rate = gWaveHeadByteRate, align = gWaveHeadAlign > 0 ? gWaveHeadAlign : 1;
    auto byte = [rate, align](DWORD ms) {
        // Whole seconds and the rest are converted apart, because ms * rate would overflow 32 bits
        // after about 24 seconds at 176400 bytes a second. There 1234 ms gives 176400 + 41277 =
        // 217677.
        DWORD at = ms / 1000 * rate + ms % 1000 * rate / 1000;
        // Rounded down to a whole sample block, or the copy would start in the middle of a sample
        // or swap channels. With blocks of 4 bytes, 217677 becomes 217676.
        return at - at % align;
    };
    // Both offsets count from the start of the source file, and end is the last byte included.
    DWORD start = gWaveHeadDataOffset + byte(from), end = gWaveHeadDataOffset + byte(to) - 1;
    // Two times that fall in the same block make end one less than start; such an empty span is
    // refused before the target is created.
    if (end < start) return FuncFail_Flag(0, "WaveDragCopyTo_File");
    // Writes the target's header with the final data length; the audio is then copied in behind
    // it, so the target is opened again for reading and writing.
    int ok = WaveCreateFile_Head(target, gWaveHeadRate, gWaveHeadBits, gWaveHeadChannels, end - start + 1);
    HANDLE in = INVALID_HANDLE_VALUE, out = INVALID_HANDLE_VALUE;
    ok = ok && BaseFileOpen_READ(source, &in) && BaseFileOpen_READ_WRITE(target, &out) &&
         WaveCopySome_Tail(in, out, start, end, WAVE_NORM_HEAD_LEN);
    // Both handles start as invalid, so after a failed step just those that were opened are
    // closed.
    if (in != INVALID_HANDLE_VALUE) BaseFile_Close(in);
    if (out != INVALID_HANDLE_VALUE) BaseFile_Close(out);
    return FuncFail_Flag(ok, "WaveDragCopyTo_File");
}

int WaveDragFile_Ready() {
    // Cleared first, so that a refusal on the next line leaves no path of an earlier span behind.
    gWaveDragFile[0] = 0;
    if (!WaveDrag_Exist() || !BaseFile_Exist(gWaveFilePath)) return FuncFail_Flag(0, "WaveDragFile_Ready");
    char name[MAX_PATH];
    PlayNextTemp_Name(name);
    WaveTemp_Path(gWaveDragFile, name);
    // WaveDragCopyTo_File refuses a span whose end lies before its start. A drag from 5000 back to
    // 2000 is cut as 2000 to 5000.
    DWORD low = gWaveDragFrom < gWaveDragTo ? gWaveDragFrom : gWaveDragTo;
    DWORD high = gWaveDragFrom < gWaveDragTo ? gWaveDragTo : gWaveDragFrom;
    return FuncFail_Flag(WaveDragCopyTo_File(gWaveFilePath, gWaveDragFile, low, high), "WaveDragFile_Ready");
}

int WaveJoinDrag_File() {
    char prefix[MAX_PATH], suffix[MAX_PATH], joined[MAX_PATH];
    WaveTemp_Path(prefix, "TempPref.wav");
    WaveTemp_Path(suffix, "TempSuff.wav");
    int ok = 1;
    // The prefix must come first in the sound, so the span is added to a copy of it, and the
    // result takes over the span file's name. Working on a copy keeps TempPref.wav fit for the
    // next use.
    if (gWinPush[WAVE_PUSH_PREF_JOIN].On && BaseFile_Exist(prefix)) {
        WaveTemp_Path(joined, "zzz.wav");
        ok = BaseFile_Copy(prefix, joined) && WaveJoin_File(joined, gWaveDragFile) &&
             BaseFile_Delete(gWaveDragFile) && BaseFile_Rename(joined, gWaveDragFile);
    } else if (gWinPush[WAVE_PUSH_SUFF_JOIN].On && BaseFile_Exist(suffix)) {
        // A suffix needs no copy, as it is added straight to the end of the span file. With
        // neither join on, the span stays as it was cut and the result is success.
        ok = WaveJoin_File(gWaveDragFile, suffix);
    }
    return FuncFail_Flag(ok, "WaveJoinDrag_File");
}

// ---------------------------------------------------------------------------
// [SECTION] Playing, and the prefix and suffix

int WavePlay_Stop(HDC dc, int stopSound) {
    // Harmless when nothing plays. Wave_Timer passes 0 for stopSound when the time has run out,
    // which removes the cursor and disables the button but lets the sound finish.
    if (gWavePlayOn) {
        gWavePlayOn = 0;
        WinPushEnable_Set(dc, WAVE_PUSH_STOP, 0, WavePush_Draw);
        if (gWavePlayColumn >= 0) WaveFormPart_Show(dc, gWavePlayColumn, gWavePlayColumn);
        gWavePlayColumn = -1;
        if (stopSound) BaseStopWave_Play();
    }
    return 1;
}

int WavePlayTemp_Start(HDC dc) {
    // The earlier playing is ended before gWaveDragFile is given a new path.
    WavePlay_Stop(dc, 1);
    if (!WaveDragFile_Ready() || !BaseFile_Exist(gWaveDragFile)) return FuncFail_Flag(0, "WavePlayTemp_Start");
    WinPushEnable_Set(dc, WAVE_PUSH_STOP, 1, WavePush_Draw);
    // Measured before the join, so the time covers the span alone; the cursor runs over the
    // selection, which has no columns for a joined part.
    WaveFilePlay_Spend(gWaveDragFile, &gWavePlayTime);
    WaveJoinDrag_File();
    gWavePlayOn = 1;
    BaseGetTick_Count(&gWavePlayTick);
    return FuncFail_Flag(BasePlayWave_File(gWaveDragFile), "WavePlayTemp_Start");
}

int WaveJoinPart_Save(HDC dc, int entry) {
    int prefix = entry == WAVE_PUSH_PREF;
    int joinEntry = prefix ? WAVE_PUSH_PREF_JOIN : WAVE_PUSH_SUFF_JOIN;
    if (!WaveDrag_Exist() || !WaveDragFile_Ready()) return FuncFail_Flag(0, "WaveJoinPart_Save");
    char path[MAX_PATH];
    WaveTemp_Path(path, prefix ? "TempPref.wav" : "TempSuff.wav");
    if (BaseFile_Exist(path)) {
        int yes = prefix ? BaseMessageYesNo_Ask("[提示]确认覆盖原前缀语音", "真的要覆盖原前缀语音？")
                         : BaseMessageYesNo_Ask("[提示]确认覆盖原后缀语音", "真的要覆盖原后缀语音？");
        // Declining is a normal outcome and not a failure: the earlier part stays and its buttons
        // are unchanged.
        if (!yes) return FuncFail_Flag(1, "WaveJoinPart_Save");
        BaseFile_Delete(path);
    }
    int ok = BaseFile_Copy(gWaveDragFile, path);
    if (ok) {
        // On marks the part as stored, and the joining half becomes usable from here until
        // WaveJoinPart_Drop takes both back.
        gWinPush[entry].On = 1;
        gWinPush[joinEntry].Enabled = 1;
    }
    WavePush_Draw(dc, entry);
    return FuncFail_Flag(ok, "WaveJoinPart_Save");
}

int WaveJoinPlay_File(int entry) {
    char part[MAX_PATH], name[MAX_PATH], copy[MAX_PATH];
    WaveTemp_Path(part, entry == WAVE_PUSH_PREF ? "TempPref.wav" : "TempSuff.wav");
    if (!BaseFile_Exist(part)) return 0;
    // A copy is played under a temporary name, so the stored part is not the file in use and can
    // be replaced meanwhile. gWavePlayOn is not set, so no play cursor appears.
    PlayNextTemp_Name(name);
    WaveTemp_Path(copy, name);
    int ok = BaseFile_Copy(part, copy) && BasePlayWave_File(copy);
    return FuncFail_Flag(ok, "WaveJoinPlay_File");
}

// ---------------------------------------------------------------------------
// [SECTION] Keys

static void WaveKey_Echo(HWND wnd, HDC dc, int key, int down) {
    int ctrl = !gBaseCtrlUp, shift = !gBaseShiftUp;
    switch (key) {
    case 'O':
        if (ctrl) WavePushKey_Echo(wnd, dc, WAVE_PUSH_OPEN, down);
        break;
    case VK_TAB: WavePushKey_Echo(wnd, dc, WAVE_PUSH_PLAY, down); break;
    case VK_SPACE: WavePushKey_Echo(wnd, dc, WAVE_PUSH_STOP, down); break;
    case VK_ESCAPE:
        // Acts on the press; the release of the key does nothing.
        if (down) WaveDrag_Clear(dc);
        break;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
        if (down) {
            int code = key == VK_PRIOR ? SB_PAGELEFT : key == VK_NEXT ? SB_PAGERIGHT : key == VK_UP ? SB_LINELEFT : SB_LINERIGHT;
            Wave_On_HScroll(wnd, gWaveScrollBar, code, 0);
        }
        break;
    case VK_LEFT:
    case VK_RIGHT: WaveDragKey_Move(dc, key, down); break;
    case VK_HOME:
    case VK_END: {
        int home = key == VK_HOME;
        // Home works on the prefix and End on the suffix: with Ctrl it stores, with Shift it plays
        // the stored part, alone it switches the join. Both modifiers together do nothing.
        if (ctrl && shift) break;
        if (ctrl) {
            WavePushKey_Echo(wnd, dc, home ? WAVE_PUSH_PREF : WAVE_PUSH_SUFF, down);
        } else if (shift) {
            if (!down) WaveJoinPlay_File(home ? WAVE_PUSH_PREF : WAVE_PUSH_SUFF);
        } else {
            WavePushKey_Echo(wnd, dc, home ? WAVE_PUSH_PREF_JOIN : WAVE_PUSH_SUFF_JOIN, down);
        }
        break;
    }
    case VK_INSERT:
    case VK_F1:
        // Run on release, so that holding the key down does not repeat it.
        if (!down) WaveDragAreaAuto_Tune(dc);
        break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// [SECTION] Opening, the step and closing

int Wave_Start(HWND owner, int x, int y) {
    if (gWaveOpen) return FuncFail_Flag(0, "Wave_Start");
    SysMainToScreen_Coor(&x, &y);
    if (y < 0) y = 0;  // the caption stays on the screen
    // WM_CREATE is handled inside this call, so on success gWaveWnd, the buttons and the scroll
    // bar are already set when it returns.
    HWND wnd = CreateWindowExA(0, "WaveWindow", " 音波剪辑",
                               WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX, x, y,
                               WAVE_WIDTH, WAVE_HEIGHT, owner, nullptr, gQivInstance, nullptr);
    if (wnd == nullptr) return FuncFail_Flag(0, "Wave_Start");
    PlayBack_Voice("VubWind.wav");
    gWaveOpen = 1;
    return FuncFail_Flag(1, "Wave_Start");
}

int Wave_End() {
    if (!gWaveOpen) return 0;
    return WaveExit_Echo();
}

int Wave_Timer() {
    if (gWaveWnd == nullptr) return 0;
    // A mouse held still sends no messages. While a drag is outside columns x 21 to 620, this
    // repeats the move at each step, so that WaveDrag_Move keeps being called and can go on
    // scrolling.
    if (gWaveSecondCount > 0 && BaseMouseLeftDown_Test() && gWaveDragOn &&
        (gQivMousePos.x < WAVE_LEFT || gQivMousePos.x >= WAVE_LEFT + WAVE_COLUMNS))
        SendMessageA(gWaveWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(gQivMousePos.x, gQivMousePos.y));
    if (!gWavePlayOn) return 1;
    DWORD now = 0;
    BaseGetTick_Count(&now);
    HDC dc = GetDC(gWaveWnd);
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to 0x100 it
    // gives 512.
    if (now - gWavePlayTick < gWavePlayTime) {
        WavePlayCursor_Show(dc, now - gWavePlayTick);
    } else {
        WavePlay_Stop(dc, 0);
    }
    ReleaseDC(gWaveWnd, dc);
    return 1;
}

int WaveExit_Echo() {
    // The sound is stopped before the temporary files are deleted below.
    if (gWavePlayOn) BaseStopWave_Play();
    gWavePlayOn = 0;
    char path[MAX_PATH];
    for (const char* name : {"WaveForm.tmp", "TempPref.wav", "TempSuff.wav"}) FileExist_Delete(WaveTemp_Path(path, name));
    // The window goes whatever becomes of its bitmap.
    if (gWaveFaceBmp != nullptr && DeleteObject(gWaveFaceBmp)) gWaveFaceBmp = nullptr;
    if (gWaveScrollBar != nullptr) DestroyWindow(gWaveScrollBar);
    gWaveScrollBar = nullptr;
    // The global handle is cleared before the window is destroyed, so Wave_Timer returns at once
    // if it is called from then on.
    HWND wnd = gWaveWnd;
    gWaveWnd = nullptr;
    if (wnd != nullptr) DestroyWindow(wnd);
    gWaveOpen = 0;
    gWaveDragOn = 0;
    // The notice is sent and not posted, so its receiver finishes before PlayTemp_Delete and the
    // clearing of gWaveDragFile below. The flag is cleared first, so a nested call cannot send it
    // twice.
    if (gWaveDragReady) {
        gWaveDragReady = 0;
        WaveReady_Tell();
    }
    PlayTemp_Delete();
    gWaveDragFile[0] = 0;
    PlayBack_Voice("VubWind.wav");
    SendMessageA(gQivMainWnd, WM_COMMAND, WAVE_CLOSED_NOTICE, 0);
    return FuncFail_Flag(1, "WaveExit_Echo");
}

// ---------------------------------------------------------------------------
// [SECTION] The window procedure

static void WaveState_Init() {
    // These variables outlive the window, so without this a reopened editor would start with the
    // last file and selection.
    gWaveFilePath[0] = 0;
    gWaveDragFile[0] = 0;
    gWaveFileTime = 0;
    gWaveSecondCount = 0;
    gWaveSecondTop = 0;
    gWaveDragFrom = gWaveDragTo = 0;
    gWaveDragOn = gWaveDragStep = 0;
    gWavePlayOn = 0;
    gWavePlayTick = gWavePlayTime = 0;
    gWavePlayColumn = -1;
    gWaveAudio = WaveFormAudio{};
}

static LRESULT Wave_On_Create(HWND wnd) {
    // Returning -1 makes CreateWindowExA fail, and Wave_Start then reports that no window was
    // opened.
    if (!BaseLoad_Bitmap(153, &gWaveFaceBmp)) return -1;
    gWaveWnd = wnd;
    WaveState_Init();
    WavePush_Init();
    gWaveScrollBar = CreateWindowExA(0, "scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 53, 105, 267, 14, wnd,
                                     (void*)(intptr_t)WAVE_SCROLL_ID, gQivInstance, nullptr);
    SetScrollRange(gWaveScrollBar, SB_CTL, 0, 0, FALSE);
    // Posted, so that the table is made after creation has finished and the message loop runs
    // again.
    PostMessageA(wnd, WM_COMMAND, WAVE_SETUP_COMMAND, 0);
    return 0;
}

static void Wave_On_Paint(HWND wnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(wnd, &ps);
    if (dc != nullptr) {
        // The face covers the whole window, so it must come first; the texts, buttons, waveform
        // and selection go on top.
        BaseDrawBmp_Out(dc, gWaveFaceBmp, 0, 0);
        WaveHead_Show(dc);
        for (int entry = WAVE_PUSH_OPEN; entry <= WAVE_PUSH_STOP; entry++) WavePush_Draw(dc, entry);
        WavePush_Draw(dc, WAVE_PUSH_PREF);
        WavePush_Draw(dc, WAVE_PUSH_SUFF);
        WaveFormPage_Show(dc);
        WaveDragPos_Show(dc);
    }
    EndPaint(wnd, &ps);
}

static void Wave_On_Command(HWND wnd, int id) {
    if (id == WAVE_SETUP_COMMAND) {
        // Paints the window first, so it is complete on the screen while the working table is
        // being made.
        UpdateWindow(wnd);
        WaveFormCreate_Temp();
    } else if (id == WAVE_SPAN_COMMAND) {
        // Leaves the finished span, with any joined part, in gWaveDragFile without playing it.
        if (WaveDragFile_Ready()) WaveJoinDrag_File();
    }
}

static void Wave_On_MinMax(MINMAXINFO* info) {
    // Minimum and maximum are equal, which keeps the window at one size although its style has a
    // sizing frame.
    info->ptMaxSize = POINT{WAVE_WIDTH, WAVE_HEIGHT};
    info->ptMinTrackSize = POINT{WAVE_WIDTH, WAVE_HEIGHT};
    info->ptMaxTrackSize = POINT{WAVE_WIDTH, WAVE_HEIGHT};
    info->ptMaxPosition = POINT{(800 - WAVE_WIDTH) / 2, (600 - WAVE_HEIGHT) / 2};
}

static void Wave_On_LButtonDown(HWND wnd, int x, int y) {
    HDC dc = GetDC(wnd);
    // Buttons come before the selection. Capture is taken just for a drag, so that moves and the
    // release still arrive when the mouse leaves the window.
    if (!WavePush_Down(dc, x, y) && WaveDrag_Start(dc, x, y)) SetCapture(wnd);
    ReleaseDC(wnd, dc);
}

static void Wave_On_LButtonUp(HWND wnd) {
    HDC dc = GetDC(wnd);
    if (!WavePush_Up(wnd, dc) && gWaveDragOn) {
        if (GetCapture() == wnd) ReleaseCapture();
        WaveDrag_End(dc);
    }
    ReleaseDC(wnd, dc);
}

static void Wave_On_MouseMove(HWND wnd, int x, int y, WPARAM keys) {
    HDC dc = GetDC(wnd);
    WinPush_Move(dc, x, y, WavePush_Draw);
    if (gWaveDragOn) {
        // A move with the button up ends the drag, as a release would.
        if ((keys & MK_LBUTTON) == 0) {
            if (GetCapture() == wnd) ReleaseCapture();
            WaveDrag_End(dc);
        } else {
            WaveDrag_Move(dc, x, y);
        }
    }
    ReleaseDC(wnd, dc);
}

static void Wave_On_Key(HWND wnd, int key, int down) {
    // Must come first, because WaveKey_Echo reads the Ctrl and Shift state that this call keeps.
    BaseShiftCtrl_Key(key, down);
    HDC dc = GetDC(wnd);
    WaveKey_Echo(wnd, dc, key, down);
    ReleaseDC(wnd, dc);
}

LRESULT WaveWindow_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The signed macros matter: during a captured drag the mouse can be left of or above the
    // window, with negative coordinates. For messages that carry no position the two values go
    // unused.
    int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    switch (msg) {
    case WM_CREATE: return Wave_On_Create(wnd);
    case WM_PAINT: Wave_On_Paint(wnd); return 0;
    case WM_COMMAND: Wave_On_Command(wnd, LOWORD(wParam)); return 0;
    case WM_GETMINMAXINFO: Wave_On_MinMax((MINMAXINFO*)lParam); return 0;
    case WM_LBUTTONDOWN:
    // The second press of a fast pair arrives as a double click; treating it as a press keeps
    // quick clicks on a button from being lost.
    case WM_LBUTTONDBLCLK: Wave_On_LButtonDown(wnd, x, y); return 0;
    case WM_LBUTTONUP: Wave_On_LButtonUp(wnd); return 0;
    case WM_RBUTTONDOWN: {
        HDC dc = GetDC(wnd);
        WaveDrag_Clear(dc);
        ReleaseDC(wnd, dc);
        return 0;
    }
    case WM_MOUSEMOVE: Wave_On_MouseMove(wnd, x, y, wParam); return 0;
    // Returning 1 ends the handling here, so the default procedure does not put the class cursor
    // back.
    case WM_SETCURSOR: WinPushCursor_Set(kWaveHandParts); return 1;
    case WM_HSCROLL: Wave_On_HScroll(wnd, (HWND)lParam, LOWORD(wParam), (short)HIWORD(wParam)); return 0;
    case WM_KEYDOWN: Wave_On_Key(wnd, (int)wParam, 1); return 0;
    case WM_KEYUP: Wave_On_Key(wnd, (int)wParam, 0); return 0;
    // Not passed on, since WaveExit_Echo destroys the window itself.
    case WM_CLOSE: WaveExit_Echo(); return 0;
    case WM_RBUTTONUP:
    // Swallowed: the default procedure would turn a right-button release into a context menu
    // message.
    case WM_CHAR: return 0;
    default: return DefWindowProcA(wnd, msg, wParam, lParam);
    }
}

// The developer hook of this module: nothing to do.
int WaveTemp_SS() { return 0; }
