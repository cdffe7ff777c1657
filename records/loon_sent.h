// The learner's records of a library kept on the same sentences and words
// when the library itself changes: a sentence inserted or deleted moves the
// sentence numbers of the logged-in user's records of that library (the
// current sentence and written stretch of `Rush`, the sentence of `Yard`,
// the keys of `Rope` and `Rare`, the example sentence of `Bead`), and the
// word marks of `Rare` follow the words of an edited sentence. Each change
// is one transaction of the personal file. Past days of `Diet` keep their
// ranges: they tell what was studied then.
//
// Only the logged-in user's file can be changed; other learners' files
// keep the old numbers.
#pragma once

// delta 1: a sentence was inserted at place (numbers from place on rise
// by one). delta -1: sentence place was deleted (its `Rope` and `Rare`
// records go, the numbers above it fall by one). 1 when the file was
// changed, had nothing of the library or nobody is logged in; 0 when a
// write failed (the file then stays as it was).
int LoonGnawSent_Shift(const char* library, int place, int delta);
// The `Rare` marks of sentence s: the mark at position p moves to moved[p]
// (positions 0 to places - 1), or goes when moved[p] is -1. 1 also when
// nobody is logged in.
int LoonRareSent_Move(const char* library, int s, const int* moved, int places);
