// Word input, guessing and judging.
#include "screens/dictation/veer_spell.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame/host_frame.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "core/ui/base_draw.h"
#include "core/ui/draw_rect.h"
#include "core/ui/drum_edit.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/func.h"
#include "core/ui/list_scroll.h"
#include "core/meet_text.h"
#include "core/text.h"
#include "library/gnaw_word.h"
#include "library/play_voice.h"
#include "records/loon_study.h"
#include "records/loon_yard.h"
#include "screens/dictation/over_window.h"
#include "screens/dictation/veer_clock.h"
#include "screens/dictation/veer_come.h"
#include "screens/dictation/veer_flow.h"
#include "screens/dictation/veer_paint.h"
#include "screens/dictation/veer_panel.h"
#include "screens/dictation/veer_play.h"
#include "screens/dictation/veer_rank.h"
#include "screens/dictation/veer_shell.h"
#include "screens/dictation/veer_spot.h"
#include "screens/dictation/veer_temp.h"
#include "screens/dictation/veer_yard.h"

#define SPELL_BOX_INK RGB(255, 128, 128)
#define SPELL_MASK_FRAME RGB(217, 217, 217)
#define SPELL_MASK_FILL RGB(231, 231, 231)

// Slot 0 is shared with other edit fields, so its text belongs to this input line only while
// fieldId is VEER_SPELL_FIELD. The text stays in the slot after the edit ends, and the judging and
// drawing below rely on that.
static DrumEditSlot& SpellSlot() { return gDrumEditSlot[0]; }

static int Spell_Active() { return SpellSlot().active && SpellSlot().fieldId == VEER_SPELL_FIELD; }

static void Spell_Hint(const char* text) { snprintf(gVeerHintText, sizeof gVeerHintText, "%s", text); }

// The caller's buffer must hold VEER_SPELL_MOST + 1 bytes. The cut to that length comes before the
// trimming, so leading blanks use up part of the allowance.
char* VeerSpellText_Take(char* text) {
    snprintf(text, VEER_SPELL_MOST + 1, "%.*s", VEER_SPELL_MOST, SpellSlot().text);
    return TextHeadBlank_Cut(TextTailBlank_Cut(text));
}

static int Spell_SameCase(const char* a, const char* b) {
    for (; *a && *b; a++, b++)
        if (tolower((unsigned char)*a) != tolower((unsigned char)*b)) return 0;
    // Equal only if both strings ended together: "cat" against "cats" stops at the end byte and
    // 's' and gives 0.
    return *a == *b;
}

// ---------------------------------------------------------------------------
// The edit field

int VeerSpellEdit_Start(HDC dc, const char* text) {
    DrumEditSlot& slot = SpellSlot();
    // Whatever field is being edited in the slot is closed first, even when the dictation is not
    // running and the call then returns 0.
    if (slot.active) DrumEdit_End(dc, 0, 1);
    if (!gVeerStarted) return 0;
    // Another field's leftover text is dropped, but this field's own text is kept, so restarting
    // the edit does not lose letters already typed.
    if (slot.fieldId != VEER_SPELL_FIELD) slot.text[0] = 0;
    int length = (int)strlen(slot.text);
    slot.selStart = slot.selEnd = -1;
    if (length == 0) {
        snprintf(slot.text, sizeof slot.text, "%.*s", VEER_SPELL_MOST, text);
        length = (int)strlen(slot.text);
        // The proposed text goes only into an empty slot and is selected whole. Both ends are
        // inclusive: "cat" gives 0 to 2, with the caret at 3. Kept text gets no selection, marked
        // by -1.
        if (length > 0) slot.selStart = 0, slot.selEnd = length - 1;
        VeerSpellLine_Erase(dc);
    }
    slot.x = gListTwoArea.left;
    slot.y = gListTwoArea.top;
    slot.maxLength = VEER_SPELL_MOST;
    slot.pixelWidth = gListTwoArea.right - gListTwoArea.left;
    slot.caret = length;
    slot.chineseAllowed = 0;
    slot.digitsOnly = 0;
    slot.phonetic = 0;
    snprintf(slot.fontName, sizeof slot.fontName, "%s", VEER_SPELL_FONT);
    slot.background = RGB(255, 255, 255);
    slot.fieldId = VEER_SPELL_FIELD;
    return DrumEdit_Start(dc, 0);
}

int VeerSpellEdit_Clear(HDC dc) {
    // Returns 0 when the line is not being edited or is already empty, so the caller can tell
    // whether anything was cleared.
    if (!Spell_Active() || SpellSlot().text[0] == 0) return 0;
    DrumEdit_End(dc, 0, 1);
    SpellSlot().text[0] = 0;
    VeerSpellEdit_Start(dc, "");
    return 1;
}

// ---------------------------------------------------------------------------
// Likeness

int VeerSpellChar_Count(const char* a, const char* b, int* same, int* cased, int* moved, int* missing) {
    *same = *cased = *moved = *missing = 0;
    char lowA[128], lowB[128];
    snprintf(lowA, sizeof lowA, "%s", a);
    snprintf(lowB, sizeof lowB, "%s", b);
    for (char* c = lowA; *c; c++) *c = (char)tolower((unsigned char)*c);
    for (char* c = lowB; *c; c++) *c = (char)tolower((unsigned char)*c);
    char rest[128];
    snprintf(rest, sizeof rest, "%s", lowB);
    // r walks forward through b's letters and p is its index in b. For "Cat" against "cart", 'C'
    // differs in case only, 'a' matches at 1, and 't' is found after skipping 'r', at 3: same 2,
    // cased 1. Letters of a left over once b is used up are not counted; the length term in
    // Like_One covers them.
    const char* r = rest;
    int p = 0, lengthB = (int)strlen(b);
    for (int i = 0; lowA[i] != 0 && *r != 0; i++) {
        const char* at = strchr(r, lowA[i]);
        if (at != nullptr) {
            p += (int)(at - r);
            if (p < lengthB && a[i] == b[p])
                ++*same;
            else
                ++*cased;
            // A matched letter is blanked so that a later repeat of it is not taken for a moved
            // one. Skipped letters stay: in "form" against "from", 'o' skips 'r', which is then
            // found here and counted as moved.
            lowB[p] = ' ';
            r = at + 1;
            p += 1;
        } else if (strchr(lowB, lowA[i]) != nullptr) {
            ++*moved;
        } else {
            ++*missing;
        }
    }
    return 1;
}

// One direction of the likeness.
static int Like_One(const char* a, const char* b) {
    int same = 0, cased = 0, moved = 0, missing = 0;
    VeerSpellChar_Count(a, b, &same, &cased, &moved, &missing);
    int la = (int)strlen(a), lb = (int)strlen(b);
    // Equal words score 100: n letters give 10n * 20 / 2n. "cat" against "cart" has 3 same and a
    // length difference of 1, so 25 * 20 / 7 = 71. A negative sum becomes 0, and two empty strings
    // return before the division.
    int s = 10 * same + 8 * cased - 3 * moved - 7 * missing - 5 * abs(la - lb);
    if (s < 0 || la + lb == 0) return 0;
    return s * 20 / (la + lb);
}

int VeerSpellLike_Score(const char* a, const char* b, int* score) {
    // The forward walk depends on the direction: "cart" against "cat" has a missing 'r' and scores
    // 51, not 71. The higher of the two is used.
    int one = Like_One(a, b), two = Like_One(b, a);
    *score = one > two ? one : two;
    return 1;
}

int VeerSpellCurr_Like(const char* typed) {
    char t[128], w[128];
    snprintf(t, sizeof t, "%s", typed);
    snprintf(w, sizeof w, "%s", gGnawWordOrig);
    for (char* c = t; *c; c++) *c = (char)tolower((unsigned char)*c);
    for (char* c = w; *c; c++) *c = (char)tolower((unsigned char)*c);
    size_t length = strlen(t);
    // Text longer than the current word is never like it. Otherwise any beginning of the word
    // counts, even an empty one; failing that, the first letter must agree and the score must
    // reach the guessing threshold.
    if (length > strlen(w)) return 0;
    if (strncmp(t, w, length) == 0) return 1;
    int score = 0;
    VeerSpellLike_Score(t, w, &score);
    return t[0] == w[0] && score >= VEER_GUESS_LEAST;
}

// ---------------------------------------------------------------------------
// Guessing

int VeerSpell_Guess(const char* typed, int* row) {
    *row = -1;
    VeerTable spot;
    if (!VeerTemp_Open(VEER_SPOT_NAME, 1, VEER_SPOT_RECORD_LEN, &spot)) return FuncFail_Flag(0, "VeerSpell_Guess");
    int best = -1, bestScore = -1, ok = 1;
    char record[VEER_SPOT_RECORD_LEN + 1], yc[VEER_SPOT_YC_LEN + 1], dc[VEER_SPOT_DC_LEN + 1], xs[12];
    for (DWORD i = 0; ok && i < spot.count; i++) {
        ok = VeerTempRecord_Read(&spot, i, record);
        if (!ok) break;
        int score = 0;
        char state = record[VEER_SPOT_CZ_AT];
        // Rows marked '-' or 'Y' are no candidates; 'Y' is what VeerSpellResult_Save writes for a
        // right word. A word judged wrong gets 'C' and can still be guessed.
        if (state != '-' && state != 'Y') {
            int s1 = 0, s2 = 0;
            VeerSpellLike_Score(typed, VeerTempField_Take(record, VEER_SPOT_YC_AT, VEER_SPOT_YC_LEN, yc), &s1);
            VeerSpellLike_Score(typed, VeerTempField_Take(record, VEER_SPOT_DC_AT, VEER_SPOT_DC_LEN, dc), &s2);
            // The second spelling counts nine tenths: scores of 70 and 80 give 72. On a tie
            // between rows the earlier one stays best, since only a higher score replaces it.
            score = s1 > 9 * s2 / 10 ? s1 : 9 * s2 / 10;
            if (score > bestScore) bestScore = score, best = (int)i;
        }
        // Each row read gets its score written, 0 for those skipped, so no figure from an earlier
        // guess remains there.
        snprintf(xs, sizeof xs, "%3d", score);
        ok = VeerTempField_Write(&spot, i, VEER_SPOT_XS_AT, 3, xs);
    }
    VeerTemp_Close(&spot);
    // No row reaching the threshold is not a failure: the call succeeds with *row at -1. After a
    // read or write error *row is -1 too.
    if (ok && bestScore >= VEER_GUESS_LEAST) *row = best;
    return FuncFail_Flag(ok, "VeerSpell_Guess");
}

int VeerSpellGuess_Echo(HDC dc) {
    char typed[VEER_SPELL_MOST + 1];
    int row = -1;
    // The order of the tests matters: the text must be taken before it is compared, and the table
    // is scored only when the typed text no longer resembles the current word. The gauge below is
    // painted in either case.
    if (gScreenPush[VEER_PUSH_GUESS].On && Spell_Active() && VeerSpellText_Take(typed)[0] != 0 &&
        !VeerSpellCurr_Like(typed) && VeerSpell_Guess(typed, &row) && row >= 0 && row != gListTwoCurr) {
        VeerSpotCurr_Change(dc, row, 0);
    }
    VeerLikeGauge_Paint(dc);
    return 1;
}

// ---------------------------------------------------------------------------
// The three ways a word is judged

int VeerSpellBlank_Echo(HDC dc) {
    const DrumEditSlot& slot = SpellSlot();
    if (!Spell_Active() || slot.lastKey != ' ') return 0;
    // The blank ends the word only if something other than blanks stands before the caret, so a
    // space typed at the start of the line does not judge it.
    char before[DRUM_TEXT_SIZE];
    snprintf(before, sizeof before, "%.*s", slot.caret, slot.text);
    if (TextHeadBlank_Cut(TextTailBlank_Cut(before))[0] == 0) return 0;
    return VeerSpellWord_Finish(dc);
}

int VeerSpellMatch_Echo(HDC dc) {
    char typed[VEER_SPELL_MOST + 1];
    // Judges as soon as the letters agree, without a blank or Enter. Case is ignored here;
    // Spell_Verdict decides what it counts for.
    if (!gScreenPush[VEER_PUSH_MATCH].On || !Spell_Active() || VeerSpellText_Take(typed)[0] == 0 ||
        !Spell_SameCase(typed, gGnawWordOrig)) {
        return 0;
    }
    return VeerSpellWord_Finish(dc);
}

int VeerSpellEnter_Echo(HDC dc) {
    char typed[VEER_SPELL_MOST + 1], wrong[VEER_SPOT_XCC_LEN + 1];
    if (!Spell_Active() || VeerSpellText_Take(typed)[0] == 0) return 0;
    // VeerSpell_Continue puts the stored wrong spelling back into the line. Enter on it unchanged,
    // apart from case, must not judge the same mistake again.
    VeerSpotError_Read(gListTwoCurr, wrong);
    if (Spell_SameCase(typed, wrong)) return 0;
    return VeerSpellWord_Finish(dc);
}

// ---------------------------------------------------------------------------
// Judging

int VeerSpellResult_Save(const char* typed) {
    if (gListTwoCurr < 0 || gListTwoCurr >= gListThreeCount) return FuncFail_Flag(0, "VeerSpellResult_Save");
    int ok = VeerSpotField_Write(gListTwoCurr, VEER_SPOT_CZ_AT, 1, gVeerWordRight ? "Y" : "C");
    // The wrong spelling is stored for the next try at this word. A right answer leaves the field
    // as it was.
    if (ok && !gVeerWordRight) ok = VeerSpotField_Write(gListTwoCurr, VEER_SPOT_XCC_AT, VEER_SPOT_XCC_LEN, typed);
    int changed = 0;
    VeerCurrWordHard_Vary(gVeerWordRight ? VEER_HARD_RIGHT : VEER_HARD_WRONG, &changed);
    // The separate save is made only when the difficulty step reports no change. Both come after
    // the field writes, so the new mark is already in the table.
    if (!changed) VeerYardSpot_Save();
    return FuncFail_Flag(ok, "VeerSpellResult_Save");
}

// The verdict of a typed word against the word as written; sets the hint.
static int Spell_Verdict(const char* typed) {
    const char* word = gGnawWordOrig;
    if (strcmp(typed, word) == 0) {
        Spell_Hint("按空格键或回车键继续");
        return 1;
    }
    // With the case switch off, "paris" for "Paris" is right but brings the reminder about
    // capitals; with it on, the same input falls through to the wrong verdict.
    if (!gScreenPush[VEER_PUSH_CASE].On && Spell_SameCase(typed, word)) {
        Spell_Hint("注意大小写。按空格键或回车键继续");
        return 1;
    }
    Spell_Hint("拼写有误，按空格键或回车键继续");
    if (gScreenPush[VEER_PUSH_SOUND].On) PlayBack_Voice("VubVeNo.wav");
    return 0;
}

int VeerSpellWord_Finish(HDC dc) {
    char typed[VEER_SPELL_MOST + 1];
    if (!Spell_Active() || VeerSpellText_Take(typed)[0] == 0) return 0;
    // The text is taken before the edit ends, because Spell_Active fails afterwards. The slot
    // keeps its text for the drawing below.
    DrumEdit_End(dc, 0, 1);
    gVeerWordRight = Spell_Verdict(typed);
    // From here until VeerSpell_Continue the input line shows the verdict: VeerSpellLine_Erase and
    // VeerSpellLine_Draw do nothing while this is set.
    gVeerWordJudged = 1;
    // The word's records in the personal file (its state, the word list, the
    // day's figures, the syllabus points) are stored together, in one commit.
    char user[LOON_PATH_SIZE];
    // No return may be put between this call and VeerUserTrans_End, which needs both the path and
    // the value given here.
    int held = VeerUserTrans_Begin(user);
    // After midnight the word counts on the new day, which needs its record.
    VeerClockDay_Turn(dc);
    VeerSpellResult_Save(typed);
    // Reads the word again after its result is stored, so the drawing that follows works from the
    // new state.
    VeerSpotGetOne_Word(gListTwoCurr);
    if (gVeerWordRight) {
        VeerSpotMark_Clear(dc);
        VeerSpellChin_Draw(dc);
    }
    VeerSpotPointWord_Show(dc, gListTwoCurr, 1);
    VeerSpellJudge_Draw(dc);
    VeerSpellMark_Draw(dc);
    VeerSpotCurrLine_Show(dc);
    VeerHint_Draw(dc);
    // The sentence's step, read once for the word's voice and its records:
    // nothing up to their saving writes it.
    int step = 0;
    // A step that cannot be read is passed on as -1, and the word is still judged and saved.
    if (!LoonYardVeerStep_Read(&step)) step = -1;
    if (gVeerWordRight) {
        VeerWordNum_Draw(dc);
        // Kind 1 already shows the meaning along with the word, so only the other kinds are
        // switched to the meaning.
        if (gVeerInfoKind != 1 && gScreenPush[VEER_PUSH_MEAN].On) {
            gVeerInfoKind = 4;
            VeerWordPeek_Show(dc);
        }
        VeerSpellWordVoice_Play(dc, step);
    }
    VeerWordHard_Paint(dc);
    VeerSpellLoonRush_Save(step);
    VeerSpellEndDawn_Cope(dc);
    VeerUserTrans_End(user, held);
    VeerTodayNum_Draw(dc);
    VeerLevelPanel_Paint(dc);
    VeerPlanDay_Paint(dc);
    VeerPlanMonth_Paint(dc);
    if (gVeerWordRight && VeerSpellSent_IsOver()) VeerSentDone_Set(dc);
    return 1;
}

int VeerSpell_Continue(HDC dc) {
    if (!gVeerStarted || !gVeerWordJudged) return 0;
    // The mark goes first: its place is worked out from the slot's text and the current word, both
    // of which change below. The judged flag must then be cleared before VeerSpellLine_Erase,
    // which otherwise returns at once.
    VeerSpellMark_Erase(dc);
    gVeerWordJudged = 0;
    // An empty slot lets VeerSpellEdit_Start take the next word's stored wrong spelling as its
    // proposed text.
    SpellSlot().text[0] = 0;
    VeerSpellLine_Erase(dc);
    int next = -1;
    if (!VeerGoalNum_Next(&next)) return VeerSpellSentThen_Finish(dc);
    int same = next == gListTwoCurr;
    VeerSpotCurr_Change(dc, next, 0);
    // Back on the same word: it is the only one left, and the verdict's
    // hint gives way as it does when the word changes.
    if (same) VeerHint_Set(dc, "最后一个词");
    char wrong[VEER_SPOT_XCC_LEN + 1];
    VeerSpotError_Read(next, wrong);
    return VeerSpellEdit_Start(dc, wrong);
}

// ---------------------------------------------------------------------------
// The input line

void VeerSpellLine_Erase(HDC dc) {
    if (gVeerWordJudged) return;
    // The area reaches 5 above the text because the boxes round wrong letters start 4 above it.
    QivCurrBack_Restore(dc, gListTwoArea.left - 1, gListTwoArea.top - 5, gListTwoArea.right, gListTwoArea.bottom);
}

void VeerSpellLine_Draw(HDC dc) {
    // Shows typed text while no edit is active. An active edit, a verdict, or another field's text
    // in the shared slot is left alone.
    if (SpellSlot().active || gVeerWordJudged || SpellSlot().fieldId != VEER_SPELL_FIELD) return;
    DupeArial33Text_Out(dc, gListTwoArea.left, gListTwoArea.top, SpellSlot().text, RGB(0, 0, 0));
}

// Width of the text's first n bytes in the input's font.
static int Spell_Width(HDC dc, const char* text, int n) {
    char part[DRUM_TEXT_SIZE];
    snprintf(part, sizeof part, "%.*s", n, text);
    return DupeArial33Text_Width(dc, part);
}

// A box as wide as the letters it stands for (both edges inside them).
static void Spell_Box(int x, int width, int y, HDC dc) {
    // The right edge is inclusive: x 10 and width 8 give 10 to 17, so neighbouring boxes do not
    // overlap.
    DrawFourLine_Rect(dc, x, y - 4, x + width - 1, y + 29, SPELL_BOX_INK);
}

void VeerSpellWrong_Draw(HDC dc) {
    const DrumEditSlot& slot = SpellSlot();
    const char* full = slot.text;
    const char* word = gGnawWordOrig;
    int x0 = slot.x, y = slot.y, lead = 0;
    while (full[lead] == ' ') lead++;
    char typed[VEER_SPELL_MOST + 1];
    VeerSpellText_Take(typed);
    int lengthH = (int)strlen(typed), lengthW = (int)strlen(word);
    int longer = lengthH > lengthW ? lengthH : lengthW;
    for (int i = 0; i < longer; i++) {
        if (i < lengthH && i < lengthW) {
            // Letters are compared place by place, with no shifting as in VeerSpellChar_Count:
            // "ct" for "cat" boxes the 't' and adds one empty box for the missing place. A
            // difference in case alone gets no box.
            if (tolower((unsigned char)typed[i]) != tolower((unsigned char)word[i]))
                Spell_Box(x0 + Spell_Width(dc, full, lead + i), Spell_Width(dc, typed + i, 1), y, dc);
        } else if (i < lengthW) {
            char trimmed[DRUM_TEXT_SIZE];
            snprintf(trimmed, sizeof trimmed, "%s", full);
            int x = x0 + DupeArial33Text_Width(dc, TextTailBlank_Cut(trimmed));
            // Each missing letter gets an empty box after the typed text, as wide as the letter
            // expected there.
            for (int j = i; j < lengthW; j++) {
                int width = Spell_Width(dc, word + j, 1);
                Spell_Box(x, width, y, dc);
                x += width;
            }
            break;
        } else {
            // Surplus letters share one box: "catss" for "cat" has it round "ss". The text is
            // drawn last, over the boxes.
            Spell_Box(x0 + Spell_Width(dc, full, lead + i), DupeArial33Text_Width(dc, typed + i), y, dc);
            break;
        }
    }
    DupeArial33Text_Out(dc, x0, y, full, RGB(0, 0, 0));
}

void VeerSpellJudge_Draw(HDC dc) {
    if (!gVeerWordJudged) return;
    const DrumEditSlot& slot = SpellSlot();
    QivCurrBack_Restore(dc, gListTwoArea.left - 1, gListTwoArea.top - 5, gListTwoArea.right, gListTwoArea.bottom);
    if (gVeerWordRight)
        DupeArial33Text_Out(dc, slot.x, slot.y, slot.text, RGB(0, 0, 0));
    else
        VeerSpellWrong_Draw(dc);
}

int VeerSpellMark_Coor(HDC dc, int* x, int* y) {
    const DrumEditSlot& slot = SpellSlot();
    char trimmed[DRUM_TEXT_SIZE], typed[VEER_SPELL_MOST + 1];
    snprintf(trimmed, sizeof trimmed, "%s", slot.text);
    int width = DupeArial33Text_Width(dc, TextTailBlank_Cut(trimmed));
    size_t length = strlen(VeerSpellText_Take(typed));
    // The missing letters' boxes count towards the width, so the mark stands clear of them.
    if (length < strlen(gGnawWordOrig)) width += DupeArial33Text_Width(dc, gGnawWordOrig + length);
    *x = slot.x + width + 9;
    *y = slot.rect.top;
    return width + 10 <= slot.pixelWidth - 25;
}

void VeerSpellMark_Draw(HDC dc) {
    int x = 0, y = 0;
    if (!gVeerWordJudged || !VeerSpellMark_Coor(dc, &x, &y)) return;
    if (gVeerWordRight)
        VeerSprite_Draw(dc, x, y, 439, 113, 459, 141);
    else
        VeerSprite_Draw(dc, x, y, 461, 113, 481, 141);
}

void VeerSpellMark_Erase(HDC dc) {
    int x = 0, y = 0;
    // 20 by 28 is the size of both sprite cells used in VeerSpellMark_Draw; the two must be
    // changed together.
    if (VeerSpellMark_Coor(dc, &x, &y)) QivCurrBack_Restore(dc, x, y, x + 20, y + 28);
}

// ---------------------------------------------------------------------------
// The meaning above the current word

void VeerSpellChin_Show(HDC dc, int show) {
    if (gListTwoCurr < 0 || gListTwoCurr >= gListThreeCount || gGnawWordLine < gListTwoTop) return;
    const InclusiveRect& area = gScreenTextRect;
    char part[48], rest[80];
    MeetPartSpeech_Take(gGnawWordChin, part, rest);
    int w1 = DupeRoman17TText_Width(dc, part), w2 = DupeChin13Text_Width(dc, rest), w = w1 + w2;
    int centre = (gGnawWordXFrom + gGnawWordXTo) / 2;
    int y = area.top + (gGnawWordLine - gListTwoTop) * VEER_RANK_LINE_HIGH - 15;
    // Centred on the word, then pulled in from the right edge: centre 580, width 100 and right
    // edge 600 give 500, not 530. The left limit comes last, so a meaning too wide for the area
    // keeps its beginning in view.
    int x = centre - w / 2 < area.right - w ? centre - w / 2 : area.right - w;
    if (x < area.left - 4) x = area.left - 4;
    // The background is restored even when nothing is to be shown; that is how VeerSpellChin_Clear
    // works.
    QivCurrBack_Restore(dc, x, y, x + w, y + 13);
    if (!show || !gScreenPush[VEER_PUSH_MEAN].On) return;
    // The verdict flag counts only together with the judged flag, since it keeps the last word's
    // result. Until the word is right or the sentence done, a bar of the meaning's width hides it.
    if (gVeerSentDone || (gVeerWordJudged && gVeerWordRight)) {
        DupeRoman17TText_Out(dc, x, y - 2, part, RGB(0, 0, 0));
        DupeChin13Text_Out(dc, x + w1, y, rest, RGB(0, 0, 0));
    } else {
        DrawFourPen_Bar(dc, x, y, x + w, y + 13, SPELL_MASK_FRAME, SPELL_MASK_FILL);
    }
}

void VeerSpellChin_Draw(HDC dc) { VeerSpellChin_Show(dc, 1); }
void VeerSpellChin_Clear(HDC dc) { VeerSpellChin_Show(dc, 0); }

// ---------------------------------------------------------------------------
// The input line as a start button

int VeerSpellLine_Hit(int x, int y) {
    const InclusiveRect& a = gListTwoArea;
    return !gOverOpen && !gVeerStarted && gScreenPush[VEER_PUSH_START].Enabled &&
           DrawPointIn_Rect(a.left, a.top, a.right, a.bottom, x, y);
}

int VeerSpellLine_Press(int x, int y) {
    if (!VeerSpellLine_Hit(x, y)) return 0;
    // 42 lies outside the button table's 0 to 40, so the shared pressed-button variable can hold
    // the input line without naming a button.
    gScreenPushDown = VEER_PUSH_COUNT + 1;
    return 1;
}

int VeerSpellLine_Release(HDC dc, int x, int y) {
    int held = gScreenPushDown == VEER_PUSH_COUNT + 1;
    // The hold is dropped wherever the button is released, but the start needs the pointer still
    // on the line and the line still usable as a start button.
    if (held) gScreenPushDown = -1;
    if (!held || !VeerSpellLine_Hit(x, y)) return 0;
    return VeerStartPush_Echo(dc);
}
