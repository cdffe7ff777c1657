// Confirmation and highlighting of the library choice screen.
#include "screens/choice/body_sure.h"

#include <cstdio>

#include "core/file/base_file.h"
#include "core/base_sys.h"
#include "core/file/file_harm.h"
#include "core/func.h"
#include "core/ui/list_scroll.h"
#include "frame/body_jkname.h"
#include "frame/host_face.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "library/gnaw_file.h"
#include "library/gnaw_food.h"
#include "library/gnaw_sing.h"
#include "library/gnaw_vers.h"
#include "library/play_voice.h"
#include "screens/choice/body_head.h"
#include "screens/reading/feel_play.h"

int BodyCurrGnaw_Sure(HWND wnd, HDC dc) {
    char path[MAX_PATH] = "";
    int ok = BodyGnawPath_Take(gScreenGnawFile, path) && BaseFile_Exist(path);
    if (ok && !GnawWhole_Test(path)) {
        // A damaged file is said once a run; every later confirmation of it
        // still says why nothing happens. A refusal, not a failure.
        if (!FileHarm_Say(path)) BaseMessage_Show("[提示]不能选用该句库", "该句库的文件已损坏，读不出来。");
        return 0;
    }
    ok = ok && GnawFullVersPass_Warn(path);
    if (ok) {
        DWORD count = 0;
        if (!GnawReadRec_Num(path, "Sent", &count) || count < BODY_SENT_LEAST) {
            // A refusal the learner is told of, not a failure.
            BaseMessage_Show("[提示]不能选用该句库", "该句库中的句子太少了(<5)。");
            return 0;
        }
    }
    ok = ok && BodyJKname_Save(gScreenGnawFile);
    if (ok) FeelWaveNameFirst_Save();
    ok = ok && HostLoadBook_Face(dc, gBodyJKname);
    if (ok) {
        PlayBack_Voice("VubBody.wav");
        ok = QivScreen_End(wnd, dc, 1);
    }
    FuncFail_Report(ok, "BodyCurrGnaw_Sure");
    return ok;
}

// The volume of a library from its stamp; 0 when the file is missing or
// unreadable.
static int BodyGnawOpus_Read(const char* name, int* volume) {
    char path[MAX_PATH];
    *volume = -1;
    return BodyGnawPath_Take(name, path) && BaseFile_Exist(path) && GnawSingOpus_Read(path, volume);
}

int BodyJKcurr_Change(HDC dc, const char* name) {
    int before = -1, after = -1;
    int ok = BodyGnawOpus_Read(gScreenGnawFile, &before) && BodyGnawOpus_Read(name, &after);
    if (ok) {
        snprintf(gScreenGnawFile, sizeof gScreenGnawFile, "%s", name);
        // Within one volume the cover stays.
        if (before != after) ok = HostLoadBook_Face(dc, gScreenGnawFile);
    }
    FuncFail_Report(ok, "BodyJKcurr_Change");
    return ok;
}

int BodyCurrHead_JKcurr(HDC dc) {
    char name[GNAW_FOOD_JK_LEN + 1] = "";
    int ok = BodyHeadCurr_Exist() && BodyHeadName_Take(gListTwoCurr, name) && name[0] != 0 &&
             BodyJKcurr_Change(dc, name);
    FuncFail_Report(ok, "BodyCurrHead_JKcurr");
    return ok;
}
