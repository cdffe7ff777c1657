// The per-word state of the current sentence of each library in reverse
// dictation: table Yard of the personal file, one record per library (at
// most 100), in the order the libraries were last chosen, the chosen one
// last. A record holds the library's current sentence and, for each of its
// words (at most 100), the core-word and new-word marks, the difficulty and
// the written mark, with the sentence's stage, voice and repeat count, so a
// sentence left half done is taken up again where it stood.
//
// Every operation works on the logged-in user's file and the chosen library
// (gBodyJKname), returns 1 or 0, clears its outputs on entry and reports its
// name. The stage and repeat-count operations act only while the record's
// sentence is the current sentence of the screens (gScreenSentCurr).
#pragma once

#define LOON_YARD_RECORD_LEN 1000
#define LOON_YARD_MOST 100
#define LOON_YARD_WORDS_MOST 100

// Field offsets (from the flag byte) and widths.
#define LOON_YARD_JK_AT 7
#define LOON_YARD_JX_AT 19    // current sentence, 4
#define LOON_YARD_CS_AT 23    // words of the sentence, 3
#define LOON_YARD_HXC_AT 26   // per word: "H" core, "N" not core, blank
#define LOON_YARD_SC_AT 126   // per word: "S" new, "N" not new, blank
#define LOON_YARD_NXND_AT 226 // per word, two characters: difficulty 0 to 99
#define LOON_YARD_NXXC_AT 426 // per word: "N" to write, "Y" right, "C" wrong, "-" not asked
#define LOON_YARD_NXNB_AT 526 // stage "1" to "3"
#define LOON_YARD_RQ_AT 527
#define LOON_YARD_NXZD_AT 537
#define LOON_YARD_NXZC_AT 737
#define LOON_YARD_YM_AT 937   // voice "Z" or "F"
#define LOON_YARD_BS_AT 938   // repeat count "1" to "9"
#define LOON_YARD_DIFFICULT 10  // a word of this difficulty or more is difficult

// Makes sure the chosen library has its record, last and dated today (one
// transaction: a found record moves to the end; at 100 records the least
// recently chosen one is dropped); a record without words gets the
// library's current sentence loaded.
int LoonYardJKname_Sure();
// Whether the chosen library has its record (*found); 0 when the personal
// file or the library's key cannot be read.
int LoonYardJKname_Find(int* found);
// A new record of the library (key, file name): no words yet, stage 1,
// voice "Z", repeat count 1, dated today (record: LOON_YARD_RECORD_LEN + 1
// bytes).
void LoonYardRecord_Make(const char* key, const char* name, const char* today, char* record);
// Loads the words of sentence (0 to the library's last) of a library into
// its record: the library's core marks overridden by the learner's (Rare),
// difficulties " 0", no written marks, repeat count 1.
int LoonYardLoadSent_Init(const char* library, int sentence);
// The core mark ("H" core, "N" not) of word place of the chosen library's
// record, only while the record holds that sentence and the word: the
// other words and every dictation state stay as they are. 0 (nothing
// written) otherwise.
int LoonYardWordCore_Save(int sentence, int place, int core);
// Resets the written marks for the library's mode: "N" for every word the
// mode asks, "-" for the others; with keepRight 0 a "Y" stays.
int LoonYardVeerGood_Init(int keepRight);
// Marks the difficult words the mode asks to be written again.
int LoonYardVeerCram_Init();
// The stage (1 to 3) of the current sentence.
int LoonYardVeerStep_Save(int stage);
int LoonYardVeerStep_Read(int* stage);
// The voice: "Z" the main reading, "F" the second (text: 2 bytes; any
// stored letter but "F" reads "Z").
int LoonYardVeerYawn_Read(char* text);
int LoonYardVeerYawn_Save(const char* text);
// The repeat count (1 to 9) of the current sentence; the read gives 1
// whenever it fails. Skip raises it by one, at most to 9.
int LoonYardVeerBite_Read(int* repeat);
int LoonYardVeerBite_Save(int repeat);
int LoonYardVeerBite_Skip();
