// The SDL2 backend's sound: the one audio device, fed a clip in pieces
// whenever the program looks for input, closed after a rest.
#include <SDL2/SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/sdl/sdl.h"
#include "platform/win_sound.h"

// The one audio device, opened for a sound and closed a rest after it:
// 44.1 kHz 16-bit stereo, every sound converted to it. 0 while closed.
static SDL_AudioDeviceID gSdlAudioDevice = 0;
// The driver is chosen once, at the first sound; false: no device, no sound.
static bool gSdlAudioTried = false;
static bool gSdlAudioDriver = false;
static const int kSdlAudioRate = 44100;

// The host's sound servers first, then the sound card itself. A driver
// named in SDL_AUDIODRIVER is the only one tried.
static const char* const kSdlAudioDrivers[] = {"pulseaudio", "pipewire", "alsa"};

static const size_t kSdlQueueAhead = kSdlAudioRate * 4;  // a second of 16-bit stereo

// What waits for the device: a ring the program fills and SDL's audio
// thread empties (SdlAudio_Pull), both under the device's lock. It is made
// once, with the device, and a clip allocates nothing on its way: SDL's own
// queue takes a packet from the heap for every 8 KB and gives them all back
// at the next stop, and a fresh clip's first pieces then pay for pages
// the system hands out again. Twice the second kept ahead, so that all a
// piece converts always fits.
struct SdlSoundRing {
    std::vector<Uint8> bytes;
    size_t read = 0, filled = 0;
};
// Never taken down: SDL's audio thread runs until the process is gone and
// would read a ring the exit's destructors had freed.
static SdlSoundRing& gSdlRing = *new SdlSoundRing;
static const size_t kSdlRingSize = 2 * kSdlQueueAhead;

// SDL's audio thread, with the device locked: the waiting samples, then
// silence.
static void SDLCALL SdlAudio_Pull(void*, Uint8* out, int len) {
    size_t want = (size_t)len, done = 0;
    while (done < want && gSdlRing.filled > 0) {
        size_t run = gSdlRing.bytes.size() - gSdlRing.read, n = want - done;
        if (n > run) n = run;
        if (n > gSdlRing.filled) n = gSdlRing.filled;
        memcpy(out + done, gSdlRing.bytes.data() + gSdlRing.read, n);
        gSdlRing.read = (gSdlRing.read + n) % gSdlRing.bytes.size();
        gSdlRing.filled -= n;
        done += n;
    }
    memset(out + done, 0, want - done);
}

static size_t SdlRing_Filled() {
    SDL_LockAudioDevice(gSdlAudioDevice);
    size_t filled = gSdlRing.filled;
    SDL_UnlockAudioDevice(gSdlAudioDevice);
    return filled;
}

static void SdlRing_Clear() {
    SDL_LockAudioDevice(gSdlAudioDevice);
    gSdlRing.read = gSdlRing.filled = 0;
    SDL_UnlockAudioDevice(gSdlAudioDevice);
}

// Appends what fits of n converted bytes (the caller leaves room for them).
static void SdlRing_Put(const Uint8* bytes, size_t n) {
    SDL_LockAudioDevice(gSdlAudioDevice);
    size_t size = gSdlRing.bytes.size(), room = size - gSdlRing.filled;
    if (n > room) n = room;
    for (size_t done = 0; done < n;) {
        size_t at = (gSdlRing.read + gSdlRing.filled) % size, run = size - at;
        if (run > n - done) run = n - done;
        memcpy(gSdlRing.bytes.data() + at, bytes + done, run);
        gSdlRing.filled += run;
        done += run;
    }
    SDL_UnlockAudioDevice(gSdlAudioDevice);
}

// The default device of the driver started, running its callback.
static bool SdlAudioDevice_Open() {
    SDL_AudioSpec want{};
    want.freq = kSdlAudioRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = SdlAudio_Pull;
    gSdlAudioDevice = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (gSdlAudioDevice != 0) SDL_PauseAudioDevice(gSdlAudioDevice, 0);
    return gSdlAudioDevice != 0;
}

// One driver: started and its default device opened, else stopped again.
static bool SdlAudioDriver_Open(const char* driver) {
    if (SDL_AudioInit(driver) != 0) return false;
    if (!SdlAudioDevice_Open()) SDL_AudioQuit();
    return gSdlAudioDevice != 0;
}

// The sound libraries write their own complaints to the error output while
// they look for a device (eight lines without a sound card); the terminal
// gets one line of ours instead.
static bool SdlAudioDrivers_Try() {
    fflush(stderr);
    int saved = dup(STDERR_FILENO);
    int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && quiet >= 0) dup2(quiet, STDERR_FILENO);
    bool opened = false;
    const char* chosen = SDL_getenv("SDL_AUDIODRIVER");
    if (chosen != nullptr && chosen[0] != 0) {
        opened = SdlAudioDriver_Open(chosen);
    } else {
        for (const char* driver : kSdlAudioDrivers) {
            if ((opened = SdlAudioDriver_Open(driver))) break;
        }
    }
    fflush(stderr);
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    if (quiet >= 0) close(quiet);
    return opened;
}

// SDL's audio thread runs for as long as its device is open, paused or
// not (some 43 wake-ups a second): the device is closed once the ring has
// been empty with nothing left to convert for a rest, long after the
// device played out its last samples, and opened again for the next
// sound. SDL's close waits for that thread to play out and end (50 to
// 70 ms); a thread of ours waits for it, so that the window does not, and
// the next opening waits for the close.
static const DWORD kSdlRestMs = 500;
static bool gSdlAudioDry = false;
static DWORD gSdlAudioDryTick = 0;
// Never taken down, as the ring: a thread object destroyed at the exit
// while it still waited would end the process with an error.
static std::thread& gSdlAudioCloser = *new std::thread;

static void SdlAudioCloser_Wait() {
    if (gSdlAudioCloser.joinable()) gSdlAudioCloser.join();
}

// The device for a sound: the driver chosen at the first, then the device
// opened again after each rest; a machine without one plays nothing from
// then on.
static bool SdlAudio_Open() {
    if (gSdlAudioDevice != 0) return true;
    if (!gSdlAudioTried) {
        gSdlAudioTried = true;
        std::atexit(PlatSdlSound_End);
        gSdlAudioDriver = SdlAudioDrivers_Try();
        if (!gSdlAudioDriver) {
            std::fprintf(stderr, "Qiv: no sound device could be opened; sound is off.\n");
            return false;
        }
        gSdlRing.bytes.assign(kSdlRingSize, 0);
        return true;
    }
    if (!gSdlAudioDriver) return false;
    SdlAudioCloser_Wait();
    if (SdlAudioDevice_Open()) return true;
    std::fprintf(stderr, "Qiv: the sound device could not be opened again (%s); the sound is not played.\n",
                 SDL_GetError());
    return false;
}

// A sound is converted and queued in pieces, so that the first samples
// reach the device at once: the first piece at the request, the next ones
// whenever the program looks for input while less than a second waits for
// the device. The stream keeps the resampler's state across pieces.
struct SdlSoundFeed {
    SDL_AudioStream* stream = nullptr;
    std::vector<Uint8> source;  // the samples still to convert
    size_t next = 0;            // the first of them
    size_t piece = 0;           // source bytes converted at a time (whole frames)
};
static SdlSoundFeed gSdlFeed;

// The source's memory is kept for the next sound (up to a size): a fresh
// buffer for each clip would take its pages from the system and give them
// back, and every sound's first samples would wait for them.
static void SdlFeed_Drop() {
    static const size_t kKeepMost = 8u << 20;
    if (gSdlFeed.stream != nullptr) SDL_FreeAudioStream(gSdlFeed.stream);
    gSdlFeed.stream = nullptr;
    gSdlFeed.source.clear();
    if (gSdlFeed.source.capacity() > kKeepMost) std::vector<Uint8>().swap(gSdlFeed.source);
    gSdlFeed.next = gSdlFeed.piece = 0;
}

// Moves what the stream has converted into the ring, in whole frames.
static void SdlFeed_Queue() {
    Uint8 out[16384];
    for (;;) {
        size_t room = (kSdlRingSize - SdlRing_Filled()) & ~(size_t)3;
        int got = SDL_AudioStreamGet(gSdlFeed.stream, out, (int)(room < sizeof out ? room : sizeof out));
        if (got <= 0) return;
        SdlRing_Put(out, (size_t)got);
    }
}

// Converts pieces until a second waits or the sound is all converted.
static void SdlFeed_Top() {
    while (gSdlFeed.stream != nullptr && SdlRing_Filled() < kSdlQueueAhead) {
        size_t left = gSdlFeed.source.size() - gSdlFeed.next, n = left < gSdlFeed.piece ? left : gSdlFeed.piece;
        if (n > 0 && SDL_AudioStreamPut(gSdlFeed.stream, gSdlFeed.source.data() + gSdlFeed.next, (int)n) != 0) n = left;
        gSdlFeed.next += n;
        if (gSdlFeed.next >= gSdlFeed.source.size()) SDL_AudioStreamFlush(gSdlFeed.stream);
        SdlFeed_Queue();
        if (gSdlFeed.next >= gSdlFeed.source.size()) SdlFeed_Drop();
    }
}

static void SdlAudio_Rest() {
    if (gSdlAudioDevice == 0) return;
    if (gSdlFeed.stream != nullptr || SdlRing_Filled() > 0) {
        gSdlAudioDry = false;
        return;
    }
    DWORD now = SDL_GetTicks();
    if (!gSdlAudioDry) {
        gSdlAudioDry = true;
        gSdlAudioDryTick = now;
    }
    if (now - gSdlAudioDryTick < kSdlRestMs) return;
    SDL_AudioDeviceID device = gSdlAudioDevice;
    gSdlAudioDevice = 0;
    gSdlAudioDry = false;
    SdlAudioCloser_Wait();
    gSdlAudioCloser = std::thread([device] { SDL_CloseAudioDevice(device); });
}

// What the sound needs whenever the program looks for input: its next
// pieces converted, the device closed after its rest.
void PlatSdlSound_Tend() {
    SdlFeed_Top();
    SdlAudio_Rest();
}

bool PlatSdlSound_Open() { return gSdlAudioDevice != 0; }

size_t PlatSdlSound_Waiting() { return gSdlFeed.stream != nullptr ? gSdlFeed.source.size() - gSdlFeed.next : 0; }

// A machine without a sound device plays nothing and says so once, at the
// first sound: each sound counts as played. A device that played before and
// cannot be opened again, or a sound that cannot be converted for the
// device, answers not played, so the clip's time does not run as if it
// sounded.
bool PlatSdlSound_Play(const uint8_t* wave, size_t size, DWORD tick) {
    PlatWaveInfo info;
    if (!PlatWave_Parse(wave, size, &info)) return false;
    if (!SdlAudio_Open()) return !gSdlAudioDriver;
    SdlFeed_Drop();
    SdlRing_Clear();
    if (info.dataSize == 0) return true;
    SDL_AudioFormat format = info.bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    gSdlFeed.stream = SDL_NewAudioStream(format, (Uint8)info.channels, info.rate, AUDIO_S16SYS, 2, kSdlAudioRate);
    if (gSdlFeed.stream == nullptr) {
        std::fprintf(stderr, "Qiv: the sound could not be converted for the device (%s); the sound is not played.\n",
                     SDL_GetError());
        return false;
    }
    // A tenth of a second of the source at a time.
    size_t frame = (size_t)info.channels * (size_t)(info.bits / 8);
    gSdlFeed.piece = ((size_t)info.rate / 10) * frame;
    gSdlFeed.source.assign(info.data, info.data + info.dataSize);
    SdlFeed_Top();
    return true;
}

void PlatSdlSound_Stop() {
    SdlFeed_Drop();
    if (gSdlAudioDevice != 0) SdlRing_Clear();
}

void PlatSdlSound_End() {
    SdlFeed_Drop();
    SDL_AudioDeviceID device = gSdlAudioDevice;
    gSdlAudioDevice = 0;
    gSdlAudioDry = false;
    SdlAudioCloser_Wait();
    if (device != 0) SDL_CloseAudioDevice(device);
}
