// The SDL2 backend's own pieces that its tests reach: key mapping and the
// turning of one SDL event into the layer's raw input. The program itself
// never includes this header.
#pragma once

#include <SDL2/SDL_events.h>

#include <string>

#include "platform/backend.h"

// Virtual-key code of an SDL scancode (the key's place on a US keyboard,
// whatever the host's layout), 0 for keys the program never sees; the
// number pad's digit and point keys follow the host's Num Lock.
int PlatSdlKey_Vk(SDL_Scancode scancode, bool numLock);

// Turns one SDL event into raw input; false for events that give none
// (a window's expose is answered here by showing its surface again).
bool PlatSdlEvent_Take(const SDL_Event* event, PlatInput* in);

// Keys SDL lets go of while the X server has them down (sdl_held.cpp): every
// SDL event passes here after it was turned into input (taken: it gave
// some). A release SDL makes while the key is still down gives none, and
// the key's presses until the display's own release (given here, which SDL
// drops) are marked as the display's repeats; the display's events
// (SDL_SYSWMEVENT) give each key's X keycode. Returns whether the event
// gives input.
bool PlatSdlHeld_Take(const SDL_Event* event, PlatInput* in, bool taken);

// Starts the first viewer of the fixed list (xdg-open, then common desktop
// editors) found on the PATH on a host file; false when none starts.
bool PlatSdlViewer_Open(const std::string& hostPathUtf8);
// Whether the viewer started last has ended, with its exit status (a
// signal counts as 128 and its number); never waits.
bool PlatSdlViewer_Ended(int* status);

// The sound device (sdl_sound.cpp): a clip played from its first piece on,
// stopped; the pieces that follow converted and the device closed after its
// rest (PlatSdlSound_Tend, whenever the program looks for input); whether
// the device is open (the wait for input then wakes to feed it).
bool PlatSdlSound_Play(const uint8_t* wave, size_t size, DWORD tick);
void PlatSdlSound_Stop();
void PlatSdlSound_Tend();
bool PlatSdlSound_Open();
// Bytes of the sound in play still waiting to be converted and queued; they
// go to the device in pieces while the program looks for input.
size_t PlatSdlSound_Waiting();
// The sound's end, run when the process ends: an open device closed and the
// thread that closes a resting device joined, so that no thread of the sound
// is left running; a later sound opens the device again.
void PlatSdlSound_End();
