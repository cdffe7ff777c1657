// Services of the main window and of the clip player, installed at start-up.
#include "core/ui/hooks_ui.h"

#include <cctype>
#include <cstring>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/func.h"
#include "core/link.h"

// Routes three services through replaceable function pointers: restoring page background, painting
// a scroll-bar part and playing a sound. Callers use the forwarding functions, which pass their
// arguments to the installed function and return its answer unchanged. The setters turn null into
// the built-in default, so the pointers are never null and the forwarding functions need no test.
QivMousePos gQivMousePos = {0, 0};

static int HookCurrBack_None(HDC, int, int, int, int) { return 1; }
static int HookDragBarPart_None(HDC, int, int) { return 1; }

// A sound effect is a file when its name holds ".wav" in any letter case.
static int HookVoiceName_IsFile(const char* name) {
    // At most 63 characters are copied and searched, so a ".wav" beyond them is not seen. The
    // match may stand anywhere in the name, not just at its end.
    char lower[64];
    size_t n = 0;
    for (; name[n] != 0 && n < sizeof lower - 1; n++) lower[n] = (char)tolower((unsigned char)name[n]);
    lower[n] = 0;
    return strstr(lower, ".wav") != nullptr;
}

static int HookPlayVoice_Default(const char* name) {
    int ok = 1;
    if (HookVoiceName_IsFile(name)) {
        char path[80];
        LinkCurr_Dir(path, "\\Module\\", name);
        // A missing file leaves ok at its initial 1, so only a failed playback is reported below.
        if (path[0] != 0 && BaseFile_Exist(path)) ok = BasePlayWave_File(path);
    } else {
        ok = BasePlayWave_Res(name);
    }
    return FuncFail_Flag(ok, "PlayBack_Voice");
}

static HookCurrBackFunc gHookCurrBack = HookCurrBack_None;
static HookDragBarPartFunc gHookDragBarPart = HookDragBarPart_None;
static HookPlayVoiceFunc gHookPlayVoice = HookPlayVoice_Default;

void HookCurrBack_Set(HookCurrBackFunc func) { gHookCurrBack = func != nullptr ? func : HookCurrBack_None; }

int HookCurrBack_Restore(HDC dc, int left, int top, int right, int bottom) {
    return gHookCurrBack(dc, left, top, right, bottom);
}

void HookDragBarPart_Set(HookDragBarPartFunc func) {
    gHookDragBarPart = func != nullptr ? func : HookDragBarPart_None;
}

int HookDragBarPart_Paint(HDC dc, int part, int released) { return gHookDragBarPart(dc, part, released); }

void HookPlayVoice_Set(HookPlayVoiceFunc func) { gHookPlayVoice = func != nullptr ? func : HookPlayVoice_Default; }

int HookPlayBack_Voice(const char* name) { return gHookPlayVoice(name); }
