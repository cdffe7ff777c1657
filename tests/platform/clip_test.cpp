// The plain-text clipboard on the headless backend: GBK in the program,
// UTF-8 at the host's clipboard.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/headless/headless.h"
#include "platform/win_clip.h"

namespace {

// The program's way of putting text (Part of its system services).
bool Clip_Put(const char* gbk) {
    size_t length = std::strlen(gbk);
    // The extra byte carries the terminating zero, which is how a reader of CF_TEXT finds the end
    // of the text.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, length + 1);
    std::memcpy(GlobalLock(block), gbk, length + 1);
    GlobalUnlock(block);
    // Until SetClipboardData succeeds the block still belongs to this function, so both ways of
    // failing free it. After success it is the clipboard's and must not be freed here.
    if (!OpenClipboard(nullptr)) {
        GlobalFree(block);
        return false;
    }
    EmptyClipboard();
    bool put = SetClipboardData(CF_TEXT, block) != nullptr;
    if (!put) GlobalFree(block);
    CloseClipboard();
    return put;
}

// False means either that the clipboard could not be opened or that it held no text; the string is
// empty in both cases because it is cleared first.
bool Clip_Take(std::string* gbk) {
    gbk->clear();
    if (!OpenClipboard(nullptr)) return false;
    HANDLE block = GetClipboardData(CF_TEXT);
    bool taken = block != nullptr;
    // Copied while the block is locked and the clipboard still open. The handle stays the
    // clipboard's, so it is unlocked but not freed.
    if (taken) *gbk = (const char*)GlobalLock(block);
    if (taken) GlobalUnlock(block);
    CloseClipboard();
    return taken;
}

class ClipTest : public ::testing::Test {
protected:
    void SetUp() override { PlatHeadless_Reset(); }
};

}  // namespace

TEST_F(ClipTest, GbkTextGoesOutAsUtf8AndComesBack) {
    ASSERT_TRUE(Clip_Put("总而言之 Part()"));
    std::string host;
    ASSERT_TRUE(PlatHeadless_Clipboard(&host));
    // Four characters of three UTF-8 bytes each, written as escapes, then the ASCII part
    // unchanged.
    EXPECT_EQ(host, "\xE6\x80\xBB\xE8\x80\x8C\xE8\xA8\x80\xE4\xB9\x8B Part()");
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    std::string back;
    ASSERT_TRUE(Clip_Take(&back));
    EXPECT_EQ(back, "总而言之 Part()");
}

// What comes in from the desktop keeps line breaks; characters without a
// GB2312 form are dropped.
TEST_F(ClipTest, HostTextComesInAsGb2312) {
    // The first four escapes are one character outside GB2312, which vanishes whole with no
    // substitute. The literal is split there because the b would otherwise be read as another hex
    // digit.
    PlatHeadless_SetClipboard("a\xF0\x9F\x98\x80" "b\r\n\xE4\xB8\xAD");
    std::string back;
    ASSERT_TRUE(Clip_Take(&back));
    EXPECT_EQ(back, "ab\r\n中");
}

TEST_F(ClipTest, EmptyTextIsRefusedAndLeavesTheClipboard) {
    PlatHeadless_SetClipboard("kept");
    // Clip_Put calls EmptyClipboard before it offers the lone terminator, so the host's text has
    // to outlast that call as well as the refusal.
    EXPECT_FALSE(Clip_Put(""));
    std::string host;
    ASSERT_TRUE(PlatHeadless_Clipboard(&host));
    EXPECT_EQ(host, "kept");
}

TEST_F(ClipTest, NothingOnTheClipboard) {
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    std::string back;
    EXPECT_FALSE(Clip_Take(&back));
    EXPECT_EQ(back, "");
}

TEST_F(ClipTest, TheClipboardMustBeOpenAndIsOpenedOnce) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    std::memcpy(GlobalLock(block), "abc", 4);
    GlobalUnlock(block);
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), nullptr);  // not open
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_EQ(SetClipboardData(2, block), nullptr);  // only plain text
    // Success returns the handle itself. The refused calls above left the block with the test,
    // which is why it can be offered again.
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
}

TEST_F(ClipTest, FreedBlocksAreRefused) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 10);
    EXPECT_EQ(GlobalSize(block), 10u);
    ASSERT_NE(GlobalLock(block), nullptr);
    EXPECT_FALSE(GlobalUnlock(block));  // unlocked now
    // GlobalFree returns null on success and the handle on failure.
    EXPECT_EQ(GlobalFree(block), nullptr);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(GlobalFree(block), block);  // a second free fails
    HGLOBAL next = GlobalAlloc(GMEM_MOVEABLE, 10);
    EXPECT_NE(next, block);  // handles are never handed out twice
    GlobalFree(next);
}
