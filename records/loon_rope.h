// Sentences written completely right: table Rope of the personal file, one
// record per sentence with the day of its first success and the number of
// successes, kept in ascending order of library key + sentence ("%4d").
#pragma once

#include <cstdint>

#define LOON_ROPE_RECORD_LEN 40
#define LOON_ROPE_MOST 20000
#define LOON_ROPE_KEY_LEN 10

// Counts one more completely right writing of sentence s (0 to the
// library's last) of a library; isNew = 1 when the sentence got its record
// now (a sorted insert, one transaction). With 20,000 records a new
// sentence is not recorded and the operation still succeeds with isNew 0.
// The count stops at 99. Reports its name.
int LoonRopeSent_Rank(const char* library, int sentence, int* isNew);
// The sentences first written completely right today (records whose date
// is today). Reports its name.
int LoonBeadTodaySent_Take(uint32_t* count);
