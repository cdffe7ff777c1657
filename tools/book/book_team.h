// The phrase table "\Module\ZevTeam.dat" (phrase, meaning, centre word, the
// lists it came from and their count, sorted by the phrase ignoring case),
// rebuilt from the phrase records of every treasury table, and its dump.
#pragma once

#define BOOK_TEAM_RECORD_LEN 105
#define BOOK_TEAM_NAME "ZevTeam.dat"

// Adds the phrase in order to the table being built, or records a further
// source (one character) for a phrase already there. Reported.
int BookDictTeam_Rank(const char* phrase, const char* meaning, const char* centre, const char* source);
// Rebuilds the table from every treasury table into "\Module\ZevTeam.new"
// and puts it in place when complete, with the report "\Temp\zzzDTeam.txt".
int BookDictTeam_Mass();
// The dump "\Temp\zzzTeam.txt".
int BookDictTeamText_ZZZZ();
// The table BookDictTeam_Rank writes: "ZevTeam.dat", or the new table while
// the rebuild runs (path: MAX_PATH bytes).
void BookTeamPath_Take(char* path);
