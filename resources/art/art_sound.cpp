/*
 * Computes the program's short sounds as sample buffers instead of loading recordings.
 * ArtSound_Make picks a recipe by the file name in gArtSounds and builds it from three helpers for
 * notes, glides and filtered noise. The helpers lengthen the buffer when needed and add to what is
 * there, so notes can overlap. Nothing limits the sum, so the gains of overlapping notes must be
 * chosen to fit together.
 */
#include "resources/art/art_sound.h"

#include <cmath>
#include <cstring>

// The file name is also the key that ArtSound_Make compares, so a renamed or new row needs a
// matching branch there; without one the sound is an empty buffer.
const ArtSound gArtSounds[] = {
    {"IDW_BUDN.wav", 1, "button pressed: a soft low tick"},
    {"IDW_BUUP.wav", 1, "button released: a lighter tick"},
    {"IDW_MENU.wav", 1, "menu hover: a faint high tick"},
    {"VubCard.wav", 0, "a card put down: a short brushed sweep"},
    {"VubWind.wav", 0, "a window opens: two rising bell notes"},
    {"VubDing.wav", 0, "attention: one clear bell"},
    {"VubDel.wav", 0, "deleted: a falling blip"},
    {"VubEnd.wav", 0, "a job is done: a rising three-note arpeggio"},
    {"VubBody.wav", 0, "a library chosen: a warm low knock"},
    {"VubVeNo.wav", 0, "a word written wrong: two low falling notes"},
    {"VubVeCo.wav", 0, "a word written right: two bright rising notes"},
    {"VubVeOv.wav", 0, "a sentence finished: a little four-note fanfare"},
    {"QivChord.wav", 0, "a whole lesson finished: a full major chord"},
};
const int gArtSoundCount = sizeof gArtSounds / sizeof gArtSounds[0];

typedef std::vector<double> Samples;

// A bell-like note: a sine with two soft overtones and an exponential
// decay, starting at second start of the buffer.
static void Note_Add(Samples* s, double start, double length, double hertz, double gain, double decay) {
    size_t from = (size_t)(start * ART_SOUND_RATE), n = (size_t)(length * ART_SOUND_RATE);
    if (s->size() < from + n) s->resize(from + n, 0);
    for (size_t i = 0; i < n; ++i) {
        double t = (double)i / ART_SOUND_RATE;
        // Ramps of 4 ms at the start and 10 ms at the end keep the wave from jumping, which would
        // be heard as a click.
        double attack = std::fmin(1.0, t / 0.004);
        double release = std::fmin(1.0, (length - t) / 0.01);
        // The weights 1, 0.3 and 0.12 add up to 1.42, the divisor below, so a note cannot exceed
        // its gain.
        double w = std::sin(2 * M_PI * hertz * t) + 0.3 * std::sin(4 * M_PI * hertz * t) +
                   0.12 * std::sin(6 * M_PI * hertz * t);
        (*s)[from + i] += gain * attack * release * std::exp(-t * decay) * w / 1.42;
    }
}

// A pitch glide from one frequency to another.
static void Glide_Add(Samples* s, double length, double from, double to, double gain) {
    size_t n = (size_t)(length * ART_SOUND_RATE);
    if (s->size() < n) s->resize(n, 0);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = (double)i / ART_SOUND_RATE, f = from + (to - from) * t / length;
        // The phase is summed step by step because the frequency changes. Using f * t directly
        // would double the slide: from 640 to 300 it would end at 640 - 2 * 340 = -40.
        phase += 2 * M_PI * f / ART_SOUND_RATE;
        double env = std::fmin(1.0, t / 0.005) * std::fmin(1.0, (length - t) / 0.02);
        (*s)[i] += gain * env * std::sin(phase);
    }
}

// Noise through a moving one-pole low-pass filter: a brushed sweep.
static void Sweep_Add(Samples* s, double length, double gain) {
    size_t n = (size_t)(length * ART_SOUND_RATE);
    if (s->size() < n) s->resize(n, 0);
    // A fixed seed makes the noise the same on every run.
    unsigned seed = 12345;
    double low = 0;
    for (size_t i = 0; i < n; ++i) {
        seed = seed * 1103515245u + 12345u;
        double noise = ((seed >> 16) & 0x7FFF) / 16384.0 - 1.0;
        // Here t is the fraction done, not seconds. The filter factor grows from 0.05 to 0.45, so
        // the noise gets brighter.
        double t = (double)i / n, k = 0.05 + 0.4 * t;
        low += k * (noise - low);
        (*s)[i] += gain * std::sin(M_PI * t) * low;
    }
}

// Note 69 is 440 Hz and twelve notes double it, so 81 gives 880.
static double Midi_Hertz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// The index is not checked and must lie below gArtSoundCount.
Samples ArtSound_Make(int i) {
    Samples s;
    const char* f = gArtSounds[i].file;
    if (std::strcmp(f, "IDW_BUDN.wav") == 0) Note_Add(&s, 0, 0.035, 1050, 0.35, 120);
    if (std::strcmp(f, "IDW_BUUP.wav") == 0) Note_Add(&s, 0, 0.03, 1500, 0.25, 140);
    if (std::strcmp(f, "IDW_MENU.wav") == 0) Note_Add(&s, 0, 0.025, 2300, 0.12, 160);
    if (std::strcmp(f, "VubCard.wav") == 0) Sweep_Add(&s, 0.16, 0.9);
    if (std::strcmp(f, "VubWind.wav") == 0) {
        Note_Add(&s, 0, 0.35, Midi_Hertz(76), 0.35, 9);
        Note_Add(&s, 0.09, 0.4, Midi_Hertz(81), 0.35, 8);
    }
    if (std::strcmp(f, "VubDing.wav") == 0) Note_Add(&s, 0, 0.5, Midi_Hertz(81), 0.45, 7);
    if (std::strcmp(f, "VubDel.wav") == 0) Glide_Add(&s, 0.16, 640, 300, 0.35);
    if (std::strcmp(f, "VubEnd.wav") == 0)
        for (int k = 0; k < 3; ++k) Note_Add(&s, 0.1 * k, 0.45, Midi_Hertz(72 + (k == 0 ? 0 : k == 1 ? 4 : 7)), 0.3, 6);
    if (std::strcmp(f, "VubBody.wav") == 0) Note_Add(&s, 0, 0.18, 196, 0.6, 25);
    if (std::strcmp(f, "VubVeNo.wav") == 0) {
        Note_Add(&s, 0, 0.14, Midi_Hertz(57), 0.4, 12);
        Note_Add(&s, 0.12, 0.2, Midi_Hertz(53), 0.4, 10);
    }
    if (std::strcmp(f, "VubVeCo.wav") == 0) {
        Note_Add(&s, 0, 0.12, Midi_Hertz(79), 0.3, 14);
        Note_Add(&s, 0.08, 0.22, Midi_Hertz(84), 0.3, 10);
    }
    if (std::strcmp(f, "VubVeOv.wav") == 0) {
        static const int kNotes[] = {67, 72, 76, 79};
        // The last note is longer and fades more slowly; it ends at 0.27 + 0.5 = 0.77 seconds.
        for (int k = 0; k < 4; ++k) Note_Add(&s, 0.09 * k, k == 3 ? 0.5 : 0.2, Midi_Hertz(kNotes[k]), 0.28, k == 3 ? 5 : 12);
    }
    if (std::strcmp(f, "QivChord.wav") == 0)
        for (int note : {60, 64, 67, 72}) Note_Add(&s, 0, 1.0, Midi_Hertz(note), 0.2, 3.5);
    return s;
}
