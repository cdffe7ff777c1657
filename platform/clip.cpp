// Movable memory blocks and the plain-text clipboard. The program's text is
// GBK; the host's clipboard holds UTF-8, so text is converted on the way out
// and on the way in (where what has no GB2312 form is dropped).
#include <cstring>
#include <map>
#include <vector>

#include "platform/backend.h"
#include "platform/win_clip.h"
#include "platform/win_text.h"

struct ClipBlock {
    std::vector<char> bytes;
    int locks;
};

// Handles are numbers never handed out twice, so a freed block's handle is
// refused rather than reaching another block.
static std::map<uintptr_t, ClipBlock> gClipBlocks;
static uintptr_t gClipNextHandle = 0x10000;

static bool gClipOpen = false;
static HGLOBAL gClipPutBlock = nullptr;   // the text last put, owned by the clipboard
static HGLOBAL gClipTakeBlock = nullptr;  // the text last taken, freed when the clipboard closes

static ClipBlock* ClipBlock_Find(HGLOBAL block) {
    auto found = gClipBlocks.find((uintptr_t)block);
    return found != gClipBlocks.end() ? &found->second : nullptr;
}

HGLOBAL GlobalAlloc(UINT flags, size_t bytes) {
    uintptr_t handle = gClipNextHandle++;
    gClipBlocks[handle] = ClipBlock{std::vector<char>(bytes + 1, 0), 0};
    return (HGLOBAL)handle;
}

void* GlobalLock(HGLOBAL block) {
    ClipBlock* found = ClipBlock_Find(block);
    if (found == nullptr) return nullptr;
    found->locks++;
    return found->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL block) {
    ClipBlock* found = ClipBlock_Find(block);
    if (found == nullptr || found->locks == 0) return FALSE;
    found->locks--;
    return found->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL block) {
    if (gClipBlocks.erase((uintptr_t)block) == 0) return block;
    return nullptr;
}

size_t GlobalSize(HGLOBAL block) {
    ClipBlock* found = ClipBlock_Find(block);
    return found != nullptr ? found->bytes.size() - 1 : 0;
}

static void ClipBlock_Drop(HGLOBAL* block) {
    if (*block != nullptr) GlobalFree(*block);
    *block = nullptr;
}

// The block's text up to its first zero byte (a block is never read past its size).
static std::string ClipBlock_Text(const ClipBlock& block) {
    return std::string(block.bytes.data(), strnlen(block.bytes.data(), block.bytes.size()));
}

BOOL OpenClipboard(HWND owner) {
    if (gClipOpen) return FALSE;
    gClipOpen = true;
    return TRUE;
}

BOOL CloseClipboard() {
    if (!gClipOpen) return FALSE;
    gClipOpen = false;
    ClipBlock_Drop(&gClipTakeBlock);
    return TRUE;
}

BOOL EmptyClipboard() {
    if (!gClipOpen) return FALSE;
    ClipBlock_Drop(&gClipPutBlock);
    return TRUE;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    std::string utf8;
    return format == CF_TEXT && PlatBackend_Get()->clipboardTake(&utf8) && !utf8.empty() ? TRUE : FALSE;
}

HANDLE SetClipboardData(UINT format, HANDLE block) {
    if (!gClipOpen || format != CF_TEXT) return nullptr;
    ClipBlock* found = ClipBlock_Find(block);
    if (found == nullptr) return nullptr;
    std::string text = ClipBlock_Text(*found);
    if (text.empty() || !PlatBackend_Get()->clipboardPut(PlatGbk_ToUtf8(text))) return nullptr;
    if (gClipPutBlock != block) ClipBlock_Drop(&gClipPutBlock);
    gClipPutBlock = block;
    return block;
}

HANDLE GetClipboardData(UINT format) {
    if (!gClipOpen || format != CF_TEXT) return nullptr;
    std::string utf8;
    if (!PlatBackend_Get()->clipboardTake(&utf8)) return nullptr;
    std::string gb = PlatUtf8_ToGb(utf8);
    ClipBlock_Drop(&gClipTakeBlock);
    gClipTakeBlock = GlobalAlloc(GMEM_MOVEABLE, gb.size());
    std::memcpy(ClipBlock_Find(gClipTakeBlock)->bytes.data(), gb.data(), gb.size());
    return gClipTakeBlock;
}
