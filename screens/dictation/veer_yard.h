// The word states of the dictation sentence: entering a sentence fresh, to
// review its hard words or to write it again; the copies between the
// per-word table and the chosen library's Yard record of the personal file;
// the difficulty rules; the peek buttons; the learner's new-word settings;
// the dictation step; the syllabus points of a word written right.
#pragma once

#include "platform/win_gdi.h"

#define VEER_YOKE_LINE_KEY "[逆向成生词线]"
#define VEER_YOKE_TURN_KEY "[逆向转为生词]"

// What moves a word's difficulty.
enum {
    VEER_HARD_SHOW = 1,   // the word shown
    VEER_HARD_PHONE = 2,  // its phonetic shown
    VEER_HARD_HEAR = 3,   // its voice played
    VEER_HARD_MEAN = 4,   // its meaning shown
    VEER_HARD_WRONG = 5,  // judged wrong
    VEER_HARD_RIGHT = 6,  // judged right
};

// Enters gScreenSentCurr in mode 1 (fresh), 2 (review the hard words) or 3
// (write again); with go 1 the dictation goes on at once.
int VeerInto_Sent(HDC dc, int mode, int go);
// Reads the sentence, builds its lines and word table, sets the counts.
int VeerSentCurrInit_Ready(HDC dc);
// Starts dictating the sentence from the states of the personal file.
int VeerSentSpot_Start(HDC dc);
int VeerTempYardSpot_Init(int sentence);
int VeerYardSpot_Init(int sentence);
int VeerYardSpot_Save();
int VeerCurrWordHard_Read(int* difficulty);
int VeerCurrWordHard_Save(int difficulty);
int VeerCurrWordHard_Vary(int kind, int* changed);
void VeerSakeWordPush_Echo(HDC dc, int button);
int VeerYokeConfig_Read(int* line, int* turn);
int VeerYokeConfig_Save(int line, int turn);
int VeerYardStep_Save(HDC dc, int mode);
int VeerSpellWordSkip_Take(int* points);
int VeerSpellEndDawn_Cope(HDC dc);
int VeerRushCurrSent_Save();

// ---- one learner action, one commit of the personal file ----
// Holds every later write to the logged-in user's file (user: its path,
// LOON_PATH_SIZE bytes) until VeerUserTrans_End, so a stop half-way keeps
// the action whole or not at all; 0 without a user file to hold (the writes
// then go straight to the file, as outside a transaction).
int VeerUserTrans_Begin(char* user);
// Commits what Begin held (nothing, and 1, when held is 0); nested actions
// commit only with the outermost one.
int VeerUserTrans_End(const char* user, int held);

// ---- the results of the new-word window ----
// Keeps the exact difficulty of word index as the window opens on it, so a
// cancel gives it back as it was.
void VeerYokeOpen_Note(int index);
// Writes the window's values ("Old": as it opened, "New": as they are) into
// the word's record; *index is the word.
int VeerSpotYoke_Save(const char* which, int* index);
int VeerYokeLead_Give(int* index);
int VeerYokeRare_Save();
// The window closed: code 4 OK, 5 cancel.
int VeerYokeEnd_Echo(HDC dc, int code);
