// The resources built into the executable: registered tables, lookup by
// numeric id or by name, and bitmap resources as pictures.
#include <strings.h>

#include <cstdlib>
#include <vector>

#include "platform/gdi_core.h"
#include "platform/win_res.h"

struct ResTable {
    const PlatResource* table;
    int count;
};

// The program's one instance handle, the address the host system loads a
// program at.
static const uintptr_t kInstance = 0x00400000;

static std::vector<ResTable> gPlatResTables;

void PlatResources_Register(const PlatResource* table, int count) {
    if (table == nullptr || count <= 0) return;
    for (const ResTable& t : gPlatResTables) {
        if (t.table == table) return;
    }
    gPlatResTables.push_back(ResTable{table, count});
}

// A name's numeric id: MAKEINTRESOURCEA(id) or the text "#id"; 0 for a
// real name.
static int Name_Id(const char* name) {
    if (IS_INTRESOURCE(name)) return LOWORD(name);
    if (name[0] == '#') return std::atoi(name + 1);
    return 0;
}

static bool Entry_Matches(const PlatResource& r, int type, int id, const char* name) {
    if (r.type != type) return false;
    if (id != 0) return r.id == id;
    return r.name != nullptr && strcasecmp(r.name, name) == 0;
}

const BYTE* PlatResource_Find(int type, const char* name, DWORD* size) {
    if (size != nullptr) *size = 0;
    if (name == nullptr) return nullptr;
    int id = Name_Id(name);
    if (IS_INTRESOURCE(name) && id == 0) return nullptr;
    // Later tables first, so a test's own table can stand in for the program's.
    for (auto t = gPlatResTables.rbegin(); t != gPlatResTables.rend(); ++t) {
        for (int i = 0; i < t->count; ++i) {
            const PlatResource& r = t->table[i];
            if (!Entry_Matches(r, type, id, name)) continue;
            if (size != nullptr) *size = r.size;
            return r.data;
        }
    }
    return nullptr;
}

HINSTANCE GetModuleHandleA(const char* name) { return name == nullptr ? (HINSTANCE)kInstance : nullptr; }

HBITMAP LoadBitmapA(HINSTANCE, const char* name) {
    DWORD size;
    const BYTE* data = PlatResource_Find(RT_BITMAP, name, &size);
    return data != nullptr ? PlatBmp_Decode(data, size) : nullptr;
}
