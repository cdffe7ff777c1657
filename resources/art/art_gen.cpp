// The art generator: draws the program's pictures and sounds.
//
//   qiv_artgen pictures <font folder> <out folder>
//       bitmap130.bmp (home page), bitmap141.bmp (frame sprites),
//       icon107.ico, icon108.ico and cursor143.cur (the hand),
//       bitmap142.bmp (About window) and bitmap145.bmp (product window); the labels
//       are drawn in the program's own fonts, read from <font folder>
//       (the program folder's "Module"); bitmap137.bmp and bitmap148.bmp
//       (library choice screen and its sprites).
//   qiv_artgen dictation <font folder> <out folder>
//       bitmap162.bmp and bitmap161.bmp (reverse dictation screen and its
//       sprites).
//   qiv_artgen wave <font folder> <out folder>
//       bitmap153.bmp (the clip editor's face and sprites).
//   qiv_artgen results <font folder> <out folder>
//       bitmap147.bmp (study-results window and its sprites).
//   qiv_artgen knowledge <font folder> <out folder>
//       bitmap156.bmp and bitmap157.bmp (word-recognition and
//       knowledge-bank windows).
//   qiv_artgen maintenance <font folder> <out folder>
//       bitmap155.bmp and bitmap154.bmp (library maintenance screen and its
//       sprites, the sentence editor's face among them).
//   qiv_artgen help <font folder> <out folder>
//       bitmap159.bmp and bitmap158.bmp (the help window's face and pictures,
//       the screenshot cells sketched: the tools' and tests' table).
//   qiv_artgen helpshots <font folder> <captures folder> <out folder>
//       bitmap158_shots.bmp: bitmap 158 with the screenshot tool's captures
//       of the program in their cells (the executable's).
//   qiv_artgen sounds <resource folder> <module folder>
//       the WAVE resources IDW_BUDN, IDW_BUUP, IDW_MENU into the first,
//       the sound effects of "\Module\" into the second.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "core/link.h"
#include "platform/win_gdi.h"
#include "resources/art/art_body.h"
#include "resources/art/art_draw.h"
#include "resources/art/art_feel.h"
#include "resources/art/art_feat.h"
#include "resources/art/art_help.h"
#include "resources/art/art_know.h"
#include "resources/art/art_mass.h"
#include "resources/art/art_file.h"
#include "resources/art/art_wave.h"
#include "resources/art/art_keep.h"
#include "resources/art/art_popups.h"
#include "resources/art/art_sheet.h"
#include "resources/art/art_sound.h"
#include "resources/art/art_veer.h"

// The fonts are read through the program's own path builder, whose program
// folder must be short: a temporary folder whose "Module" links to the
// font folder.
static std::string Font_Folder(const std::string& fonts) {
    char host[] = "/tmp/qaXXXXXX";
    if (mkdtemp(host) == nullptr) return "";
    std::error_code e;
    std::filesystem::create_directory_symlink(std::filesystem::absolute(fonts), std::string(host) + "/Module", e);
    if (e) return "";
    std::string program = host;
    for (char& c : program)
        if (c == '/') c = '\\';
    std::snprintf(gBaseProgramDir, sizeof gBaseProgramDir, "%s", program.c_str());
    return host;
}

// Runs one drawing command with the fonts reached through a temporary
// program folder, which goes again whatever the drawing gives.
static int WithFonts_Run(const std::string& fonts, const std::function<bool()>& draw) {
    std::string temp = Font_Folder(fonts);
    if (temp.empty()) {
        std::fprintf(stderr, "qiv_artgen: cannot reach the fonts in %s\n", fonts.c_str());
        return 1;
    }
    bool ok = draw();
    if (ok && Art_TextLost()) {
        std::fprintf(stderr, "qiv_artgen: a text came out blank: the fonts in %s could not be read\n", fonts.c_str());
        ok = false;
    }
    std::error_code e;
    std::filesystem::remove_all(temp, e);
    return ok ? 0 : 1;
}

static HDC Surface_Make(int width, int height) {
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, CreateCompatibleBitmap(dc, width, height));
    return dc;
}

// The program icon: the logo tile with its sound bars; corners transparent.
static uint32_t Icon_Pixel(int size, int x, int y) {
    double u = (x + 0.5) / size, v = (y + 0.5) / size, r = 0.22;
    double cx = std::fmin(std::fmax(u, r), 1 - r), cy = std::fmin(std::fmax(v, r), 1 - r);
    if ((u - cx) * (u - cx) + (v - cy) * (v - cy) > r * r) return 0;
    static const double kBars[] = {0.45, 0.85, 0.6, 0.3};
    for (int j = 0; j < 4; ++j) {
        double bx = 0.27 + 0.155 * j, h = 0.12 + 0.5 * kBars[j];
        if (std::fabs(u - bx) < 0.055 && std::fabs(v - 0.5) < h / 2) return 0xFFFFFFFFu;
    }
    return 0xFF268094u;
}

// The hand: '#' outline, '.' fill; the fingertip at (6, 1) is the hot spot.
static const char* const kHand[] = {
    "      ##          ", "     #..#         ", "     #..#         ", "     #..#         ", "     #..###       ",
    "     #..#..###    ", "     #..#..#..##  ", "  ## #..#..#..#.# ", " #..##........#.# ", " #...#..........# ",
    "  #.............# ", "   #............# ", "   #...........#  ", "    #..........#  ", "    #.........#   ",
    "     #........#   ", "     #........#   ", "     ##########   ",
};

static uint32_t Hand_Pixel(int x, int y) {
    if (y >= (int)(sizeof kHand / sizeof kHand[0]) || x >= 18) return 0;
    char c = kHand[y][x];
    return c == '#' ? 0xFF1A2430u : c == '.' ? 0xFFFFFFFFu : 0;
}

static bool Out_Write(const std::string& folder, const char* name, const ArtBytes& bytes) {
    if (ArtFile_Write(folder + "/" + name, bytes)) return true;
    std::fprintf(stderr, "qiv_artgen: cannot write %s/%s\n", folder.c_str(), name);
    return false;
}

static bool Pictures_Draw(const std::string& out) {
    HDC sheet = Surface_Make(ART_SHEET_WIDTH, ART_SHEET_HEIGHT);
    HDC home = Surface_Make(ART_HOME_WIDTH, ART_HOME_HEIGHT);
    ArtSheet_Paint(sheet);
    ArtHome_Paint(home, sheet);
    ArtSheetHome_Copy(sheet, home);
    HDC with = Surface_Make(ART_WITH_WIDTH, ART_WITH_HEIGHT);
    HDC shop = Surface_Make(ART_SHOP_WIDTH, ART_SHOP_HEIGHT);
    ArtWith_Paint(with);
    ArtShop_Paint(shop);
    HDC body = Surface_Make(ART_BODY_WIDTH, ART_BODY_HEIGHT);
    HDC bodySheet = Surface_Make(ART_BODY_SHEET_WIDTH, ART_BODY_SHEET_HEIGHT);
    ArtBody_Paint(body, home);
    ArtBodySheet_Paint(bodySheet);
    bool ok = Out_Write(out, "bitmap130.bmp", ArtBmp_FromDc(home, ART_HOME_WIDTH, ART_HOME_HEIGHT)) &&
              Out_Write(out, "bitmap141.bmp", ArtBmp_FromDc(sheet, ART_SHEET_WIDTH, ART_SHEET_HEIGHT)) &&
              Out_Write(out, "icon107.ico", ArtIco_Make(1, 32, 0, 0, [](int x, int y) { return Icon_Pixel(32, x, y); })) &&
              Out_Write(out, "icon108.ico", ArtIco_Make(1, 16, 0, 0, [](int x, int y) { return Icon_Pixel(16, x, y); })) &&
              Out_Write(out, "cursor143.cur", ArtIco_Make(2, 32, 6, 1, Hand_Pixel)) &&
              Out_Write(out, "bitmap142.bmp", ArtBmp_FromDc(with, ART_WITH_WIDTH, ART_WITH_HEIGHT)) &&
              Out_Write(out, "bitmap145.bmp", ArtBmp_FromDc(shop, ART_SHOP_WIDTH, ART_SHOP_HEIGHT));
    ok = ok && Out_Write(out, "bitmap137.bmp", ArtBmp_FromDc(body, ART_BODY_WIDTH, ART_BODY_HEIGHT)) &&
         Out_Write(out, "bitmap148.bmp", ArtBmp_FromDc(bodySheet, ART_BODY_SHEET_WIDTH, ART_BODY_SHEET_HEIGHT));
    return ok;
}

// Bitmaps 162 and 161 of the dictation screen, over the home page's frame.
static bool Dictation_Draw(const std::string& out) {
    HDC frame = Surface_Make(ART_SHEET_WIDTH, ART_SHEET_HEIGHT);
    HDC home = Surface_Make(ART_HOME_WIDTH, ART_HOME_HEIGHT);
    HDC back = Surface_Make(ART_VEER_WIDTH, ART_VEER_HEIGHT);
    HDC sheet = Surface_Make(ART_VEER_SHEET_WIDTH, ART_VEER_SHEET_HEIGHT);
    ArtSheet_Paint(frame);
    ArtHome_Paint(home, frame);
    ArtVeer_Paint(back, home);
    ArtVeerSheet_Paint(sheet, back);
    bool ok = Out_Write(out, "bitmap162.bmp", ArtBmp_FromDc(back, ART_VEER_WIDTH, ART_VEER_HEIGHT)) &&
              Out_Write(out, "bitmap161.bmp", ArtBmp_FromDc(sheet, ART_VEER_SHEET_WIDTH, ART_VEER_SHEET_HEIGHT));
    return ok;
}

// Bitmap 147 of the study-results window.
static bool Results_Draw(const std::string& out) {
    HDC skin = Surface_Make(ART_FEAT_WIDTH, ART_FEAT_HEIGHT);
    ArtFeat_Paint(skin);
    bool ok = Out_Write(out, "bitmap147.bmp", ArtBmp_FromDc(skin, ART_FEAT_WIDTH, ART_FEAT_HEIGHT));
    return ok;
}

// Bitmaps 156 and 157 of the word-recognition and knowledge-bank windows.
static bool Knowledge_Draw(const std::string& out) {
    HDC deem = Surface_Make(ART_DEEM_WIDTH, ART_DEEM_HEIGHT);
    ArtDeem_Paint(deem);
    HDC know = Surface_Make(ART_KNOW_WIDTH, ART_KNOW_HEIGHT);
    ArtKnow_Paint(know);
    bool ok = Out_Write(out, "bitmap156.bmp", ArtBmp_FromDc(deem, ART_DEEM_WIDTH, ART_DEEM_HEIGHT)) &&
              Out_Write(out, "bitmap157.bmp", ArtBmp_FromDc(know, ART_KNOW_WIDTH, ART_KNOW_HEIGHT));
    return ok;
}

// Bitmaps 150 and 149 of the reading screen, over the home page's frame.
static bool Reading_Draw(const std::string& out) {
    HDC frame = Surface_Make(ART_SHEET_WIDTH, ART_SHEET_HEIGHT);
    HDC home = Surface_Make(ART_HOME_WIDTH, ART_HOME_HEIGHT);
    HDC back = Surface_Make(ART_FEEL_WIDTH, ART_FEEL_HEIGHT);
    HDC sheet = Surface_Make(ART_FEEL_SHEET_WIDTH, ART_FEEL_SHEET_HEIGHT);
    ArtSheet_Paint(frame);
    ArtHome_Paint(home, frame);
    ArtFeel_Paint(back, home);
    ArtFeelSheet_Paint(sheet, back);
    bool ok = Out_Write(out, "bitmap150.bmp", ArtBmp_FromDc(back, ART_FEEL_WIDTH, ART_FEEL_HEIGHT)) &&
              Out_Write(out, "bitmap149.bmp", ArtBmp_FromDc(sheet, ART_FEEL_SHEET_WIDTH, ART_FEEL_SHEET_HEIGHT));
    return ok;
}

// Bitmaps 155 and 154 of the library maintenance screen, over the home
// page's frame.
static bool Maintenance_Draw(const std::string& out) {
    HDC frame = Surface_Make(ART_SHEET_WIDTH, ART_SHEET_HEIGHT);
    HDC home = Surface_Make(ART_HOME_WIDTH, ART_HOME_HEIGHT);
    HDC back = Surface_Make(ART_KEEP_WIDTH, ART_KEEP_HEIGHT);
    HDC sheet = Surface_Make(ART_KEEP_SHEET_WIDTH, ART_KEEP_SHEET_HEIGHT);
    ArtSheet_Paint(frame);
    ArtHome_Paint(home, frame);
    ArtKeep_Paint(back, home);
    ArtKeepSheet_Paint(sheet);
    bool ok = Out_Write(out, "bitmap155.bmp", ArtBmp_FromDc(back, ART_KEEP_WIDTH, ART_KEEP_HEIGHT)) &&
              Out_Write(out, "bitmap154.bmp", ArtBmp_FromDc(sheet, ART_KEEP_SHEET_WIDTH, ART_KEEP_SHEET_HEIGHT));
    return ok;
}

// Bitmaps 151 and 152 of the word summary screen, over the home page's frame.
static bool Summary_Draw(const std::string& out) {
    HDC frame = Surface_Make(ART_SHEET_WIDTH, ART_SHEET_HEIGHT);
    HDC home = Surface_Make(ART_HOME_WIDTH, ART_HOME_HEIGHT);
    HDC back = Surface_Make(ART_MASS_WIDTH, ART_MASS_HEIGHT);
    HDC sheet = Surface_Make(ART_MASS_SHEET_WIDTH, ART_MASS_SHEET_HEIGHT);
    ArtSheet_Paint(frame);
    ArtHome_Paint(home, frame);
    ArtMass_Paint(back, home);
    ArtMassSheet_Paint(sheet);
    bool ok = Out_Write(out, "bitmap151.bmp", ArtBmp_FromDc(back, ART_MASS_WIDTH, ART_MASS_HEIGHT)) &&
              Out_Write(out, "bitmap152.bmp", ArtBmp_FromDc(sheet, ART_MASS_SHEET_WIDTH, ART_MASS_SHEET_HEIGHT));
    return ok;
}

// Bitmap 153 of the clip editor.
static bool Wave_Draw(const std::string& out) {
    HDC face = Surface_Make(ART_WAVE_WIDTH, ART_WAVE_HEIGHT);
    ArtWave_Paint(face);
    bool ok = Out_Write(out, "bitmap153.bmp", ArtBmp_FromDc(face, ART_WAVE_WIDTH, ART_WAVE_HEIGHT));
    return ok;
}

// Bitmaps 159 and 158 of the help window; with captures, only 158 with the
// captures in their cells.
static bool Help_Draw(const char* captures, const std::string& out) {
    HDC face = Surface_Make(ART_HELP_FACE_WIDTH, ART_HELP_FACE_HEIGHT);
    HDC pict = Surface_Make(ART_HELP_PICT_WIDTH, ART_HELP_PICT_HEIGHT);
    ArtHelpFace_Paint(face);
    bool ok = ArtHelpPict_Paint(pict, captures);
    if (!ok) std::fprintf(stderr, "qiv_artgen: a capture of the program is missing in %s\n", captures);
    if (captures != nullptr)
        ok = ok && Out_Write(out, "bitmap158_shots.bmp", ArtBmp_FromDc(pict, ART_HELP_PICT_WIDTH, ART_HELP_PICT_HEIGHT));
    else
        ok = Out_Write(out, "bitmap159.bmp", ArtBmp_FromDc(face, ART_HELP_FACE_WIDTH, ART_HELP_FACE_HEIGHT)) &&
             Out_Write(out, "bitmap158.bmp", ArtBmp_FromDc(pict, ART_HELP_PICT_WIDTH, ART_HELP_PICT_HEIGHT));
    return ok;
}

static int Sounds_Make(const std::string& resources, const std::string& module) {
    for (int i = 0; i < gArtSoundCount; ++i) {
        const std::string& folder = gArtSounds[i].resource ? resources : module;
        if (!Out_Write(folder, gArtSounds[i].file, ArtWave_Make(ArtSound_Make(i), ART_SOUND_RATE))) return 1;
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "pictures") == 0) return WithFonts_Run(argv[2], [&] { return Pictures_Draw(argv[3]); });
    if (argc == 4 && std::strcmp(argv[1], "dictation") == 0) return WithFonts_Run(argv[2], [&] { return Dictation_Draw(argv[3]); });
    if (argc == 4 && std::strcmp(argv[1], "results") == 0) return WithFonts_Run(argv[2], [&] { return Results_Draw(argv[3]); });
    if (argc == 4 && std::strcmp(argv[1], "knowledge") == 0) return WithFonts_Run(argv[2], [&] { return Knowledge_Draw(argv[3]); });
    if (argc == 4 && std::strcmp(argv[1], "reading") == 0) return WithFonts_Run(argv[2], [&] { return Reading_Draw(argv[3]); });
    if (argc == 4 && std::strcmp(argv[1], "maintenance") == 0) return WithFonts_Run(argv[2], [&] { return Maintenance_Draw(argv[3]); });
    if (argc == 4 && std::strcmp(argv[1], "summary") == 0) return WithFonts_Run(argv[2], [&] { return Summary_Draw(argv[3]); });
    if (argc == 4 && std::strcmp(argv[1], "wave") == 0) return WithFonts_Run(argv[2], [&] { return Wave_Draw(argv[3]); });
    if (argc == 4 && std::strcmp(argv[1], "help") == 0) return WithFonts_Run(argv[2], [&] { return Help_Draw(nullptr, argv[3]); });
    if (argc == 5 && std::strcmp(argv[1], "helpshots") == 0) return WithFonts_Run(argv[2], [&] { return Help_Draw(argv[3], argv[4]); });
    if (argc == 4 && std::strcmp(argv[1], "sounds") == 0) return Sounds_Make(argv[2], argv[3]);
    std::fprintf(stderr, "usage: qiv_artgen pictures <font folder> <out> | sounds <resource folder> <module folder>\n");
    return 2;
}
