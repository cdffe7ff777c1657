// Lookups in the syllabus word pack: which syllabus word a word as written
// stands for (the word, its normal form and a fixed series of derived forms
// tried against Find), and the marks, display word and meaning of a List
// record. A lookup that takes no file opens the pack for reading and closes
// it before it returns. Outputs are cleared on entry.
#pragma once

#include "platform/win_types.h"

#define DAGE_FORM_SIZE 31   // a form, display word or head word
#define DAGE_MARK_SIZE 11   // the ten used columns of the marks
#define DAGE_CHIN_SIZE 41   // a meaning
#define DAGE_FORM_CHIN_SIZE 71

// The main lookup: *record = the List record of the first form that hits (0
// when none), form = that form. 1 when the word is not empty and the pack
// could be opened, hit or not. Reported.
int DageFindWordShot_Seek(const char* word, DWORD* record, char* form);
// The form that hit (30 characters) and the meaning of its record (40);
// tries no contraction. 1 on a hit, else 0 and empty.
int DageWordFormChin_Seek(const char* word, char* result);
// One search of Find in the open pack: *record = JL of the form's record,
// else 0. 1 for a form that is not empty. Reported.
int DageFindWord_Seek(HANDLE pack, const char* form, DWORD* record);
// The head word of a variant (the Unit GBC whose BXC is the word), else the
// word itself. Fails, with head empty, for an empty word or a pack that is
// missing (developer trace "没找到归并词库？") or cannot be opened.
int DageUnitWord_Take(const char* word, char* head);
int DageUnitFileWord_Take(HANDLE pack, const char* word, char* head);
// The display word of a head word: the word, then "/" and each Unit variant
// of it in file order, cut to 30 characters. A missing pack shows the trace
// and gives the word alone (1); an empty word or an unopenable pack fails.
int DageUnitListWord_Take(const char* word, char* display);
int DageUnitFileListWord_Take(HANDLE pack, const char* word, char* display);
// The normal form of a variant (Well ZXC whose BXC is the word), empty when
// none; 1 for a word that is not empty. Reported.
int DageWellFileWord_Take(HANDLE pack, const char* word, char* normal);
// The same, opening the pack; a missing pack shows the developer trace
// "没找到大纲正形词库？" and fails. Reported.
int DageWellWord_Take(const char* word, char* normal);
// The answers held for a screen that looks the same words up again and
// again (the dictation screen's panels and syllabus points): from
// DageSeekCopy_Start (at the screen's start) to DageSeekCopy_End,
// DageFindWordShot_Seek and DageRecoMark_Take give a word or a record they
// answered before from memory while the pack they were read from (by its
// path, without regard to letter case) keeps its stamp, looked at once
// per message handled (core/file/base_copy.h, BaseCopyMessage_Sure): a pack
// changed, replaced or cut since is asked anew from the next message on
// (at once outside a message); a failed lookup holds nothing.
void DageSeekCopy_Start();
void DageSeekCopy_End();
// The marks (ten characters, blanks kept), the display word and the meaning
// of a List record (from 1). Fail, with an empty text, for 0, a number above
// the record count, a List header of a foreign layout, and a pack that is
// missing or cannot be opened. Reported.
int DageRecoMark_Take(DWORD record, char* marks);
int DageListRecoWord_Take(DWORD record, char* display);
int DageRecoChin_Take(HANDLE pack, DWORD record, char* meaning);
// The head word of a contraction or short form ("don't" to "do"); letter
// case counts. 1 on a match, else 0 and empty.
int DageWordShort_Take(const char* word, char* head);
// 1 when the trimmed text holds a blank or "..." (a phrase).
int DageWordIsTeam_Test(const char* text);

// Developer checks of the pack against the developer word lists; each writes
// its dump into "\Temp\" and opens it in developer mode.
int DageUnitWord_Test(const char* listName);   // "zzzTUnit.txt"
int DageWellWord_Test(const char* listName);   // "zzzTWell.txt"
int DageListMark_Test();                       // "zzzDTemp.txt"
int DageWordFind_Test();                       // "zzzDTemp.txt"
