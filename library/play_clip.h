// The clip player: one recording at a time, cut out of a container (a
// sentence library, the word-audio store, a word-pronunciation set) into a
// temporary WAVE file "Temp%03d.wav" in "\Temp\" and played asynchronously
// by name. Its end is known only from its measured length: the main
// window's 20 ms timer calls PlayEnd_Timer, which sends WM_COMMAND 301 to
// the main window at the first tick at or after the end.
//
// The protocol every clip player follows, in this order: a missing clip
// (start 0, or end not above start) plays nothing and is no failure; a clip
// outside its file is not played and fails; otherwise take a fresh name
// (PlayNextTemp_Name, which stops the sound in play), copy the clip there,
// measure it, start it, and only when it started set the kind, start tick,
// length and busy flag. PlayClipSome_Start runs the last four steps.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

#define PLAY_END_NOTIFY 301      // WM_COMMAND id: the clip in play has ended
#define PLAY_TEMP_NAME_LEN 13    // "Temp%03d.wav" and its end byte

// What the clip in play is (gPlayClipKind).
#define PLAY_KIND_VOICE1 1  // main voice of a sentence
#define PLAY_KIND_VOICE2 2  // second voice
#define PLAY_KIND_VOICE3 3  // translation voice
#define PLAY_KIND_WORD 4    // a word

extern int32_t gPlayTempNum;     // number of the last temporary name handed out, 0 to 999
extern int32_t gPlayClipBusy;    // 1 while a clip is in play
extern uint32_t gPlayClipStart;  // tick count at which it started
extern uint32_t gPlayClipLength; // its play time in milliseconds
extern int32_t gPlayClipKind;    // PLAY_KIND_*
extern int32_t gPlayClipSent;    // the sentence whose voice the reading screen plays

// Stops any sound, deletes the temporary file of the current number,
// advances the number (999 is followed by 0) and gives the new name without
// folder (name holds PLAY_TEMP_NAME_LEN bytes). Always 1; reports.
int PlayNextTemp_Name(char* name);
// Copies the block start..end of container into a fresh temporary file,
// measures it and starts it; when it started, the clip state becomes
// (kind, now, length, busy). The clip must be present and inside the
// container. Fails when it could not be copied or started (the state is
// then idle).
int PlayClipSome_Start(const char* container, DWORD start, DWORD end, int kind);
// The end check of one timer tick: when the clip's time is over, the state
// becomes idle and then WM_COMMAND 301 is sent to wnd. Always 1; does not
// report.
int PlayEnd_Timer(HWND wnd);
// Deletes the clip editor's selection file, the current temporary file and
// every "Temp???.wav" in "\Temp\". Always 1; reports. The temporary files
// are deleted here and by PlayNextTemp_Name with no folder sync
// (FileScratch_Delete): one a power cut brings back is deleted at the next
// start, so that a clip's start waits on no busy disk.
int PlayTemp_Delete();
