// The edit field typed at as a person types: keys, characters, clicks and
// the clipboard reach slot 0 through a headless main window that routes its
// messages as the frame does.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/ui/cursor_caret.h"
#include "core/ui/drum_edit.h"
#include "tests/core/ui/drum_test_util.h"

namespace {

// The selection is drawn with navy behind white ink, while an unselected field uses white as its
// background. White pixels inside a selected stretch are therefore glyph ink, not background.
const COLORREF kNavy = RGB(0, 0, 128);
const COLORREF kWhite = RGB(255, 255, 255);
// Origin of the field's text in window coordinates. Tests add pixel offsets to it, so a click at
// kX + 5 in size 13 lands inside the first 7-pixel letter.
const int kX = 100, kY = 100;

// Defaults for the parts of a slot a test may vary. Tests use designated initialisers, which must
// follow the declaration order, so reordering these members breaks the calls. maxLength counts
// bytes, so a Chinese character uses two of it.
struct FieldSpec {
    const char* font = "MyChin13";
    const char* text = "";
    int maxLength = 40;
    int pixelWidth = 300;
    int chinese = 0;
    int digits = 0;
};

// Fixture that gives each test a fresh window and an initialised slot 0. The slot is a global, so
// a test that starts the field twice has to end it in between: DrumEdit_Start returns 0 on an
// active slot.
class DrumEditTest : public ProgramDirTest {
protected:
    void SetUp() override {
        ProgramDirTest::SetUp();
        ASSERT_TRUE(DrumTestFonts_Write());
        wnd_ = DrumTestWindow_Make();
    }
    void TearDown() override {
        DrumTestWindow_Free(wnd_);
        ProgramDirTest::TearDown();
    }
    // Fills slot 0 by hand and starts it, returning DrumEdit_Start's result so that refusals can
    // be tested as well. The fields must be set before the call, because the start works from what
    // the slot holds.
    int Start(const FieldSpec& spec) {
        DrumEditSlot* s = &gDrumEditSlot[0];
        s->x = kX;
        s->y = kY;
        snprintf(s->text, sizeof s->text, "%s", spec.text);
        s->maxLength = spec.maxLength;
        s->pixelWidth = spec.pixelWidth;
        // The caret is a byte offset, not a character count: after "a中" it is 3.
        s->caret = (int)strlen(s->text);
        // -1 stands for no selection; a start of 0 would mean one beginning at the first byte.
        s->selStart = -1;
        s->chineseAllowed = spec.chinese;
        s->digitsOnly = spec.digits;
        snprintf(s->fontName, sizeof s->fontName, "%s", spec.font);
        s->background = kWhite;
        HDC dc = GetDC(wnd_);
        int ok = DrumEdit_Start(dc, 0);
        ReleaseDC(wnd_, dc);
        return ok;
    }
    std::string Text() const { return gDrumEditSlot[0].text; }
    int Caret() const { return gDrumEditSlot[0].caret; }
    // Holds Ctrl around a full press and release of the key. The window procedure passes each Ctrl
    // message to BaseShiftCtrl_Key, so the final release is needed or later keys in the test would
    // still count as Ctrl combinations.
    void CtrlKey(int vk) {
        PlatHeadless_Key(VK_CONTROL, true);
        PlatHeadless_PressKey(vk);
        PlatHeadless_Key(VK_CONTROL, false);
    }
    // The field's pixels with the caret off, row by row.
    std::vector<COLORREF> FieldPixels() {
        HDC dc = GetDC(wnd_);
        // The caret blinks with time, so it is taken off first; otherwise two readings of the same
        // text could differ by the blink phase alone.
        Cursor_Off(dc, 0);
        ReleaseDC(wnd_, dc);
        std::vector<COLORREF> pixels;
        // Both ends of the rectangle belong to it, hence the <= in the loops. The scan also starts
        // one column left of it, so ink left behind there shows up in comparisons.
        const InclusiveRect& r = gDrumEditSlot[0].rect;
        for (int y = r.top; y <= r.bottom; y++)
            for (int x = r.left - 1; x <= r.right; x++) pixels.push_back(PlatHeadless_Pixel(wnd_, x, y));
        return pixels;
    }
    // Draws the whole field anew before reading it, which gives the reference picture for what
    // piecemeal drawing left on screen.
    std::vector<COLORREF> RepaintedPixels() {
        HDC dc = GetDC(wnd_);
        DrumEdit_Paint(dc, 0);
        ReleaseDC(wnd_, dc);
        return FieldPixels();
    }
    HWND wnd_ = nullptr;
};

}  // namespace

TEST_F(DrumEditTest, ChineseIsTypedAndBackspacedWhole) {
    ASSERT_EQ(1, Start({.chinese = 1}));
    PlatHeadless_TypeGbk("中文");
    EXPECT_EQ("中文", Text());
    EXPECT_EQ(4, Caret());
    EXPECT_EQ(kX + 28, gCursorCaret[0].x);  // two characters of 14 pixels in size 13
    // Each typed byte changes the text.
    EXPECT_EQ(4, DrumTestCommand_Count(DRUM_NOTIFY_CHANGE));

    // The arrows step over whole characters, two bytes at a time: 4, 2, 0, then back to 2.
    // Backspace at 2 removes 中 and leaves the caret at 0 before 文, which Delete then removes.
    PlatHeadless_PressKey(VK_LEFT);
    EXPECT_EQ(2, Caret());
    PlatHeadless_PressKey(VK_LEFT);
    EXPECT_EQ(0, Caret());
    PlatHeadless_PressKey(VK_RIGHT);
    EXPECT_EQ(2, Caret());
    PlatHeadless_PressKey(VK_BACK);
    EXPECT_EQ("文", Text());
    EXPECT_EQ(0, Caret());
    PlatHeadless_PressKey(VK_DELETE);
    EXPECT_EQ("", Text());
    EXPECT_TRUE(DrumTestVoices().empty());
}

TEST_F(DrumEditTest, BackspaceAtTheEndRemovesTheLastCharacterWhole) {
    // The text is three bytes long. The first Backspace takes the two bytes of 中 and leaves the
    // caret at 1, the second takes the letter.
    ASSERT_EQ(1, Start({.text = "a中", .chinese = 1}));
    PlatHeadless_PressKey(VK_BACK);
    EXPECT_EQ("a", Text());
    EXPECT_EQ(1, Caret());
    PlatHeadless_PressKey(VK_BACK);
    EXPECT_EQ("", Text());
}

TEST_F(DrumEditTest, RefusedInputChangesNothingAndSounds) {
    struct Case {
        const char* what;
        FieldSpec spec;
        const char* typed;
        const char* expected;
        // Expected number of refusal sounds. A refused Chinese character counts twice, because its
        // two bytes arrive as separate characters and each is refused.
        int refusals;
    };
    // Size 13 letters are 7 pixels wide and Chinese characters 14. So "abc" needs 21 pixels and
    // loses its c at width 20, while "a中" also needs 21 and fits only when the width is 21. With a
    // maximum of 3 bytes, "ab中" would need 4. The 99-byte case sets length and width far higher,
    // so that neither of them causes the refusal.
    const Case cases[] = {
        {"a letter and a fifth digit in a 4-digit field", {.maxLength = 4, .digits = 1}, "12a345", "1234", 2},
        {"Chinese where it is not allowed", {}, "中", "", 2},
        {"a character past the pixel width", {.pixelWidth = 20}, "abc", "ab", 1},
        {"a Chinese character that would pass the width", {.pixelWidth = 20, .chinese = 1}, "a中", "a", 2},
        {"a Chinese character that just fits", {.pixelWidth = 21, .chinese = 1}, "a中", "a中", 0},
        {"a Chinese character without room for both bytes", {.maxLength = 3, .chinese = 1}, "ab中", "ab", 2},
        {"Chinese in a masked field", {.font = "Cipher", .chinese = 1}, "a中", "a", 2},
        {"a full text of 99 bytes", {.text = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
                                     .maxLength = 500, .pixelWidth = 5000},
         "b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 1},
        {"a letter outside the phonetic keys", {.font = "Phone17", .text = "[ab]"}, "c", "[ab]", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder keeps adding to one list, so it is emptied for each case to make the count
        // belong to that case.
        DrumTestVoices().clear();
        ASSERT_EQ(1, Start(c.spec));
        PlatHeadless_TypeGbk(c.typed);
        EXPECT_EQ(c.expected, Text());
        EXPECT_EQ(c.refusals, DrumTestVoice_Count("QivChord.wav"));
        HDC dc = GetDC(wnd_);
        // Ends the field so that the next case can start slot 0 again; the last argument 0 drops
        // the typed text.
        DrumEdit_End(dc, 0, 0);
        ReleaseDC(wnd_, dc);
    }
}

// A character without a GB2312 form arrives as nothing: the field says so
// with its refusal sound and keeps what could be typed.
TEST_F(DrumEditTest, ACharacterTheProgramCannotHoldIsRefusedAloud) {
    ASSERT_EQ(1, Start({.chinese = 1}));
    // The literal is split before the b because b is a hexadecimal digit: written together, the
    // escape would run on and swallow it. The bytes are UTF-8, unlike the GBK that the field
    // stores.
    PlatHeadless_TypeText("a\xE2\x82\xAC\xE4\xB8\xAD" "b");  // a, the euro sign, 中, b
    EXPECT_EQ("a中b", Text());
    EXPECT_EQ(1, DrumTestVoice_Count("QivChord.wav"));
    HDC dc = GetDC(wnd_);
    DrumEdit_End(dc, 0, 0);
    ReleaseDC(wnd_, dc);
    // Clears the sound made for the euro sign, so that the check below sees just what the call on
    // the closed field does.
    DrumTestVoices().clear();
    EXPECT_EQ(0, DrumEditChar_Lost(0));  // no field open: nothing sounds
    EXPECT_TRUE(DrumTestVoices().empty());
}

TEST_F(DrumEditTest, DoubleClickSelectsAndTypingReplacesTheSelection) {
    ASSERT_EQ(1, Start({.text = "hello"}));
    const InclusiveRect& r = gDrumEditSlot[0].rect;
    // The last argument makes this a double click, which the window offers to DrumEditClick_Start
    // before the ordinary mouse-down handling.
    PlatHeadless_Click(wnd_, kX + 10, kY + 5, true);
    ASSERT_EQ(1, DrumEditDrag_Exist(0));
    EXPECT_EQ(0, gDrumEditSlot[0].selStart);
    // selEnd is the offset of the last selected byte, not one past it: the five letters of "hello"
    // give 0 to 4, with the caret after them at 5.
    EXPECT_EQ(4, gDrumEditSlot[0].selEnd);
    EXPECT_EQ(5, Caret());
    // The selection shows navy (the field's top row holds no ink) with white ink.
    EXPECT_EQ(kNavy, PlatHeadless_Pixel(wnd_, kX + 1, r.top));
    bool whiteInk = false;
    // Covers the five letters at 7 pixels each, 35 in all, over 14 rows. One white pixel is
    // enough, as the background there is navy.
    for (int x = kX; x < kX + 35; x++)
        for (int y = kY; y < kY + 14; y++) whiteInk = whiteInk || PlatHeadless_Pixel(wnd_, x, y) == kWhite;
    EXPECT_TRUE(whiteInk);

    PlatHeadless_TypeGbk("x");
    EXPECT_EQ("x", Text());
    EXPECT_EQ(0, DrumEditDrag_Exist(0));
    // Removing the selection and inserting the letter count as one change, so the owner hears of
    // it once.
    EXPECT_EQ(1, DrumTestCommand_Count(DRUM_NOTIFY_CHANGE));
    EXPECT_EQ(kWhite, PlatHeadless_Pixel(wnd_, kX + 1, r.top));
}

TEST_F(DrumEditTest, RefusedCharacterLeavesTheSelectionStanding) {
    ASSERT_EQ(1, Start({.text = "12", .digits = 1}));
    // Selects both digits. The refusal of the letter must come before the selection is removed, or
    // a wrong key would wipe the text.
    PlatHeadless_Click(wnd_, kX + 5, kY + 5, true);
    ASSERT_EQ(1, DrumEditDrag_Exist(0));
    PlatHeadless_TypeGbk("a");
    EXPECT_EQ("12", Text());
    EXPECT_EQ(1, DrumEditDrag_Exist(0));
    EXPECT_EQ(1, DrumTestVoice_Count("QivChord.wav"));
    EXPECT_EQ(0, DrumTestCommand_Count(DRUM_NOTIFY_CHANGE));
    // Backspace removes the selection, not a character before it.
    PlatHeadless_PressKey(VK_BACK);
    EXPECT_EQ("", Text());
}

TEST_F(DrumEditTest, EndingKeysSendOneNoticeWithTheirCode) {
    struct Case {
        const char* what;
        int vk;
        bool shift;
        // True for keys whose notice comes with the release; the others send it on the press.
        bool onRelease;
        int code;
    };
    const Case cases[] = {
        {"Enter acts on release", VK_RETURN, false, true, DRUM_KEY_ENTER},
        {"Esc acts on press", VK_ESCAPE, false, false, DRUM_KEY_ESC},
        {"Tab", VK_TAB, false, true, DRUM_KEY_TAB},
        {"Shift+Tab", VK_TAB, true, true, DRUM_KEY_SHIFT_TAB},
        {"Up", VK_UP, false, false, DRUM_KEY_UP},
        {"Down", VK_DOWN, false, false, DRUM_KEY_DOWN},
        {"Page Up", VK_PRIOR, false, false, DRUM_KEY_PAGE_UP},
        {"Page Down", VK_NEXT, false, false, DRUM_KEY_PAGE_DOWN},
    };
    ASSERT_EQ(1, Start({.text = "abc"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Commands are emptied per key, but the field is started just once before the loop, since
        // none of these notices ends it.
        DrumTestCommands().clear();
        // Shift stays down over both the press and the release of Tab, because the notice comes on
        // the release and the code has to differ from plain Tab there.
        if (c.shift) PlatHeadless_Key(VK_SHIFT, true);
        PlatHeadless_Key(c.vk, true);
        // Checked between press and release to pin down the moment. The count after the release
        // must then be exactly 1, so a key that acts on the press may not send again when it is
        // let go.
        EXPECT_EQ(c.onRelease ? 0 : 1, DrumTestCommand_Count(DRUM_NOTIFY_END));
        PlatHeadless_Key(c.vk, false);
        if (c.shift) PlatHeadless_Key(VK_SHIFT, false);
        ASSERT_EQ(1, DrumTestCommand_Count(DRUM_NOTIFY_END));
        // The window stores slot 0's last key when the command arrives, which is how an owner
        // learns which key ended the input.
        EXPECT_EQ(c.code, DrumTestCommands().back().lastKey);
        EXPECT_EQ("abc", Text());
    }
    EXPECT_EQ(1, gDrumEditSlot[0].active);  // the notice alone ends nothing
}

TEST_F(DrumEditTest, OwnerMayEndTheSlotFromTheNotice) {
    ASSERT_EQ(1, Start({.text = "abc"}));
    // Makes the window procedure call DrumEdit_End from inside its handling of the notice. The
    // slot thus closes while Enter is still being dealt with, and the text must survive with the
    // caret off.
    DrumTestEndOnNotice() = 1;
    PlatHeadless_TypeGbk("d");
    PlatHeadless_PressKey(VK_RETURN);
    EXPECT_EQ(0, gDrumEditSlot[0].active);
    EXPECT_EQ("abcd", Text());
    EXPECT_FALSE(CursorIs_On(0));
}

TEST_F(DrumEditTest, ChangesOfTheTextPostNotice303AndMovesDoNot) {
    ASSERT_EQ(1, Start({.text = "ab"}));
    PlatHeadless_PressKey(VK_HOME);
    PlatHeadless_PressKey(VK_END);
    PlatHeadless_PressKey(VK_DELETE);  // at the end: nothing to delete
    EXPECT_EQ(0, DrumTestCommand_Count(DRUM_NOTIFY_CHANGE));
    // The Delete that found nothing to remove leaves the last key as End set it.
    EXPECT_EQ(DRUM_KEY_END, gDrumEditSlot[0].lastKey);

    HDC dc = GetDC(wnd_);
    int handled = 0;
    // Called directly rather than through the typing helper, so that the message queue has not run
    // yet when the count is checked.
    DrumEdit_Char(wnd_, dc, 'c', 0, &handled);
    ReleaseDC(wnd_, dc);
    // Posted: it arrives once the queue runs.
    EXPECT_EQ(0, DrumTestCommand_Count(DRUM_NOTIFY_CHANGE));
    PlatHeadless_Pump();
    EXPECT_EQ(1, DrumTestCommand_Count(DRUM_NOTIFY_CHANGE));
    PlatHeadless_PressKey(VK_BACK);
    EXPECT_EQ(2, DrumTestCommand_Count(DRUM_NOTIFY_CHANGE));
    EXPECT_EQ("ab", Text());
}

TEST_F(DrumEditTest, PasteInsertsAtTheCaretOrInPlaceOfTheSelection) {
    ASSERT_EQ(1, Start({.text = "xy", .maxLength = 10, .chinese = 1}));
    PlatHeadless_PressKey(VK_LEFT);
    PlatHeadless_SetClipboard("abc");
    CtrlKey('V');
    // Left moved the caret from 2 to 1, so "abc" goes between x and y and the caret ends at 1 + 3
    // = 4. The whole paste gives one change notice, not one per byte.
    EXPECT_EQ("xabcy", Text());
    EXPECT_EQ(4, Caret());
    EXPECT_EQ(1, DrumTestCommand_Count(DRUM_NOTIFY_CHANGE));

    PlatHeadless_Click(wnd_, kX + 5, kY + 5, true);
    // The clipboard helper takes UTF-8, hence the u8 literal, while the field holds GBK. The caret
    // of 4 below therefore counts two bytes per character, not three.
    PlatHeadless_SetClipboard((const char*)u8"中文");
    CtrlKey('V');
    EXPECT_EQ("中文", Text());
    EXPECT_EQ(4, Caret());
    EXPECT_EQ(0, DrumEditDrag_Exist(0));
    EXPECT_TRUE(DrumTestVoices().empty());
}

TEST_F(DrumEditTest, PasteThatDoesNotFitIsRefusedWhole) {
    struct Case {
        const char* what;
        FieldSpec spec;
        const char* clipboard;
    };
    // A paste is taken whole or not at all. "xy" plus four bytes exceeds 5; the 3 in "3a" would be
    // allowed alone but goes in no more than the a does; "xab" is 21 pixels wide against 20. An
    // empty clipboard is refused with the sound too.
    const Case cases[] = {
        {"longer than the room left", {.text = "xy", .maxLength = 5}, "abcd"},
        {"a byte the field refuses", {.text = "12", .digits = 1}, "3a"},
        {"Chinese where it is not allowed", {.text = "x"}, (const char*)u8"中"},
        {"wider than the field", {.text = "x", .pixelWidth = 20}, "ab"},
        {"an empty clipboard", {.text = "x"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrumTestVoices().clear();
        DrumTestCommands().clear();
        ASSERT_EQ(1, Start(c.spec));
        PlatHeadless_SetClipboard(c.clipboard);
        CtrlKey('V');
        EXPECT_EQ(c.spec.text, Text());
        EXPECT_EQ(1, DrumTestVoice_Count("QivChord.wav"));
        EXPECT_EQ(0, DrumTestCommand_Count(DRUM_NOTIFY_CHANGE));
        HDC dc = GetDC(wnd_);
        DrumEdit_End(dc, 0, 0);
        ReleaseDC(wnd_, dc);
    }
}

TEST_F(DrumEditTest, CopyPutsTheSelectionOnTheClipboardExceptFromAMaskedField) {
    ASSERT_EQ(1, Start({.text = "hello"}));
    PlatHeadless_SetClipboard("before");
    CtrlKey('C');  // no selection: nothing
    std::string clipboard;
    ASSERT_TRUE(PlatHeadless_Clipboard(&clipboard));
    EXPECT_EQ("before", clipboard);
    PlatHeadless_Click(wnd_, kX + 5, kY + 5, true);
    HDC dc = GetDC(wnd_);
    int handled = 0;
    // gBaseCtrlUp is 0 while Ctrl is held. It is set by hand here because the direct call bypasses
    // the window procedure, and it is put back to 1 so that later keys are not read as Ctrl
    // combinations.
    gBaseCtrlUp = 0;
    EXPECT_EQ(1, DrumEdit_Key(wnd_, dc, 'C', 1, 0, &handled));
    gBaseCtrlUp = 1;
    EXPECT_EQ(1, handled);
    ASSERT_TRUE(PlatHeadless_Clipboard(&clipboard));
    EXPECT_EQ("hello", clipboard);
    DrumEdit_End(dc, 0, 1);
    ReleaseDC(wnd_, dc);

    ASSERT_EQ(1, Start({.font = "Cipher", .text = "secret"}));
    PlatHeadless_Click(wnd_, kX + 5, kY + 5, true);
    // Confirms that there is something to copy, so the unchanged clipboard below comes from the
    // masking and not from a missing selection.
    ASSERT_EQ(1, DrumEditDrag_Exist(0));
    CtrlKey('C');
    ASSERT_TRUE(PlatHeadless_Clipboard(&clipboard));
    EXPECT_EQ("hello", clipboard);
    // Pasting into a masked field stays allowed.
    PlatHeadless_SetClipboard("pw");
    CtrlKey('V');
    EXPECT_EQ("pw", Text());
}

TEST_F(DrumEditTest, MaskedFieldShowsOneStarPerByte) {
    ASSERT_EQ(1, Start({.font = "Cipher", .text = "ab"}));
    // Two stars of 7 pixels each; the width follows the mask rather than the letters in the text.
    EXPECT_EQ(14, DrumEditText_Width(nullptr, "ab", 0));
    std::vector<COLORREF> masked = RepaintedPixels();
    HDC dc = GetDC(wnd_);
    DrumEdit_End(dc, 0, 1);
    ReleaseDC(wnd_, dc);
    ASSERT_EQ(1, Start({.font = "MyChin13", .text = "**"}));
    EXPECT_EQ(masked, RepaintedPixels());
    // Guards the comparison above: two entirely blank fields would also have been equal.
    EXPECT_NE(std::vector<COLORREF>(masked.size(), kWhite), masked);
}

TEST_F(DrumEditTest, OnlyTheClipboardKeysAreHandled) {
    ASSERT_EQ(1, Start({.text = "ab"}));
    HDC dc = GetDC(wnd_);
    // Starts at 1 so that the 0 expected afterwards proves the call itself cleared it.
    int handled = 1;
    EXPECT_EQ(1, DrumEdit_Key(wnd_, dc, VK_LEFT, 1, 0, &handled));
    EXPECT_EQ(0, handled);
    handled = 1;
    EXPECT_EQ(1, DrumEdit_Char(wnd_, dc, 'x', 0, &handled));
    EXPECT_EQ(0, handled);
    // With Ctrl held, the V is reported as handled. Home and z then have no effect: the caret
    // stays at 2, where the x typed between a and b had put it, and the text stays "axb".
    gBaseCtrlUp = 0;
    EXPECT_EQ(1, DrumEdit_Key(wnd_, dc, 'V', 1, 0, &handled));
    EXPECT_EQ(1, handled);
    // Other keys and characters while Ctrl is held do nothing.
    EXPECT_EQ(1, DrumEdit_Key(wnd_, dc, VK_HOME, 1, 0, &handled));
    EXPECT_EQ(1, DrumEdit_Char(wnd_, dc, 'z', 0, &handled));
    gBaseCtrlUp = 1;
    ReleaseDC(wnd_, dc);
    EXPECT_EQ("axb", Text());
    EXPECT_EQ(2, Caret());
}

// A click nearest the middle of a character (its first byte alone measures
// nothing, so that position ties with the one before the character): a field
// that allows Chinese puts the caret after the character for a click at or
// right of the character's left edge, before it for a click left of it; any
// other field takes the nearer end of the character.
TEST_F(DrumEditTest, ClickPlacesTheCaretOffTheMiddleOfACharacter) {
    struct Case {
        int x;
        // Expected byte offsets of the caret with Chinese allowed and not allowed. At x 20 the
        // edge at 14 is nearer than the one at 28, so the first gives 4, past 中, and the second 2.
        // At 23 the edge at 28 is nearer and the click lies left of it, so both give 4.
        int chineseCaret, otherCaret;
    };
    // Widths before each position: a 7, b 14, 中 28, 文 42.
    const Case cases[] = {{kX + 2, 0, 0},  {kX + 5, 1, 1},   {kX + 12, 2, 2}, {kX + 13, 2, 2},
                          {kX + 14, 4, 2}, {kX + 15, 4, 2},  {kX + 19, 4, 2}, {kX + 20, 4, 2},
                          {kX + 23, 4, 4}, {kX + 28, 6, 4},  {kX + 36, 6, 6},  {kX + 40, 6, 6}, {kX + 200, 6, 6}};
    for (int chinese = 1; chinese >= 0; chinese--) {
        ASSERT_EQ(1, Start({.text = "ab中文", .chinese = chinese}));
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "x " << c.x << " chinese " << chinese);
            PlatHeadless_Click(wnd_, c.x, kY + 5);
            EXPECT_EQ(chinese ? c.chineseCaret : c.otherCaret, Caret());
            // The drawn caret must agree with the offset: its x is the origin plus the width of
            // the text before it. For offset 4 that is 14 + 14 = 28 pixels.
            EXPECT_EQ(kX + DrumEditText_Width(nullptr, std::string(Text(), 0, (size_t)Caret()).c_str(), 0),
                      gCursorCaret[0].x);
            PlatHeadless_Advance(1000);  // no double clicks
        }
        HDC dc = GetDC(wnd_);
        DrumEdit_End(dc, 0, 1);
        ReleaseDC(wnd_, dc);
    }
}

TEST_F(DrumEditTest, PressAndReleaseFarApartDoNotMoveTheCaret) {
    ASSERT_EQ(1, Start({.text = "hello"}));
    PlatHeadless_MouseMove(wnd_, kX + 2, kY + 5);
    PlatHeadless_MouseButton(wnd_, kX + 2, kY + 5, 1, true);
    // Press and release lie 6 pixels apart, sideways here and downwards in the second try. A click
    // at kX + 2 would have put the caret at 0, so a caret still at 5 shows that neither pair
    // counted as a click.
    PlatHeadless_MouseMove(wnd_, kX + 8, kY + 5);
    PlatHeadless_MouseButton(wnd_, kX + 8, kY + 5, 1, false);
    EXPECT_EQ(5, Caret());
    PlatHeadless_MouseButton(wnd_, kX + 2, kY + 5, 1, true);
    PlatHeadless_MouseButton(wnd_, kX + 2, kY + 11, 1, false);
    EXPECT_EQ(5, Caret());
    // Outside the field nothing is taken.
    HDC dc = GetDC(wnd_);
    EXPECT_EQ(0, DrumEditMouse_Down(dc, kX + 500, kY, 0));
    ReleaseDC(wnd_, dc);
}

TEST_F(DrumEditTest, EndDroppingChangesPutsTheStartTextBack) {
    ASSERT_EQ(1, Start({.text = "abc"}));
    std::vector<COLORREF> before = RepaintedPixels();
    HDC dc = GetDC(wnd_);
    // Reading the pixels switched the caret off; it goes back on so that typing starts from the
    // usual state.
    Cursor_On(dc, 0);
    ReleaseDC(wnd_, dc);
    PlatHeadless_TypeGbk("de");
    dc = GetDC(wnd_);
    EXPECT_EQ(1, DrumEdit_End(dc, 0, 0));
    // A second end finds the slot closed and returns 0.
    EXPECT_EQ(0, DrumEdit_End(dc, 0, 0));
    ReleaseDC(wnd_, dc);
    EXPECT_EQ("abc", Text());
    EXPECT_EQ(0, gDrumEditSlot[0].active);
    // Read without a repaint, so ending the field must itself have drawn the old text again and
    // left no trace of the dropped letters.
    EXPECT_EQ(before, FieldPixels());

    ASSERT_EQ(1, Start({.text = "abc"}));
    PlatHeadless_TypeGbk("de");
    dc = GetDC(wnd_);
    DrumEdit_End(dc, 0, 1);
    ReleaseDC(wnd_, dc);
    EXPECT_EQ("abcde", Text());
}

TEST_F(DrumEditTest, PhoneticFieldKeepsItsBrackets) {
    ASSERT_EQ(1, Start({.font = "Phone17", .text = "[ab]"}));
    EXPECT_EQ(1, gDrumEditSlot[0].phonetic);
    PlatHeadless_PressKey(VK_HOME);
    // The caret stays between the brackets, from 1 to the length minus 1, which is 3 for "[ab]".
    // Home and Left stop at 1, End and Right at 3.
    EXPECT_EQ(1, Caret());
    PlatHeadless_PressKey(VK_LEFT);
    EXPECT_EQ(1, Caret());
    PlatHeadless_PressKey(VK_BACK);
    EXPECT_EQ("[ab]", Text());
    PlatHeadless_PressKey(VK_END);
    EXPECT_EQ(3, Caret());
    PlatHeadless_PressKey(VK_RIGHT);
    EXPECT_EQ(3, Caret());
    PlatHeadless_PressKey(VK_DELETE);
    EXPECT_EQ("[ab]", Text());
    // One sound each for the Backspace at the opening bracket and the Delete at the closing one.
    // The arrow key that could not move stays silent.
    EXPECT_EQ(2, DrumTestVoice_Count("QivChord.wav"));
    PlatHeadless_TypeGbk("i:");
    EXPECT_EQ("[abi:]", Text());
    PlatHeadless_Click(wnd_, kX + 5, kY + 5, true);
    // The double click leaves the brackets out: in the six bytes of "[abi:]" it selects 1 to 4 and
    // puts the caret at 5, before the closing bracket.
    EXPECT_EQ(1, gDrumEditSlot[0].selStart);
    EXPECT_EQ(4, gDrumEditSlot[0].selEnd);
    EXPECT_EQ(5, Caret());
}

TEST_F(DrumEditTest, PartialRepaintsLeaveWhatAWholeRepaintShows) {
    struct Case {
        const char* what;
        FieldSpec spec;
        const char* typed;
        int backspaces;
    };
    const Case cases[] = {
        {"English letters drawn left of their cells", {.font = "Roman24"}, "jjyj", 1},
        {"Chinese characters", {.chinese = 1}, "a中文b", 2},
        {"a masked field", {.font = "Cipher"}, "pass", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(1, Start(c.spec));
        PlatHeadless_TypeGbk(c.typed);
        // Together with the Left and Delete below, this covers removal both at the end and before
        // the last character. "a中文b" loses b and 文, then the caret steps back over 中 and Delete
        // removes it, leaving "a".
        for (int i = 0; i < c.backspaces; i++) PlatHeadless_PressKey(VK_BACK);
        PlatHeadless_PressKey(VK_LEFT);
        PlatHeadless_PressKey(VK_DELETE);
        // Must be read before RepaintedPixels runs, since that draws over the very pixels under
        // test.
        std::vector<COLORREF> partial = FieldPixels();
        EXPECT_EQ(RepaintedPixels(), partial);
        HDC dc = GetDC(wnd_);
        DrumEdit_End(dc, 0, 0);
        ReleaseDC(wnd_, dc);
    }
}

TEST_F(DrumEditTest, StartRefusesAnActiveSlotAndUnknownFonts) {
    ASSERT_EQ(1, Start({.text = "ab"}));
    HDC dc = GetDC(wnd_);
    EXPECT_EQ(0, DrumEdit_Start(dc, 0));
    EXPECT_EQ(1, gDrumEditSlot[0].active);
    DrumEdit_End(dc, 0, 1);
    ReleaseDC(wnd_, dc);
    // A failed start leaves the slot inactive, which the calls below rely on: key, character and
    // paint all return 0 on a closed slot.
    EXPECT_EQ(0, Start({.font = "Courier"}));
    EXPECT_EQ(0, gDrumEditSlot[0].active);
    dc = GetDC(wnd_);
    int handled = 0;
    EXPECT_EQ(0, DrumEdit_Start(dc, 2));
    EXPECT_EQ(0, DrumEdit_Key(wnd_, dc, VK_LEFT, 1, 0, &handled));
    EXPECT_EQ(0, DrumEdit_Char(wnd_, dc, 'a', 0, &handled));
    EXPECT_EQ(0, DrumEdit_Paint(dc, 0));
    ReleaseDC(wnd_, dc);
}

TEST_F(DrumEditTest, FieldStartFillsSlotZeroWithTheCaretAtTheEnd) {
    // A reference to the global slot, so the same name shows the new values after each start.
    const DrumEditSlot& s = gDrumEditSlot[0];
    HDC dc = GetDC(wnd_);
    // The 1 after the width asks for digits only, and the final 1 asks for the text to be
    // selected. For "12" that gives bytes 0 to 1, with the caret after them at 2.
    ASSERT_EQ(1, DrumEditField_Start(dc, 7, kX, kY, 4, 32, 1, kWhite, "Roman24", "12", 1));
    EXPECT_EQ(7, s.fieldId);
    EXPECT_EQ(kX, s.x);
    EXPECT_EQ(kY, s.y);
    EXPECT_EQ(4, s.maxLength);
    EXPECT_EQ(32, s.pixelWidth);
    EXPECT_EQ(1, s.digitsOnly);
    EXPECT_EQ(0, s.chineseAllowed);
    EXPECT_EQ(kWhite, s.background);
    EXPECT_STREQ("Roman24", s.fontName);
    EXPECT_EQ("12", Text());
    EXPECT_EQ(2, Caret());
    EXPECT_EQ(0, s.selStart);
    EXPECT_EQ(1, s.selEnd);
    DrumEdit_End(dc, 0, 1);
    // Not selected, or nothing to select: no selection.
    ASSERT_EQ(1, DrumEditField_Start(dc, 8, kX, kY, 40, 300, 0, kWhite, "MyChin13", "ab", 0));
    EXPECT_EQ(0, s.digitsOnly);
    EXPECT_EQ(2, Caret());
    EXPECT_EQ(-1, s.selStart);
    EXPECT_EQ(-1, s.selEnd);
    DrumEdit_End(dc, 0, 1);
    ASSERT_EQ(1, DrumEditField_Start(dc, 9, kX, kY, 40, 300, 0, kWhite, "MyChin13", "", 1));
    EXPECT_EQ(0, Caret());
    EXPECT_EQ(-1, s.selStart);
    EXPECT_EQ(-1, s.selEnd);
    DrumEdit_End(dc, 0, 1);
    ReleaseDC(wnd_, dc);
}

TEST_F(DrumEditTest, CaretBlinksOnTheMainWindowTimer) {
    ASSERT_EQ(1, Start({.text = "ab"}));
    const int cx = gCursorCaret[0].x, cy = gCursorCaret[0].y;
    // Shown at once: black on the white field, the whole height.
    EXPECT_EQ(RGB(0, 0, 0), PlatHeadless_Pixel(wnd_, cx, cy));
    // The caret is two pixels wide, so cx + 1 is still black and cx + 2 is already the field's
    // white. Row cy + 14 lies within its height.
    EXPECT_EQ(RGB(0, 0, 0), PlatHeadless_Pixel(wnd_, cx + 1, cy + 14));
    EXPECT_EQ(kWhite, PlatHeadless_Pixel(wnd_, cx + 2, cy));
    std::vector<DWORD> toggles;
    COLORREF last = PlatHeadless_Pixel(wnd_, cx, cy);
    // Times are measured from the caret's own last toggle, not from the start of the loop, so the
    // bounds below hold whatever time had already passed.
    DWORD started = gCursorCaret[0].lastToggle;
    for (int step = 0; step < 100; step++) {
        PlatHeadless_Run(20);
        COLORREF now = PlatHeadless_Pixel(wnd_, cx, cy);
        // Notes the time only when the pixel changes colour, which turns 100 samples into a list
        // of blink steps.
        if (now != last) toggles.push_back(PlatHeadless_Tick() - started);
        last = now;
    }
    // 2 seconds of 20 ms ticks: a step every 600 to 620 ms.
    ASSERT_EQ(3u, toggles.size());
    for (size_t i = 0; i < toggles.size(); i++) {
        // A toggle can happen only on a 20 ms tick, so each step may come up to 20 ms late and the
        // lateness adds up: the second falls between 1200 and 1240 ms, the third between 1800 and
        // 1860.
        EXPECT_GE(toggles[i], 600 * (i + 1));
        EXPECT_LE(toggles[i], 620 * (i + 1));
    }
}
