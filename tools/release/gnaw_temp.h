// The test library: a fixed lesson library of the debug folder's
// "Sentence" cut down to sentences 85 to 97 and recounted, so that a short
// library is at hand for testing.
#pragma once

#define GNAW_TEMP_FIRST 85   // the first sentence kept, counted from 1
#define GNAW_TEMP_LAST 97    // the last one kept
// The setting naming the test library's file in F:\Qiv\Debug\Sentence,
// and the file when it is not set.
#define GNAW_TEMP_SETTING "testlib"
#define GNAW_TEMP_DEFAULT "S012L01.vub"

// Deletes every sentence of the test library but 85 to 97 (with their word
// records) and recounts its audio length, speed and word counts. 1 when
// trimmed and recounted; 0 when the library is missing, holds fewer than
// 97 sentences, or a deletion failed (the deletions made so far stay, no
// recount).
int GnawSentTemp_Delete();
