// The screenshot tool's shots of the word summary and the library-making
// screens and their windows.
#include "app/helpshots/helpshots.h"

#include <cstdio>
#include <string>

#include "app/qiv_main.h"
#include "core/file/base_file.h"
#include "core/link.h"
#include "library/gnaw_sent.h"
#include "library/wave_file.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "screens/maintenance/wave_form.h"
#include "screens/maintenance/wave_window.h"

// Screen 4 as the learner finds it (the chosen library gathered over all its
// words), then the title of the second library clicked to gather it too.
static bool ShotMassTwo_Pick() {
    if (!Shot_ScreenOpen(3, 4)) return false;
    PlatHeadless_Click(gQivMainWnd, 450, 66);
    Shot_Settle(300);
    return true;
}

// The range chosen, the summary not yet run: the screen without its left
// menu, so that the library list, the word kinds and ranges and the button
// "汇总" all fit.
static bool ShotMassList_Stage(ShotPlan* plan) {
    if (!ShotMassTwo_Pick()) return false;
    ShotPlan_View(plan, 100, 30, 700, 533);
    ShotPlan_Call(plan, 600, 76, 1);    // below the titles of the list
    ShotPlan_Call(plan, 720, 156, 6);   // the last-sentence field of the range
    ShotPlan_Call(plan, 675, 537, 10);  // the top of "汇总", above "返回"
    return true;
}

// Both libraries gathered by "汇总", the word "I" (the second row) clicked:
// the word list beside its sentences and the switches under them.
static bool ShotMassDict_Stage(ShotPlan* plan) {
    if (!ShotMassTwo_Pick()) return false;
    PlatHeadless_Click(gQivMainWnd, 675, 547);
    Shot_Settle(500);
    PlatHeadless_Click(gQivMainWnd, 200, 210);
    Shot_Settle(300);
    ShotPlan_View(plan, 100, 176, 218, 316);
    ShotPlan_View(plan, 322, 170, 279, 405);
    // The lines leave where they cross no text: the end of the word's row,
    // the end of a short sentence, below the switch "关键词".
    ShotPlan_Call(plan, 290, 210, 1);
    ShotPlan_Call(plan, 512, 352, 5);
    ShotPlan_Call(plan, 388, 530, 11);
    return true;
}

static const DWORD kShotPauseMs = 700;

// The learner's source recording: the teacher reading sentences first to
// last of the lesson under maintenance, each followed by a pause, as one
// WAVE file in "\Sound\". The sentences' own voices stand in for the
// teacher.
static bool ShotSource_Make(const char* library, int first, int last, char* source) {
    char part[MAX_PATH], pause[MAX_PATH];
    LinkCurr_Dir(source, "Sound", "Lesson1.wav");
    LinkCurr_Dir(part, "Sound", "Part.wav");
    LinkCurr_Dir(pause, "Sound", "Pause.wav");
    bool ok = source[0] != 0 && part[0] != 0 && pause[0] != 0;
    for (int n = first; ok && n <= last; n++) {
        uint32_t start = 0, end = 0;
        ok = GnawSentWave_Site(library, n, 1, &start, &end) && end > start &&
             WaveSomeCopyTo_File(library, n == first ? source : part, start, end);
        if (n == first) ok = ok && WaveCreateNoneLike_File(source, pause, kShotPauseMs);
        ok = ok && (n == first || WaveJoin_File(source, part)) && WaveJoin_File(source, pause);
    }
    FileExist_Delete(part);
    FileExist_Delete(pause);
    if (!ok) std::fprintf(stderr, "qiv_helpshots: cannot write the source recording %s\n", source);
    return ok;
}

// Where a window's client area lies in the main window's client area.
static POINT ShotClient_Place(HWND wnd) {
    bool shown = false;
    std::string title;
    RECT main{}, client{};
    PlatHeadless_HostWindow(gQivMainWnd, &shown, &title, &main);
    PlatHeadless_HostWindow(wnd, &shown, &title, &client);
    return POINT{client.left - main.left, client.top - main.top};
}

// The stretch of sentence n in the source recording that begins with
// sentence first, in ms.
static void ShotSource_Span(const char* library, int first, int n, DWORD* from, DWORD* to) {
    DWORD at = 0;
    for (int k = first; k <= n; k++) {
        uint32_t ms = 0;
        GnawSentPlay_Time(library, k, 1, &ms);
        *from = at, *to = at + ms;
        at += ms + kShotPauseMs;
    }
}

// Screen 5 with the clip editor: a second English voice chosen, the
// recording opened in the editor, sentence 5's stretch selected on the
// waveform, its receive button ready.
static bool ShotKeepWave_Stage(ShotPlan* plan) {
    if (!Shot_ScreenOpen(4, 5)) return false;
    char library[MAX_PATH], source[MAX_PATH];
    LinkCurr_Dir(library, "Sentence", "Daily01.vub");
    if (!ShotSource_Make(library, 2, 7, source)) return false;
    // A second English voice is being made: the radio of "附音".
    PlatHeadless_Click(gQivMainWnd, 350, 543);
    Shot_Settle(300);
    PlatHeadless_Click(gQivMainWnd, 180, 380);
    Shot_Settle(500);
    if (gWaveWnd == nullptr) {
        std::fprintf(stderr, "qiv_helpshots: the clip editor did not open\n");
        return false;
    }
    // The editor opens over the main window's caption, outside the picture;
    // the learner drags it down over the lower sentences. The headless host
    // has no caption to drag: the window is moved where the drag ends.
    bool shown = false;
    std::string title;
    RECT main{};
    PlatHeadless_HostWindow(gQivMainWnd, &shown, &title, &main);
    SetWindowPos(gWaveWnd, nullptr, main.left + 100, main.top + 356, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Shot_Settle(300);
    PlatHeadless_AnswerPush(PLAT_MODAL_OPENFILE, IDOK, source);
    PlatHeadless_Click(gWaveWnd, 368, 111);
    Shot_Settle(500);
    // The stretch of sentence 5, with a little silence at each end.
    DWORD from = 0, to = 0;
    ShotSource_Span(library, 2, 5, &from, &to);
    int a = WAVE_LEFT + (int)(from - 150) / WAVE_COLUMN_MS, b = WAVE_LEFT + (int)(to + 150) / WAVE_COLUMN_MS;
    PlatHeadless_MouseMove(gWaveWnd, a, WAVE_MIDDLE);
    PlatHeadless_MouseButton(gWaveWnd, a, WAVE_MIDDLE, 1, true);
    PlatHeadless_MouseMove(gWaveWnd, b, WAVE_MIDDLE);
    PlatHeadless_MouseButton(gWaveWnd, b, WAVE_MIDDLE, 1, false);
    Shot_Settle(500);
    if (gWaveSecondCount == 0 || gWaveDragTo == gWaveDragFrom) {
        std::fprintf(stderr, "qiv_helpshots: no stretch of %s selected in the clip editor\n", source);
        return false;
    }
    POINT editor = ShotClient_Place(gWaveWnd);
    ShotPlan_Over(plan, gWaveWnd);
    ShotPlan_View(plan, 100, 237, 468, 338);
    // Sentence 5's receive button, the line between its English and the
    // translation above; the selection's lower right end, the line out
    // beside the editor's buttons; below the checked voice radio.
    ShotPlan_Call(plan, 298, 316, 2);
    ShotPlan_Call(plan, editor.x + b - 4, editor.y + WAVE_BOTTOM - 4, 8);
    ShotPlan_Call(plan, 347, 550, 11);
    return true;
}

// The word-voice window is a modal dialog: the shot is taken when its
// modal loop has ended, so the hook keeps what the dialog showed, with its
// place and title, and a window of the same frame shows that again.
struct ShotKept {
    HBITMAP bitmap;
    RECT outer;
    int width, height;
    char title[128];
};
static ShotKept gShotKept;
static const char kShotVoiceFolder[] = "D:\\WordVoice";

static void ShotKeepModal_Hook(HWND box) {
    PlatHeadless_Pump();  // the posted start of the edit field
    // The proposal (the program's own folder) cleared, the set's folder typed.
    for (int i = 0; i < 60; i++) PlatHeadless_PressKey(VK_BACK);
    PlatHeadless_TypeText(kShotVoiceFolder);
    Shot_Settle(100);
    bool shown = false;
    std::string title;
    RECT client{};
    if (PlatHeadless_HostWindow(box, &shown, &title, &client) && GetWindowRect(box, &gShotKept.outer)) {
        gShotKept.width = client.right - client.left, gShotKept.height = client.bottom - client.top;
        GetWindowTextA(box, gShotKept.title, sizeof gShotKept.title);
        HDC source = GetDC(box);
        HDC dc = CreateCompatibleDC(source);
        gShotKept.bitmap = CreateCompatibleBitmap(source, gShotKept.width, gShotKept.height);
        HGDIOBJ old = SelectObject(dc, gShotKept.bitmap);
        BitBlt(dc, 0, 0, gShotKept.width, gShotKept.height, source, 0, 0, SRCCOPY);
        SelectObject(dc, old);
        DeleteDC(dc);
        ReleaseDC(box, source);
    }
    PlatHeadless_PressKey(VK_ESCAPE);
}

static LRESULT ShotKept_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_PAINT) return DefWindowProcA(wnd, msg, wParam, lParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(wnd, &paint);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, gShotKept.bitmap);
    BitBlt(dc, 0, 0, gShotKept.width, gShotKept.height, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    EndPaint(wnd, &paint);
    return 0;
}

// Screen 5 with the word-voice window opened from its menu row "单词语音":
// the path of the word-voice set and OK.
static bool ShotKeepCopy_Stage(ShotPlan* plan) {
    if (!Shot_ScreenOpen(4, 5)) return false;
    gShotKept = ShotKept{};
    PlatModalHook_Set(ShotKeepModal_Hook);
    PlatHeadless_Click(gQivMainWnd, 180, 402);
    PlatModalHook_Set(nullptr);
    Shot_Settle(300);
    if (gShotKept.bitmap == nullptr) {
        std::fprintf(stderr, "qiv_helpshots: the word-voice window did not open\n");
        return false;
    }
    WNDCLASSEXA form{};
    form.cbSize = sizeof form;
    form.lpfnWndProc = ShotKept_Proc;
    form.hInstance = GetModuleHandleA(nullptr);
    form.lpszClassName = "ShotKeptWindow";
    RegisterClassExA(&form);
    const RECT& r = gShotKept.outer;
    HWND kept = CreateWindowExA(0, "ShotKeptWindow", gShotKept.title,
                                WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, r.left, r.top,
                                r.right - r.left, r.bottom - r.top, gQivMainWnd, nullptr, form.hInstance, nullptr);
    if (kept == nullptr) {
        std::fprintf(stderr, "qiv_helpshots: no window to show the word-voice window again\n");
        return false;
    }
    Shot_Settle(100);
    POINT at = ShotClient_Place(kept);
    ShotPlan_Over(plan, kept);
    // The menu beside the window, each line leaving where it crosses no
    // text: the row's line above the window, the field's and OK's to the
    // right and below it.
    ShotPlan_View(plan, 110, 370, 155, 225);
    ShotPlan_View(plan, 285, 150, 270, 392);
    ShotPlan_Call(plan, 205, 402, 1);
    ShotPlan_Call(plan, at.x + 200, at.y + 56, 4);
    ShotPlan_Call(plan, at.x + 126, at.y + 110, 9);
    return true;
}

static const ShotScreen kShotsMass[] = {
    {"mass_list", ShotMassList_Stage},
    {"mass_dict", ShotMassDict_Stage},
    {"keep_wave", ShotKeepWave_Stage},
    {"keep_copy", ShotKeepCopy_Stage},
};

int ShotsMass_Take(const ShotScreen** table) {
    *table = kShotsMass;
    return (int)(sizeof kShotsMass / sizeof kShotsMass[0]);
}
