// File searches with "*" and "?" wildcards. The host lists a folder in no
// particular order and matches names exactly; the program expects letters
// to match in either case and a stable order, so a search reads the whole
// folder at its start, keeps the matching entries and sorts them by name.
#include <dirent.h>
#include <fcntl.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/file_host.h"
#include "platform/win_text.h"

struct FindEntry {
    std::string host;  // the name on disk
    std::string name;  // GB2312; empty when it has no form there
    int rank;          // 0 for ".", 1 for "..", 2 for every other name
    DWORD attributes;
    FileFacts facts;
};

struct FindSlot {
    uintptr_t id;
    std::vector<FindEntry> entries;
    size_t next;
    bool watched;  // begun by a pattern the tally watches
};

static const uintptr_t kFindHandleTag = 0x53000000;
static const uintptr_t kFindSerialMask = 0x00FFFFFF;

static std::vector<FindSlot> gFindSlots;
static uintptr_t gFindSerial = 0;

// Length of the UTF-8 character at text, which ends with its zero byte.
static size_t FindChar_Len(const char* text) { return PlatUtf8Char_Len(text, std::strlen(text)); }

// Wildcard match of UTF-8 texts: "*" any run of characters, "?" exactly
// one character, ASCII letters in either case.
static bool FindPattern_Match(const char* pattern, const char* name) {
    while (*pattern != 0) {
        if (*pattern == '*') {
            while (*pattern == '*') pattern++;
            if (*pattern == 0) return true;
            for (const char* rest = name; *rest != 0; rest += FindChar_Len(rest))
                if (FindPattern_Match(pattern, rest)) return true;
            return false;
        }
        if (*name == 0) return false;
        if (*pattern == '?') {
            pattern++;
            name += FindChar_Len(name);
            continue;
        }
        if (FileLetter_Fold(*pattern) != FileLetter_Fold(*name)) return false;
        pattern++;
        name++;
    }
    return *name == 0;
}

// As the program's host system does, a pattern ending in ".*" also takes a
// name without an extension, so that "*.*" lists every file.
static bool FindName_Match(const std::string& pattern, const std::string& name) {
    if (FindPattern_Match(pattern.c_str(), name.c_str())) return true;
    size_t n = pattern.size();
    if (n < 2 || pattern.compare(n - 2, 2, ".*") != 0) return false;
    return FindPattern_Match(pattern.substr(0, n - 2).c_str(), name.c_str());
}

// Folded bytes first, then the exact bytes; the host name decides between
// names that both have no GB2312 form.
static bool FindEntry_Before(const FindEntry& a, const FindEntry& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    size_t n = std::min(a.name.size(), b.name.size());
    for (size_t i = 0; i < n; i++) {
        unsigned char x = FileLetter_Fold(a.name[i]), y = FileLetter_Fold(b.name[i]);
        if (x != y) return x < y;
    }
    if (a.name.size() != b.name.size()) return a.name.size() < b.name.size();
    if (a.name != b.name) return a.name < b.name;
    return a.host < b.host;
}

// The program's form of a name found on disk: GB2312, and empty when some
// character has no form there or the name would not survive as one
// component of a program path.
static std::string FindName_Program(const std::string& host) {
    bool lost = false;
    std::string name = PlatUtf8_ToGb(host, &lost);
    if (lost || name.find('\\') != std::string::npos || name.size() >= MAX_PATH) return std::string();
    return name;
}

// The program's name, rank and attributes of an entry whose host name and
// facts are known.
static void FindEntry_Name(FindEntry* entry) {
    entry->name = FindName_Program(entry->host);
    entry->rank = entry->host == "." ? 0 : entry->host == ".." ? 1 : 2;
    entry->attributes = FileFacts_Attributes(entry->facts);
}

static bool FindFolder_Read(const std::string& folder, const std::string& pattern, std::vector<FindEntry>* entries) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return false;
    while (struct dirent* d = readdir(dir)) {
        FindEntry entry;
        entry.host = d->d_name;
        if (!FindName_Match(pattern, entry.host)) continue;
        // An entry that vanished since the folder was read is left out.
        if (!FileFacts_Take(dirfd(dir), d->d_name, &entry.facts)) continue;
        FindEntry_Name(&entry);
        entries->push_back(entry);
    }
    closedir(dir);
    std::sort(entries->begin(), entries->end(), FindEntry_Before);
    return true;
}

// A name without wildcards that exists as spelt is that one entry, found
// with one look and no reading of the folder; false sends the search to
// the folder, whose entries may match it in other letter case.
static bool FindExact_Take(const char* pattern, std::vector<FindEntry>* entries) {
    std::string host;
    FindEntry entry;
    if (std::strpbrk(pattern, "*?") != nullptr || !FileHost_Exact(pattern, &host)) return false;
    size_t slash = host.find_last_of('/');
    entry.host = slash == std::string::npos ? host : host.substr(slash + 1);
    if (!FileFacts_Take(AT_FDCWD, host.c_str(), &entry.facts)) return false;
    FindEntry_Name(&entry);
    entries->push_back(entry);
    return true;
}

static void FindData_Fill(const FindEntry& entry, WIN32_FIND_DATAA* data) {
    std::memset(data, 0, sizeof *data);
    data->dwFileAttributes = entry.attributes;
    data->ftCreationTime = entry.facts.creation;
    data->ftLastAccessTime = entry.facts.access;
    data->ftLastWriteTime = entry.facts.lastWrite;
    data->nFileSizeHigh = (DWORD)(entry.facts.size >> 32);
    data->nFileSizeLow = (DWORD)entry.facts.size;
    std::memcpy(data->cFileName, entry.name.c_str(), entry.name.size() + 1);
}

static FindSlot* FindSlot_Of(HANDLE search) {
    uintptr_t id = (uintptr_t)search;
    if ((id & ~kFindSerialMask) != kFindHandleTag) return nullptr;
    for (FindSlot& slot : gFindSlots)
        if (slot.id == id) return &slot;
    return nullptr;
}

static uintptr_t FindSlot_NextId() {
    for (;;) {
        gFindSerial = (gFindSerial + 1) & kFindSerialMask;
        uintptr_t id = kFindHandleTag | gFindSerial;
        if (FindSlot_Of((HANDLE)id) == nullptr) return id;
    }
}

HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* data) {
    if (data == nullptr) return INVALID_HANDLE_VALUE;
    std::memset(data, 0, sizeof *data);
    std::string folder, name;
    FindSlot slot;
    slot.watched = FileTally_Path(pattern);
    if (pattern == nullptr) return INVALID_HANDLE_VALUE;
    if (!FindExact_Take(pattern, &slot.entries) &&
        (!FileHost_Split(pattern, &folder, &name) || name.empty() || !FindFolder_Read(folder, name, &slot.entries) ||
         slot.entries.empty()))
        return INVALID_HANDLE_VALUE;
    FindData_Fill(slot.entries[0], data);
    slot.id = FindSlot_NextId();
    slot.next = 1;
    gFindSlots.push_back(slot);
    return (HANDLE)slot.id;
}

BOOL FindNextFileA(HANDLE search, WIN32_FIND_DATAA* data) {
    FindSlot* slot = FindSlot_Of(search);
    FileTally_One(slot != nullptr && slot->watched);
    if (slot == nullptr || data == nullptr || slot->next >= slot->entries.size()) return FALSE;
    FindData_Fill(slot->entries[slot->next++], data);
    return TRUE;
}

BOOL FindClose(HANDLE search) {
    FindSlot* slot = FindSlot_Of(search);
    FileTally_One(slot != nullptr && slot->watched);
    if (slot == nullptr) return FALSE;
    gFindSlots.erase(gFindSlots.begin() + (slot - gFindSlots.data()));
    return TRUE;
}
