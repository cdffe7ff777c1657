// Highlighted library panels.
#include "screens/choice/body_panel.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "screens/choice/body_head.h"
#include "frame/body_jkname.h"
#include "frame/host_face.h"
#include "frame/screen_slots.h"
#include "frame/qiv_frame.h"
#include "core/file/base_file.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/func.h"
#include "core/link.h"
#include "core/ui/list_scroll.h"
#include "core/text.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_sing.h"

#define BODY_CREDIT_WIDTH 104
#define BODY_CREDIT_X 247
#define BODY_CREDIT_LAST_Y 227  // 30 above the production line at 257
// Length of the longest text fields. The buffers handed to BodyCredit_Split must hold one byte
// more.
#define BODY_FIELD_LEN 30
#define BODY_SPEED_LABEL "语速:"
#define BODY_SPEED_LABEL_ALL "平均语速:"
#define BODY_MODE_ALL "综合"

// Field places of a title record beyond those the library list names.
#define BODY_PF_AT 257
// From here to the end the fields follow each other without a gap: 8 bytes, 3 bytes, then 30 each
// except BODY_SQ_AT with 20. The last one ends at 570, right before the title number that
// body_head.cpp writes at 571, so no field here can grow.
#define BODY_YC_AT 270
#define BODY_YS_AT 278
#define BODY_ZYD_AT 281
#define BODY_FYD_AT 311
#define BODY_YYD_AT 341
#define BODY_DCD_AT 371
#define BODY_CBS_AT 401
#define BODY_SQ_AT 431
#define BODY_ZB_AT 451
#define BODY_BJ_AT 481
#define BODY_FY_AT 511
#define BODY_ZZ_AT 541

void BodySuitSortInfo_Paint(HDC dc) {
    // The cover decides: when it cannot be shown, credits and publisher line keep what they had.
    if (!DrawCurrBookFace_Show(dc, 128, 125)) return;
    BodyCurrBookEdit_Show(dc);
    BodyCurrBookPres_Show(dc);
}

// Splits a field of the form name[caption]. "ABC [Reader]" gives the name "ABC", the caption
// "Reader" and 1. Without a bracket the whole field is the name and the result is 0; empty
// brackets also give 0, so the caller falls back to its standard caption.
int BodyCredit_Split(const char* field, char* name, char* caption) {
    name[0] = caption[0] = 0;
    const char* open = strchr(field, '[');
    if (open == nullptr) {
        snprintf(name, BODY_FIELD_LEN + 1, "%s", field);
        return 0;
    }
    snprintf(name, BODY_FIELD_LEN + 1, "%.*s", (int)(open - field), field);
    TextTailBlank_Cut(name);
    snprintf(caption, BODY_FIELD_LEN + 1, "%s", open + 1);
    size_t n = strlen(caption);
    // Only a closing bracket at the very end is dropped; a field without one keeps its caption
    // whole.
    if (n > 0 && caption[n - 1] == ']') caption[n - 1] = 0;
    return caption[0] != 0;
}

static int BodyText_Wide(const char* text) {
    // The bytes must be read as unsigned: as signed characters, those from 128 up would be
    // negative and could not exceed 160.
    for (const unsigned char* p = (const unsigned char*)text; *p != 0; p++)
        if (*p > 160) return 1;
    return 0;
}

int BodyBookCredit_Out(HDC dc, int x, int y, const char* name) {
    char text[BODY_FIELD_LEN + 1];
    // Cutting to width shortens the text in place, so it is done on a copy and the caller's name
    // stays whole.
    snprintf(text, sizeof text, "%s", name);
    if (BodyText_Wide(text)) {
        DupeChin11Text_Cut(text, BODY_CREDIT_WIDTH, dc);
        return DupeChin11Text_Out(dc, x, y, text, BODY_PANEL_INK);
    }
    DupeRoman17TText_Cut(text, BODY_CREDIT_WIDTH, dc);
    // The Roman font is drawn 4 pixels higher than the Chinese one for the same y.
    return DupeRoman17TText_Out(dc, x, y - 4, text, BODY_PANEL_INK);
}

// One credit with its caption above its name: the field's own caption
// (between 【 and 】 for the chief editor, with "：" for the others) or the
// standard one.
static void BodyCredit_Show(HDC dc, int* y, const char* field, const char* standard, int chief) {
    char name[BODY_FIELD_LEN + 1], caption[BODY_FIELD_LEN + 1], text[BODY_FIELD_LEN + 8];
    if (BodyCredit_Split(field, name, caption))
        snprintf(text, sizeof text, chief ? "【%s】" : "%s：", caption);
    else
        snprintf(text, sizeof text, "%s", standard);
    // The chief editor's caption begins with a wide bracket and starts 5 pixels further left than
    // the others; the name below keeps the common left edge.
    DupeChin11Text_Out(dc, chief ? BODY_CREDIT_X - 5 : BODY_CREDIT_X, *y, text, BODY_PANEL_INK);
    *y += 15;
    BodyBookCredit_Out(dc, BODY_CREDIT_X, *y, name);
    *y += 18;
}

// The English readers: one caption, then each name present.
static void BodyCreditReader_Show(HDC dc, int* y, const char* first, const char* second) {
    // Only the first reader's caption is used; one in the second field is split off and dropped.
    // With one name the block takes 15 + 15 + 3 = 33 pixels, as much as an ordinary credit, and
    // with two names 48.
    char name[BODY_FIELD_LEN + 1], caption[BODY_FIELD_LEN + 1], text[BODY_FIELD_LEN + 8];
    if (BodyCredit_Split(first, name, caption))
        snprintf(text, sizeof text, "%s：", caption);
    else
        snprintf(text, sizeof text, "英文朗读：");
    DupeChin11Text_Out(dc, BODY_CREDIT_X, *y, text, BODY_PANEL_INK);
    *y += 15;
    if (name[0] != 0) {
        BodyBookCredit_Out(dc, BODY_CREDIT_X, *y, name);
        *y += 15;
    }
    BodyCredit_Split(second, name, caption);
    if (name[0] != 0) {
        BodyBookCredit_Out(dc, BODY_CREDIT_X, *y, name);
        *y += 15;
    }
    *y += 3;
}

int BodyCurrBookEdit_Show(HDC dc) {
    // An empty list is not an error: nothing is cleared or reported. A current title that cannot
    // be read, in contrast, clears the panel and is reported.
    if (gListOneCount <= 0) return 0;
    char record[BODY_HEAD_RECORD_SIZE];
    int ok = BodyHeadCurr_Exist() && BodyHeadRecord_Read(gListTwoCurr, record);
    QivCurrBack_Restore(dc, 246, 124, 351, 269);
    if (ok) {
        char zyd[31], fyd[31], yyd[31], dcd[31], fy[31], zz[31], zb[31], bj[31];
        BodyField_Take(record, BODY_ZYD_AT, 30, zyd);
        BodyField_Take(record, BODY_FYD_AT, 30, fyd);
        BodyField_Take(record, BODY_YYD_AT, 30, yyd);
        BodyField_Take(record, BODY_DCD_AT, 30, dcd);
        BodyField_Take(record, BODY_FY_AT, 30, fy);
        BodyField_Take(record, BODY_ZZ_AT, 30, zz);
        TextTwinBlank_Fold(BodyField_Take(record, BODY_ZB_AT, 30, zb));
        TextTwinBlank_Fold(BodyField_Take(record, BODY_BJ_AT, 30, bj));
        // Credits are stacked in order of importance, and the later ones are left out once y has
        // passed BODY_CREDIT_LAST_Y. Ordinary credits move y by 33: 125, 158, 191, 224. The one at
        // 224 is still drawn; after it y is 257, and the rest is skipped.
        int y = 125;
        if (zb[0] != 0) BodyCredit_Show(dc, &y, zb, "【主编】", 1);
        if (bj[0] != 0) BodyCredit_Show(dc, &y, bj, "编辑：", 0);
        if (y <= BODY_CREDIT_LAST_Y && fy[0] != 0) BodyCredit_Show(dc, &y, fy, "翻译：", 0);
        if (y <= BODY_CREDIT_LAST_Y && (zyd[0] != 0 || fyd[0] != 0)) BodyCreditReader_Show(dc, &y, zyd, fyd);
        if (y <= BODY_CREDIT_LAST_Y && yyd[0] != 0) BodyCredit_Show(dc, &y, yyd, "译文朗读：", 0);
        if (y <= BODY_CREDIT_LAST_Y && dcd[0] != 0) BodyCredit_Show(dc, &y, dcd, "单词朗读：", 0);
        // The production line has a fixed place at the bottom, and its caption is drawn even when
        // the record names nobody.
        int w = DupeChin11Text_Out(dc, BODY_CREDIT_X, 257, "制作：", BODY_PANEL_INK);
        if (zz[0] != 0) BodyBookCredit_Out(dc, BODY_CREDIT_X + w, 257, zz);
    }
    return FuncFail_Flag(ok, "BodyCurrBookEdit_Show");
}

int BodyCurrBookPres_Show(HDC dc) {
    if (gListOneCount <= 0) return 0;
    char record[BODY_HEAD_RECORD_SIZE], cbs[31], sq[21];
    int ok = BodyHeadCurr_Exist() && BodyHeadRecord_Read(gListTwoCurr, record);
    if (ok) {
        BodyField_Take(record, BODY_CBS_AT, 30, cbs);
        BodyField_Take(record, BODY_SQ_AT, 20, sq);
    }
    QivCurrBack_Restore(dc, 127, 486, 334, 499);
    // The two texts are filled only when the record was read, so ok has to be tested before them.
    if (ok && (cbs[0] != 0 || sq[0] != 0)) {
        int w = DupeChin11Text_Out(dc, 128, 487, cbs, BODY_PANEL_INK);
        DupeChin11Text_Out(dc, 128 + w + 6, 487, sq, BODY_PANEL_INK);
    }
    return FuncFail_Flag(ok, "BodyCurrBookPres_Show");
}

// Takes milliseconds and drops fractions of a second: 125000 gives 2'05", 59999 gives 59", 500
// gives 0". Zero and negative lengths give a plain 0. The text buffer must hold BODY_LENGTH_SIZE
// bytes.
char* BodyLength_Text(long ms, char* text) {
    if (ms >= 60000)
        snprintf(text, BODY_LENGTH_SIZE, "%ld'%02ld\"", ms / 60000, (ms % 60000) / 1000);
    else if (ms >= 1)
        snprintf(text, BODY_LENGTH_SIZE, "%ld\"", ms / 1000);
    else
        snprintf(text, BODY_LENGTH_SIZE, "0");
    return text;
}

// An unknown letter gives an empty string, so the information line then shows the label with
// nothing after it. The results are literals and must not be written to.
const char* BodyKind_Caption(char letter) {
    switch (letter) {
    case 'S': return "正式";
    case 'N': return "内测";
    case 'X': return "自制";
    default: return "";
    }
}

// What the information line shows of the current title.
struct BodyInfo {
    // Three characters of volume number followed by three of lesson number; BodyInfo_Draw shows
    // only the lesson part, from key + 3.
    char key[8];
    char mode[8];
    unsigned long sentences;
    int words;
    long length;
    int speed;
};

static long BodyNumber_Take(const char* record, int at, int len) {
    // Room for fields of up to 11 characters. A blank field becomes an empty text, which atol
    // reads as 0.
    char text[12];
    return atol(BodyField_Take(record, at, len, text));
}

// The table's figures, or the library's own when its key differs (the
// file was replaced since the list was made). 0 when the line must stay.
static int BodyInfo_Read(const char* record, const char* path, BodyInfo* info) {
    char key[8] = "";
    if (!GnawGwjmOpusGust_Read(path, key)) return 0;
    // Volume and lesson number lie side by side in the record, so one copy of six bytes takes
    // both; the zero is added by hand.
    memcpy(info->key, record + GNAW_FOOD_ZP_AT, 6);
    info->key[6] = 0;
    BodyField_Take(record, GNAW_FOOD_MS_AT, 4, info->mode);
    info->sentences = (unsigned long)BodyNumber_Take(record, GNAW_FOOD_JS_AT, 4);
    info->words = (int)BodyNumber_Take(record, BODY_PF_AT, 5);
    info->length = BodyNumber_Take(record, BODY_YC_AT, 8);
    info->speed = (int)BodyNumber_Take(record, BODY_YS_AT, 3);
    // Equal keys mean the record still describes this file, and its figures are used without
    // reading more of the library.
    if (strcmp(key, info->key) == 0) return 1;
    DWORD count = 0;
    if (!GnawReadRec_Num(path, "Sent", &count)) return 0;
    snprintf(info->key, sizeof info->key, "%s", key);
    info->sentences = count;
    // Cleared so that the old record's figures cannot remain when one of the reads below delivers
    // nothing. Their results are not checked: from here on, a missing figure does not stop the
    // line.
    info->words = 0;
    info->length = 0;
    info->speed = 0;
    GnawGwjmBaseMode_Read(path, info->mode);
    GnawGwjmBaseSize_Read(path, &info->words);
    GnawGwjmBaseLong_Read(path, &info->length);
    GnawGwjmBaseSpeed_Read(path, &info->speed);
    return 1;
}

static void BodyInfo_Draw(HDC dc, const BodyInfo& info, char kind) {
    char lesson[4], sentences[16], words[16], length[BODY_LENGTH_SIZE], speed[16];
    snprintf(lesson, sizeof lesson, "%s", info.key + 3);
    snprintf(sentences, sizeof sentences, "%lu", info.sentences);
    snprintf(words, sizeof words, "%d", info.words);
    snprintf(speed, sizeof speed, "%3d", info.speed);
    BodyLength_Text(info.length, length);
    // In this mode the line leaves out the mode name and labels the speed as an average.
    int all = strcmp(info.mode, BODY_MODE_ALL) == 0;
    const COLORREF ink = BODY_PANEL_INK;
    DupeChin11Text_Out(dc, 367, 487, "序:", ink);
    // From here each piece is placed by the measured width of the one before it. If the lesson
    // number is 18 wide, end is 404, the next label stands at 413 and its value at 444, the label
    // taking 31.
    int end = 386 + DupeChin11Text_Out(dc, 386, 487, lesson, ink);
    int x = end + 9;
    DupeChin11Text_Out(dc, x, 487, "种类:", ink);
    end = x + 31 + DupeChin11Text_Out(dc, x + 31, 487, BodyKind_Caption(kind), ink);
    if (!all) {
        DupeChin11Text_Out(dc, end, 487, "/", ink);
        end = end + 6 + DupeChin11Text_Out(dc, end + 6, 487, info.mode, ink);
    }
    x = end + 9;
    DupeChin11Text_Out(dc, x, 487, "篇幅:", ink);
    end = x + 31 + DupeChin11Text_Out(dc, x + 31, 487, sentences, ink);
    x = end + 1;
    DupeChin11Text_Out(dc, x, 487, "句", ink);
    end = x + 14 + DupeChin11Text_Out(dc, x + 14, 487, words, ink);
    x = end + 1;
    DupeChin11Text_Out(dc, x, 487, "词", ink);
    DupeChin11Text_Out(dc, x + 21, 487, "音长:", ink);
    end = x + 52 + DupeChin11Text_Out(dc, x + 52, 487, length, ink);
    x = end + 9;
    DupeChin11Text_Out(dc, x, 487, all ? BODY_SPEED_LABEL_ALL : BODY_SPEED_LABEL, ink);
    // The label for the average speed is longer, so its value starts 55 pixels on and not 31.
    x += all ? 55 : 31;
    end = x + DupeChin11Text_Out(dc, x, 487, speed, ink);
    DupeChin11Text_Out(dc, end + 1, 487, "词/分", ink);
}

int BodyCurrGnawInfo_Paint(HDC dc) {
    char record[BODY_HEAD_RECORD_SIZE], name[GNAW_FOOD_JK_LEN + 1], path[MAX_PATH], kind[2] = "";
    BodyInfo info = {};
    // Without a current title, or while the highlight has not yet followed
    // it, the line keeps what it shows.
    if (gListOneCount <= 0 || !BodyHeadCurr_Exist()) return 0;
    int ok = BodyHeadRecord_Read(gListTwoCurr, record);
    // A highlight on another library is a normal passing state, so this returns without a report.
    // The comparison also fills name, which the path below is made from.
    if (ok && !BodyGnawName_Same(BodyField_Take(record, GNAW_FOOD_JK_AT, GNAW_FOOD_JK_LEN, name), gScreenGnawFile))
        return 0;
    ok = ok && BodyGnawPath_Take(name, path) && BaseFile_Exist(path) && BodyInfo_Read(record, path, &info) &&
         GnawSingKind_Read(path, kind);
    if (ok) {
        // The background is restored only after every read has succeeded, so a failure leaves the
        // old line readable.
        QivCurrBack_Restore(dc, 366, 486, 780, 499);
        BodyInfo_Draw(dc, info, kind[0]);
    }
    return FuncFail_Flag(ok, "BodyCurrGnawInfo_Paint");
}

// Works from the highlighted library, not from the current title's record. Unlike the information
// line it clears first, so the old path is gone in every case.
int BodyCurrGnawPath_Paint(HDC dc) {
    char path[MAX_PATH] = "";
    QivCurrBack_Restore(dc, 517, 578, 796, 595);
    if (gScreenGnawFile[0] == 0 || gListOneCount <= 0) return 1;
    int ok = BodyGnawPath_Take(gScreenGnawFile, path);
    // A library file that does not exist leaves the line blank but is not reported, since ok stays
    // as BodyGnawPath_Take set it.
    if (ok && BaseFile_Exist(path)) {
        GnawPathCase_Tidy(path);
        // The cut to 278 pixels keeps the text, which starts at 517, inside the area restored
        // above, which ends at 796.
        DupeRoman17TText_Cut(path, 278, dc);
        DupeRoman17TText_Out(dc, 517, 578, path, RGB(0, 0, 0));
    }
    return FuncFail_Flag(ok, "BodyCurrGnawPath_Paint");
}
