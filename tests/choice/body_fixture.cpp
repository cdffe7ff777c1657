// The library choice screen's test fixture.
#include "tests/choice/body_fixture.h"

#include <filesystem>

#include "screens/choice/body_screen.h"
#include "frame/host_start.h"
#include "core/ui/base_draw.h"
#include "core/file/base_file.h"
#include "library/gnaw_file.h"
#include "library/gnaw_food.h"
#include "library/gnaw_new.h"
#include "library/gnaw_opus.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sing.h"
#include "platform/headless/headless.h"
#include "platform/win_gdi.h"
#include "records/loon_config.h"
#include "records/loon_user.h"
#include "tests/library/lib_fixture.h"

// Makes library files for the choice screen's tests, brings the program to that screen and
// compares its window with expected pixels. One template library is created, copied and stamped
// anew for each requested book, and the list is rebuilt once the copies are in place. Text checks
// draw the expected text over a freshly painted background in memory, while sprite and cover
// checks take their pixels from the program's own bitmaps. The catalogue and the chosen library
// are written before the program starts.
static bool BodyBook_Copy(const std::string& source, const BodyBook& book) {
    std::string path = TestProgram_Path("Sentence", book.name);
    std::error_code e;
    std::filesystem::copy_file(TestHost_Path(source), TestHost_Path(path),
                               std::filesystem::copy_options::overwrite_existing, e);
    char stamp[GNAW_SING_LEN + 1];
    bool ok = !e && GnawSingParts_Make('X', "260305090507", book.volume, book.lesson, stamp) &&
              GnawSingSing_Save(path.c_str(), stamp) && GnawFillRec_Num(path.c_str(), "Sent", (DWORD)book.sentences);
    const char* const keys[] = {"分类", "英文标题", "中文标题"};
    const char* const texts[] = {book.category, book.english, book.chinese};
    // An empty text is skipped, so the copy keeps what the template holds under that key.
    for (int i = 0; ok && i < 3; i++)
        if (texts[i][0] != 0) ok = GnawGwjmBasePara_Save(path.c_str(), keys[i], texts[i]);
    return ok;
}

bool BodyBooks_Make(const BodyBook* books, int count) {
    // A library as the program makes it, with its default parameters.
    char list[MAX_PATH];
    GnawFoodFile_Path(list);
    std::string first = TestProgram_Path("Sentence", "Zzmodel.vub");
    bool ok = GnawFoodCreate_File(list) && GnawCreateNew_File(first.c_str()) && LibTestSentClips_Blank(first);
    for (int i = 0; ok && i < count; i++) ok = BodyBook_Copy(first, books[i]);
    std::error_code e;
    // The template goes before GnawFood_Sure makes the list, so that it does not count as a
    // library of the catalogue. It is removed even when an earlier step failed.
    std::filesystem::remove(TestHost_Path(first), e);
    return ok && GnawFood_Sure(1);
}

bool BodyUser_Choose(const char* name) {
    std::string path = TestProgram_Path("User", APP_USER_FILE);
    // A name is written straight into the existing user file; the empty name instead deletes that
    // file and makes a new one.
    if (name[0] != 0) return LoonConfig_Rank(path.c_str(), "[当前选中句库]", name);
    std::error_code e;
    std::filesystem::remove(TestHost_Path(path), e);
    return AppUser_Make(APP_USER_FILE, APP_USER_NAME, "");
}

std::string BodyTemp_Bytes(const char* name) {
    std::string path = TestProgram_Path("Temp", name);
    return std::filesystem::exists(TestHost_Path(path)) ? TestHostFile_Read(path) : std::string();
}

std::string BodyUser_Bytes() { return TestHostFile_Read(TestProgram_Path("User", APP_USER_FILE)); }

// Menu items lie 42 pixels apart from y 220, so item 2 is clicked at 220 + 84 = 304.
void BodyMenu_Click(HWND wnd, int item) { PlatHeadless_Click(wnd, 50, 220 + 42 * item); }

HWND BodyScreen_Open() {
    HWND wnd = AppQiv_Start();
    if (wnd != nullptr) BodyMenu_Click(wnd, 0);
    return wnd;
}

// A memory picture of the screen's background (800 by 600).
struct BodyPicture {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
    BodyPicture() {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, 800, 600);
        // The bitmap must be selected before painting, because a new memory context starts with a
        // bitmap of one pixel.
        old = SelectObject(dc, bitmap);
        BodyBack_Paint(dc);
    }
    ~BodyPicture() {
        // The old bitmap goes back in first: GDI does not delete a bitmap that is still selected
        // into a context.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

// Compares a rectangle of the picture with the window's rectangle dx pixels further right. The
// right and bottom edges are excluded, and an empty rectangle counts as the same.
static bool BodyRegion_Same(HWND wnd, HDC dc, int left, int top, int width, int height, int dx) {
    for (int y = top; y < top + height; y++)
        for (int x = left; x < left + width; x++)
            if (GetPixel(dc, x, y) != PlatHeadless_Pixel(wnd, x + dx, y)) return false;
    return true;
}

bool BodyText_Shown(HWND wnd, int x, int y, const char* text, BodyTextOut out, COLORREF ink, int height) {
    BodyPicture picture;
    int width = out(picture.dc, x, y, text, ink);
    // Without the width test, text that draws nothing would match, since no pixel would be
    // compared.
    return width > 0 && BodyRegion_Same(wnd, picture.dc, x, y, width, height, 0);
}

// Draws the text once at left and slides the comparison along the window. The background under the
// text is compared too, so a match further right needs the same background there as at left.
int BodyText_Find(HWND wnd, int left, int right, int y, const char* text, BodyTextOut out, COLORREF ink,
                  int height) {
    BodyPicture picture;
    int width = out(picture.dc, left, y, text, ink);
    // The whole text has to fit: with right 780 and a width of 20, the last x tried is 761, as 761
    // + 19 = 780.
    for (int x = left; width > 0 && x + width - 1 <= right; x++)
        if (BodyRegion_Same(wnd, picture.dc, left, y, width, height, x - left)) return x;
    return -1;
}

static bool BodyBitmap_Shown(HWND wnd, int x, int y, HBITMAP bitmap, int left, int top, int right, int bottom) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    bool same = true;
    // Both ends are included here, unlike in BodyRegion_Same: 2 to 17 covers 16 pixels.
    for (int j = top; same && j <= bottom; j++)
        for (int i = left; same && i <= right; i++)
            same = GetPixel(dc, i, j) == PlatHeadless_Pixel(wnd, x + i - left, y + j - top);
    SelectObject(dc, old);
    DeleteDC(dc);
    return same;
}

bool BodySprite_Shown(HWND wnd, int x, int y, int left, int top, int right, int bottom) {
    return BodyBitmap_Shown(wnd, x, y, gBodySpriteBmp, left, top, right, bottom);
}

bool BodyCover_Shown(HWND wnd, int x, int y, int volume) {
    InclusiveRect rect = {};
    return GnawOpusFaceRect_Take(&rect, volume) &&
           BodyBitmap_Shown(wnd, x, y, gHostSpriteBmp, rect.left, rect.top, rect.right, rect.bottom);
}

void BodyTest::SetUp() {
    AppTest::SetUp();
    // The catalogue of each test stands alone.
    std::error_code e;
    // The error_code form does not throw, and its result is ignored, so a list that is not there
    // is no failure.
    std::filesystem::remove(TestHost_Path(TestProgram_Path("Sentence", APP_LIBRARY)), e);
}
