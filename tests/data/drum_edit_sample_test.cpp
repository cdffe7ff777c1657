// The edit field in the generated fonts, saved as a picture for a person to
// judge (samples/edit_field.png in the build folder): fields in Chinese,
// masked, phonetic and English fonts, each with its caret shown, two of
// them with a selection. The test also checks that the selections and the
// carets landed where the field says they are.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/ui/cursor_caret.h"
#include "core/ui/drum_edit.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/hooks_ui.h"
#include "platform/headless/headless.h"
#include "platform/win.h"
#include "tests/core/fixture.h"

namespace {

const COLORREF kWindow = RGB(212, 208, 200);
const COLORREF kField = RGB(255, 255, 255);
const COLORREF kNavy = RGB(0, 0, 128);
const COLORREF kLabel = RGB(0, 0, 160);

struct SampleField {
    const char* label;
    const char* font;
    const char* text;
    int caret;
    int selStart;  // -1 for none
    int selEnd;
    int chinese;
};

LRESULT EditSample_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

int EditSample_Silent(const char*) { return 1; }

class EditSampleTest : public ProgramDirTest {
protected:
    void SetUp() override {
        PlatHeadless_Reset();
        ProgramDirTest::SetUp();
        for (const char* name : {"VubHChar.fon", "VubEChar.fon"})
            std::filesystem::copy_file(std::string(QIV_MODULE_DIR) + "/" + name, dir_.host + "/Module/" + name);
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = EditSample_Proc;
        wc.lpszClassName = "EditSample";
        RegisterClassExA(&wc);
        wnd_ = CreateWindowExA(0, "EditSample", "EditSample", WS_POPUP, 0, 0, 560, 250, nullptr, nullptr, nullptr,
                               nullptr);
        ASSERT_NE(wnd_, nullptr);
        dc_ = GetDC(wnd_);
        RECT all = {0, 0, 560, 250};
        HBRUSH brush = CreateSolidBrush(kWindow);
        FillRect(dc_, &all, brush);
        DeleteObject(brush);
        HookPlayVoice_Set(EditSample_Silent);
        DrumEdit_Init();
    }
    void TearDown() override {
        DrumEdit_Init();
        HookPlayVoice_Set(nullptr);
        ReleaseDC(wnd_, dc_);
        DestroyWindow(wnd_);
        UnregisterClassA("EditSample", nullptr);
        ProgramDirTest::TearDown();
    }
    // Starts the field in a slot at y, painted with its caret on.
    void Show(int slot, const SampleField& f, int y) {
        DupeChin11Text_Out(dc_, 10, y + 2, f.label, kLabel);
        DrumEditSlot* s = &gDrumEditSlot[slot];
        s->x = 150;
        s->y = y;
        snprintf(s->text, sizeof s->text, "%s", f.text);
        snprintf(s->fontName, sizeof s->fontName, "%s", f.font);
        s->maxLength = 99;
        s->pixelWidth = 380;
        s->caret = f.caret;
        s->selStart = f.selStart;
        s->selEnd = f.selEnd;
        s->chineseAllowed = f.chinese;
        s->background = kField;
        ASSERT_EQ(1, DrumEdit_Start(dc_, slot));
        DrumEdit_Paint(dc_, slot);
        ASSERT_EQ(1, CursorIs_On(slot));
        // The caret shows inverted: never the field's white.
        EXPECT_NE(kField, PlatHeadless_Pixel(wnd_, gCursorCaret[slot].x, gCursorCaret[slot].y));
        EXPECT_NE(kField, PlatHeadless_Pixel(wnd_, gCursorCaret[slot].x + 1, gCursorCaret[slot].y + 2));
    }
    // Keeps a field on the picture, caret shown, while its slot serves the next.
    void Leave(int slot) {
        Cursor_High(gCursorCaret[slot].height, slot);
        DrumEdit_End(dc_, slot, 1);
    }
    HWND wnd_ = nullptr;
    HDC dc_ = nullptr;
};

}  // namespace

TEST_F(EditSampleTest, FieldsShowTheirCaretsAndSelections) {
    const SampleField chinese = {"MyChin13", "MyChin13", "编辑框：输入中文 and English", 18, -1, -1, 1};
    const SampleField masked = {"Cipher", "Cipher", "secret", 6, -1, -1, 0};
    const SampleField phonetic = {"Phone24", "Phone24", "[f1'netik]", 4, -1, -1, 0};
    const SampleField english = {"Roman24", "Roman24", "The quick brown fox", 9, 4, 8, 0};
    const SampleField selected = {"MyChin16", "MyChin16", "句库听写：先听句子", 8, 4, 7, 1};
    Show(0, chinese, 20);
    Leave(0);
    Show(0, masked, 60);
    Leave(0);
    Show(0, phonetic, 100);
    Leave(0);
    Show(1, english, 150);
    Show(0, selected, 200);
    // Each selection is navy from its first byte's offset on, on the
    // field's top row where no glyph has ink.
    for (int slot = 0; slot < 2; slot++) {
        const DrumEditSlot& s = gDrumEditSlot[slot];
        char before[DRUM_TEXT_SIZE];
        snprintf(before, sizeof before, "%.*s", s.selStart, s.text);
        EXPECT_EQ(kNavy, PlatHeadless_Pixel(wnd_, s.x + DrumEditText_Width(dc_, before, slot) + 1, s.rect.top));
    }
    std::filesystem::create_directories(QIV_SAMPLE_DIR);
    EXPECT_TRUE(PlatHeadless_SavePng(wnd_, QIV_SAMPLE_DIR "/edit_field.png"));
}
