// What a test sets up and reads back of the layer's sound, viewer, dialog
// and message-box parts, beside the headless backend's own records
// (headless.h: the host's view of sounds, viewer files and modal answers):
// the name behind every sound request, every message box with its owner and
// answer, a hook that runs inside every modal loop, and the folder that
// takes the viewer's copies. Records are kept only while the headless
// backend runs.
#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"

// Forgets every record, the hook and the viewer folder.
void PlatScript_Reset();

// ---- sound ----
enum PlatSoundKind {
    PLAT_SOUND_FILE = 1,  // a WAVE file by name
    PLAT_SOUND_RESOURCE,  // a WAVE resource by name
    PLAT_SOUND_STOP,      // a stop (also a null name)
};

struct PlatSoundRequest {
    int kind;
    std::string name;  // the path or resource name as given (GBK); empty for a stop
    DWORD tick;        // GetTickCount at the request
    bool played;       // false when the file or resource was missing or not a playable WAVE
    DWORD bytes;       // bytes of samples, without what follows the data chunk
    DWORD durationMs;  // their play time
};

const std::vector<PlatSoundRequest>& PlatSoundRequests_Get();

// ---- message boxes ----
struct PlatBoxRecord {
    HWND owner;
    std::string title;  // GBK
    std::string text;   // GBK
    UINT type;          // MB_* flags as given
    int answer;         // the button that ended the box (scripted or chosen)
};

const std::vector<PlatBoxRecord>& PlatBoxRecords_Get();

// ---- modal loops ----
// Called once when a dialog or message box has been shown and its modal
// loop starts, with the box's window; the hook may inject input, run the
// clock, read pixels or save PNGs, and may end the box. Null removes it.
typedef void (*PlatModalHook)(HWND box);
void PlatModalHook_Set(PlatModalHook hook);

// ---- text viewer ----
// The program folder whose "\Temp\" takes the viewer's copies (a test's own
// folder); null or empty: the folder of the executable, as in the program.
void PlatViewerFolder_Set(const char* programFolder);

// ---- the layer's side: the parts that keep the records ----
bool PlatScript_Active();  // the headless backend runs
void PlatSoundRequest_Add(const PlatSoundRequest& request);
void PlatBoxRecord_Add(const PlatBoxRecord& record);
PlatModalHook PlatModalHook_Get();
const std::string& PlatViewerFolder_Get();
