// Taking clips from the clip editor into the library under maintenance.
#include "screens/maintenance/keep_wave.h"

#include <cstdio>
#include <cstring>

#include "frame/body_jkname.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/func.h"
#include "core/link.h"
#include "core/ui/list_scroll.h"
#include "core/trace.h"
#include "library/gnaw_edit.h"
#include "library/gnaw_file.h"
#include "library/gnaw_food.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/play_voice.h"
#include "library/wave_file.h"
#include "screens/dictation/veer_temp.h"
#include "screens/maintenance/keep_list.h"
#include "screens/maintenance/keep_para.h"
#include "screens/maintenance/keep_play.h"
#include "screens/maintenance/keep_shell.h"
#include "screens/maintenance/wave_window.h"

static const DWORD kKeepWaveFieldAt[3] = {GNAW_SENT_WAVE1_AT, GNAW_SENT_WAVE2_AT, GNAW_SENT_WAVE3_AT};

// The voice's name: the library's parameter for the two English voices,
// the fixed word for the translation's.
static void KeepWaveVoice_Name(const char* path, int voice, char* name) {
    name[0] = 0;
    if (voice == 3) {
        std::strcpy(name, "译音");
        return;
    }
    GnawGwjmBasePara_Read(path, voice == 1 ? "正音名" : "附音名", name);
}

// The k-th line of the page that begins a sentence (0 for the first).
static int KeepWaveLine_Find(int k, KeepListLine* found) {
    int seen = 0;
    for (int line = 0; line < gPageLineCount; line++) {
        KeepListLine one;
        if (!KeepListLine_Read(line, &one)) return 0;
        if (one.mark != 'S') continue;
        if (seen++ == k) {
            *found = one;
            return 1;
        }
    }
    return 0;
}

// Writes the clip range into the sentence's field of the voice and counts a
// replaced clip in the dust size; one step with the appended audio.
static int KeepWavePair_Save(const char* path, int sentence, int voice, DWORD start, DWORD end) {
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileOpen_READ_WRITE(path, &file)) return 0;
    DWORD at = 0, oldFrom = 0, oldTo = 0;
    char pair[WAVE_PAIR_LEN + 1];
    int ok = GnawRecord_At(file, 1, (DWORD)sentence + 1, 0, &at) &&
             BaseFileBYTE_Read(file, at + kKeepWaveFieldAt[voice - 1], pair, WAVE_PAIR_LEN);
    if (ok) WavShift_Int(pair, &oldFrom, &oldTo);
    ok = ok && BaseFileWrite_BYTE(file, at + kKeepWaveFieldAt[voice - 1], WavShift_Byte(pair, start, end), WAVE_PAIR_LEN);
    BaseFile_Close(file);
    if (ok && oldFrom > 0 && oldTo > oldFrom) {
        long dust = 0;
        ok = GnawDustSize_Read(path, &dust) && GnawDustSize_Save(path, dust + (long)(oldTo - oldFrom + 1));
    }
    return ok;
}

int KeepWaveSave_Drag(HDC dc, int sentence, int voice) {
    char path[MAX_PATH];
    DWORD count = 0;
    if (voice < 1 || voice > 3 || !KeepGnaw_Path(path) || !GnawReadRec_Num(path, "Sent", &count) || sentence < 0 ||
        (DWORD)sentence >= count)
        return FuncFail_Flag(0, "KeepWaveSave_Drag");
    SendMessageA(gWaveWnd, WM_COMMAND, WAVE_SPAN_COMMAND, 0);
    if (gWaveDragFile[0] == 0 || !BaseFile_Exist(gWaveDragFile)) return FuncFail_Flag(0, "KeepWaveSave_Drag");
    // The clip goes over the library's last byte: into a library cut since
    // the button was pressed (while a question was open) it would land
    // where its records place other clips.
    if (!KeepGnawAsked_Sure(dc)) return FuncFail_Flag(0, "KeepWaveSave_Drag");
    // The audio, the field that names it and the library's audio length
    // and speed go in together; the library list, which shows the length,
    // is marked stale around them.
    BaseStoreFail_Clear();
    int marked = GnawFoodMark_Set();
    int ok = marked && BaseFileTrans_Begin(path);
    if (ok) {
        DWORD start = 0, end = 0;
        ok = WaveSaveToGnaw_Tail(path, gWaveDragFile, &start, &end) &&
             KeepWavePair_Save(path, sentence, voice, start, end) && GnawCountAudio_Long(path) &&
             GnawCountAudio_Speed(path);
        if (!ok) BaseFileTrans_Abort(path);
        ok = BaseFileTrans_Commit(path) && ok;
    }
    if (marked) GnawFoodMark_Done();
    if (!ok) KeepStoreFail_Say("[提示]语音未能保存", marked ? path : nullptr);
    return FuncFail_Flag(ok, "KeepWaveSave_Drag");
}

int KeepWaveReap_Drag(HDC dc, int k) {
    char path[MAX_PATH], temp[MAX_PATH];
    KeepListLine line;
    DWORD count = 0;
    if (!KeepGnaw_Path(path) || !BaseFile_Exist(LinkCurr_Dir(temp, "\\Temp\\", KEEP_LIST_NAME)) ||
        !KeepWaveLine_Find(k, &line) || !GnawReadRec_Num(path, "Sent", &count) || line.sentence < 0 ||
        (DWORD)line.sentence >= count)
        return FuncFail_Flag(0, "KeepWaveReap_Drag");
    int voice = KeepVoice_Take();
    if (std::strncmp(line.wave[voice - 1], "        ", WAVE_PAIR_LEN) != 0) {
        char name[64], title[128], text[128];
        KeepWaveVoice_Name(path, voice, name);
        std::snprintf(title, sizeof title, "[提示]第%d句原已有%s语音", line.sentence + 1, name);
        std::snprintf(text, sizeof text, "真的要覆盖该句的%s语音？", name);
        if (!BaseMessageYesNo_Ask(title, text)) return FuncFail_Flag(0, "KeepWaveReap_Drag");
    }
    return FuncFail_Flag(KeepWaveSave_Drag(dc, line.sentence, voice), "KeepWaveReap_Drag");
}

int KeepReceWavePush_Echo(HWND wnd, HDC dc, int k) {
    (void)wnd;
    if (!KeepWaveReap_Drag(dc, k)) return FuncFail_Flag(0, "KeepReceWavePush_Echo");
    KeepListPage_Fill(dc, gListOneTop);
    KeepListPage_Show(dc);
    int sentence = gListOneTop + k;
    if (sentence >= 0 && sentence < gListOneCount && sentence != gScreenSentCurr) {
        int old = gScreenSentCurr;
        gScreenSentCurr = sentence;
        KeepListDrawCurr_Line(dc, old);
    }
    KeepReadPushSet_Valid(dc);
    KeepTapePushSet_Valid(dc);
    KeepBasePara_Show(dc);
    KeepWaveRest_Show(dc);
    PlayBack_Voice("VubCard.wav");
    return FuncFail_Flag(1, "KeepReceWavePush_Echo");
}

// The box under the menu: (420,579)-(509,594).
int KeepWaveRest_Show(HDC dc) {
    if (gListOneCount > 0 && gListOneTop > gListOneCount - 1) return 0;
    const int x = 427, y = 581;
    char path[MAX_PATH];
    if (!gWaveOpen || !KeepGnaw_Path(path)) {
        QivCurrBack_Restore(dc, x - 7, y - 2, x + 82, y + 13);
        return 1;
    }
    int missing = 0, first = -1;
    if (!GnawWaveDragRest_Read(path, KeepVoice_Take(), &missing, &first)) return FuncFail_Flag(0, "KeepWaveRest_Show");
    const COLORREF white = RGB(255, 255, 255);
    DrawFourSolid_Bar(dc, x - 7, y - 2, x + 82, y + 13, RGB(0, 0, 128));
    if (missing == 0) {
        DupeChin11Text_Out(dc, x, y, "全库语音剪完！", white);
        return 1;
    }
    char number[16];
    std::snprintf(number, sizeof number, "%d", missing);
    int at = x;
    DupeChin11Text_Out(dc, at, y, "还有", white);
    at += DupeChin11Text_Width(dc, "还有") + 1;
    DupeSystem16Text_Out(dc, at, y - 1, number, white);
    at += DupeSystem16Text_Width(dc, number) + 2;
    DupeChin11Text_Out(dc, at, y, "句", white);
    return 1;
}

// ---------------------------------------------------------------------------
// Developer tools

int ZzzzGnawWipe_East(const char* name) {
    static const DWORD kEastAt[1] = {GNAW_SENT_WAVE3_AT};
    char path[MAX_PATH];
    uint32_t cleared = 0;
    int ok = BodyGnawPath_Take(name, path) && BaseFile_Exist(path) && GnawPairAll_Clear(path, 1, kEastAt, 1, &cleared);
    TraceText_Show(300, (int)cleared, path);
    if (ok) TraceText_Show(320, (int)cleared, "抹除所有译音完成！");
    return FuncFail_Flag(ok, "ZzzzGnawWipe_East");
}

// A line of the page: sentence, its two marks, y, width, each voice's clip
// as a note when it has one, and the text.
static std::string KeepListDump_Line(const char* record, DWORD) {
    static const char* const kHas[3] = {"(有正音)", "(有附音)", "(有译音)"};
    std::string line = " " + std::string(record + KEEP_LIST_JS_AT, 4) + " " + record[KEEP_LIST_SW_AT] + " " +
                       record[KEEP_LIST_YH_AT] + " " + std::string(record + KEEP_LIST_YY_AT, 3) + " " +
                       std::string(record + KEEP_LIST_HQ_AT, 3);
    for (int v = 0; v < 3; v++) {
        std::string clip(record + KEEP_LIST_WAVE_AT + 8 * v, 8);
        line += " " + (clip == std::string(8, ' ') ? clip : std::string(kHas[v]));
    }
    char text[KEEP_LIST_ZW_LEN + 1];
    return line + " " + VeerTempField_Take(record, KEEP_LIST_ZW_AT, KEEP_LIST_ZW_LEN, text) + "\r\n";
}

int KeepListSentTemp_Text() {
    int ok = VeerTempTable_Dump(KEEP_LIST_NAME, KEEP_LIST_RECORD_LEN, "zzzPComp.txt",
                                " 句数 句首尾 英汉 纵坐标 行宽度 正音起止 附音起止 译音起止 正文\r\n", KeepListDump_Line);
    return FuncFail_Flag(ok, "KeepListSentTemp_Text");
}
