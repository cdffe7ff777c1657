// Timer step and logo. Every periodic duty compares the tick count with a
// stored tick; nothing counts timer messages.
#include "frame/host_timer.h"

#include "frame/host_start.h"
#include "library/dogs_jkname.h"
#include "library/gnaw_face.h"
#include "library/gnaw_upgrade.h"
#include "records/loon_whole.h"
#include "records/dawn_level.h"
#include "records/gate_window.h"
#include "records/loon_diet.h"
#include "records/loon_rush.h"
#include "records/loon_yard.h"
#include "core/ui/base_draw.h"
#include "core/base_sys.h"
#include "core/ui/cursor_caret.h"
#include "core/ui/drag_bar.h"
#include "library/play_clip.h"
#include "dictionary/know_window.h"
#include "frame/qiv_frame.h"
#include "frame/shop_window.h"
#include "platform/win_dialog.h"
#include "records/feat_window.h"

int gHostLogoFrame = 0;
uint32_t gHostLogoTick = 0;

#define HOST_LOGO_FIRST_MS 2000
#define HOST_LOGO_NEXT_MS 250

int Host_On_Timer(HWND wnd, HDC dc) {
    // Whatever box a step opens, the learner did not ask for it and may be
    // typing at the screen: the layer keeps the typing from answering it.
    PlatBoxUnbidden_Begin();
    Cursor_Timer(dc, 0);
    PlayEnd_Timer(wnd);
    DragBar_Timer(wnd);
    HostLogo_Timer(dc);
    const QivWindowSet& set = gQivWindowSet;
    if (*set.CramEditOn) {
        set.CramTimer();
    } else {
        if (*set.MeanOpen) set.MeanCursorTimer();
        if (gKnowWinOpen) KnowCursor_Timer();
        if (gGateOpen) Gate_Timer();
        if (gShopOpen) ShopAdvert_Timer();
        if (gFeatOpen) FeatCopyLine_Timer();
    }
    if (*set.WaveOpen) set.WaveTimer();
    // A store that failed inside an operation is told here, once the
    // operation is over; so is a viewer that failed right after its start.
    LoonStoreFail_Show();
    BaseTextOutLate_Check();
    PlatBoxUnbidden_End();
    return 1;
}

int HostLogo_Start(HDC dc) {
    gHostLogoFrame = 0;
    HostLogo_Paint(dc);
    DWORD now = 0;
    BaseGetTick_Count(&now);
    gHostLogoTick = now;
    return 1;
}

int HostLogo_Timer(HDC dc) {
    DWORD now = 0;
    BaseGetTick_Count(&now);
    uint32_t show = gHostLogoFrame == 0 ? HOST_LOGO_FIRST_MS : HOST_LOGO_NEXT_MS;
    if (now - gHostLogoTick >= show) {
        gHostLogoFrame = (gHostLogoFrame + 1) % HOST_LOGO_FRAMES;
        HostLogo_Paint(dc);
        gHostLogoTick = now;
    }
    return 1;
}

int HostLogo_Paint(HDC dc) {
    if (gHostLogoFrame < 0 || gHostLogoFrame >= HOST_LOGO_FRAMES) return 0;
    int left = 818 + 33 * gHostLogoFrame;
    return BaseDrawBmpPart_Out(dc, gHostSpriteBmp, 9, 55, left, 2, left + 31, 33);
}
