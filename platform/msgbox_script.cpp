// What tests read back of sounds and message boxes, the modal hook they set
// and the folder of the viewer's copies.
#include "platform/backend.h"
#include "platform/headless/script.h"

// Keeps sound requests and message boxes in the order they were added, beside one hook and one
// folder, until PlatScript_Reset empties all four together.
static std::vector<PlatSoundRequest> gScriptSounds;
static std::vector<PlatBoxRecord> gScriptBoxes;
static PlatModalHook gScriptHook = nullptr;
static std::string gScriptViewerFolder;

void PlatScript_Reset() {
    gScriptSounds.clear();
    gScriptBoxes.clear();
    gScriptHook = nullptr;
    gScriptViewerFolder.clear();
}

bool PlatScript_Active() { return PlatBackend_Get() == PlatHeadless_Backend(); }

const std::vector<PlatSoundRequest>& PlatSoundRequests_Get() { return gScriptSounds; }
void PlatSoundRequest_Add(const PlatSoundRequest& request) { gScriptSounds.push_back(request); }

// The list is returned by reference, so a later add or reset can invalidate references to its
// records.
const std::vector<PlatBoxRecord>& PlatBoxRecords_Get() { return gScriptBoxes; }
// MessageBoxA adds a box only after it has ended, so one opened inside another is listed first.
void PlatBoxRecord_Add(const PlatBoxRecord& record) { gScriptBoxes.push_back(record); }

void PlatModalHook_Set(PlatModalHook hook) { gScriptHook = hook; }
PlatModalHook PlatModalHook_Get() { return gScriptHook; }

// Null becomes empty text, because assigning a null pointer to a std::string is undefined.
void PlatViewerFolder_Set(const char* programFolder) { gScriptViewerFolder = programFolder != nullptr ? programFolder : ""; }
const std::string& PlatViewerFolder_Get() { return gScriptViewerFolder; }
