// Home page pictures and texts.
#include "frame/host_home.h"

#include <cstring>

#include "frame/body_jkname.h"
#include "frame/host_face.h"
#include "frame/host_start.h"
#include "frame/qiv_frame.h"
#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/dogs_conf.h"
#include "core/dogs_dev.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/func.h"
#include "core/link.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sing.h"

// Paints the home page's fixed pieces straight into the caller's DC at fixed coordinates of an 800
// by 600 page. The background and sprite bitmaps are shared globals that start-up loads and exit
// deletes, so painting belongs between the two. The cover with its titles and the hint check the
// current screen first and return 0 elsewhere, then restore the background under their text before
// writing it. The two invalidations draw nothing themselves: they mark an area for a later or an
// immediate WM_PAINT.
#define HOST_TITLE_WIDTH 240
#define HOST_GREY_DARK RGB(64, 64, 64)
#define HOST_BLACK RGB(0, 0, 0)
#define HOST_NONE_TEXT "（无）"

void HostBack_Paint(HDC dc) { BaseDrawBmp_Out(dc, gHostBackBmp, 0, 0); }

// Source and target corner are the same point, so the patch lines up with the full background.
void HostBack_Restore(HDC dc, int left, int top, int right, int bottom) {
    BaseDrawBmpPart_Out(dc, gHostBackBmp, left, top, left, top, right, bottom);
}

// The background is not erased. With now at 1 the paint runs before the return; otherwise it waits
// for the message loop.
static void HostRect_Invalidate(HWND wnd, const RECT& rect, int now) {
    InvalidateRect(wnd, &rect, FALSE);
    if (now == 1) UpdateWindow(wnd);
}

void HostWhole_Invalidate(HWND wnd, int now) { HostRect_Invalidate(wnd, RECT{0, 0, 800, 600}, now); }

void HostScreenArea_Invalidate(HWND wnd, int now) { HostRect_Invalidate(wnd, RECT{100, 21, 796, 595}, now); }

// They repeat parts of the home background so that the frame looks the
// same over every screen's own background.
int HostBanner_Paint(HDC dc) {
    // The first pair is the target corner, the last four numbers are the source rectangle in the
    // sprite sheet. &= still draws the later pieces after one fails.
    int ok = BaseDrawBmpPart_Out(dc, gHostSpriteBmp, 29, 4, 818, 35, 1058, 49);
    ok &= BaseDrawBmpPart_Out(dc, gHostSpriteBmp, 41, 59, 1164, 35, 1212, 61);
    ok &= BaseDrawBmpPart_Out(dc, gHostSpriteBmp, 16, 86, 1139, 62, 1212, 85);
    return ok;
}

int HostSoftVers_Paint(HDC dc) {
    char version[16] = "";
    DogsSoftVers_Take(version);
    // The fixed indexes below need exactly five characters; any other length draws nothing.
    if (strlen(version) != 5) return 0;
    // Characters 0 and 2 are skipped: "V1.23" would give "1" and "23".
    char major[2] = {version[1], 0}, minor[3] = {version[3], version[4], 0};
    DupeChin11Text_Out(dc, 63, 110, major, HOST_BLACK);
    DupeChin11Text_Out(dc, 74, 110, minor, HOST_BLACK);
    return 1;
}

// A parameter text of the library; "（无）" counts as empty where asked.
static int HostBookPara_Read(const char* path, const char* key, char* text, int noneEmpty) {
    if (!GnawGwjmBasePara_Read(path, key, text)) return 0;
    if (noneEmpty && strcmp(text, HOST_NONE_TEXT) == 0) text[0] = 0;
    return 1;
}

int HostBookFaceHead_Paint(HDC dc) {
    if (gHostCurrScreen != QIV_SCREEN_HOME || gBodyJKname[0] == 0) return 0;
    // A chosen library removed or cut since it was chosen shows nothing:
    // neither the cover kept of it nor titles of a file that is not whole.
    char path[MAX_PATH] = "";
    int volume = -1;
    // The order matters: each test guards the next, and the cover is drawn before any title is
    // read, so a failed title read leaves the cover standing alone.
    int ok = LinkCurr_Dir(path, "\\Sentence\\", gBodyJKname)[0] != 0 && BaseFile_Exist(path) &&
             GnawWhole_Test(path) && DrawCurrBookFace_Show(dc, HOST_BOOK_FACE_LEFT, HOST_BOOK_FACE_TOP) &&
             GnawSingOpus_Read(path, &volume);
    char kind[GNAW_PARA_VALUE_MAX + 1] = "", english[GNAW_PARA_VALUE_MAX + 1] = "",
         chinese[GNAW_PARA_VALUE_MAX + 1] = "";
    ok = ok && HostBookPara_Read(path, "分类", kind, 1) && HostBookPara_Read(path, "英文标题", english, 0) &&
         HostBookPara_Read(path, "中文标题", chinese, 1);
    if (ok) {
        // Cut before drawing, so that both titles fit the strip restored below.
        DupeSystem20Text_Cut(english, HOST_TITLE_WIDTH, dc);
        DupeChin11Text_Cut(chinese, HOST_TITLE_WIDTH, dc);
        // 631 - 251 puts the text at x 380; the restored strip ends at 620, short of the cover at
        // 631.
        int x = HOST_BOOK_FACE_LEFT - 251, y = HOST_BOOK_FACE_TOP + 1;
        QivCurrBack_Restore(dc, x - 1, y - 1, x + 240, y + 59);
        DupeChin16ReelText_Out(dc, x, y, kind, HOST_BLACK);
        DupeSystem20Text_Out(dc, x, y + 26, english, HOST_BLACK);
        DupeChin11Text_Out(dc, x, y + 47, chinese, HOST_GREY_DARK);
    }
    FuncFail_Report(ok, "HostBookFaceHead_Paint");
    return ok;
}

int HostHint_Paint(HDC dc) {
    if (gHostCurrScreen != QIV_SCREEN_HOME) return 0;
    // Clears the strip first, since the hint is also painted again after a login.
    QivCurrBack_Restore(dc, 109, 578, 657, 595);
    DupeChin11Text_Out(dc, 110, 581,
                       "本软件目前的核心功能是“逆向听写”，建议您重点用这个功能。选好英文后就开始“啃”吧！", HOST_BLACK);
    return 1;
}

int HostDevLabel_Show(HDC dc) {
    typedef int (*FlagFunc)(int*);
    // Tests and labels pair by index, so both tables must keep the same order and length.
    static const FlagFunc flags[] = {DogsDevMachineOne_Test, DogsDevMachineTwo_Test, DogsDevMachineThree_Test,
                                     DogsDevMachineFour_Test, DogsDevMachineFive_Test};
    static const char* const labels[] = {"开发机一", "开发机二", "开发机三", "开发机四", "开发机五"};
    const char* label = nullptr;
    for (int i = 0; i < 5; i++) {
        int flag = 0;
        flags[i](&flag);
        // No break: the last flag set wins, so with the first and third set the label is "开发机三".
        if (flag) label = labels[i];
    }
    if (label != nullptr) DupeChin11Text_Out(dc, 270, 543, label, HOST_GREY_DARK);
    FuncFail_Report(1, "HostDevLabel_Show");
    return 1;
}
