// The look at a screen's library before each action.
#include "frame/body_look.h"

#include <strings.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/base_sys.h"
#include "core/file/base_copy.h"
#include "core/file/base_file.h"
#include "core/file/base_trans.h"
#include "core/file/file_harm.h"
#include "core/func.h"
#include "core/link.h"
#include "frame/body_jkname.h"
#include "frame/host_face.h"
#include "frame/qiv_frame.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sing.h"
#include "platform/msg_serial.h"
#include "platform/win_dialog.h"
#include "records/loon_diet.h"
#include "records/loon_rush.h"
#include "records/loon_yard.h"

// What the look finds of the library file: its key and wholeness, and the
// file's identity. The change time is not part of it: a change of mode or
// links alone leaves the library as it was.
struct LookFound {
    char key[8];  // "%03d%03d" of the stamp; empty when it cannot be read
    int whole;
    uint64_t volume, index;  // the disk and the file's number there
    DWORD size;
    FILETIME lastWrite;
    // A picture's: a commit of the program's own failed and could not undo
    // itself, so the file is half written until its journal, left beside
    // it, puts this picture back at the next opening.
    int left;
};

static const char* gLookName = nullptr;      // the screen's variable; null: no run looked at
static char gLookKept[BODY_JKNAME_SIZE];     // the name the look was started on
static const char* gLookTitle = "";
static LookFound gLookStart;                 // the picture: as the run's start found it, moved by the program's writes
static LookFound gLookNow;                   // the copy's: as the file's stamp last read
static LookFound gLookFound;                 // as the last look found it
static int gLookThere;                       // the last look found the file
static BaseCopy gLookCopy;
static char gLookTakenName[BODY_JKNAME_SIZE];  // the name of a picture taken before a start or move; empty: none
static LookFound gLookTaken;
static int gLookGone;     // the run found its library changed
static int gLookSaid;     // the box of it was shown
static int gLookLeaving;  // the run is being ended: the box, the screen's end

// A library a gathering read beside the run's, as it was read.
struct LookPiled {
    char path[MAX_PATH];
    LookFound picture;
    int there;  // the file was there when it was gathered
};
static std::vector<LookPiled> gLookPile;
static int* gLookPileStale = nullptr;  // the screen's variable: its gathering spent

static void Look_Stamp(LookFound* found, const BaseFileStamp& stamp) {
    found->volume = stamp.volume;
    found->index = stamp.index;
    found->size = stamp.size;
    found->lastWrite = stamp.lastWrite;
}

static int Look_FileSame(const LookFound& a, const LookFound& b) {
    return a.volume == b.volume && a.index == b.index && a.size == b.size &&
           BaseFileTime_Same(a.lastWrite, b.lastWrite);
}

static int Look_Load(const char* path, void* owner) {
    LookFound* found = (LookFound*)owner;
    if (!BaseFile_Exist(path)) return 0;
    found->whole = GnawWhole_Test(path);
    if (!GnawGwjmOpusGust_Read(path, found->key)) found->key[0] = 0;
    return 1;
}

static int Look_Path(const char* name, char* path) {
    path[0] = 0;
    return name[0] != 0 && LinkCurr_Dir(path, "\\Sentence\\", name)[0] != 0;
}

// The library file now: 0 when it is missing.
static int Look_Take(const char* name, LookFound* found) {
    char path[MAX_PATH] = "";
    *found = {};
    if (!Look_Path(name, path)) return 0;
    if (!BaseCopyMessage_Sure(&gLookCopy, path, Look_Load, &gLookNow)) return 0;
    *found = gLookNow;
    Look_Stamp(found, gLookCopy.stamp);
    return 1;
}

// Whether the end told on the pictured file left it as the program's own
// write made it: a commit that began to write the file still as pictured
// (so nothing else changed it since the last look, before or inside the
// transaction), or the playback of the journal such a commit left when its
// undo failed, which puts the picture back. That commit itself keeps the
// picture, noted as left to be played back. An empty, aborted or refused
// transaction wrote nothing: a change found then is another program's.
static int Look_Own(const BaseTransEnded& end, LookFound* picture) {
    if (end.playback) {
        const int own = picture->left;
        picture->left = 0;
        return own;
    }
    if (!end.wrote || !BaseFileTime_Same(end.lastWrite, picture->lastWrite)) return 0;
    picture->left = end.left;
    return !end.left;
}

// The program's own write on a pictured library moves its picture to the
// file as the write left it; any other end on it keeps the picture, and
// so does a file that is no longer the pictured one (another program put
// another in its place): the next look sees the change.
static void Look_Follow(const char* path, const char* written, LookFound* picture) {
    if (strcasecmp(path, written) != 0) return;
    // The copy may have been trusted for this message before the write.
    BaseCopy_Drop(&gLookCopy);
    if (!Look_Own(BaseTransEnd_Told(), picture)) return;
    BaseFileStamp now;
    if (!BaseFileStamp_Take(path, &now) || now.volume != picture->volume || now.index != picture->index) return;
    LookFound found = {};
    Look_Load(path, &found);
    Look_Stamp(&found, now);
    *picture = found;
}

// Every end is looked at, a failed commit's too: it may have written the
// file and put its old bytes back, or left them to its journal.
static void Look_Written(const char* path, int) {
    char own[MAX_PATH];
    if (gLookName != nullptr && !gLookGone && Look_Path(gLookKept, own)) Look_Follow(own, path, &gLookStart);
    if (gLookTakenName[0] != 0 && Look_Path(gLookTakenName, own)) Look_Follow(own, path, &gLookTaken);
    for (LookPiled& piled : gLookPile) Look_Follow(piled.path, path, &piled.picture);
}

void BodyLook_Take(const char* name) {
    BaseFileTransEnd_Watch(Look_Written);
    snprintf(gLookTakenName, sizeof gLookTakenName, "%s", name);
    BaseCopy_Drop(&gLookCopy);
    if (!Look_Take(gLookTakenName, &gLookTaken)) gLookTaken = {};
}

void BodyLook_Drop() { gLookTakenName[0] = 0; }

// The picture of the library the look's variable names: the one taken
// before the start or move read it, else the file now.
static void Look_Keep() {
    snprintf(gLookKept, sizeof gLookKept, "%s", gLookName);
    BaseCopy_Drop(&gLookCopy);
    if (gLookTakenName[0] != 0 && strcasecmp(gLookTakenName, gLookKept) == 0)
        gLookStart = gLookTaken;
    else
        Look_Take(gLookKept, &gLookStart);
    BodyLook_Drop();
    gLookGone = gLookSaid = 0;
}

void BodyLook_Start(const char* name, const char* title) {
    BaseFileTransEnd_Watch(Look_Written);
    BaseFileTransGuard_Set(BodyLook_Guard);
    gLookName = name;
    gLookTitle = title;
    Look_Keep();
}

void BodyLook_Move() {
    if (gLookName != nullptr && !gLookGone) Look_Keep();
    BodyLook_Drop();
}

void BodyLook_End() {
    gLookName = nullptr;
    gLookGone = 0;
    BaseCopy_Drop(&gLookCopy);
    gLookPile.clear();
    gLookPileStale = nullptr;
}

// The journal a failed commit of the program's own left on a pictured
// library played back, so that the file is the picture again (Look_Own);
// 0 while it cannot be: the file is still the program's, half written, and
// every opening of it plays the journal first or is refused.
static int Look_PutBack(const char* path, LookFound* picture) {
    if (!BaseFileJournal_Recover(path)) return 0;
    // Played and followed, or gone: the file is compared as it is.
    picture->left = 0;
    return 1;
}

// The wholeness is compared with the picture's: a library the screen
// moved to already cut has not changed under the run; the screen's own
// look refuses what reads it, and it can still be deleted.
static int Look_Same(const LookFound& found, const LookFound& picture) {
    return Look_FileSame(found, picture) && found.whole == picture.whole && strcmp(found.key, picture.key) == 0;
}

int BodyLook_Same() {
    if (gLookName == nullptr) return 1;
    if (gLookGone) return 0;
    if (strcasecmp(gLookName, gLookKept) != 0) Look_Keep();
    char path[MAX_PATH];
    if (gLookStart.left && !(Look_Path(gLookKept, path) && Look_PutBack(path, &gLookStart))) return 1;
    gLookThere = Look_Take(gLookKept, &gLookFound);
    int same = gLookThere && Look_Same(gLookFound, gLookStart);
    gLookGone = !same;
    return same;
}

// What happened to the library of a run that found it changed, as its box
// says it: title and what follows the file's name.
struct LookSaid {
    const char* title;
    const char* what;
};
static const LookSaid kLookGone = {"[提示]句库不见了", "已被删除或移走"};
static const LookSaid kLookCut = {"[提示]句库已损坏", "已被截短或损坏"};
static const LookSaid kLookWhole = {"[提示]句库已复原", "已复原完好，但本屏先前读到的内容可能已过时"};
static const LookSaid kLookReplaced = {"[提示]句库已被替换", "已被换成另一个句库"};
static const LookSaid kLookChanged = {"[提示]句库已被改动", "已被别的程序改动"};

// Another library is another lesson: a file of the same lesson put in its
// place (a copy renamed over it, another edition) is the library changed,
// and so is another lesson's bytes written into the same file.
static const LookSaid& Look_What(int there, const LookFound& picture, const LookFound& found) {
    if (!there) return kLookGone;
    if (picture.whole && !found.whole) return kLookCut;
    const int sameKey = strcmp(found.key, picture.key) == 0;
    if (!picture.whole && found.whole && sameKey) return kLookWhole;
    return sameKey ? kLookChanged : kLookReplaced;
}

// The box of a run ended by its library: what happened to it, and that
// the run stored nothing from then on.
static void Look_Say() {
    const LookSaid& said = Look_What(gLookThere, gLookStart, gLookFound);
    char text[256];
    snprintf(text, sizeof text, "句库 \\Sentence\\%s %s。本次“%s”在这之后的结果都没有记录。", gLookKept, said.what,
             gLookTitle);
    PlatBoxUnbidden_Begin();
    BaseMessage_Show(said.title, text);
    PlatBoxUnbidden_End();
}

int BodyLook_Held() {
    if (BodyLook_Same()) return 1;
    PostMessageA(gQivMainWnd, WM_COMMAND, BODY_LOOK_NOTIFY, 0);
    return 0;
}

// ---------------------------------------------------------------------------
// The gathering's libraries

// The library file at path now, read without a copy: the moment of a
// write looks at the file itself. 0 when it is missing.
static int Look_Read(const char* path, LookFound* found) {
    BaseFileStamp stamp;
    *found = {};
    if (!BaseFileStamp_Take(path, &stamp) || !Look_Load(path, found)) return 0;
    Look_Stamp(found, stamp);
    return 1;
}

static LookPiled* Look_PileFind(const char* path) {
    for (LookPiled& piled : gLookPile)
        if (strcasecmp(piled.path, path) == 0) return &piled;
    return nullptr;
}

void BodyLookPile_Begin(int* stale) {
    BaseFileTransEnd_Watch(Look_Written);
    gLookPile.clear();
    gLookPileStale = stale;
}

void BodyLookPile_Take(const char* path) {
    LookPiled* piled = Look_PileFind(path);
    if (piled == nullptr) {
        gLookPile.emplace_back();
        piled = &gLookPile.back();
        snprintf(piled->path, sizeof piled->path, "%s", path);
    }
    piled->there = Look_Read(path, &piled->picture);
}

// "句库 \Sentence\<name> <what>，<undone>。" of the library at path.
static void Look_Named(const char* path, const char* what, const char* undone, char* text, size_t size) {
    const char* slash = strrchr(path, '\\');
    snprintf(text, size, "句库 \\Sentence\\%s %s，%s。", slash != nullptr ? slash + 1 : path, what, undone);
}

int BodyLookWhole_Sure(const char* path, const char* undone) {
    if (GnawWhole_Test(path)) return 1;
    if (FileHarm_Say(path)) return 0;
    // Said again at each refusal, in short: a screen may gather several
    // libraries, so the box names the one refused.
    char text[160];
    Look_Named(path, "的文件已损坏", undone, text, sizeof text);
    BaseMessage_Show("[提示]文件已损坏", text);
    return 0;
}

int BodyLookPile_Sure(const char* path, const char* undone) {
    LookPiled* piled = Look_PileFind(path);
    // A commit of the program's own left the file to its journal: played
    // back, it is the picture again; while it cannot be, the writer's own
    // transaction plays it or is refused.
    if (piled != nullptr && piled->picture.left && !Look_PutBack(path, &piled->picture)) return 1;
    LookFound found;
    const int there = Look_Read(path, &found);
    if (there && found.whole && piled != nullptr && piled->there && Look_Same(found, piled->picture)) return 1;
    if (gLookPileStale != nullptr) *gLookPileStale = 1;
    if (there && !found.whole) return BodyLookWhole_Sure(path, undone);
    const LookSaid& said = piled != nullptr && piled->there ? Look_What(there, piled->picture, found) : kLookChanged;
    char text[256];
    Look_Named(path, said.what, undone, text, sizeof text);
    PlatBoxUnbidden_Begin();
    BaseMessage_Show(said.title, text);
    PlatBoxUnbidden_End();
    return 0;
}

int BodyLook_Guard(const char* path) {
    char own[MAX_PATH];
    // A learner's action, a window's and a timer's step all run inside a
    // message; code outside one (the start before the loop, a tool's or a
    // test's own set-up) writes as any other program would.
    if (PlatMsgSerial_Take() == 0) return 1;
    if (gLookName != nullptr && Look_Path(gLookName, own) && strcasecmp(own, path) == 0) {
        // The screen's end under the look's box stores nothing: no notice more.
        if (gLookLeaving) return BodyLook_Same();
        return BodyLook_Held();
    }
    // A gathered library changed is its own box; the run goes on.
    return Look_PileFind(path) == nullptr || BodyLookPile_Sure(path, "没有写入");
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

int BodyLook_Step(HWND wnd, HDC dc) {
    // A tick trusts the look of the message before it; a step that reads or
    // stores looks at the library now, as a learner's action does. The
    // other copies the step asks stay trusted, as on any tick: the step
    // looks at no file but its library, and its stores read the files they
    // write through their own transactions.
    BaseCopyMessage_Again(&gLookCopy);
    if (!IsWindowEnabled(wnd)) return BodyLook_Same();
    return BodyLook_Sure(wnd, dc);
}
