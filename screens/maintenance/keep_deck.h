// The card-box import of the maintenance screen (menu row 15): the cards of
// a card box ("SentCard.idx", "SentCard.lib" and, when present,
// "SentCard.wav" in a folder the learner names) turned into a new library
// "Xat%03d.vub", one sentence per card with its audio as the main voice.
#pragma once

#include "platform/win_gdi.h"
#include "platform/win_window.h"
#include "platform/win_types.h"

#define KEEP_DECK_CARD_MOST 1000
#define KEEP_DECK_LINE_LEN 80   // one text line of "SentCard.lib"
#define KEEP_DECK_LINES_AT 71   // first and last line of a card
#define KEEP_DECK_ENGLISH_AT 79  // its English line count, one digit
#define KEEP_DECK_WAVE_AT 80    // first and last byte of its audio
#define KEEP_DECK_PATH_KEEP 31  // a folder this long or longer is not remembered

// The folder as this host reads it (MAX_PATH bytes): both separators taken,
// doubled ones folded, a drive letter read as the learner's home folder.
// 0 unless it names an existing folder.
int KeepDeckFolder_Take(const char* typed, char* folder);
// The first number from 1 that no picker row "Xat<n>.vub" uses and no file
// of that name holds (may be 1000 or more).
int KeepDeckNumber_Free();
// Creates and fills the new library from the folder in gShareText; on
// success its file name is in gShareText.
int KeepDeck_Import(HDC dc);
// Converts the cards into the library file at path (a program path). A
// card whose own data is bad or cannot be read (its lines or audio outside
// the box, a read of the box failing) is skipped and counted; the others
// are converted. 0 when the library itself could not be written or read
// back, or when the box's index or text file cannot be read (*unread then
// names it; nullptr otherwise): nothing of it is said here.
int DeckSentXatTo_Vub(HDC dc, const char* path, const char* idxPath, const char* libPath, const char* wavPath,
                      int* converted, int* skipped, const char** unread);
// Writes sentence record c of the library at path from the card's lines.
// 0 with *bad 1 when the card's lines are bad or cannot be read (nothing
// written), with *bad 0 when the library's write failed.
int DeckSentXat_Cite(const char* path, int c, const char* libPath, DWORD first, DWORD lines, int english, int* bad);
// Appends the card's audio and makes it the main-voice clip of record c.
// 0 with *bad 1 when the card's audio cannot be read (nothing written),
// with *bad 0 when the library's write or read failed.
int DeckSentXat_Wave(const char* path, int c, const char* wavPath, DWORD first, DWORD last, int* bad);
