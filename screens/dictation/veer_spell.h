// The word input of the dictation: the edit field under the sentence area,
// the guess of which word is being typed, the judging of a typed word with
// its marks and the stored verdict, and going on to the next goal word.
#pragma once

#include "platform/win_gdi.h"

#define VEER_SPELL_FIELD 501
#define VEER_SPELL_MOST 30
#define VEER_SPELL_FONT "Arial33"
#define VEER_GUESS_LEAST 70  // a guess needs at least this likeness

int VeerSpellEdit_Start(HDC dc, const char* text);
int VeerSpellEdit_Clear(HDC dc);
int VeerSpellGuess_Echo(HDC dc);
int VeerSpellBlank_Echo(HDC dc);
int VeerSpellMatch_Echo(HDC dc);
int VeerSpellEnter_Echo(HDC dc);
int VeerSpell_Guess(const char* typed, int* row);
int VeerSpellCurr_Like(const char* typed);
int VeerSpellLike_Score(const char* a, const char* b, int* score);
int VeerSpellChar_Count(const char* a, const char* b, int* same, int* cased, int* moved, int* missing);
int VeerSpellWord_Finish(HDC dc);
int VeerSpellResult_Save(const char* typed);
int VeerSpell_Continue(HDC dc);
void VeerSpellLine_Erase(HDC dc);
void VeerSpellLine_Draw(HDC dc);
void VeerSpellJudge_Draw(HDC dc);
void VeerSpellWrong_Draw(HDC dc);
void VeerSpellMark_Draw(HDC dc);
void VeerSpellMark_Erase(HDC dc);
int VeerSpellMark_Coor(HDC dc, int* x, int* y);
void VeerSpellChin_Show(HDC dc, int show);
void VeerSpellChin_Draw(HDC dc);
void VeerSpellChin_Clear(HDC dc);
int VeerSpellLine_Hit(int x, int y);
int VeerSpellLine_Press(int x, int y);
int VeerSpellLine_Release(HDC dc, int x, int y);
// The trimmed text of the word input (VEER_SPELL_MOST + 1 bytes).
char* VeerSpellText_Take(char* text);
