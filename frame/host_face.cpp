// Cover bitmap of the chosen library.
#include "frame/host_face.h"

#include "frame/host_start.h"
#include "library/dogs_jkname.h"
#include "library/gnaw_face.h"
#include "library/gnaw_upgrade.h"
#include "records/dawn_level.h"
#include "records/gate_window.h"
#include "records/loon_diet.h"
#include "records/loon_rush.h"
#include "records/loon_yard.h"
#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "core/func.h"
#include "core/link.h"
#include "library/gnaw_opus.h"
#include "library/gnaw_sing.h"

// Keeps one memory picture of a library cover, filled off screen and copied to the window on
// demand. HostCreateBook_Face has to succeed first, since loading and showing both refuse a null
// gHostBookFaceDC. HostLoadBook_Face then fills the picture and DrawCurrBookFace_Show copies it
// out, until HostDeleteBook_Face frees the context and bitmap that these functions share.
HDC gHostBookFaceDC = nullptr;
HBITMAP gHostBookFaceBmp = nullptr;
RECT gHostBookFaceRect = {0, 0, HOST_FACE_WIDTH, HOST_FACE_HEIGHT};

static void HostFace_White() {
    DrawFourSolid_Bar(gHostBookFaceDC, 0, 0, HOST_FACE_WIDTH - 1, HOST_FACE_HEIGHT - 1, RGB(255, 255, 255));
}

int HostCreateBook_Face(HDC dc) {
    // A second call starts from nothing: the old context and bitmap are freed before their handles
    // are overwritten.
    HostDeleteBook_Face();
    gHostBookFaceDC = CreateCompatibleDC(dc);
    gHostBookFaceBmp = gHostBookFaceDC != nullptr ? CreateCompatibleBitmap(dc, HOST_FACE_WIDTH, HOST_FACE_HEIGHT)
                                                  : nullptr;
    int ok = gHostBookFaceBmp != nullptr;
    if (ok) {
        SelectObject(gHostBookFaceDC, gHostBookFaceBmp);
        HostFace_White();
    }
    FuncFail_Report(ok, "HostCreateBook_Face");
    return ok;
}

int HostLoadBook_Face(HDC dc, const char* name) {
    char path[MAX_PATH] = "";
    int ok = gHostBookFaceDC != nullptr && LinkCurr_Dir(path, "\\Sentence\\", name)[0] != 0 && BaseFile_Exist(path);
    // Stays 0 when the file has no cover of its own; the default one is then picked by the volume
    // number read from the file.
    int own = 0;
    ok = ok && GnawBookFaceGet_InBmp(path, &own);
    if (ok && own) {
        ok = GnawBookFaceLoad_Show(gHostBookFaceDC, path, 0, 0);
    } else if (ok) {
        HostFace_White();
        int volume = -1;
        InclusiveRect rect = {};
        ok = GnawSingOpus_Read(path, &volume) && GnawOpusFaceRect_Take(&rect, volume) &&
             DrawMemBmpPart_Copy(dc, gHostBookFaceDC, 0, 0, gHostSpriteBmp, rect.left, rect.top, rect.right,
                                 rect.bottom);
    }
    FuncFail_Report(ok, "HostLoadBook_Face");
    return ok;
}

int DrawCurrBookFace_Show(HDC dc, int x, int y) {
    int next = 0;
    int ok = gHostBookFaceDC != nullptr &&
             BaseDrawMemBmp_Out(dc, gHostBookFaceDC, x, y, 0, 0, HOST_FACE_WIDTH - 1, HOST_FACE_HEIGHT - 1,
                                &gHostBookFaceRect, &next);
    FuncFail_Report(ok, "DrawCurrBookFace_Show");
    return ok;
}

int HostDeleteBook_Face() {
    int ok = 1;
    // The context goes first, because GDI does not delete a bitmap that is still selected into
    // one. Handles are nulled as they are freed, so a repeated call finds nothing to do and
    // returns 1.
    if (gHostBookFaceDC != nullptr) {
        ok = DeleteDC(gHostBookFaceDC);
        gHostBookFaceDC = nullptr;
    }
    if (ok && gHostBookFaceBmp != nullptr) {
        ok = DeleteObject(gHostBookFaceBmp);
        gHostBookFaceBmp = nullptr;
    }
    FuncFail_Report(ok, "HostDeleteBook_Face");
    return ok;
}
