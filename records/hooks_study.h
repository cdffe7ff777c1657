// Services that the study records call but do not own: the current sentence
// of the screens (the main window keeps it) and the lookups of the syllabus
// word pack (the dictionary subsystem). Their owners install them, tests
// install fakes; until then each default does the least the records need.
#pragma once

#include "platform/win_types.h"

// ---- the current sentence of the screens (gScreenSentCurr) ----
// 0-based; -1 while no screen has a current sentence. Default: -1.
typedef int (*HookScreenSentCurrFunc)();
void HookScreenSentCurr_Set(HookScreenSentCurrFunc func);  // null restores the default
int HookScreenSentCurr_Take();

// ---- the syllabus word pack "\Module\QivDG.dat" ----
// The header and first-record positions of a table of the pack ("Unit",
// "Well", "List", "Find", letter case ignored); an unknown name fails and
// leaves the outputs as they were. Default: the pack's fixed layout.
typedef int (*HookDageStruFunc)(const char* table, DWORD* headAt, DWORD* dataAt);
void HookDageStru_Set(HookDageStruFunc func);
int HookDageStruData_Take(const char* table, DWORD* headAt, DWORD* dataAt);

// The syllabus word of a word: *record is the List record (from 1) of the
// first form of the word that the pack knows, 0 when none; form (31 bytes)
// is that form. Fails for a word that is empty once trimmed, and when the
// pack is missing or cannot be read. Default: tries the trimmed word itself,
// then the same with its first letter in lower case, in the pack's Find
// table; the full series of derived forms belongs to the dictionary.
#define HOOK_DAGE_FORM_LEN 30
typedef int (*HookDageFindWordFunc)(const char* word, DWORD* record, char* form);
void HookDageFindWord_Set(HookDageFindWordFunc func);
int HookDageFindWordShot_Seek(const char* word, DWORD* record, char* form);

// 1 when the text is a phrase: it holds a blank or "...".
int HookDageWordIsTeam_Test(const char* text);
