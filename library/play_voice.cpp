// Sound effects and their switch.
#include "library/play_voice.h"

#include <cstring>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/func.h"
#include "core/link.h"
#include "library/hooks_lib.h"
#include "library/play_clip.h"
#include "platform/win_file.h"

// Plays an effect from a WAVE file or a resource, chosen by the name alone. The switch starts at
// 1, so effects can sound before PlaySwitch_Read runs, and a changed setting counts only after it
// runs again.
int32_t gPlaySoundOn = 1;

#define PLAY_SWITCH_KEY "[逆向音效]"
#define PLAY_NAME_MAX 64

int PlaySwitch_Read() {
    gPlaySoundOn = 1;
    char value[31];
    HookLoonConfig_Read(PLAY_SWITCH_KEY, value);
    if (strcmp(value, "Off") == 0) gPlaySoundOn = 0;
    return 1;
}

// 1 when the name, in any letter case, contains ".wav": a file, not a
// resource.
static int PlayName_IsFile(const char* name) {
    // Only the first 64 characters are examined, so a ".wav" starting after index 60 goes unseen
    // and the name is played as a resource.
    char lower[PLAY_NAME_MAX + 1];
    size_t n = strnlen(name, PLAY_NAME_MAX);
    for (size_t i = 0; i < n; i++) lower[i] = (name[i] >= 'A' && name[i] <= 'Z') ? (char)(name[i] + 32) : name[i];
    lower[n] = 0;
    return strstr(lower, ".wav") != nullptr;
}

int PlayBack_Voice(const char* name) {
    int ok = 1;
    if (gPlaySoundOn == 1 && gPlayClipBusy == 0) {
        if (PlayName_IsFile(name)) {
            char path[MAX_PATH];
            LinkCurr_Dir(path, "\\Module\\", name);
            if (BaseFile_Exist(path)) ok = BasePlayWave_File(path);
        } else {
            ok = BasePlayWave_Res(name);
        }
    }
    return FuncFail_Flag(ok, "PlayBack_Voice");
}

int TempPlayEnd_Music() {
    char path[MAX_PATH];
    LinkCurr_Dir(path, "\\Temp\\", "zzzTada.wav");
    // Neither gPlaySoundOn nor gPlayClipBusy is consulted here, and a missing file gives 0, where
    // PlayBack_Voice keeps 1.
    int ok = BaseFile_Exist(path) && BasePlayWave_File(path);
    return FuncFail_Flag(ok, "TempPlayEnd_Music");
}
