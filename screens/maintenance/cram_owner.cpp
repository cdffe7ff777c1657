// The three owners of the entry dialog on the maintenance screen: each has
// its template, prompt, edit length and initial selection.
#include "screens/maintenance/cram_owner.h"

#include <cstdio>
#include <cstring>

#include "core/ui/base_draw.h"
#include "core/base_sys.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/ui/drum_edit.h"
#include "core/ui/text_util.h"
#include "screens/maintenance/cram_dialog.h"

struct CramOwnerForm {
    int id;
    int templateId;
    const char* prompt;
    int length;
    int selectAll;  // the initial text selected whole, else the caret at its end
};

static const CramOwnerForm kCramDeck = {CRAM_OWNER_DECK, 166, "例句[卡片盒]文件的路径：", 50, 0};
static const CramOwnerForm kCramBorn = {CRAM_OWNER_BORN, 163, "新句库文件名：", 12, 1};
static const CramOwnerForm kCramTone = {CRAM_OWNER_TONE, 165, "单词语音库文件的路径：", 50, 0};

static int CramForm_Paint(HDC dc, const CramOwnerForm& form) {
    DrawFourSolid_Bar(dc, 0, 0, 275, 142, RGB(192, 192, 192));
    CramEditFrame_Draw(dc, 17, 45, 247, 68);
    DupeChin15Text_Out(dc, 18, 18, form.prompt, RGB(0, 0, 0));
    return 1;
}

static int CramFormEdit_Start(HDC dc, const CramOwnerForm& form) {
    DrumEditSlot& slot = gDrumEditSlot[1];
    if (slot.active) return 0;
    // A long starting text (a folder path) is shown only as far as the
    // field reaches: the edit repaints its field, never what lies beyond.
    char shown[sizeof gShareText];
    std::snprintf(shown, sizeof shown, "%s", gShareText);
    DupeSystem20Text_Out(dc, 20, 48, TextLineWidth_Cut(shown, 224, "System20", dc), RGB(0, 0, 0));
    slot.x = 20;
    slot.y = 48;
    std::snprintf(slot.text, DRUM_TEXT_SIZE, "%.*s", DRUM_TEXT_SIZE - 1, gShareText);
    int length = (int)std::strlen(slot.text);
    slot.maxLength = form.length;
    slot.pixelWidth = 224;
    slot.chineseAllowed = 0;
    slot.digitsOnly = 0;
    slot.phonetic = 0;
    slot.background = RGB(255, 255, 255);
    std::strcpy(slot.fontName, "System20");
    slot.selStart = form.selectAll && length > 0 ? 0 : -1;
    slot.selEnd = form.selectAll && length > 0 ? length - 1 : -1;
    slot.caret = length;
    slot.fieldId = CRAM_FIELD_ID;
    return DrumEdit_Start(dc, 1);
}

int DeckWin_Start(HWND owner, const char* initial, int* result) {
    return CramWin_Run(owner, initial, kCramDeck.id, kCramDeck.templateId, result, "DeckWin_Start");
}
int BornWin_Start(HWND owner, const char* initial, int* result) {
    return CramWin_Run(owner, initial, kCramBorn.id, kCramBorn.templateId, result, "BornWin_Start");
}
int ToneWin_Start(HWND owner, const char* initial, int* result) {
    return CramWin_Run(owner, initial, kCramTone.id, kCramTone.templateId, result, "ToneWin_Start");
}

int KeepDeckCram_Paint(HDC dc) { return CramForm_Paint(dc, kCramDeck); }
int KeepBornCram_Paint(HDC dc) { return CramForm_Paint(dc, kCramBorn); }
int KeepToneCram_Paint(HDC dc) { return CramForm_Paint(dc, kCramTone); }
int KeepDeckCramEdit_Start(HDC dc) { return CramFormEdit_Start(dc, kCramDeck); }
int KeepBornCramEdit_Start(HDC dc) { return CramFormEdit_Start(dc, kCramBorn); }
int KeepToneCramEdit_Start(HDC dc) { return CramFormEdit_Start(dc, kCramTone); }
