// The learner's records of a library kept on the same sentences and words
// when the library itself changes: a sentence inserted or deleted moves the
// sentence numbers of the logged-in user's records of that library (the
// current sentence and written stretch of `Rush`, the sentence of `Yard`,
// the keys of `Rope` and `Rare`, the example sentence of `Bead`), and the
// word marks of `Rare` follow the words of an edited sentence. Each change
// is one transaction of the personal file. Past days of `Diet` keep their
// ranges: they tell what was studied then.
//
// Only the file of the learner who made the change follows it; other
// learners' files keep the old numbers.
#pragma once

#include "platform/win_types.h"

// delta 1: a sentence was inserted at place (numbers from place on rise
// by one). delta -1: sentence place was deleted (its `Rope` and `Rare`
// records go, the numbers above it fall by one). user is the bare name of
// the personal file; serial goes under "[句库改动序号]" in the same
// transaction, so that a later look tells whether this shift was made.
// 1 when the file was changed or had nothing of the library; 0 when a
// write failed (the file then stays as it was).
int LoonGnawSent_Shift(const char* user, const char* library, int place, int delta, unsigned long serial);

// An insert or a delete is two commits, the library's and then the
// learner's records'. The shift mark "\Temp\LoonSent.mrk" names the
// second before the first is made: the personal file, the library, the
// change (delta, place), the library's sentence count once changed, and a
// serial one above the file's stored one. Set makes it whole (synced)
// before the library's commit; Heal, after it, makes the shift when the
// library holds the changed count and the file not yet the serial, then
// removes the mark. A stop anywhere between is mended by Heal at the next
// start. The start-up sweep of working tables never removes the mark.
#define LOON_SENT_MARK_NAME "LoonSent.mrk"
#define LOON_SENT_SERIAL_KEY "[句库改动序号]"
// The mark's program path (MAX_PATH bytes).
void LoonSentMark_Path(char* path);
// For the logged-in learner (1 without a mark while nobody is logged in).
// A mark left by an earlier change is healed first; 0 when it cannot be,
// or when the mark cannot be made whole: the change must then not run.
int LoonSentMark_Set(const char* library, int place, int delta, DWORD after);
// Carries a left mark to its end: the shift when it is still owed, then the
// mark removed. 1 when no shift is owed any more (also without a mark); 0
// when the shift failed, and the mark stays.
int LoonSentMark_Heal();

// The `Rare` marks of sentence s: the mark at position p moves to moved[p]
// (positions 0 to places - 1), or goes when moved[p] is -1. 1 also when
// nobody is logged in.
int LoonRareSent_Move(const char* library, int s, const int* moved, int places);
