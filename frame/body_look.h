// The library a screen's run works on, looked at before every action: a
// run goes on only on the library its start found. Another program that
// replaced, changed, cut or removed that file since ends the run at the
// learner's next action: the run stores nothing more, says so once, and the
// screen goes back to the home page. The look keeps a picture of the file:
// its identity (disk, number, size, last-write time) beside its key (volume
// and lesson) and its wholeness (GnawWhole_Test). Any change of it is a
// change of the library, whatever the key, except the program's own
// writes: the end of each transaction that wrote the file, as the picture
// shows it when its commit began to write (BaseFileTransEnd_Watch,
// core/file/base_file.h), moves the picture to the file as written, and
// so does the playback of the journal such a commit left when it could not
// undo itself. A change by another program is said as the library
// replaced when its key is another lesson's, else as changed. A change of
// mode or links alone changes none of it. The file is looked at once a
// message (core/file/base_copy.h); its key and wholeness are read again
// only when its stamp changed.
#pragma once

#include "platform/win_gdi.h"
#include "platform/win_window.h"

// The picture of the library named (a file name of "\Sentence\"), taken
// before a screen's start or its move to another library reads it: the
// BodyLook_Start or BodyLook_Move that follows on the same name keeps it,
// so a change between this and the start's end is seen at the first look.
// Taken for the chosen library by the frame before every screen's start
// (QivScreen_Start), which drops it after.
void BodyLook_Take(const char* name);
// Forgets a picture BodyLook_Take took and no start or move kept.
void BodyLook_Drop();
// Starts the look of a run on the library named by name, the screen's own
// variable, read at every look: a library the screen moves to itself (by
// another name) is taken as its start finds it. title: the screen's name,
// as the box says it. Keeps the picture BodyLook_Take took of that name,
// else takes one now.
void BodyLook_Start(const char* name, const char* title);
// The screen moved its run to the library its variable now names, one it
// opened itself: the look takes it as it is now (or as BodyLook_Take found
// it before the move read it), as a start does, unless the run already
// found its library changed.
void BodyLook_Move();
// The run is over (the screen ended): nothing is looked at until the next
// start, and the gathering's pictures are forgotten.
void BodyLook_End();
// 1 while no run is looked at or its library is the one its start found;
// 0 once it was replaced, changed, cut or removed, and from then on until
// the run ends. Says nothing: for the stores a timer step or the end of the
// screen makes.
int BodyLook_Same();
// The look before a learner's action (a key, a click, a window's notice):
// 1 when BodyLook_Same. Otherwise 0 after the run ended: the box (once, as
// one the program opens by itself), the screen ended with nothing stored,
// and the home page showing the library now in place, its records made as
// choosing it makes them, or none. The action is then not to be handled.
int BodyLook_Sure(HWND wnd, HDC dc);
// The look before a store that a screen's own window makes (its word or
// sentence editor): 1 when BodyLook_Same; otherwise 0, and the main window
// is sent a notice (BODY_LOOK_NOTIFY, posted) whose look ends the run as
// BodyLook_Sure does, once the window's own message is over.
int BodyLook_Held();
// The look before a timer's step that reads or stores the run (a tape's
// or a replay's next clip, an auto-play's next sentence): BodyLook_Sure's
// answer, the library looked at now, no other file. Under a box or dialog
// of the screen's own (the main window wnd disabled) a changed library
// only holds the step back, 0: the screen's code that opened it is still
// to run, so the run ends at the first step after it is closed.
int BodyLook_Step(HWND wnd, HDC dc);
#define BODY_LOOK_NOTIFY 720
// The guard of the file layer's transactions (BaseFileTransGuard_Set,
// core/file/base_trans.h), installed by BodyLook_Start: a transaction on
// the library the run works on begins only when BodyLook_Held finds it
// the one the start found, else it is refused (BASE_STORE_LOOK: the
// writer's failure box passes over it) and the look's box follows, once,
// by the notice. A transaction on a library a gathering pictured
// (BodyLookPile_Take) begins only when BodyLookPile_Sure finds it as
// pictured; else it is refused the same way, with that library's own box
// at once, the run going on. For a write no look of its own guards since
// the last question or window before it. Any other file, and any
// transaction begun while no message is handled: 1, nothing looked at.
int BodyLook_Guard(const char* path);
// The libraries a screen gathers beside its run's (screen 4's summary of
// its ticked libraries), written later from what the gathering read: each
// pictured as it was gathered, as the run's is (identity, key, wholeness),
// the picture moved by the program's own writes as the run's is. A write of
// one looks at it at the moment of the write: one that is no longer as
// pictured is written by nothing, said in one box of its own naming it, and
// the gathering is spent (the screen's variable set to 1) until the next;
// the run goes on, its own library unchanged.
//
// A new gathering: the earlier one's pictures forgotten. stale: the
// screen's variable, set to 1 when a gathered library is found changed.
// The pictures last until the run ends (BodyLook_End).
void BodyLookPile_Begin(int* stale);
// The library at path (a program path in "\Sentence\") pictured as the
// gathering is about to read it; a missing file is pictured as missing.
void BodyLookPile_Take(const char* path);
// Before a gathered library at path is written: 1 when it is whole and as
// its picture shows it. Else 0, the gathering spent, and one box naming it
// and what was not done (undone, "词音没有删除"): not whole,
// BodyLookWhole_Sure's; else, as the look says a change of the run's
// library, removed, replaced by another lesson or changed (touched, or the
// same bytes put back by a rename, included); a library the gathering did
// not picture is said as changed.
int BodyLookPile_Sure(const char* path, const char* undone);
// Before a library other than the run's is written or gathered: 1 when
// the library at path is whole (GnawWhole_Test). Else 0 and its damage
// said: the first time in a run named with its advice
// (core/file/file_harm.h), later in short, naming it and what was not done
// (undone, "词音没有写入"). A library cut since it was gathered names clips it
// no longer holds: a clip appended over its end would land where its
// records place others, its clips cleared would hide its damage, and its
// words would be listed as having a clip.
int BodyLookWhole_Sure(const char* path, const char* undone);
// The chosen library's records (Rush, Yard, Diet) made as choosing it
// makes them, when the personal file holds no Yard record of it.
int BodyGnawLoon_Sure();
