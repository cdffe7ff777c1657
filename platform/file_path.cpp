// Program paths onto host paths and back. The program writes Windows-style
// GBK paths ("\tmp\q1\Temp\VubBook.dat") and expects names to match without
// regard to letter case; the host has "/", UTF-8 names and exact matching.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/file_host.h"
#include "platform/win_text.h"

static bool FilePath_IsSeparator(unsigned char c) { return c == '\\' || c == '/'; }

// The end of the path component that starts at p, keeping every GBK
// double-byte character whole: a byte of 0x81 or above starts one, and its
// second byte, which can be 0x5C, never separates. *ascii tells whether the
// component is plain ASCII.
static const unsigned char* FilePath_PartEnd(const unsigned char* p, bool* ascii) {
    *ascii = true;
    for (; *p != 0 && !FilePath_IsSeparator(*p); p++) {
        if (*p < 0x80) continue;
        *ascii = false;
        if (*p >= 0x81 && p[1] != 0) p++;
    }
    return p;
}

// The length of a program path up to the end of its last component: what
// stays once its trailing separators go (a GBK pair's second byte is none).
static size_t FilePath_PartsEnd(const char* path) {
    const unsigned char* p = (const unsigned char*)path;
    size_t end = 0;
    while (*p != 0) {
        bool ascii = true;
        const unsigned char* next = FilePath_IsSeparator(*p) ? p + 1 : FilePath_PartEnd(p, &ascii);
        if (!FilePath_IsSeparator(*p)) end = (size_t)(next - (const unsigned char*)path);
        p = next;
    }
    return end;
}

// Splits a program path at its separators; empty components fall away.
static void FilePath_Parts(const char* path, bool* absolute, std::vector<std::string>* parts) {
    const unsigned char* p = (const unsigned char*)path;
    *absolute = FilePath_IsSeparator(p[0]);
    while (*p != 0) {
        if (FilePath_IsSeparator(*p)) {
            p++;
            continue;
        }
        bool ascii = true;
        const unsigned char* end = FilePath_PartEnd(p, &ascii);
        parts->emplace_back((const char*)p, (size_t)(end - p));
        p = end;
    }
}

// The host folders (as program paths) that developer drive letters stand
// for; the program folder itself has no drive letter.
static std::string gFileDevDrive[26];
static PlatDevDriveLong gFileDevDriveLong = nullptr;

// A mapping stands for one absolute host folder: a relative one would move
// with the working folder, a lettered one would name another drive, and a
// ".." would lead out of the folder the developer named.
bool PlatDevDriveFolder_Fit(const char* folder) {
    if (folder == nullptr || !FilePath_IsSeparator((unsigned char)folder[0])) return false;
    bool absolute = false;
    std::vector<std::string> parts;
    FilePath_Parts(folder, &absolute, &parts);
    for (const std::string& part : parts)
        if (part == "..") return false;
    return true;
}

bool PlatDevDriveFolder_Set(char letter, const char* folder) {
    int at = (letter | 0x20) - 'a';
    if (at < 0 || at >= 26) return false;
    const bool taken = folder == nullptr || folder[0] == 0;
    // The short name's letter stands for the program folder alone.
    const bool shortName = !FileProgram_Host().empty() && at == (kFileProgramLetter | 0x20) - 'a';
    if (!taken && (shortName || !PlatDevDriveFolder_Fit(folder))) {
        gFileDevDrive[at].clear();
        FileHostMap_Clear();
        return false;
    }
    std::string kept = taken ? "" : std::string(folder, FilePath_PartsEnd(folder));
    // A folder at the host's root keeps its root.
    if (kept.empty() && !taken) kept = "\\";
    gFileDevDrive[at] = kept;
    FileHostMap_Clear();
    return true;
}

void PlatDevDriveLong_Set(PlatDevDriveLong tell) { gFileDevDriveLong = tell; }

static bool FilePath_Lettered(const char* path) {
    const unsigned char* p = (const unsigned char*)path;
    return ((p[0] | 0x20) >= 'a' && (p[0] | 0x20) <= 'z') && p[1] == ':';
}

// The rest of a lettered path with its "." and ".." resolved, kept under
// the drive's folder: false when a ".." would climb above it. A trailing
// separator stays, for callers that mean a folder by it.
static bool FilePath_DotsResolve(const char* rest, std::string* resolved) {
    bool absolute = false;
    std::vector<std::string> parts, kept;
    FilePath_Parts(rest, &absolute, &parts);
    for (const std::string& part : parts) {
        if (part == ".") continue;
        if (part != "..") {
            kept.push_back(part);
        } else if (kept.empty()) {
            return false;
        } else {
            kept.pop_back();
        }
    }
    resolved->clear();
    for (const std::string& part : kept) *resolved += "\\" + part;
    if (!kept.empty() && FilePath_PartsEnd(rest) < std::strlen(rest)) *resolved += "\\";
    return true;
}

// The program path a path stands for: a leading drive letter replaced by
// its folder, the rest resolved within it. An unmapped letter names
// nothing (so nothing is found or made at the host's root), nor does a
// path that climbs out of its drive or outgrows MAX_PATH once mapped.
// Under the short name *whole is the rest alone and *root the real host
// folder it lies in (null for every other path).
static bool FilePath_Drive(const char* path, std::string* whole, const std::string** root) {
    const unsigned char* p = (const unsigned char*)path;
    *root = nullptr;
    if (!FilePath_Lettered(path)) {
        *whole = path;
        return true;
    }
    if (FileProgram_Named(path)) {
        *root = &FileProgram_Host();
        return FilePath_DotsResolve(path + 2, whole);
    }
    const std::string& folder = gFileDevDrive[(p[0] | 0x20) - 'a'];
    std::string rest;
    if (folder.empty() || !FilePath_DotsResolve(path + 2, &rest)) return false;
    *whole = (folder == "\\" && !rest.empty() ? "" : folder) + rest;
    if (whole->size() < MAX_PATH) return true;
    if (gFileDevDriveLong != nullptr) gFileDevDriveLong(path, (int)whole->size());
    whole->clear();
    return false;
}

// Lettered paths as the layer reads them, for callers that compare them.
bool PlatDrivePath_Resolve(const char* path, char* out, int size) {
    if (size > 0) out[0] = 0;
    if (path == nullptr || size <= 0) return false;
    std::string rest;
    if (!FilePath_Lettered(path)) {
        rest = path;
    } else if (FilePath_DotsResolve(path + 2, &rest)) {
        rest = std::string(path, 2) + (rest.empty() ? "\\" : rest);
    } else {
        return false;
    }
    if (rest.size() >= (size_t)size) return false;
    std::memcpy(out, rest.c_str(), rest.size() + 1);
    return true;
}

unsigned char FileLetter_Fold(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

bool FileName_SameFolded(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++)
        if (FileLetter_Fold(a[i]) != FileLetter_Fold(b[i])) return false;
    return true;
}

// Appends a component's host name to a host path being built: "." is the
// working folder, and a separator goes between.
static void FilePath_Append(std::string* host, const char* name, size_t n) {
    if (*host == ".") host->clear();
    if (!host->empty() && host->back() != '/') host->push_back('/');
    host->append(name, n);
}

std::string FileHost_Join(const std::string& folder, const std::string& name) {
    std::string host = folder;
    FilePath_Append(&host, name.data(), name.size());
    return host;
}

// The entry of folder that name stands for: itself when it exists, else the
// first (in byte order) that differs from it in letter case only.
static bool FilePath_Match(const std::string& folder, const std::string& name, std::string* entry) {
    struct stat st;
    *entry = name;
    if (name == "." || name == "..") return true;
    if (fstatat(AT_FDCWD, FileHost_Join(folder, name).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return true;
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return false;
    bool found = false;
    while (struct dirent* d = readdir(dir)) {
        std::string candidate = d->d_name;
        if (!FileName_SameFolded(candidate, name)) continue;
        if (!found || candidate < *entry) *entry = candidate;
        found = true;
    }
    closedir(dir);
    return found;
}

// Walks the components of a program path from the host folder start: *folder
// receives the host path of all but the last (resolved), *last the last one
// (resolved when asked). Once a component does not exist, those after it
// are kept as given.
static void FilePath_WalkParts(const std::vector<std::string>& names, const std::string& start, bool resolveLast,
                               std::string* folder, std::string* last) {
    *folder = start;
    bool exists = true;
    for (size_t i = 0; i < names.size(); i++) {
        bool isLast = i + 1 == names.size();
        std::string entry = names[i];
        if (exists && (!isLast || resolveLast)) exists = FilePath_Match(*folder, names[i], &entry);
        if (isLast) {
            *last = entry;
        } else {
            *folder = FileHost_Join(*folder, entry);
        }
    }
}

// Program paths whose host path differs from their own spelling in letter
// case, with the host path found for them (the last component resolved or
// not, as the key's first byte says). An entry is used only while its host
// path exists; the layer's own creates, deletes and renames clear them all.
struct FileHostHit {
    std::string folder;
    std::string last;
};
static std::unordered_map<std::string, FileHostHit> gFileHostMap;
static const size_t kFileHostMapMost = 512;

void FileHostMap_Clear() { gFileHostMap.clear(); }

// A host path as spelt split as the walk gives it: the folder of all but
// the last component and the last (none for a root or an empty path).
static void FilePath_Halves(const std::string& host, size_t count, std::string* folder, std::string* last) {
    size_t slash = host.rfind('/');
    if (count == 0) {
        *folder = host;
        last->clear();
    } else if (slash == std::string::npos) {
        folder->clear();
        *last = host;
    } else {
        folder->assign(host, 0, slash == 0 ? 1 : slash);
        last->assign(host, slash + 1, std::string::npos);
    }
}

static bool FilePath_Exists(const std::string& folder, const std::string& last) {
    std::string host = last.empty() ? folder : FileHost_Join(folder, last);
    return FileFacts_Look(host.empty() ? "." : host);
}

// UTF-8 of one component: ASCII as it stands, the rest through the GBK table.
static bool FilePath_Name(const std::string& part, std::string* name) {
    for (unsigned char c : part)
        if (c >= 0x80) return PlatGbkExact_ToUtf8(part, name);
    *name = part;
    return true;
}

// The folder of the host path the last opening found as spelt, with that
// opening's handle: the folder exists, so a name beside the file asked for
// at once (its journal) needs no look at the folder. Every walk drops it.
static std::string gFileFolderSeen;
static uintptr_t gFileFolderSeenBy = 0;

void FileHost_FolderSeen(const std::string& host, uintptr_t handle) {
    size_t slash = host.rfind('/');
    gFileFolderSeenBy = slash != std::string::npos && slash > 0 ? handle : 0;
    if (gFileFolderSeenBy != 0) gFileFolderSeen.assign(host, 0, slash);
}

void FileHost_FolderForget(uintptr_t handle) {
    if (gFileFolderSeenBy == handle) gFileFolderSeenBy = 0;
}

bool FileHost_Spelt(const char* path, std::string* host, size_t* count) {
    FileFacts_Forget();
    gFileFolderSeenBy = 0;
    host->clear();
    *count = 0;
    if (path == nullptr || path[0] == 0) return false;
    // Only a lettered path is copied: the path of every opening is built
    // here, in one pass and without a list of its components.
    std::string mapped;
    const std::string* root = nullptr;
    const bool lettered = FilePath_Lettered(path);
    if (lettered && !FilePath_Drive(path, &mapped, &root)) return FileError_Set(ERROR_PATH_NOT_FOUND);
    const unsigned char* p = (const unsigned char*)(lettered ? mapped.c_str() : path);
    host->reserve(std::strlen((const char*)p) + (root != nullptr ? root->size() : 0) + 16);
    if (root != nullptr) {
        *host = *root;
    } else if (FilePath_IsSeparator(*p)) {
        host->push_back('/');
    }
    std::string name;
    while (*p != 0) {
        if (FilePath_IsSeparator(*p)) {
            p++;
            continue;
        }
        const unsigned char* start = p;
        bool ascii = true;
        p = FilePath_PartEnd(p, &ascii);
        const size_t n = (size_t)(p - start);
        if (ascii) {
            FilePath_Append(host, (const char*)start, n);
        } else if (PlatGbkExact_ToUtf8(std::string((const char*)start, n), &name)) {
            FilePath_Append(host, name.c_str(), name.size());
        } else {
            return FileError_Set(ERROR_INVALID_NAME);
        }
        ++*count;
    }
    return true;
}

// The host names of a program path's components as spelt and the host
// folder the walk starts from: the root, the working folder ("") for a
// relative path (never a folder the caller's split left behind), or the
// real folder of the short name. False (with the last error) for an empty
// path, one of another drive or a name that cannot be converted.
static bool FilePath_Names(const char* path, std::string* start, std::vector<std::string>* names) {
    FileFacts_Forget();
    if (path == nullptr || path[0] == 0) return false;
    std::string whole;
    const std::string* root = nullptr;
    if (!FilePath_Drive(path, &whole, &root)) return FileError_Set(ERROR_PATH_NOT_FOUND);
    bool absolute = false;
    std::vector<std::string> parts;
    FilePath_Parts(whole.c_str(), &absolute, &parts);
    *start = root != nullptr ? *root : absolute ? "/" : "";
    names->resize(parts.size());
    for (size_t i = 0; i < parts.size(); i++)
        if (!FilePath_Name(parts[i], &(*names)[i])) return FileError_Set(ERROR_INVALID_NAME);
    return true;
}

// The exact spelling answers at once when it exists; otherwise a kept
// entry, then the walk, which lists the folders that miss.
static bool FilePath_Walk(const char* path, bool resolveLast, std::string* folder, std::string* last) {
    folder->clear();
    last->clear();
    std::string spelt;
    size_t count = 0;
    if (!FileHost_Spelt(path, &spelt, &count)) return false;
    FilePath_Halves(spelt, count, folder, last);
    if (FilePath_Exists(resolveLast ? spelt : *folder, std::string())) return true;
    const std::string exactLast = *last;
    std::string start;
    std::vector<std::string> names;
    if (!FilePath_Names(path, &start, &names)) return false;
    std::string key = (resolveLast ? "1" : "0") + std::string(path);
    auto kept = gFileHostMap.find(key);
    if (kept != gFileHostMap.end()) {
        // A last name spelt exactly as asked still comes first.
        *folder = kept->second.folder;
        *last = resolveLast && FilePath_Exists(*folder, exactLast) ? exactLast : kept->second.last;
        if (FilePath_Exists(*folder, resolveLast ? *last : std::string())) return true;
        gFileHostMap.erase(kept);
    }
    FilePath_WalkParts(names, start, resolveLast, folder, last);
    if (FilePath_Exists(*folder, resolveLast ? *last : std::string())) {
        if (gFileHostMap.size() >= kFileHostMapMost) gFileHostMap.clear();
        gFileHostMap[key] = FileHostHit{*folder, *last};
    }
    return true;
}

bool FileHost_Exact(const char* path, std::string* host) {
    size_t count = 0;
    return FileHost_Spelt(path, host, &count) && count > 0 && FileFacts_Look(*host);
}

bool FileHost_Path(const char* path, std::string* host) {
    std::string folder, last;
    host->clear();
    if (!FilePath_Walk(path, true, &folder, &last)) return false;
    *host = last.empty() ? folder : FileHost_Join(folder, last);
    if (host->empty()) *host = ".";
    return true;
}

bool FileHost_Beside(uintptr_t handle, const char* path, std::string* host) {
    const bool seen = handle != 0 && gFileFolderSeenBy == handle;
    size_t count = 0;
    if (seen && FileHost_Spelt(path, host, &count)) {
        const size_t n = gFileFolderSeen.size();
        if (host->size() > n + 1 && (*host)[n] == '/' && host->compare(0, n, gFileFolderSeen) == 0 &&
            host->find('/', n + 1) == std::string::npos)
            return true;
    }
    std::string folder, name;
    if (!FileHost_Split(path, &folder, &name)) return false;
    *host = FileHost_Join(folder, name);
    return true;
}

bool FileHost_Split(const char* path, std::string* folder, std::string* name) {
    if (!FilePath_Walk(path, false, folder, name)) return false;
    if (folder->empty()) *folder = ".";
    return true;
}

static bool FilePath_CopyOut(const std::string& text, char* out, int size) {
    if (size <= 0 || text.size() >= (size_t)size) return false;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return true;
}

bool PlatHostPath_Take(const char* path, char* out, int size) {
    if (size > 0) out[0] = 0;
    std::string host;
    return FileHost_Path(path, &host) && FilePath_CopyOut(host, out, size);
}

bool PlatProgramPath_Take(const char* hostPath, char* out, int size) {
    if (size > 0) out[0] = 0;
    if (hostPath == nullptr) return false;
    // The program folder and what lies in it go by the short name; only
    // the names below it need a program form.
    const size_t below = FileProgram_Below(hostPath);
    const char* rest = hostPath + below;
    if (std::strchr(rest, '\\') != nullptr) return false;
    bool lost = false;
    // GB2312 bytes are 0xA1 and above, so no "/" of the result is half a character.
    std::string program = PlatUtf8_ToGb(rest, &lost);
    if (lost) return false;
    for (char& c : program)
        if (c == '/') c = '\\';
    if (below > 0) program = std::string(1, kFileProgramLetter) + ":" + (program.empty() ? "\\" : program);
    return FilePath_CopyOut(program, out, size);
}
