// Plain-text clipboard: GBK inside the program, UTF-8 at the host's
// clipboard; text that has no GB2312 form is dropped when it comes in.
#pragma once

#include "platform/win_types.h"

#define CF_TEXT 1
#define GMEM_MOVEABLE 0x0002u

typedef void* HGLOBAL;

HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);
size_t GlobalSize(HGLOBAL block);

BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
BOOL IsClipboardFormatAvailable(UINT format);
// The clipboard takes ownership of the block; an empty text is refused.
HANDLE SetClipboardData(UINT format, HANDLE block);
HANDLE GetClipboardData(UINT format);
