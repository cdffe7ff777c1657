// Resources built into the executable: bitmaps, icons, cursors, WAVE sounds
// and dialog templates, found by numeric id (MAKEINTRESOURCEA) or by name.
#pragma once

#include "platform/win_types.h"

// A numeric id in the place of a name, and the test for one.
#define MAKEINTRESOURCEA(i) ((const char*)(uintptr_t)((WORD)(i)))
#define IS_INTRESOURCE(p) ((((uintptr_t)(p)) >> 16) == 0)

#define RT_CURSOR 1
#define RT_BITMAP 2
#define RT_ICON 3
#define RT_DIALOG 5
#define RT_WAVE 100  // the layer's own type for "WAVE" resources

// One resource as the build embeds it.
struct PlatResource {
    int type;          // RT_*
    int id;            // numeric id, or 0 when named
    const char* name;  // name, or null when numbered
    const BYTE* data;
    DWORD size;
};

HINSTANCE GetModuleHandleA(const char* name);  // the program's instance for null
// A 24-bit bitmap resource at its own size.
HBITMAP LoadBitmapA(HINSTANCE instance, const char* name);
// Raw bytes of a resource, or null.
const BYTE* PlatResource_Find(int type, const char* name, DWORD* size);
// The build or a test registers the resource table (the executable's
// resources come from a generated table; tests may add their own).
void PlatResources_Register(const PlatResource* table, int count);
