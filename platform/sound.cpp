// Asynchronous WAVE playback by file name or resource name. The whole file
// is read at the call, so the program may delete or reuse its temporary clip
// files right after starting them; the backend keeps its own copy.
#include <vector>

#include "platform/backend.h"
#include "platform/headless/script.h"
#include "platform/win_file.h"
#include "platform/win_res.h"
#include "platform/win_sound.h"
#include "platform/win_window.h"

static void SoundRequest_Record(int kind, const char* name, bool played, const PlatWaveInfo& info) {
    if (!PlatScript_Active()) return;
    PlatSoundRequest_Add(PlatSoundRequest{kind, name != nullptr ? name : "", GetTickCount(), played,
                                          (DWORD)info.dataSize, info.durationMs});
}

static BOOL Sound_Stop() {
    PlatBackend_Get()->soundStop();
    SoundRequest_Record(PLAT_SOUND_STOP, nullptr, true, PlatWaveInfo{});
    return TRUE;
}

// Hands whole WAVE bytes to the backend, which replaces what plays.
static BOOL SoundBytes_Play(int kind, const char* name, const BYTE* wave, size_t size) {
    PlatWaveInfo info;
    bool playable = PlatWave_Parse(wave, size, &info);
    bool played = playable && PlatBackend_Get()->soundPlay(wave, size, GetTickCount());
    SoundRequest_Record(kind, name, played, info);
    return played ? TRUE : FALSE;
}

// The bytes of the last file played, kept from call to call: a clip of a
// few hundred kilobytes then lands in memory the process already has,
// where a fresh buffer each time would take its pages from the system again
// and give them back, and the sound would wait for them.
static std::vector<BYTE> gSoundFileBytes;
static const size_t kSoundFileKeepMost = 8u << 20;

static bool SoundFile_Read(const char* path, std::vector<BYTE>* bytes) {
    if (bytes->capacity() > kSoundFileKeepMost) std::vector<BYTE>().swap(*bytes);
    bytes->clear();
    HANDLE file = CreateFileA(path, GENERIC_READ, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD size = GetFileSize(file);
    bool ok = size != INVALID_FILE_SIZE;
    if (ok) {
        bytes->resize(size);
        DWORD read = 0;
        ok = size == 0 || (ReadFile(file, bytes->data(), size, &read) && read == size);
    }
    CloseHandle(file);
    return ok;
}

static BOOL SoundFile_Play(const char* path) {
    if (!SoundFile_Read(path, &gSoundFileBytes)) {
        SoundRequest_Record(PLAT_SOUND_FILE, path, false, PlatWaveInfo{});
        return FALSE;
    }
    return SoundBytes_Play(PLAT_SOUND_FILE, path, gSoundFileBytes.data(), gSoundFileBytes.size());
}

static BOOL SoundResource_Play(const char* name) {
    if (IS_INTRESOURCE(name)) return FALSE;  // the program names its sounds
    DWORD size = 0;
    const BYTE* wave = PlatResource_Find(RT_WAVE, name, &size);
    if (wave == nullptr) {
        SoundRequest_Record(PLAT_SOUND_RESOURCE, name, false, PlatWaveInfo{});
        return FALSE;
    }
    return SoundBytes_Play(PLAT_SOUND_RESOURCE, name, wave, size);
}

BOOL sndPlaySoundA(const char* path, UINT flags) {
    if (path == nullptr) return Sound_Stop();
    return SoundFile_Play(path);
}

BOOL PlaySoundA(const char* name, HINSTANCE instance, DWORD flags) {
    if (name == nullptr || (flags & SND_PURGE) != 0) return Sound_Stop();
    if ((flags & SND_RESOURCE) == SND_RESOURCE) return SoundResource_Play(name);
    if ((flags & SND_FILENAME) != 0) return SoundFile_Play(name);
    return FALSE;  // system sound aliases: the program plays none
}
