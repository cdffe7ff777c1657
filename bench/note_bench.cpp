// One keystroke in the note editor on the headless backend: the key goes
// to the edit control, which takes the character and tells its window
// (EN_CHANGE); the window copies the text into "NoteEdit.tmp", breaks it
// into the six display lines, redraws the preview lines that changed and
// sets its save and delete buttons. The note grows by one letter and
// shrinks again (Backspace), so every iteration is one keystroke.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/qiv_window.h"
#include "frame/screen_slots.h"
#include "bench/bench_folder.h"
#include "core/ui/base_draw.h"
#include "core/link.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_sing.h"
#include "library/gnaw_vers.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/win.h"
#include "resources/resources.h"
#include "screens/reading/feel_shell.h"
#include "screens/reading/note_window.h"

namespace {

struct NoteBenchDir {
    std::string host;
    NoteBenchDir() {
        host = BenchScratch_Make("/tmp/qnXXXXXX", true);
    }
    ~NoteBenchDir() { std::filesystem::remove_all(host); }
};

// A library of one sentence with a note of 150 bytes in five lines.
void NoteLibrary_Make() {
    char path[300];
    LinkCurr_Dir(path, "\\Sentence\\", "Note.vub");
    BenchLibrary_Create(path);
    GnawCurrSent_Clear();
    snprintf(gGnawSentText, sizeof gGnawSentText, "Every morning the fisherman walked down to the harbour.");
    snprintf(gGnawSentChin, sizeof gGnawSentChin, "每天早上渔夫都走到港口。");
    snprintf(gGnawSentNote, sizeof gGnawSentNote, "%s",
             "harbour: a sheltered place for boats\r\n港口，避风的地方\r\nwalked down: went on foot\r\n"
             "every morning 每天早上\r\nthe fisherman's grandson");
    gGnawSentNumber = 0;
    if (!GnawFillOne_Sent(path, 1) || !GnawFillRec_Num(path, "Sent", 1)) abort();
}

LRESULT Owner_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

void BM_NoteKeystroke(benchmark::State& state) {
    NoteBenchDir dir;
    PlatBackend_Set(PlatHeadless_Backend());
    PlatHeadless_Reset();
    Resources_Install();
    QivHooks_Install();
    GnawStruSite_Init();
    NoteLibrary_Make();
    if (!BaseLoad_Bitmap(FEEL_SPRITE_BMP, &gFeelSpriteBmp)) abort();
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Owner_Proc;
    wc.lpszClassName = "NoteBenchOwner";
    RegisterClassExA(&wc);
    wc.lpfnWndProc = NoteWindow_Proc;
    wc.lpszClassName = "NoteWindow";
    RegisterClassExA(&wc);
    HWND owner = CreateWindowExA(0, "NoteBenchOwner", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
                                 nullptr, nullptr);
    snprintf(gScreenGnawFile, sizeof gScreenGnawFile, "Note.vub");
    gScreenSentCurr = 0;
    if (!Note_Start(owner, NOTE_KIND_NOTE)) abort();
    PlatHeadless_Pump();
    SendMessageA(gNoteEditWnd, EM_SETSEL, (WPARAM)-1, (LPARAM)-1);
    bool grow = true;
    for (auto _ : state) {
        PlatHeadless_PressKey(grow ? 'A' : VK_BACK);
        PlatHeadless_Pump();
        grow = !grow;
    }
    state.counters["text_bytes"] = (double)GetWindowTextLengthA(gNoteEditWnd);
    Note_End(0);
    DestroyWindow(owner);
    UnregisterClassA("NoteWindow", nullptr);
    UnregisterClassA("NoteBenchOwner", nullptr);
    gScreenGnawFile[0] = 0;
    gScreenSentCurr = -1;
}

}  // namespace

BENCHMARK(BM_NoteKeystroke)->Unit(benchmark::kMicrosecond);
