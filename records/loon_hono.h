// Honours: table Hono of the personal file, dated deeds of the learner:
// the first use (record 0), every hundred new words or sentences, every
// 5000 words and 1000 sentences written, every ten hours of study, and the
// best month of each kind of work. Record 0 holds the first-use honour;
// the others stand in ascending order of date and code.
//
// No screen calls the fills or the pack. Each opens the logged-in user's
// file, makes its changes as one transaction, returns 1 or 0 and reports
// its name.
#pragma once

#define LOON_HONO_RECORD_LEN 100
#define LOON_HONO_MOST 2000

struct LoonTable;

// Inserts an honour of the open table in order; an equal date and code
// keeps the record, except that a "6" code takes the new deed. Fails at
// 2000 records.
int LoonHonoStory_Rank(LoonTable* table, const char* date, const char* deed, const char* code);
// The first-use honour over record 0, dated by the file's creation, the
// first active day or the installation, whichever the rules give.
int LoonHonoCodeZero_Fill();
// Milestones of new words, new sentences, words written, sentences written
// and study hours from the daily log; a 1000th milestone of a kind (whose
// code would not fit) is not awarded.
int LoonHonoCodeOne_Fill();
int LoonHonoCodeTwo_Fill();
int LoonHonoCodeThree_Fill();
int LoonHonoCodeFour_Fill();
int LoonHonoCodeFive_Fill();
// The best months of the monthly statistics, dated by the month's last day
// in the log.
int LoonHonoCodeSix_Fill();
// Keeps only the last record of each code.
int LoonHonoCodeSix_Pack();
// The refresh step of the honours page: does nothing; 0.
int LoonHonoBank_Fill();
