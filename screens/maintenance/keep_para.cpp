// Titles, file name, voice names and the totals line of the maintenance
// screen, and their in-place edits.
#include "screens/maintenance/keep_para.h"

#include <cstdio>
#include <cstring>

#include "frame/body_jkname.h"
#include "frame/host_frame.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/ui/cursor_caret.h"
#include "core/ui/draw_rect.h"
#include "core/ui/drum_edit.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/file/file_util.h"
#include "core/func.h"
#include "core/link.h"
#include "core/ui/list_scroll.h"
#include "core/text.h"
#include "library/gnaw_file.h"
#include "library/gnaw_food.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_sing.h"
#include "library/play_voice.h"
#include "screens/maintenance/keep_drag.h"
#include "screens/maintenance/keep_shell.h"

// Draws the titles, path, voice names and totals of the library under maintenance, and lets the
// learner edit the first three groups where they stand. The title and path drawers restore the
// background, read the library, draw, and record the drawn area in gScreenHitRect. A click is
// looked up in those rectangles, so drawing has to come before editing. KeepEdit_Click then loads
// edit slot 0, and KeepEdit_Save or KeepEdit_Cancel closes it. Both repaint from the stored value,
// so the screen shows what the library holds and not what was typed.
#define KEEP_PARA_INK RGB(0, 0, 0)
#define KEEP_PARA_GREY RGB(64, 64, 64)
#define KEEP_PARA_WHITE RGB(255, 255, 255)
#define KEEP_PARA_TEXT 128
// A slot's fieldId is this number plus the entry, so the file name edits as 904. An id outside 901
// to 907 means slot 0 is serving some other field, and the frame, cancel and save code leaves it
// alone.
#define KEEP_PARA_FIELD_FIRST 901
#define KEEP_PARA_ERROR_TITLE "[Lexamo]错误信息"

// These numbers index both gScreenHitRect and kKeepEditField, and their order carries meaning.
// KeepEdit_Save treats entries up to KEEP_HIT_FILE as part of the library list, and
// KeepVoiceName_Save tests for the two voices as plain 4 and 5.
enum {
    KEEP_HIT_ENGL = 0,
    KEEP_HIT_CHIN = 1,
    KEEP_HIT_KIND = 2,
    KEEP_HIT_FILE = 3,
    KEEP_HIT_VOICE_MAIN = 4,
    KEEP_HIT_VOICE_SECOND = 5,
    KEEP_HIT_OPUS = 6,
    KEEP_HIT_COUNT = 7,
};

// Left greater than right marks a rectangle as empty; KeepEditRect_Find passes over it.
static const InclusiveRect kKeepEmptyRect = {0, 0, -1, -1};

// The stored value of a parameter of the library under maintenance;
// 0 without the library.
static int KeepPara_Read(const char* key, char* text) {
    char path[MAX_PATH];
    // Emptied first, so that a caller ignoring the result still has a terminated string when there
    // is no library path.
    text[0] = 0;
    return KeepGnaw_Path(path) && GnawGwjmBasePara_Read(path, key, text);
}

// ---------------------------------------------------------------------------
// Showing

int KeepTitleEng_Show(HDC dc) {
    // Restored before the read, so a title that can't be read leaves a blank strip and not the old
    // text.
    QivCurrBack_Restore(dc, 322, 36, 743, 59);
    char text[KEEP_PARA_TEXT];
    if (!KeepPara_Read("英文标题", text)) return 0;
    DupeSystem20Text_Cut(text, 416, dc);
    int w = DupeSystem20Text_Out(dc, 325, 39, text, KEEP_PARA_INK);
    // The clickable width is at least 50 pixels, so an empty or very short title can still be hit:
    // a text 30 wide gives 324 to 376, one 200 wide gives 324 to 526.
    gScreenHitRect[KEEP_HIT_ENGL] = {324, 38, 326 + (w < 50 ? 50 : w), 57};
    return 1;
}

int KeepTitleChin_Show(HDC dc) {
    QivCurrBack_Restore(dc, 324, 61, 743, 81);
    char text[KEEP_PARA_TEXT];
    if (!KeepPara_Read("中文标题", text)) return 0;
    DupeChin13Text_Cut(text, 414, dc);
    DupeChin13Text_Out(dc, 327, 65, text, KEEP_PARA_INK);
    // Measured after the cut, so the clickable area matches the text really drawn.
    int w = DupeChin13Text_Width(dc, text);
    gScreenHitRect[KEEP_HIT_CHIN] = {326, 64, 328 + (w < 50 ? 50 : w), 79};
    return 1;
}

int KeepFilePath_Show(HDC dc) {
    QivCurrBack_Restore(dc, 516, 577, 796, 597);
    char path[MAX_PATH];
    if (!KeepGnaw_Path(path)) return 0;
    GnawPathCase_Tidy(path);
    char head[MAX_PATH];
    // The copy is ended after its last backslash, and the width of that folder part gives the x
    // where the file name starts. Only the name is clickable, because only the name can be
    // changed. This is measured before the path is cut to 278 pixels.
    snprintf(head, sizeof head, "%s", path);
    char* slash = strrchr(head, '\\');
    if (slash != nullptr) slash[1] = 0;
    int nameX = 517 + DupeRoman17TText_Width(dc, slash != nullptr ? head : "");
    DupeRoman17TText_Cut(path, 278, dc);
    int w = DupeRoman17TText_Out(dc, 517, 578, path, KEEP_PARA_INK);
    gScreenHitRect[KEEP_HIT_FILE] = {nameX, 578, 517 + w, 595};
    return 1;
}

int KeepVoiceName_Show(HDC dc) {
    QivCurrBack_Restore(dc, 306, 535, 337, 552);
    QivCurrBack_Restore(dc, 356, 535, 387, 552);
    char text[KEEP_PARA_TEXT];
    if (!KeepPara_Read("正音名", text)) return 0;
    DupeChin11Text_Out(dc, 309, 538, text, KEEP_PARA_GREY);
    KeepPara_Read("附音名", text);
    DupeChin11Text_Out(dc, 359, 538, text, KEEP_PARA_GREY);
    return 1;
}

// Puts the voice buttons back to the main voice: that one is on and disabled, the others are off
// and enabled. It also sets the click areas of the two voice names, which KeepVoiceName_Show draws
// without setting.
int KeepVoice_Reset(HDC dc) {
    for (int v = KEEP_PUSH_VOICE_MAIN; v <= KEEP_PUSH_VOICE_CHIN; v++) {
        gScreenPush[v].On = v == KEEP_PUSH_VOICE_MAIN;
        gScreenPush[v].Enabled = v != KEEP_PUSH_VOICE_MAIN;
        gScreenPush[v].Up = 1;
        KeepPushOne_Draw(dc, v);
    }
    gScreenHitRect[KEEP_HIT_VOICE_MAIN] = {309, 538, 333, 549};
    gScreenHitRect[KEEP_HIT_VOICE_SECOND] = {359, 538, 383, 549};
    return 1;
}

// Needs a buffer of at least 32 bytes. Fractions of a second are dropped: 125400 ms gives 2'05",
// 59999 ms gives 59", and zero or less gives two dashes.
char* KeepAudioLong_Text(long ms, char* text) {
    if (ms >= 60000)
        snprintf(text, 32, "%ld'%02ld\"", ms / 60000, ms % 60000 / 1000);
    else if (ms > 0)
        snprintf(text, 32, "%ld\"", ms / 1000);
    else
        snprintf(text, 32, "--");
    return text;
}

// Draws one piece of the totals line ending just left of *right.
static void KeepParaPiece_Out(HDC dc, int* right, const char* text, int gap) {
    // *right is the last pixel the piece may use, hence the + 1: a text 20 wide with *right at 754
    // starts at 735. A gap of 1 then makes the next piece touch this one, while 7 leaves six blank
    // pixels.
    int left = *right - DupeChin11Text_Width(dc, text) + 1;
    DupeChin11Text_Out(dc, left, 492, text, KEEP_PARA_GREY);
    *right = left - gap;
}

int KeepBasePara_Show(HDC dc) {
    // Both are emptied before anything can fail and are not filled again here, so the category and
    // the figures don't answer a click.
    gScreenHitRect[KEEP_HIT_KIND] = kKeepEmptyRect;
    gScreenHitRect[KEEP_HIT_OPUS] = kKeepEmptyRect;
    char path[MAX_PATH];
    // A library damaged since the screen opened shows no figures: its
    // header may hold those of the whole file.
    if (!KeepGnaw_Path(path) || !GnawWhole_Test(path)) {
        QivCurrBack_Restore(dc, 290, 491, 312, 504);
        QivCurrBack_Restore(dc, 318, 491, 754, 507);
        return 0;
    }
    int volume = -1, lesson = -1, words = 0, speed = 0;
    long ms = 0;
    DWORD sentences = 0;
    char text[KEEP_PARA_TEXT];
    GnawSingOpus_Read(path, &volume);
    GnawSingGust_Read(path, &lesson);
    QivCurrBack_Restore(dc, 290, 491, 312, 504);
    snprintf(text, sizeof text, "%03d", volume);
    DupeChin11ReelText_Out(dc, 291, 492, text, KEEP_PARA_WHITE);
    QivCurrBack_Restore(dc, 318, 491, 754, 507);
    int x = 319;
    GnawGwjmBasePara_Read(path, "分类", text);
    if (text[0] == 0) snprintf(text, sizeof text, "--");
    int chinese = 0;
    // One byte above 160, as in double-byte Chinese text, selects the Chinese font for the whole
    // category. The cast matters: where char is signed such bytes are negative and would never
    // pass the test.
    for (const char* c = text; *c; c++) chinese = chinese || (unsigned char)*c > 160;
    if (chinese) {
        DupeChin11Text_Cut(text, 121, dc);
        DupeChin11Text_Out(dc, x, 492, text, KEEP_PARA_GREY);
        x += DupeChin11Text_Width(dc, text) + 2;
    } else {
        DupeRoman17TText_Cut(text, 121, dc);
        DupeRoman17TText_Out(dc, x, 490, text, KEEP_PARA_GREY);
        x += DupeRoman17TText_Width(dc, text) + 2;
    }
    // The lesson number follows the category at whatever x its drawn width has led to, the
    // category being cut to 121 pixels.
    snprintf(text, sizeof text, "%03d", lesson);
    DupeChin11Text_Out(dc, x, 492, text, KEEP_PARA_GREY);
    GnawGwjmBaseSpeed_Read(path, &speed);
    GnawGwjmBaseLong_Read(path, &ms);
    GnawGwjmBaseSize_Read(path, &words);
    GnawReadRec_Num(path, "Sent", &sentences);
    // The pieces are laid from the right edge leftwards, so the calls run in the reverse of
    // reading order: the unit of speed is drawn first and the heading of the whole line last. A
    // new piece must be inserted with that in mind.
    int right = 754;
    KeepParaPiece_Out(dc, &right, "词/分", 1);
    if (speed > 0)
        snprintf(text, sizeof text, "%d", speed);
    else
        snprintf(text, sizeof text, "--");
    KeepParaPiece_Out(dc, &right, text, 1);
    KeepParaPiece_Out(dc, &right, "平均语速:", 7);
    KeepParaPiece_Out(dc, &right, KeepAudioLong_Text(ms, text), 1);
    KeepParaPiece_Out(dc, &right, "音长:", 7);
    KeepParaPiece_Out(dc, &right, "词", 1);
    snprintf(text, sizeof text, "%d", words);
    KeepParaPiece_Out(dc, &right, text, 1);
    KeepParaPiece_Out(dc, &right, "句", 1);
    snprintf(text, sizeof text, "%lu", (unsigned long)sentences);
    KeepParaPiece_Out(dc, &right, text, 1);
    KeepParaPiece_Out(dc, &right, "全库:", 1);
    return 1;
}

// ---------------------------------------------------------------------------
// Editing in place

int KeepEditRect_Find(int x, int y, int* entry) {
    *entry = -1;
    // With a negative list count no entry can be hit, so no edit can start; a count of zero still
    // allows it.
    if (gListOneCount < 0) return 0;
    for (int i = 0; i < KEEP_HIT_COUNT; i++) {
        const InclusiveRect& r = gScreenHitRect[i];
        // Where two areas overlap, the lower entry number wins.
        if (r.left <= r.right && DrawPointIn_Rect(r.left, r.top, r.right, r.bottom, x, y)) {
            *entry = i;
            return 1;
        }
    }
    return 0;
}

// How one entry is edited: where the box opens, the longest text it takes, its pixel width and its
// font. A most of 0 means the entry can't be edited in place.
struct KeepEditField {
    int x, y, most, width;
    const char* font;
    int chinese;
    const char* key;  // the parameter edited, null for the file name
};

// The rows must stay in the order of the KEEP_HIT numbers. The x of the file name is 0 because
// KeepEdit_Click works it out from the drawn path.
static const KeepEditField kKeepEditField[KEEP_HIT_COUNT] = {
    {325, 39, 99, 414, "System20", 0, "英文标题"},
    {327, 65, 99, 412, "MyChin13", 1, "中文标题"},
    {0, 0, 0, 0, "", 0, nullptr},
    {0, 578, 20, 148, "Roman17T", 0, nullptr},
    {309, 538, 4, 25, "MyChin11", 1, "正音名"},
    {359, 538, 4, 25, "MyChin11", 1, "附音名"},
    {0, 0, 0, 0, "", 0, nullptr},
};

// The text an edit of entry starts with (text: DRUM_TEXT_SIZE bytes).
static void KeepEditText_Take(int entry, char* text) {
    char value[KEEP_PARA_TEXT] = "";
    if (entry == KEEP_HIT_FILE) {
        // The file name comes from the screen's own variable, not from a parameter in the library.
        // It is put in lower case with a capital first letter, so ABC.VUB opens as Abc.vub.
        snprintf(value, sizeof value, "%s", gScreenGnawFile);
        for (char* c = value; *c; c++)
            if (*c >= 'A' && *c <= 'Z') *c += 32;
        if (value[0] >= 'a' && value[0] <= 'z') value[0] -= 32;
    } else {
        KeepPara_Read(kKeepEditField[entry].key, value);
    }
    // A stored title of 100 characters opens as its first 99 bytes, never
    // half a double-byte character.
    snprintf(text, DRUM_TEXT_SIZE, "%.*s", DRUM_TEXT_SIZE - 1, value);
    TextDoubleByte_Cut(text);
}

// Returns 1 only when a new edit has opened. A click on nothing, on an entry without editing, or
// on the field already open returns 0 and leaves the current edit as it is.
int KeepEdit_Click(HDC dc, int x, int y) {
    int entry = -1;
    if (!KeepEditRect_Find(x, y, &entry) || kKeepEditField[entry].most == 0) return 0;
    DrumEditSlot& slot = gDrumEditSlot[0];
    if (slot.active) {
        if (slot.fieldId == KEEP_PARA_FIELD_FIRST + entry) return 0;
        // Moving to another field cancels the open one without storing it, so its typed text is
        // lost unless the caller has saved it first.
        KeepEdit_Cancel(dc);
    }
    PlayBack_Voice("IDW_BUUP");
    const KeepEditField& f = kKeepEditField[entry];
    slot.x = f.x;
    // The start is held at 644 or less so that the 148 pixel box ends by 792, inside the path
    // strip that ends at 796. A name drawn at 700 is therefore edited from 644.
    if (entry == KEEP_HIT_FILE) slot.x = gScreenHitRect[KEEP_HIT_FILE].left < 644 ? gScreenHitRect[KEEP_HIT_FILE].left : 644;
    slot.y = f.y;
    slot.maxLength = f.most;
    slot.pixelWidth = f.width;
    slot.chineseAllowed = f.chinese;
    slot.digitsOnly = 0;
    slot.phonetic = 0;
    snprintf(slot.fontName, sizeof slot.fontName, "%s", f.font);
    slot.background = KEEP_PARA_WHITE;
    KeepEditText_Take(entry, slot.text);
    int length = (int)strlen(slot.text);
    // The whole text starts selected, with both ends inclusive: seven characters give 0 to 6 with
    // the caret at 7. An empty text has -1 for both ends.
    slot.selStart = length > 0 ? 0 : -1;
    slot.selEnd = length > 0 ? length - 1 : -1;
    slot.caret = length;
    slot.fieldId = KEEP_PARA_FIELD_FIRST + entry;
    if (!DrumEdit_Start(dc, 0)) return 0;
    if (length == 0) {
        // An empty field shows as a white box with its caret.
        Cursor_Off(dc, 0);
        DrumEdit_Paint(dc, 0);
        Cursor_On(dc, 0);
    }
    KeepEditFrame_Show(dc);
    return 1;
}

// Draws a ring in the slot's background colour one pixel outside the box and a black one two
// pixels outside. KeepEdit_Cancel restores the same two-pixel margin, so the two must be changed
// together.
int KeepEditFrame_Show(HDC dc) {
    const DrumEditSlot& slot = gDrumEditSlot[0];
    if (!slot.active || slot.fieldId < KEEP_PARA_FIELD_FIRST || slot.fieldId >= KEEP_PARA_FIELD_FIRST + KEEP_HIT_COUNT)
        return 0;
    const InclusiveRect& r = slot.rect;
    DrawFour_Rect(dc, r.left - 1, r.top - 1, r.right + 1, r.bottom + 1, slot.background);
    DrawFour_Rect(dc, r.left - 2, r.top - 2, r.right + 2, r.bottom + 2, RGB(0, 0, 0));
    return 1;
}

int KeepEdit_Cancel(HDC dc) {
    DrumEditSlot& slot = gDrumEditSlot[0];
    int entry = slot.fieldId - KEEP_PARA_FIELD_FIRST;
    if (!slot.active || entry < 0 || entry >= KEEP_HIT_COUNT) return 0;
    // Copied before the edit ends, because the restore below still needs the area once the slot is
    // closed.
    InclusiveRect r = slot.rect;
    DrumEdit_End(dc, 0, 0);
    QivCurrBack_Restore(dc, r.left - 2, r.top - 2, r.right + 2, r.bottom + 2);
    // The value is read again from the library, so this same path shows the new text after a save
    // and the old one after a cancel.
    if (entry == KEEP_HIT_ENGL) KeepTitleEng_Show(dc);
    if (entry == KEEP_HIT_CHIN) KeepTitleChin_Show(dc);
    if (entry == KEEP_HIT_FILE) KeepFilePath_Show(dc);
    if (entry == KEEP_HIT_VOICE_MAIN || entry == KEEP_HIT_VOICE_SECOND) {
        KeepVoiceName_Show(dc);
        KeepPushOne_Draw(dc, entry == KEEP_HIT_VOICE_MAIN ? KEEP_PUSH_VOICE_MAIN : KEEP_PUSH_VOICE_SECOND);
    }
    return 1;
}

// Tests length, then characters, then whether the name is taken, and *code keeps the first reason
// found. The length test must come first, since the tail is found by stepping back four bytes from
// the end.
int KeepFileName_Check(const char* name, int* code) {
    *code = 0;
    int length = (int)strlen(name);
    if (length < 4 || length > 12) {
        *code = KEEP_NAME_LENGTH;
        return 0;
    }
    const char* tail = name + length - 4;
    // The ending may be in either case. A bare .vub passes the length test with its four
    // characters but is refused here as invalid, and a.b.vub is refused for its second dot.
    int valid = strcasecmp(tail, ".vub") == 0 && length > 4 && name[0] != '-';
    // Folder searches pass over names with a blank: such a library would vanish.
    for (const char* c = name; c < tail && valid; c++) valid = *c != '.' && *c != ' ' && FileNameChar_Valid((unsigned char)*c);
    if (!valid) {
        *code = KEEP_NAME_INVALID;
        return 0;
    }
    char path[MAX_PATH];
    // Any existing file counts as taken, including the library's own present name.
    LinkCurr_Dir(path, "\\Sentence\\", name);
    if (BaseFile_Exist(path)) {
        *code = KEEP_NAME_TAKEN;
        return 0;
    }
    return 1;
}

// Here which is the entry number, 4 for the main voice and 5 for the second. A name that is empty
// after trimming is refused before anything is written.
int KeepVoiceName_Save(const char* file, const char* text, int which) {
    char value[KEEP_PARA_TEXT], path[MAX_PATH];
    // Trimming changes the string in place, so it is done on a copy and the caller's text stays
    // whole.
    snprintf(value, sizeof value, "%s", text);
    TextHeadBlank_Cut(TextTailBlank_Cut(value));
    LinkCurr_Dir(path, "\\Sentence\\", file);
    int ok = value[0] != 0 && BaseFile_Exist(path) && (which == 4 || which == 5);
    if (ok) ok = GnawGwjmBasePara_Save(path, which == 4 ? "正音名" : "附音名", TextBlankTo_Len(value, 4));
    return FuncFail_Flag(ok, "KeepVoiceName_Save");
}

// The learner's message for a file-name code.
static void KeepFileName_Tell(const char* name, int code) {
    char text[KEEP_PARA_TEXT];
    if (code == KEEP_NAME_LENGTH)
        snprintf(text, sizeof text, "文件名\"%s\"长度超限。", name);
    else if (code == KEEP_NAME_INVALID)
        snprintf(text, sizeof text, "\"%s\"文件名无效。", name);
    else
        snprintf(text, sizeof text, "\"%s\"与现有文件重名。", name);
    BaseMessage_Show(KEEP_PARA_ERROR_TITLE, text);
}

// A new file name for the library under maintenance; *code the check's.
static int KeepFileName_Save(const char* name, int* code) {
    if (!KeepFileName_Check(name, code)) return 0;
    char before[MAX_PATH], after[MAX_PATH];
    LinkCurr_Dir(before, "\\Sentence\\", gScreenGnawFile);
    LinkCurr_Dir(after, "\\Sentence\\", name);
    // A failed rename leaves *code at 0, which makes KeepEdit_Save report a failed store and not a
    // bad name.
    if (!BaseFile_Rename(before, after)) return 0;
    // Compared before the next line overwrites the old name; afterwards there would be no telling
    // whether the chosen library was the one renamed.
    int chosen = BodyGnawName_Same(gScreenGnawFile, gBodyJKname);
    snprintf(gScreenGnawFile, sizeof gScreenGnawFile, "%.12s", name);
    // A chosen library that can no longer be chosen (too few sentences)
    // leaves none chosen, so nothing names the old file.
    if (chosen && !BodyJKname_Save(name)) gBodyJKname[0] = 0;
    return 1;
}

// A title of the library under maintenance, stored through a commit: it is
// synced before the library list is rebuilt from it, so that no power cut
// leaves the list showing a title the library lost.
static int KeepTitle_Save(const char* path, const char* key, const char* text) {
    if (!BaseFileTrans_Begin(path)) return 0;
    // A failed save is aborted, yet the commit call is still made on both paths. The result also
    // needs ok, so a commit that succeeds can't pass off a failed save as stored.
    int ok = GnawGwjmBasePara_Save(path, key, text);
    if (!ok) BaseFileTrans_Abort(path);
    return BaseFileTrans_Commit(path) && ok;
}

// Stores the edited text, closes the edit whether or not that worked, and only then shows a
// message. Returns 1 only when the value was stored.
int KeepEdit_Save(HDC dc) {
    DrumEditSlot& slot = gDrumEditSlot[0];
    int entry = slot.fieldId - KEEP_PARA_FIELD_FIRST;
    char path[MAX_PATH];
    if (!slot.active || entry < 0 || entry >= KEEP_HIT_COUNT || !KeepGnaw_Path(path)) return 0;
    char text[DRUM_TEXT_SIZE];
    // Copied because the slot is closed before the text is used again in the message.
    snprintf(text, sizeof text, "%s", slot.text);
    // Control characters become blanks before the trim, so those at either end disappear with it.
    // The unsigned cast keeps the bytes of Chinese characters from counting as below 32.
    for (char* c = text; *c; c++)
        if ((unsigned char)*c < 32) *c = ' ';
    TextHeadBlank_Cut(TextTailBlank_Cut(text));
    int stored = 0, code = 0;
    BaseStoreFail_Clear();
    // Titles and the file name are in the library list, which is marked
    // stale first and rebuilt after them.
    int listed = entry <= KEEP_HIT_FILE;
    // Voice names are not in the list, so they need no mark and count as marked. For the others a
    // mark that fails stops the store, so the library never changes behind a list still taken as
    // current.
    int marked = !listed || GnawFoodMark_Set();
    if (!marked)
        stored = 0;
    else if (entry == KEEP_HIT_ENGL || entry == KEEP_HIT_CHIN)
        stored = KeepTitle_Save(path, kKeepEditField[entry].key, text);
    else if (entry == KEEP_HIT_FILE)
        stored = KeepFileName_Save(text, &code);
    else if (entry == KEEP_HIT_VOICE_MAIN || entry == KEEP_HIT_VOICE_SECOND)
        stored = KeepVoiceName_Save(gScreenGnawFile, text, entry);
    if (listed && marked) GnawFoodMark_Done();
    // Comes after the store, so the repaint picks up the new title or, after a rename, the new
    // file name.
    KeepEdit_Cancel(dc);
    if (stored && listed) KeepGnawFood_Copy();
    // A refused name gets its own message; other failures are told as a failed store. The library
    // path is passed only if the list could be marked, as otherwise the library file was never
    // touched.
    if (code != 0)
        KeepFileName_Tell(text, code);
    else if (!stored)
        KeepStoreFail_Say(KEEP_PARA_ERROR_TITLE, marked ? path : nullptr);
    return stored;
}
