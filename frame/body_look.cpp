// The look at a screen's library before each action.
#include "frame/body_look.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "core/base_sys.h"
#include "core/file/base_copy.h"
#include "core/file/base_file.h"
#include "core/func.h"
#include "core/link.h"
#include "frame/body_jkname.h"
#include "frame/host_face.h"
#include "frame/qiv_frame.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sing.h"
#include "platform/win_dialog.h"
#include "records/loon_diet.h"
#include "records/loon_rush.h"
#include "records/loon_yard.h"

// What the look finds of the library file.
struct LookFound {
    char key[8];  // "%03d%03d" of the stamp; empty when it cannot be read
    int whole;
};

static const char* gLookName = nullptr;      // the screen's variable; null: no run looked at
static char gLookKept[BODY_JKNAME_SIZE];     // the name the look was started on
static const char* gLookTitle = "";
static LookFound gLookStart;                 // as the run's start found it
static LookFound gLookNow;                   // the copy's: as the file's stamp last read
static LookFound gLookFound;                 // as the last look found it
static int gLookThere;                       // the last look found the file
static BaseCopy gLookCopy;
static int gLookGone;     // the run found its library changed
static int gLookSaid;     // the box of it was shown
static int gLookLeaving;  // the run is being ended: the box, the screen's end

static int Look_Load(const char* path, void* owner) {
    LookFound* found = (LookFound*)owner;
    if (!BaseFile_Exist(path)) return 0;
    found->whole = GnawWhole_Test(path);
    if (!GnawGwjmOpusGust_Read(path, found->key)) found->key[0] = 0;
    return 1;
}

// The library file now: 0 when it is missing.
static int Look_Take(const char* name, LookFound* found) {
    char path[MAX_PATH] = "";
    *found = {};
    if (name[0] == 0 || LinkCurr_Dir(path, "\\Sentence\\", name)[0] == 0) return 0;
    if (!BaseCopyMessage_Sure(&gLookCopy, path, Look_Load, &gLookNow)) return 0;
    *found = gLookNow;
    return 1;
}

static void Look_Keep() {
    snprintf(gLookKept, sizeof gLookKept, "%s", gLookName);
    BaseCopy_Drop(&gLookCopy);
    Look_Take(gLookKept, &gLookStart);
    gLookGone = gLookSaid = 0;
}

void BodyLook_Start(const char* name, const char* title) {
    gLookName = name;
    gLookTitle = title;
    Look_Keep();
}

void BodyLook_Move() {
    if (gLookName != nullptr && !gLookGone) Look_Keep();
}

void BodyLook_End() {
    gLookName = nullptr;
    gLookGone = 0;
    BaseCopy_Drop(&gLookCopy);
}

int BodyLook_Same() {
    if (gLookName == nullptr) return 1;
    if (gLookGone) return 0;
    if (strcasecmp(gLookName, gLookKept) != 0) Look_Keep();
    // A key that could not be read at the start leaves the wholeness alone
    // to tell. The wholeness is compared with the start's: a library the
    // screen moved to already cut has not changed under the run; the
    // screen's own look refuses what reads it, and it can still be deleted.
    gLookThere = Look_Take(gLookKept, &gLookFound);
    int same = gLookThere && gLookFound.whole == gLookStart.whole &&
               (gLookStart.key[0] == 0 || strcmp(gLookFound.key, gLookStart.key) == 0);
    gLookGone = !same;
    return same;
}

// The box of a run ended by its library: what happened to it, and that
// the run stored nothing from then on.
static void Look_Say() {
    const char* title = "[提示]句库已被替换";
    const char* what = "已被换成另一个句库";
    if (!gLookThere) {
        title = "[提示]句库不见了";
        what = "已被删除或移走";
    } else if (!gLookFound.whole) {
        title = "[提示]句库已损坏";
        what = "已被截短或损坏";
    }
    char text[256];
    snprintf(text, sizeof text, "句库 \\Sentence\\%s %s。本次“%s”在这之后的结果都没有记录。", gLookKept, what,
             gLookTitle);
    PlatBoxUnbidden_Begin();
    BaseMessage_Show(title, text);
    PlatBoxUnbidden_End();
}

int BodyLook_Held() {
    if (BodyLook_Same()) return 1;
    PostMessageA(gQivMainWnd, WM_COMMAND, BODY_LOOK_NOTIFY, 0);
    return 0;
}

int BodyGnawLoon_Sure() {
    int found = 0;
    int ok = LoonYardJKname_Find(&found);
    if (ok && !found) ok = LoonRushJKname_Sure() && LoonYardJKname_Sure() && LoonDietJKname_Sure();
    return FuncFail_Flag(ok, "BodyGnawLoon_Sure");
}

// The home page shows the chosen library as it is now: a whole one with
// its cover and its records; one that is not whole shows nothing
// (HostBookFaceHead_Paint).
static void Look_Home(HDC dc) {
    char path[MAX_PATH] = "";
    if (gBodyJKname[0] == 0 || LinkCurr_Dir(path, "\\Sentence\\", gBodyJKname)[0] == 0 || !GnawWhole_Test(path))
        return;
    BodyGnawLoon_Sure();
    HostLoadBook_Face(dc, gBodyJKname);
}

int BodyLook_Sure(HWND wnd, HDC dc) {
    if (gLookLeaving) return 0;
    if (BodyLook_Same()) return 1;
    gLookLeaving = 1;
    if (!gLookSaid) Look_Say();
    gLookSaid = 1;
    // The screen's end looks again, finds the run over and stores nothing;
    // it ends the look (QivScreen_End).
    QivScreen_End(wnd, dc, 1);
    Look_Home(dc);
    gLookLeaving = 0;
    return 0;
}
