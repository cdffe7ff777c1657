// Saving an edited or inserted sentence.
#include "screens/maintenance/dupe_save.h"

#include <cstdio>
#include <cstring>

#include "frame/body_look.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "frame/win_push.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/field_scram.h"
#include "core/func.h"
#include "core/link.h"
#include "core/ui/list_scroll.h"
#include "core/text.h"
#include "core/word_split.h"
#include "library/gnaw_edit.h"
#include "library/gnaw_file.h"
#include "library/gnaw_food.h"
#include "library/gnaw_sent.h"
#include "library/play_voice.h"
#include "records/loon_sent.h"
#include "screens/dictation/veer_temp.h"
#include "screens/maintenance/dupe_oppo.h"
#include "screens/maintenance/dupe_window.h"
#include "screens/maintenance/keep_shell.h"

#define DUPE_ERROR_TITLE "[Lexamo]错误信息"
#define DUPE_NO_CHIN "(译文暂无)"

int DupeWord_Count(const char* text) {
    char copy[DUPE_TEXT_LEN + 1];
    snprintf(copy, sizeof copy, "%s", text);
    WordSplitMark_Blank(copy);
    int words = 0;
    for (const char* c = copy; *c; c++)
        if (*c != ' ' && (c == copy || c[-1] == ' ')) words++;
    return words;
}

// An English of more than 100 words cannot be stored: word records hold
// the positions 0 to 99. 1 when the text may be saved, else the learner is
// told.
static int DupeWordMost_Test(const char* english) {
    if (DupeWord_Count(english) <= DUPE_WORD_MOST) return 1;
    BaseMessage_Show(DUPE_ERROR_TITLE, "词数太多(≤100)！");
    return 0;
}

// Ends the library's transaction: commits when ok, else drops its writes.
static int DupeTrans_End(const char* path, int ok) {
    if (ok) return BaseFileTrans_Commit(path);
    BaseFileTrans_Abort(path);
    return 0;
}

static void DupeWait_Show(int wait) { SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(wait ? IDC_WAIT : IDC_ARROW))); }

int DupeSentSave_Text(const char* file, int english, int chinese) {
    char path[MAX_PATH], text[DUPE_TEXT_LEN + 1];
    LinkCurr_Dir(path, "\\Sentence\\", file);
    HANDLE handle = INVALID_HANDLE_VALUE;
    DWORD at = 0;
    int ok = (english || chinese) && BaseFile_Exist(path) && BaseFileOpen_READ_WRITE(path, &handle) &&
             gScreenSentCurr >= 0 && GnawRecord_At(handle, 1, (DWORD)gScreenSentCurr + 1, 0, &at);
    for (int which = 0; ok && which < 2; which++) {
        if (!(which ? chinese : english)) continue;
        ok = DupeTempText_Take(2, which, text);
        TextBlankTo_Len(text, DUPE_TEXT_LEN);
        FieldSubtract_Code(text);
        ok = ok && BaseFileWrite_BYTE(handle, at + (which ? GNAW_SENT_YW_AT : GNAW_SENT_JZ_AT), text, DUPE_TEXT_LEN);
    }
    if (ok && english) {
        // The stored count must follow the words, or the dictation screen
        // takes the learner's states of the sentence as out of date; the
        // reading page counts its lines again.
        char count[8];
        DupeTempText_Take(2, 0, text);
        int words = 0;
        WordSplit_Count(text, &words);
        snprintf(count, sizeof count, "%3d", words);
        ok = BaseFileWrite_BYTE(handle, at + GNAW_SENT_CL_AT, count, 3) &&
             BaseFileWrite_BYTE(handle, at + GNAW_SENT_CHS_AT, "  ", 2);
    }
    if (handle != INVALID_HANDLE_VALUE) BaseFile_Close(handle);
    return FuncFail_Flag(ok, "DupeSentSave_Text");
}

// The library's part of an edit, as one transaction: the texts, the word
// records, the library's length.
static int DupeSentEdit_Write(const char* file, const char* path, int english, int chinese) {
    if (!BaseFileTrans_Begin(path)) return 0;
    int ok = DupeSentSave_Text(file, english, chinese) && DupeOppoGnaw_Save(file, english) &&
             (!english || GnawCount_Look(path));
    return DupeTrans_End(path, ok);
}

// A save that failed: the learner reads why, naming the file that could
// not be written (nullptr: the list's stale mark), and the editor keeps the
// text, asking before a close drops it.
static void DupeSaveFail_Say(const char* title, const char* failed) {
    if (!KeepStoreFail_Say(title, failed)) BaseMessage_Show(title, "句子未能保存。");
    gDupeUnsaved = 1;
}

int DupeSentEditSave_Echo(const char* file, int sentence) {
    int english = 0, chinese = 0;
    char path[MAX_PATH], text[DUPE_TEXT_LEN + 1];
    LinkCurr_Dir(path, "\\Sentence\\", file);
    if (gDupeInsert || !DupeSentIs_Change(&english, &chinese) || (!english && !chinese)) return 0;
    BaseStoreFail_Clear();
    if (!BaseFile_Exist(path)) return FuncFail_Flag(0, "DupeSentEditSave_Echo");
    DupeTempText_Take(2, 0, text);
    if (english && !DupeWordMost_Test(text)) return 0;
    DupeWait_Show(1);
    int goOn = 1;
    int moved[DUPE_OPPO_ROWS];
    // The study also tells where the learner's marks of each word go; a
    // study that could not be made moves no record.
    int studied = !english || (DupeOppoGnaw_Study(file, &goOn) && DupeOppoPlace_Take(moved));
    DupeWait_Show(0);
    if (studied && !goOn) {
        if (gDupeEditWnd != nullptr) SetFocus(gDupeEditWnd);
        return 0;
    }
    // The study's question may have stood while the library changed: the
    // edit is stored into the run's library as it was, or nowhere.
    if (!BodyLook_Held()) return 0;
    // A new English changes the library's length in the library list.
    int marked = studied && (!english || GnawFoodMark_Set());
    int saved = marked && DupeSentEdit_Write(file, path, english, chinese);
    if (marked && english) GnawFoodMark_Done();
    if (!saved) {
        char temp[MAX_PATH];
        const char* failed = !studied && VeerTemp_Path(DUPE_OPPO_NAME, temp) ? temp : marked ? path : nullptr;
        DupeSaveFail_Say(DUPE_ERROR_TITLE, failed);
        return FuncFail_Flag(0, "DupeSentEditSave_Echo");
    }
    if (english) LoonRareSent_Move(file, sentence, moved, DUPE_OPPO_ROWS);
    SendMessageA(gQivMainWnd, WM_COMMAND, 702, 0);
    DupeExit_Echo();
    return FuncFail_Flag(1, "DupeSentEditSave_Echo");
}

// The library's part of an insert, as one transaction: the place opened
// and the sentence written into it; *record its number from 1.
static int DupeSentInse_Write(const char* path, int sentence, int before, int* record) {
    if (!BaseFileTrans_Begin(path)) return 0;
    int ok = GnawSentInsert_Blank(path, sentence, before, record);
    if (ok) {
        gGnawSentNumber = *record - 1;
        WordSplit_Count(gGnawSentText, &gGnawSentWordCount);
        // The slot held another sentence: its reading-page line counts go.
        ok = GnawFillOne_Sent(path, *record) && GnawSentLines_Blank(path, *record) && GnawCount_Look(path);
    }
    return DupeTrans_End(path, ok);
}

int DupeSentInseSave_Echo(const char* file, int sentence) {
    char path[MAX_PATH], text[DUPE_TEXT_LEN + 1];
    LinkCurr_Dir(path, "\\Sentence\\", file);
    DWORD count = 0;
    if (!gDupeInsert || !BaseFile_Exist(path) || !GnawReadRec_Num(path, "Sent", &count))
        return FuncFail_Flag(0, "DupeSentInseSave_Echo");
    if (count >= DUPE_SENT_MOST) {
        BaseMessage_Show("[提示]插入句子失败", "本句库已满了(句数≤1000)。");
        return 0;
    }
    GnawCurrSent_Clear();
    DupeTempText_Take(2, 0, gGnawSentText);
    DupeTempText_Take(2, 1, text);
    snprintf(gGnawSentChin, sizeof gGnawSentChin, "%s", text[0] != 0 ? text : DUPE_NO_CHIN);
    if (gGnawSentText[0] == 0) {
        BaseMessage_Show(DUPE_ERROR_TITLE, "英文必须要有。");
        return 0;
    }
    if (!DupeWordMost_Test(gGnawSentText)) return 0;
    int before = (count > 0 || sentence > 0) && !gWinPush[DUPE_PUSH_AFTER].On;
    int record = 0;
    BaseStoreFail_Clear();
    // The learner's records follow in a commit of their own, named by the
    // shift mark before the library's commit (a stop in between is mended
    // at the next start).
    int place = count == 0 ? 0 : before ? sentence : sentence + 1;
    int shiftMarked = LoonSentMark_Set(file, place, 1, count + 1);
    int marked = shiftMarked && GnawFoodMark_Set();
    int ok = marked && DupeSentInse_Write(path, sentence, before, &record);
    // When the records cannot follow, the sentence goes again, so that no
    // record points at the wrong sentence; the mark then owes nothing.
    int shifted = ok && LoonSentMark_Heal();
    if (ok && !shifted && BaseFileTrans_Begin(path))
        DupeTrans_End(path, GnawSentDelete_Full(path, record - 1) && GnawCount_Look(path));
    if (shiftMarked && !shifted) LoonSentMark_Heal();
    if (marked) GnawFoodMark_Done();
    if (!shifted) {
        // The personal file's own message tells a failed store of it.
        if (ok) BaseStoreFail_Clear();
        char shiftMark[MAX_PATH];
        LoonSentMark_Path(shiftMark);
        DupeSaveFail_Say("[提示]插入句子失败", marked ? path : shiftMarked ? nullptr : shiftMark);
        return FuncFail_Flag(0, "DupeSentInseSave_Echo");
    }
    GnawReadRec_Num(path, "Sent", &count);
    gListOneCount = (int)count;
    gScreenSentCurr = record - 1 < gListOneCount ? record - 1 : gListOneCount - 1;
    if (gListOneTop > gListOneCount - 1) gListOneTop = gListOneCount - 1;
    if (gListOneTop < 0) gListOneTop = 0;
    ListScrollTop_Set();
    SendMessageA(gQivMainWnd, WM_COMMAND, 702, 0);
    DupeExit_Echo();
    PlayBack_Voice("VubCard.wav");
    return FuncFail_Flag(1, "DupeSentInseSave_Echo");
}
