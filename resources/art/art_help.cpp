// The help window's pictures: its face and its pictures sheet.
#include "resources/art/art_help.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win_gdi.h"
#include "resources/art/art_style.h"

// ---------------------------------------------------------------------------
// Bitmap 159, the face

static void ArtHelpTab_Paint(HDC dc, int left, const char* label, bool active) {
    Art_Round(dc, left, 32, left + 46, 54, 4, active ? kArtWhite : kArtSide);
    Art_RoundEdge(dc, left, 32, left + 46, 54, 4, kArtLine);
    if (active) Art_Fill(dc, left + 1, 52, left + 45, 55, kArtWhite);
    Art_TextCentre(dc, left, left + 46, 37, label, "Chin12", active ? kArtInk : kArtMuted, active ? 1 : 0);
}

void ArtHelpFace_Paint(HDC dc) {
    Art_Gradient(dc, 0, 0, ART_HELP_FACE_WIDTH - 1, ART_HELP_FACE_HEIGHT - 1, kArtDialog, kArtSide);
    // The tree area and its bars, the page area and its bar.
    Art_Fill(dc, 0, 55, 161, 469, kArtLine);
    Art_Fill(dc, 1, 56, 160, 468, kArtWhite);
    Art_Fill(dc, 170, 17, 671, 468, kArtLine);
    Art_Fill(dc, 171, 18, 670, 467, kArtWhite);
    ArtHelpTab_Paint(dc, 4, "目录", true);
    ArtHelpTab_Paint(dc, 54, "搜索", false);
    Art_Text(dc, 8, 8, "Orvanta 帮助", "Chin12", kArtInkSoft);
}

// ---------------------------------------------------------------------------
// Bitmap 158, the pictures

static void ArtHelpBook_Paint(HDC dc, int x, int y, bool open) {
    if (open) {
        Art_Fill(dc, x + 1, y + 4, x + 8, y + 14, kArtAccentSoft);
        Art_Fill(dc, x + 9, y + 4, x + 16, y + 14, kArtAccentSoft);
        Art_Stroke(dc, x + 1, y + 4, x + 8, y + 5, 1, kArtAccentDark);
        Art_Stroke(dc, x + 9, y + 5, x + 16, y + 4, 1, kArtAccentDark);
        Art_Fill(dc, x + 8, y + 4, x + 9, y + 15, kArtAccentDark);
        Art_Fill(dc, x + 1, y + 14, x + 16, y + 15, kArtAccentDark);
    } else {
        Art_Fill(dc, x + 3, y + 2, x + 14, y + 15, kArtAccent);
        Art_Fill(dc, x + 3, y + 2, x + 4, y + 15, kArtAccentDark);
        Art_Fill(dc, x + 6, y + 5, x + 12, y + 6, kArtWhite);
    }
}

static void ArtHelpSheet_Paint(HDC dc, int x, int y) {
    Art_Fill(dc, x + 4, y + 1, x + 14, y + 16, kArtInkSoft);
    Art_Fill(dc, x + 5, y + 2, x + 13, y + 15, kArtWhite);
    for (int i = 0; i < 4; i++) Art_Fill(dc, x + 7, y + 5 + 3 * i, x + 11, y + 5 + 3 * i, kArtMuted);
}

static void ArtHelpButton_Paint(HDC dc, int left, ArtRgb face, ArtRgb ink) {
    Art_Round(dc, left, 2, left + 49, 21, 4, face);
    Art_RoundEdge(dc, left, 2, left + 49, 21, 4, kArtAccentDark);
    Art_TextCentre(dc, left, left + 49, 6, "退出", "Chin12", ink, 1);
}

// A picture frame with a title strip and a caption, for the pictures of
// things outside the program's screens.
static void ArtHelpWindow_Paint(HDC dc, int left, int top, int right, int bottom, const char* title) {
    Art_Fill(dc, left, top, right, bottom, kArtLine);
    Art_Fill(dc, left + 1, top + 1, right - 1, bottom - 1, kArtWhite);
    Art_Fill(dc, left + 1, top + 1, right - 1, top + 18, kArtNavy);
    Art_Text(dc, left + 6, top + 4, title, "Chin11", kArtNavyInk);
}

// A file manager window on a folder: an icon and a name per entry.
static void ArtHelpFolder_Paint(HDC dc, int left, int top, const char* title, const char* const* names, int count,
                                int circled) {
    ArtHelpWindow_Paint(dc, left, top, left + 354, top + 167, title);
    for (int i = 0; i < count; i++) {
        int x = left + 14 + (i % 4) * 84, y = top + 30 + (i / 4) * 44;
        bool folder = names[i][0] == '[';
        const char* name = folder ? names[i] + 1 : names[i];
        if (folder) Art_Round(dc, x + 24, y, x + 50, y + 20, 3, kArtGold);
        else Art_Round(dc, x + 27, y, x + 47, y + 22, 2, kArtAccentSoft);
        Art_TextCentre(dc, x, x + 74, y + 25, name, "Chin11", kArtInk);
        if (i == circled) Art_Ring(dc, x + 37, y + 16, 24, 2, kArtRose);
    }
}

// A stand-in of a screen or window at a screenshot cell: its name and a
// sketch of its parts.
static void ArtHelpSketch_Paint(HDC dc, int left, int top, const char* name) {
    Art_Fill(dc, left, top, left + 311, top + 224, kArtLine);
    Art_Fill(dc, left + 1, top + 1, left + 310, top + 223, kArtPaper);
    Art_Fill(dc, left + 1, top + 1, left + 310, top + 16, kArtNavy);
    Art_Text(dc, left + 6, top + 3, name, "Chin11", kArtNavyInk);
    Art_Round(dc, left + 10, top + 28, left + 200, top + 120, 6, kArtWhite);
    Art_RoundEdge(dc, left + 10, top + 28, left + 200, top + 120, 6, kArtLine);
    for (int i = 0; i < 4; i++) Art_Fill(dc, left + 20, top + 40 + 18 * i, left + 180 - 20 * i, top + 46 + 18 * i, kArtHair);
    Art_Round(dc, left + 10, top + 132, left + 200, top + 212, 6, kArtWhite);
    Art_RoundEdge(dc, left + 10, top + 132, left + 200, top + 212, 6, kArtLine);
    for (int i = 0; i < 3; i++) Art_Round(dc, left + 214, top + 36 + 60 * i, left + 280, top + 56 + 60 * i, 4, kArtAccentSoft);
}

// A callout: a thin line from a part of the picture to a dot on the cell's
// right edge, level with the middle of the side note beside the picture
// that explains it (note k stands 18 k + 8 pixels below the picture's top).
static void ArtHelpCallout_Paint(HDC dc, int left, int top, int x, int y, int note) {
    int dot = 18 * note + 14;
    Art_Stroke(dc, left + x, top + y, left + 306, top + dot, 1, kArtInk);
    // The smoothed line only partly covers its first pixel: the point it
    // comes from is marked whole.
    Art_Fill(dc, left + x, top + y, left + x, top + y, kArtInk);
    Art_Disc(dc, left + 306, top + dot, 3, kArtInk, left, top, left + 311, top + 224);
}

// The sketches' callouts, from their fixed parts.
static void ArtHelpSketchCalls_Paint(HDC dc, int left, int top) {
    const int from[3][3] = {{200, 74, 0}, {280, 106, 4}, {200, 172, 8}};
    for (const auto& call : from) ArtHelpCallout_Paint(dc, left, top, call[0], call[1], call[2]);
}

// A capture of the program at a cell: ART_HELP_SHOT_WIDTH x
// ART_HELP_SHOT_HEIGHT pixels, binary PPM (P6, maxval 255) as the
// screenshot tool writes them. False when the file is missing or not so.
static bool ArtHelpCapture_Paint(HDC dc, int left, int top, const std::string& file) {
    FILE* f = std::fopen(file.c_str(), "rb");
    if (f == nullptr) return false;
    int width = 0, height = 0, most = 0;
    bool ok = std::fscanf(f, "P6 %d %d %d", &width, &height, &most) == 3 && std::fgetc(f) != EOF &&
              width == ART_HELP_SHOT_WIDTH && height == ART_HELP_SHOT_HEIGHT && most == 255;
    std::vector<unsigned char> pixels((size_t)width * height * 3);
    ok = ok && std::fread(pixels.data(), 1, pixels.size(), f) == pixels.size();
    std::fclose(f);
    if (!ok) return false;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            const unsigned char* p = &pixels[((size_t)y * width + x) * 3];
            SetPixel(dc, left + x, top + y, RGB(p[0], p[1], p[2]));
        }
    // The cell's frame, as around the sketches.
    Art_Fill(dc, left, top, left + width - 1, top, kArtLine);
    Art_Fill(dc, left, top + height - 1, left + width - 1, top + height - 1, kArtLine);
    Art_Fill(dc, left, top, left, top + height - 1, kArtLine);
    Art_Fill(dc, left + width - 1, top, left + width - 1, top + height - 1, kArtLine);
    return true;
}

// The capture's callouts, "x y note" a line in cell pixels. False when the
// file is missing or a line is out of the cell.
static bool ArtHelpCaptureCalls_Paint(HDC dc, int left, int top, const std::string& file) {
    FILE* f = std::fopen(file.c_str(), "r");
    if (f == nullptr) return false;
    int x = 0, y = 0, note = 0, read = 0;
    bool ok = true;
    while ((read = std::fscanf(f, "%d %d %d", &x, &y, &note)) == 3) {
        ok = ok && x >= 0 && x < ART_HELP_SHOT_WIDTH && y >= 0 && y < ART_HELP_SHOT_HEIGHT && note >= 0 && note <= 11;
        if (ok) ArtHelpCallout_Paint(dc, left, top, x, y, note);
    }
    std::fclose(f);
    return ok && read == EOF;
}

// ---------------------------------------------------------------------------
// The sound editor's pictures. The page on source recordings shows how a
// common sound editor turns a CD track or an MP3 file into a ".wav": these
// are drawings of a plain editor of our own, with the files, formats and
// menu names the page talks about.

// A field or a list: white inside a thin frame.
static void ArtHelpBox_Paint(HDC dc, int left, int top, int right, int bottom) {
    Art_Fill(dc, left, top, right, bottom, kArtLine);
    Art_Fill(dc, left + 1, top + 1, right - 1, bottom - 1, kArtWhite);
}

// A drop-down choice showing its value.
static void ArtHelpChoice_Paint(HDC dc, int left, int top, int right, const char* value) {
    ArtHelpBox_Paint(dc, left, top, right, top + 14);
    Art_Text(dc, left + 4, top + 2, value, "Chin11", kArtInk);
    Art_Fill(dc, right - 13, top + 1, right - 1, top + 13, kArtSide);
    for (int i = 0; i < 3; i++) Art_Fill(dc, right - 10 + i, top + 6 + i, right - 4 - i, top + 6 + i, kArtInkSoft);
}

// A labelled row of a dialog: the label, then its field from x.
static void ArtHelpLabel_Paint(HDC dc, int left, int top, const char* label) {
    Art_Text(dc, left, top + 2, label, "Chin11", kArtInk);
}

static void ArtHelpPush_Paint(HDC dc, int left, int top, int right, const char* label, bool chosen) {
    Art_Round(dc, left, top, right, top + 15, 3, chosen ? kArtAccent : kArtWhite);
    Art_RoundEdge(dc, left, top, right, top + 15, 3, chosen ? kArtAccentDark : kArtLine);
    Art_TextCentre(dc, left, right, top + 2, label, "Chin11", chosen ? kArtWhite : kArtInk);
}

// A sound file's icon: a disc for a CD track, a page with a note else.
static void ArtHelpSoundIcon_Paint(HDC dc, int x, int y, bool track) {
    if (track) {
        Art_Disc(dc, x + 5, y + 5.5, 5, kArtMuted, x, y, x + 10, y + 11);
        Art_Disc(dc, x + 5, y + 5.5, 1.5, kArtWhite, x, y, x + 10, y + 11);
        return;
    }
    Art_Fill(dc, x + 1, y, x + 9, y + 10, kArtAccentDark);
    Art_Fill(dc, x + 2, y + 1, x + 8, y + 9, kArtAccentSoft);
    Art_Fill(dc, x + 5, y + 2, x + 5, y + 6, kArtAccentDark);
    Art_Fill(dc, x + 3, y + 6, x + 5, y + 7, kArtAccentDark);
}

// Names of sound files in columns of rows, the chosen one marked.
static void ArtHelpFiles_Paint(HDC dc, int left, int top, int right, const char* const* names, int count,
                               int columns, int chosen) {
    int rows = (count + columns - 1) / columns, column = (right - left - 4) / columns;
    ArtHelpBox_Paint(dc, left, top, right, top + 4 + 12 * rows);
    for (int i = 0; i < count; i++) {
        int x = left + 2 + (i / rows) * column, y = top + 2 + (i % rows) * 12;
        if (i == chosen) Art_Fill(dc, x, y, x + column - 1, y + 11, kArtAccent);
        bool track = std::strstr(names[i], ".cda") != nullptr;
        ArtHelpSoundIcon_Paint(dc, x + 3, y, track);
        Art_Text(dc, x + 17, y, names[i], "Chin11", i == chosen ? kArtWhite : kArtInk);
    }
}

// A dialog over the editor: a frame with a small title strip and a light
// face. Returns the top of its face.
static int ArtHelpDialog_Paint(HDC dc, int left, int top, int right, int bottom, const char* title) {
    Art_Fill(dc, left + 2, top + 2, right + 2, bottom + 2, kArtLine);  // its shadow
    Art_Fill(dc, left, top, right, bottom, kArtInkSoft);
    Art_Fill(dc, left + 1, top + 1, right - 1, bottom - 1, kArtDialog);
    Art_Fill(dc, left + 1, top + 1, right - 1, top + 14, kArtBlue);
    Art_Text(dc, left + 5, top + 2, title, "Chin11", kArtWhite);
    // The close box.
    Art_Stroke(dc, right - 10, top + 4, right - 4, top + 10, 1.2, kArtWhite);
    Art_Stroke(dc, right - 10, top + 10, right - 4, top + 4, 1.2, kArtWhite);
    return top + 16;
}

// A channel of a recording: words as bursts of sound between short
// pauses, each column's swing a little different as in speech.
static void ArtHelpWave_Paint(HDC dc, int left, int right, int middle, int half, int seed) {
    Art_Fill(dc, left, middle, right, middle, kArtAccentSoft);
    for (int x = left; x <= right; x++) {
        double t = (x - left) * 0.1 + seed;
        double word = std::max(0.0, std::sin(t) + 0.35 * std::sin(t * 2.7 + seed) - 0.15);
        unsigned jitter = (unsigned)(x * 2654435761u + seed * 40503u) >> 24;
        int h = (int)(half * std::min(1.0, word) * (0.25 + 0.75 * jitter / 255.0));
        if (h >= 1) Art_Fill(dc, x, middle - h, x, middle + h, kArtAccent);
    }
}

static const char* const kArtHelpEditorMenus[] = {"文件", "编辑", "效果", "帮助"};

// The editor's window filling a cell: its title, the menu bar, the tool bar
// (open, save, play, stop) and its wave area, with the file's two channels
// when one is open. open: the tool bar's open button is shown pressed;
// menu: the menu bar's first menu is shown open.
static void ArtHelpEditor_Paint(HDC dc, int left, int top, const char* title, bool wave, bool open, bool menu) {
    Art_Fill(dc, left, top, left + 311, top + 224, kArtLine);
    Art_Fill(dc, left + 1, top + 1, left + 310, top + 16, kArtNavy);
    Art_Text(dc, left + 6, top + 3, title, "Chin11", kArtNavyInk);
    Art_Fill(dc, left + 1, top + 17, left + 310, top + 30, kArtDialog);
    for (int i = 0; i < 4; i++) {
        int x = left + 4 + 32 * i;
        if (i == 0 && menu) Art_Fill(dc, x, top + 17, x + 27, top + 30, kArtAccent);
        Art_Text(dc, x + 3, top + 18, kArtHelpEditorMenus[i], "Chin11", i == 0 && menu ? kArtWhite : kArtInk);
    }
    Art_Fill(dc, left + 1, top + 31, left + 310, top + 48, kArtSide);
    Art_Fill(dc, left + 1, top + 48, left + 310, top + 48, kArtLine);
    if (open) {
        Art_Round(dc, left + 4, top + 33, left + 22, top + 46, 2, kArtAccentSoft);
        Art_RoundEdge(dc, left + 4, top + 33, left + 22, top + 46, 2, kArtAccentDark);
    }
    // Open: a folder; save: a disk; play: a triangle; stop: a square.
    Art_Fill(dc, left + 7, top + 37, left + 12, top + 38, kArtAmber);
    Art_Fill(dc, left + 7, top + 38, left + 19, top + 44, kArtGold);
    Art_Fill(dc, left + 28, top + 36, left + 38, top + 45, kArtSlate);
    Art_Fill(dc, left + 30, top + 37, left + 36, top + 40, kArtWhite);
    for (int i = 0; i < 5; i++) Art_Fill(dc, left + 48 + i, top + 36 + i, left + 48 + i, top + 45 - i, kArtGreen);
    Art_Fill(dc, left + 62, top + 37, left + 70, top + 45, kArtRose);
    // The wave area, with a time ruler on top.
    Art_Fill(dc, left + 1, top + 49, left + 310, top + 223, kArtWhite);
    Art_Fill(dc, left + 1, top + 49, left + 310, top + 56, kArtPaper);
    for (int x = 10; x < 310; x += 25) Art_Fill(dc, left + x, top + 52, left + x, top + 56, kArtMuted);
    if (wave) {
        ArtHelpWave_Paint(dc, left + 2, left + 309, top + 98, 36, 1);
        Art_Fill(dc, left + 1, top + 139, left + 310, top + 139, kArtLine);
        ArtHelpWave_Paint(dc, left + 2, left + 309, top + 180, 36, 2);
    }
}

static const char* const kArtHelpSoundFiles[] = {"Lesson01.mp3", "Lesson02.mp3", "Track01.cda", "Track02.cda"};

// The editor's open-file dialog on the source folder: the tool bar's open
// button, the file list with a CD track chosen, its sampling information
// and the dialog's open button, each called out to its note.
static void ArtHelpSoundOpen_Paint(HDC dc, int left, int top) {
    ArtHelpEditor_Paint(dc, left, top, "声音编辑器", false, true, false);
    int face = ArtHelpDialog_Paint(dc, left + 22, top + 52, left + 294, top + 190, "打开");
    ArtHelpLabel_Paint(dc, left + 30, face + 2, "查找范围：");
    ArtHelpChoice_Paint(dc, left + 90, face + 2, left + 210, "素材");
    ArtHelpFiles_Paint(dc, left + 30, face + 19, left + 286, kArtHelpSoundFiles, 4, 2, 2);
    // The chosen file's information, as the dialog reads it from the file.
    ArtHelpBox_Paint(dc, left + 30, face + 49, left + 286, face + 75);
    Art_Text(dc, left + 34, face + 51, "CD 音轨　长度 3:12", "Chin11", kArtInkSoft);
    Art_Text(dc, left + 34, face + 63, "采样率 44100 Hz　16 位　立体声", "Chin11", kArtInkSoft);
    ArtHelpLabel_Paint(dc, left + 30, face + 81, "文件名：");
    ArtHelpBox_Paint(dc, left + 90, face + 81, left + 230, face + 95);
    Art_Text(dc, left + 94, face + 83, "Track01.cda", "Chin11", kArtInk);
    ArtHelpPush_Paint(dc, left + 238, face + 80, left + 286, "打开", true);
    ArtHelpLabel_Paint(dc, left + 30, face + 99, "文件类型：");
    ArtHelpChoice_Paint(dc, left + 90, face + 99, left + 230, "声音文件");
    ArtHelpPush_Paint(dc, left + 238, face + 99, left + 286, "取消", false);
    // The notes: the open button (1), choosing a file (4), the file's
    // information (6), opening it (8).
    ArtHelpCallout_Paint(dc, left, top, 22, 34, 1);
    ArtHelpCallout_Paint(dc, left, top, 285, face + 25 - top, 4);
    ArtHelpCallout_Paint(dc, left, top, 286, face + 57 - top, 6);
    ArtHelpCallout_Paint(dc, left, top, 286, face + 88 - top, 8);
}

static const char* const kArtHelpFileMenu[] = {"打开...", "保存", "另存为...", "退出"};

// The same editor with the opened track's wave, its File menu and the
// save-as dialog: the menu's save-as command, the save type PCM WAVE and
// the save button, each called out to its note.
static void ArtHelpSoundSave_Paint(HDC dc, int left, int top) {
    ArtHelpEditor_Paint(dc, left, top, "声音编辑器 - Track01.cda", true, false, true);
    Art_Fill(dc, left + 4, top + 30, left + 84, top + 83, kArtInkSoft);
    Art_Fill(dc, left + 5, top + 31, left + 83, top + 82, kArtWhite);
    for (int i = 0; i < 4; i++) {
        int y = top + 33 + 12 * i + (i == 3 ? 3 : 0);
        if (i == 2) Art_Fill(dc, left + 6, y - 1, left + 82, y + 11, kArtAccent);
        if (i == 3) Art_Fill(dc, left + 8, y - 3, left + 80, y - 3, kArtLine);
        Art_Text(dc, left + 12, y, kArtHelpFileMenu[i], "Chin11", i == 2 ? kArtWhite : kArtInk);
    }
    int face = ArtHelpDialog_Paint(dc, left + 98, top + 66, left + 294, top + 198, "另存为");
    ArtHelpLabel_Paint(dc, left + 104, face + 2, "保存在：");
    ArtHelpChoice_Paint(dc, left + 163, face + 2, left + 286, "素材");
    ArtHelpLabel_Paint(dc, left + 104, face + 20, "保存类型：");
    ArtHelpChoice_Paint(dc, left + 163, face + 20, left + 286, "PCM WAVE (*.wav)");
    const char* waves[] = {"Lesson01.wav", "Lesson02.wav"};
    ArtHelpFiles_Paint(dc, left + 104, face + 39, left + 286, waves, 2, 1, -1);
    ArtHelpLabel_Paint(dc, left + 104, face + 72, "文件名：");
    ArtHelpBox_Paint(dc, left + 163, face + 72, left + 286, face + 86);
    Art_Text(dc, left + 167, face + 74, "Track01.wav", "Chin11", kArtInk);
    ArtHelpPush_Paint(dc, left + 186, face + 92, left + 232, "取消", false);
    ArtHelpPush_Paint(dc, left + 240, face + 92, left + 286, "保存", true);
    // The notes: the save-as command (1), the save type (5), saving (9).
    ArtHelpCallout_Paint(dc, left, top, 82, 62, 1);
    ArtHelpCallout_Paint(dc, left, top, 286, face + 27 - top, 5);
    ArtHelpCallout_Paint(dc, left, top, 286, face + 99 - top, 9);
}

struct ArtHelpShotRow {
    int left, top;
    const char* name;
    const char* capture;  // the screenshot tool's name for this cell
};

static const ArtHelpShotRow kArtHelpShots[] = {
    {2, 228, "首页和用户登录", "home_login"},       {316, 228, "选定课程", "course"},
    {2, 454, "逆向听写：听懂哪个写哪个", "veer_write"}, {316, 454, "逆向听写：渐红 对出 大小", "veer_switch"},
    {2, 680, "逆向听写：一句写完", "veer_done"},       {316, 680, "逆向听写：成绩摘要", "veer_foot"},
    {2, 906, "逆向听写：生词难度调控", "veer_yoke"},   {316, 906, "读来读去：语音播放", "feel_play"},
    {2, 1132, "读来读去：词义窗口", "feel_mean"},      {316, 1132, "读来读去：讲解", "feel_dais"},
    {2, 1358, "读来读去：笔记", "feel_note"},          {316, 1358, "单词汇总：句库列表", "mass_list"},
    {2, 1584, "单词汇总：语境词典", "mass_dict"},      {316, 1584, "声音编辑软件：打开", "sound_open"},
    {2, 1810, "声音编辑软件：另存为", "sound_save"},   {316, 1810, "句库制作：音波剪辑", "keep_wave"},
    {630, 906, "读来读去：填写词义", "feel_fill"},     {944, 906, "句库制作：拷入单词读音", "keep_copy"},
    {630, 1132, "学习成绩：学习日志", "feat_log"},     {944, 1132, "学习成绩：按月统计", "feat_month"},
    {630, 1358, "学习成绩：课文进度", "feat_lesson"},  {944, 1358, "学习成绩：单词量", "feat_words"},
    {630, 1584, "学习成绩：光荣事迹", "feat_honour"},  {944, 1584, "首页", "home"},
};

// The cells that show another program: drawn the same in every bitmap 158,
// never captured.
struct ArtHelpDrawingRow {
    const char* capture;
    void (*paint)(HDC dc, int left, int top);
};

static const ArtHelpDrawingRow kArtHelpDrawings[] = {
    {"sound_open", ArtHelpSoundOpen_Paint},
    {"sound_save", ArtHelpSoundSave_Paint},
};

// The names the screenshot tool made (its shots.txt), one a line.
static bool ArtHelpCaptured_Take(const char* captures, std::vector<std::string>* names) {
    FILE* f = std::fopen((std::string(captures) + "/shots.txt").c_str(), "r");
    if (f == nullptr) return false;
    char line[64];
    while (std::fgets(line, sizeof line, f) != nullptr) {
        std::string name = line;
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
        if (!name.empty()) names->push_back(name);
    }
    std::fclose(f);
    return true;
}

static bool ArtHelpShot_Paint(HDC dc, const ArtHelpShotRow& shot, const char* captures,
                              const std::vector<std::string>& captured) {
    for (const ArtHelpDrawingRow& drawing : kArtHelpDrawings)
        if (std::strcmp(drawing.capture, shot.capture) == 0) {
            drawing.paint(dc, shot.left, shot.top);
            return true;
        }
    bool listed = false;
    for (const std::string& name : captured) listed = listed || name == shot.capture;
    if (!listed) {
        ArtHelpSketch_Paint(dc, shot.left, shot.top, shot.name);
        ArtHelpSketchCalls_Paint(dc, shot.left, shot.top);
        return true;
    }
    std::string base = std::string(captures) + "/" + shot.capture;
    bool ok = ArtHelpCapture_Paint(dc, shot.left, shot.top, base + ".ppm") &&
              ArtHelpCaptureCalls_Paint(dc, shot.left, shot.top, base + ".call");
    if (!ok) std::fprintf(stderr, "qiv_artgen: the capture %s is missing or damaged\n", base.c_str());
    return ok;
}

bool ArtHelpPict_Paint(HDC dc, const char* captures) {
    Art_Fill(dc, 0, 0, ART_HELP_PICT_WIDTH - 1, ART_HELP_PICT_HEIGHT - 1, kArtWhite);
    ArtHelpBook_Paint(dc, 630, 2, false);
    ArtHelpBook_Paint(dc, 649, 2, true);
    ArtHelpSheet_Paint(dc, 668, 2);
    Art_Disc(dc, 690.5, 5.5, 3.2, kArtInk, 687, 2, 693, 8);
    ArtHelpButton_Paint(dc, 731, kArtAccentSoft, kArtAccentDark);
    ArtHelpButton_Paint(dc, 782, kArtAccent, kArtWhite);
    ArtHelpButton_Paint(dc, 833, kArtAccentDark, kArtWhite);
    // The page head's icon: a page with a question mark.
    Art_Fill(dc, 886, 2, 904, 22, kArtAccentDark);
    Art_Fill(dc, 887, 3, 903, 21, kArtWhite);
    Art_TextCentre(dc, 886, 904, 6, "?", "Chin13", kArtAccentDark, 1);
    // The key-list label and the user manual's label.
    Art_Round(dc, 919, 2, 986, 20, 4, kArtAccentSoft);
    Art_Fill(dc, 923, 7, 936, 15, kArtInkSoft);
    for (int i = 0; i < 3; i++) Art_Fill(dc, 925 + 4 * i, 9, 926 + 4 * i, 10, kArtWhite);
    Art_Text(dc, 940, 5, "快捷键", "Chin11", kArtAccentDark, 1);
    Art_Round(dc, 988, 2, 1068, 22, 4, kArtNavy);
    Art_TextCentre(dc, 988, 1068, 6, "使用手册", "Chin12", kArtNavyInk);
    // The top banner: a light strip behind the page head, white below.
    Art_Gradient(dc, 630, 24, 1114, 60, kArtAccentSoft, kArtWhite);
    Art_Fill(dc, 630, 61, 1114, 195, kArtWhite);
    Art_Fill(dc, 630, 62, 1114, 62, kArtHair);
    // The foot: a rule and the program's name.
    Art_Fill(dc, 630, 197, 1114, 247, kArtWhite);
    Art_Fill(dc, 649, 212, 1095, 212, kArtLine);
    Art_Text(dc, 649, 222, "Orvanta　帮助", "Chin11", kArtMuted);
    // The program's title picture.
    Art_Round(dc, 630, 249, 967, 320, 10, kArtNavy);
    Art_Wordmark(dc, 660, 262, kArtNavyInk);
    Art_Text(dc, 660, 290, "逆向听写　像学母语一样学英语", "Chin14", kArtGold, 1);
    // Pictures of folders, with the program folder's real names.
    const char* program[] = {"[Module", "[Sentence", "[Temp", "[User", "Qiv"};
    ArtHelpFolder_Paint(dc, 630, 322, "Orvanta - 程序文件夹", program, 5, 4);
    const char* libraries[] = {"Q001L01.vub", "Q001L02.vub", "Q001L03.vub", "Q001L04.vub", "Q002L01.vub",
                               "Q002L02.vub"};
    ArtHelpFolder_Paint(dc, 630, 491, "Sentence - 句库文件夹", libraries, 6, -1);
    const char* users[] = {"QivUse00.dat", "QivUse01.dat"};
    ArtHelpFolder_Paint(dc, 630, 660, "User - 用户文件夹", users, 2, 1);
    // Desktop icons with the program's launcher.
    Art_Gradient(dc, 1153, 163, 1256, 286, kArtBlue, kArtNavy);
    const char* icons[] = {"文件夹", "Orvanta"};
    for (int i = 0; i < 2; i++) {
        int y = 175 + 56 * i;
        Art_Round(dc, 1187, y, 1221, y + 30, 6, i == 1 ? kArtTeal : kArtGold);
        Art_TextCentre(dc, 1153, 1256, y + 34, icons[i], "Chin11", kArtWhite);
    }
    // The program's, the other product's and the maker's pictures.
    Art_Round(dc, 1077, 288, 1256, 422, 10, kArtAccentSoft);
    Art_Wordmark(dc, 1120, 330, kArtAccentDark);
    Art_TextCentre(dc, 1077, 1256, 360, "听·写·学", "Chin16", kArtAccentDark, 1);
    Art_Round(dc, 1077, 424, 1256, 558, 10, kArtSide);
    Art_TextCentre(dc, 1077, 1256, 474, "词汇小径", "Chin16", kArtPlum, 1);
    Art_Round(dc, 1147, 2, 1256, 161, 8, kArtSide);
    Art_Disc(dc, 1201, 70, 34, kArtGreen, 1147, 2, 1256, 161);
    Art_TextCentre(dc, 1147, 1256, 120, "青枝学社", "Chin12", kArtInk, 1);
    Art_Round(dc, 1070, 687, 1256, 810, 10, kArtSide);
    Art_Disc(dc, 1163, 735, 30, kArtGreen, 1070, 687, 1256, 810);
    Art_TextCentre(dc, 1070, 1256, 780, "青枝学社", "Chin14", kArtInk, 1);
    std::vector<std::string> captured;
    if (captures != nullptr && !ArtHelpCaptured_Take(captures, &captured)) return false;
    bool ok = true;
    for (const ArtHelpShotRow& shot : kArtHelpShots) ok = ArtHelpShot_Paint(dc, shot, captures, captured) && ok;
    return ok;
}
