// The disk as a power cut leaves it (base_cut.h).
//
// A file's changes since its last sync are kept as they came, with the
// bytes each sector they touch had at that sync; a folder's creates,
// renames and deletes since its last sync, and the folders made in it or
// removed from it, are kept in order, with the bytes of every file whose
// name went (a rename across two folders until both are synced). The cut then builds each file from
// its synced bytes and the changes the seed keeps, and undoes the name
// changes the seed drops, the last one first, so that every undo finds the
// names as they were right after its own change.
#include "core/file/base_cut.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/file/base_file_own.h"
#include "platform/win.h"

static const DWORD kCutSector = 512;
using BaseCutSector = std::array<BYTE, kCutSector>;

struct BaseCutChange {
    int kind;         // PLAT_CHANGE_WRITE, PLAT_CHANGE_SIZE or PLAT_CHANGE_TIME
    unsigned serial;  // the change's number, which the seed's choice takes
    DWORD offset;     // a write's offset, or the new size
    std::string bytes;
    FILETIME time;
};

struct BaseCutFile {
    std::string path;  // where it is now; empty once its name went
    int kept;          // changed since its last sync
    DWORD lastSize;    // its size and time at its last sync
    FILETIME lastTime;
    std::map<DWORD, BaseCutSector> lastSectors;  // each sector changed since, as it was then
    std::vector<BaseCutChange> changes;
    std::string goneBytes;  // its bytes and time when its name went
    FILETIME goneTime;
    int put;  // already put in place by the cut
};

// A name change: a file made, renamed or deleted, or a folder made or
// removed (path: the folder's own). It lasts once the folders of both its
// names are synced (a folder's: its parent).
struct BaseCutName {
    int kind;  // PLAT_CHANGE_CREATE, _RENAME, _DELETE, _FOLDER_MAKE or _FOLDER_REMOVE
    unsigned serial;
    std::string path, target;
    size_t file;    // the file made, renamed or deleted
    long replaced;  // the file a rename put its file over, or -1
    int pathSynced, targetSynced;  // the folder of each name synced since
};

static std::map<HANDLE, std::string> gCutHandlePaths;
static int gCutOn = 0;
static unsigned gCutSeed = 0, gCutSerial = 0;
static std::vector<BaseCutFile> gCutFiles;
static std::vector<BaseCutName> gCutNames;
static std::map<HANDLE, size_t> gCutHandleFiles;
static int gCutExisted = 0;  // the target of the creation or copy being told was there

const char* BaseCut_HandlePath(HANDLE file) {
    auto found = gCutHandlePaths.find(file);
    return found != gCutHandlePaths.end() ? found->second.c_str() : "";
}

// ---------------------------------------------------------------------------
// The files kept in mind

static long BaseCutFile_Find(const char* path) {
    for (size_t i = gCutFiles.size(); i-- > 0;)
        if (!gCutFiles[i].path.empty() && BasePath_Same(gCutFiles[i].path.c_str(), path)) return (long)i;
    return -1;
}

static size_t BaseCutFile_New(const char* path) {
    gCutFiles.push_back(BaseCutFile{});
    gCutFiles.back().path = path;
    return gCutFiles.size() - 1;
}

static size_t BaseCutFile_Take(const char* path) {
    long found = BaseCutFile_Find(path);
    return found >= 0 ? (size_t)found : BaseCutFile_New(path);
}

static long BaseCutFile_OfHandle(HANDLE file) {
    auto found = gCutHandleFiles.find(file);
    return found != gCutHandleFiles.end() ? (long)found->second : -1;
}

void BaseCut_Start(unsigned seed) {
    gCutOn = 1;
    gCutSeed = seed;
    gCutSerial = 0;
    gCutFiles.clear();
    gCutNames.clear();
    gCutHandleFiles.clear();
    for (auto& open : gCutHandlePaths) gCutHandleFiles[open.first] = BaseCutFile_Take(open.second.c_str());
}

// The first change since the file's last sync: its size and time then.
static void BaseCutFile_Begin(BaseCutFile* file, DWORD size, const FILETIME& time) {
    if (file->kept) return;
    file->kept = 1;
    file->lastSize = size;
    file->lastTime = time;
    file->lastSectors.clear();
    file->changes.clear();
}

static void BaseCutFile_BeginOpen(BaseCutFile* file, HANDLE handle) {
    FILETIME time = {0, 0};
    GetFileTime(handle, nullptr, nullptr, &time);
    DWORD size = GetFileSize(handle);
    BaseCutFile_Begin(file, size == INVALID_FILE_SIZE ? 0 : size, time);
}

// Keeps the synced bytes of every sector of [from, to) not kept yet: the
// disk holds them still, no change having touched them since.
static void BaseCutFile_Keep(BaseCutFile* file, HANDLE handle, DWORD from, DWORD to) {
    if (to > file->lastSize) to = file->lastSize;
    for (DWORD s = from / kCutSector; s * kCutSector < to; s++) {
        if (file->lastSectors.count(s) != 0) continue;
        BaseCutSector bytes{};
        DWORD start = s * kCutSector, got = 0;
        DWORD n = file->lastSize - start < kCutSector ? file->lastSize - start : kCutSector;
        PlatFileRead_At(handle, start, bytes.data(), n, &got);
        file->lastSectors[s] = bytes;
    }
}

// Opens the file at path for reading, as the watcher's own call.
static HANDLE BaseCutPath_Open(const char* path) { return CreateFileA(path, GENERIC_READ, OPEN_EXISTING); }

// A whole file about to be emptied, copied over or cut by a creation: its
// synced bytes kept.
static void BaseCutFile_KeepAll(size_t index, const char* path) {
    HANDLE handle = BaseCutPath_Open(path);
    if (handle == INVALID_HANDLE_VALUE) return;
    BaseCutFile_BeginOpen(&gCutFiles[index], handle);
    BaseCutFile_Keep(&gCutFiles[index], handle, 0, GetFileSize(handle));
    CloseHandle(handle);
}

// The bytes and time of a file whose name is about to go.
static void BaseCutFile_Leave(size_t index, const char* path) {
    BaseCutFile& file = gCutFiles[index];
    file.goneBytes.clear();
    file.goneTime = {0, 0};
    HANDLE handle = BaseCutPath_Open(path);
    if (handle == INVALID_HANDLE_VALUE) return;
    DWORD size = GetFileSize(handle), got = 0;
    if (size != INVALID_FILE_SIZE) {
        file.goneBytes.resize(size);
        PlatFileRead_At(handle, 0, file.goneBytes.data(), size, &got);
        file.goneBytes.resize(got);
    }
    GetFileTime(handle, nullptr, nullptr, &file.goneTime);
    CloseHandle(handle);
}

static void BaseCutFile_Change(size_t index, int kind, DWORD offset, const void* bytes, DWORD count,
                               const FILETIME* time) {
    BaseCutChange change = {kind, ++gCutSerial, offset, std::string(), {0, 0}};
    if (bytes != nullptr) change.bytes.assign((const char*)bytes, count);
    if (time != nullptr) change.time = *time;
    gCutFiles[index].changes.push_back(std::move(change));
}

static void BaseCutName_Add(int kind, const char* path, const char* target, size_t file, long replaced) {
    gCutNames.push_back({kind, ++gCutSerial, path, target != nullptr ? target : "", file, replaced, 0, 0});
}

// The folder part of a program path, its last "\" kept.
static std::string BaseCut_Folder(const std::string& path) {
    size_t cut = path.rfind('\\');
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// A folder's path without a last "\", so that its folder is its parent.
static std::string BaseCut_FolderName(const char* path) {
    std::string folder = path;
    while (folder.size() > 1 && folder.back() == '\\') folder.pop_back();
    return folder;
}

static int BaseCut_SameFolder(const std::string& path, const std::string& folder) {
    return !path.empty() && BasePath_Same(BaseCut_Folder(path).c_str(), folder.c_str());
}

// A folder synced: the name changes in it last, a rename from or to
// another folder once that one is synced too.
static void BaseCutFolder_Synced(const char* path) {
    std::string folder = BaseCut_Folder(path);
    std::vector<BaseCutName> left;
    for (BaseCutName& name : gCutNames) {
        if (BaseCut_SameFolder(name.path, folder)) name.pathSynced = 1;
        if (BaseCut_SameFolder(name.target, folder)) name.targetSynced = 1;
        if (!name.pathSynced || (!name.target.empty() && !name.targetSynced)) left.push_back(std::move(name));
    }
    gCutNames.swap(left);
}

// A file synced: its changes last.
static void BaseCutFile_Synced(long index) {
    if (index < 0) return;
    gCutFiles[index].kept = 0;
    gCutFiles[index].lastSectors.clear();
    gCutFiles[index].changes.clear();
}

// ---------------------------------------------------------------------------
// Told by the watcher

static void BaseCutOpen_Before(const PlatFileChange* change) {
    long index = BaseCutFile_OfHandle(change->file);
    if (index < 0) return;
    BaseCutFile& file = gCutFiles[index];
    BaseCutFile_BeginOpen(&file, change->file);
    if (change->kind == PLAT_CHANGE_WRITE) BaseCutFile_Keep(&file, change->file, change->offset, change->offset + change->count);
    DWORD size = GetFileSize(change->file);
    if (change->kind == PLAT_CHANGE_SIZE && change->offset < size) BaseCutFile_Keep(&file, change->file, change->offset, size);
}

void BaseCut_Before(const PlatFileChange* change) {
    if (change->kind == PLAT_CHANGE_CLOSE) {
        gCutHandlePaths.erase(change->file);
        gCutHandleFiles.erase(change->file);
        return;
    }
    if (!gCutOn) return;
    switch (change->kind) {
    case PLAT_CHANGE_WRITE:
    case PLAT_CHANGE_SIZE:
    case PLAT_CHANGE_TIME:
        BaseCutOpen_Before(change);
        break;
    case PLAT_CHANGE_CREATE:
    case PLAT_CHANGE_COPY: {
        const char* path = change->kind == PLAT_CHANGE_CREATE ? change->path : change->target;
        gCutExisted = GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
        if (gCutExisted) BaseCutFile_KeepAll(BaseCutFile_Take(path), path);
        break;
    }
    case PLAT_CHANGE_RENAME:
        if (GetFileAttributesA(change->target) != INVALID_FILE_ATTRIBUTES && !BasePath_Same(change->path, change->target))
            BaseCutFile_Leave(BaseCutFile_Take(change->target), change->target);
        break;
    case PLAT_CHANGE_DELETE:
        BaseCutFile_Leave(BaseCutFile_Take(change->path), change->path);
        break;
    default:
        break;
    }
}

// A file made at path (or emptied, when it was there), its handle known.
static void BaseCutCreate_After(const char* path, HANDLE handle) {
    size_t index;
    if (gCutExisted) {
        index = BaseCutFile_Take(path);
        BaseCutFile_Change(index, PLAT_CHANGE_SIZE, 0, nullptr, 0, nullptr);
    } else {
        long stale = BaseCutFile_Find(path);
        if (stale >= 0) gCutFiles[stale].path.clear();
        index = BaseCutFile_New(path);
        BaseCutFile_Begin(&gCutFiles[index], 0, {0, 0});
        BaseCutName_Add(PLAT_CHANGE_CREATE, path, nullptr, index, -1);
    }
    if (handle != INVALID_HANDLE_VALUE) gCutHandleFiles[handle] = index;
}

// A copy's target: made or emptied, then written whole.
static void BaseCutCopy_After(const char* target) {
    BaseCutCreate_After(target, INVALID_HANDLE_VALUE);
    size_t index = BaseCutFile_Take(target);
    HANDLE handle = BaseCutPath_Open(target);
    if (handle == INVALID_HANDLE_VALUE) return;
    DWORD size = GetFileSize(handle), got = 0;
    std::string bytes(size == INVALID_FILE_SIZE ? 0 : size, '\0');
    PlatFileRead_At(handle, 0, bytes.data(), (DWORD)bytes.size(), &got);
    FILETIME time = {0, 0};
    GetFileTime(handle, nullptr, nullptr, &time);
    CloseHandle(handle);
    BaseCutFile_Change(index, PLAT_CHANGE_WRITE, 0, bytes.data(), got, nullptr);
    BaseCutFile_Change(index, PLAT_CHANGE_TIME, 0, nullptr, 0, &time);
}

static void BaseCutRename_After(const char* path, const char* target) {
    size_t index = BaseCutFile_Take(path);
    long replaced = BasePath_Same(path, target) ? -1 : BaseCutFile_Find(target);
    if (replaced >= 0) gCutFiles[replaced].path.clear();
    gCutFiles[index].path = target;
    BaseCutName_Add(PLAT_CHANGE_RENAME, path, target, index, replaced);
}

static void BaseCutDelete_After(const char* path) {
    long index = BaseCutFile_Find(path);
    if (index < 0) return;
    gCutFiles[index].path.clear();
    BaseCutName_Add(PLAT_CHANGE_DELETE, path, nullptr, (size_t)index, -1);
}

// The changes told after the fact, while the cut keeps them in mind.
static void BaseCutChange_After(const PlatFileChange* change) {
    long index = change->path == nullptr ? BaseCutFile_OfHandle(change->file) : BaseCutFile_Find(change->path);
    switch (change->kind) {
    case PLAT_CHANGE_WRITE:
    case PLAT_CHANGE_SIZE:
    case PLAT_CHANGE_TIME:
        if (index >= 0)
            BaseCutFile_Change((size_t)index, change->kind, change->offset, change->bytes, change->count, change->time);
        break;
    case PLAT_CHANGE_SYNC:
        BaseCutFile_Synced(index);
        break;
    case PLAT_CHANGE_FOLDER_SYNC:
        BaseCutFolder_Synced(change->path);
        break;
    case PLAT_CHANGE_CREATE:
        BaseCutCreate_After(change->path, change->file);
        break;
    case PLAT_CHANGE_COPY:
        BaseCutCopy_After(change->target);
        break;
    case PLAT_CHANGE_RENAME:
        BaseCutRename_After(change->path, change->target);
        break;
    case PLAT_CHANGE_DELETE:
        BaseCutDelete_After(change->path);
        break;
    case PLAT_CHANGE_FOLDER_MAKE:
    case PLAT_CHANGE_FOLDER_REMOVE:
        BaseCutName_Add(change->kind, BaseCut_FolderName(change->path).c_str(), nullptr, 0, -1);
        break;
    default:
        break;
    }
}

void BaseCut_After(const PlatFileChange* change, bool ok) {
    if (ok && (change->kind == PLAT_CHANGE_OPEN || change->kind == PLAT_CHANGE_CREATE))
        gCutHandlePaths[change->file] = change->path;
    if (!ok || !gCutOn) return;
    if (change->kind == PLAT_CHANGE_OPEN) {
        gCutHandleFiles[change->file] = BaseCutFile_Take(change->path);
        return;
    }
    BaseCutChange_After(change);
}

// ---------------------------------------------------------------------------
// The cut

// The seed's choice among ways for a change (and a sector of it).
static unsigned BaseCut_Choose(unsigned serial, DWORD sector, unsigned ways) {
    uint64_t z = ((uint64_t)gCutSeed << 40) ^ ((uint64_t)serial << 20) ^ sector;
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return (unsigned)((z ^ (z >> 31)) % ways);
}

enum { BASE_CUT_KEEP, BASE_CUT_DROP, BASE_CUT_PART };

// What a cut leaves of a file: its size, time and the bytes of every
// sector a change since its last sync touched.
struct BaseCutImage {
    DWORD size;
    FILETIME time;
    std::map<DWORD, BaseCutSector> sectors;
};

// The sectors the changes touched, each with its bytes at the last sync;
// read gives those of a sector no change has touched yet (the disk's).
template <typename Read>
static void BaseCutImage_Start(const BaseCutFile& file, Read read, BaseCutImage* image) {
    std::set<DWORD> touched;
    DWORD size = file.lastSize;
    for (const BaseCutChange& change : file.changes) {
        DWORD from = change.offset, to = change.offset;
        if (change.kind == PLAT_CHANGE_WRITE) to = change.offset + (DWORD)change.bytes.size();
        if (change.kind == PLAT_CHANGE_SIZE) (change.offset < size ? to : from) = size;
        for (DWORD s = from / kCutSector; s * kCutSector < to; s++) touched.insert(s);
        if (change.kind == PLAT_CHANGE_SIZE) size = change.offset;
        if (change.kind == PLAT_CHANGE_WRITE && to > size) size = to;
    }
    image->size = file.lastSize;
    image->time = file.lastTime;
    for (DWORD s : touched) {
        BaseCutSector bytes{};
        auto kept = file.lastSectors.find(s);
        if (kept != file.lastSectors.end())
            bytes = kept->second;
        else if (s * kCutSector < file.lastSize)
            read(s * kCutSector, bytes.data(), file.lastSize - s * kCutSector < kCutSector ? file.lastSize - s * kCutSector : kCutSector);
        image->sectors[s] = bytes;
    }
}

static void BaseCutImage_Write(const BaseCutChange& change, unsigned way, BaseCutImage* image) {
    DWORD end = change.offset + (DWORD)change.bytes.size();
    for (DWORD at = change.offset; at < end;) {
        DWORD s = at / kCutSector, inSector = at % kCutSector;
        DWORD piece = kCutSector - inSector < end - at ? kCutSector - inSector : end - at;
        if (way == BASE_CUT_KEEP || BaseCut_Choose(change.serial, s + 1, 2) == 0) {
            memcpy(image->sectors[s].data() + inSector, change.bytes.data() + (at - change.offset), piece);
            if (at + piece > image->size) image->size = at + piece;
        }
        at += piece;
    }
}

static void BaseCutImage_Cut(DWORD size, BaseCutImage* image) {
    for (auto& sector : image->sectors) {
        DWORD start = sector.first * kCutSector;
        if (start + kCutSector <= size) continue;
        DWORD from = size > start ? size - start : 0;
        memset(sector.second.data() + from, 0, kCutSector - from);
    }
    image->size = size;
}

template <typename Read>
static void BaseCutImage_Make(const BaseCutFile& file, Read read, BaseCutImage* image) {
    BaseCutImage_Start(file, read, image);
    for (const BaseCutChange& change : file.changes) {
        unsigned way = BaseCut_Choose(change.serial, 0, 3);
        if (way == BASE_CUT_DROP) continue;
        if (change.kind == PLAT_CHANGE_WRITE) BaseCutImage_Write(change, way, image);
        if (change.kind == PLAT_CHANGE_SIZE) BaseCutImage_Cut(change.offset, image);
        if (change.kind == PLAT_CHANGE_TIME) image->time = change.time;
    }
}

static void BaseCutImage_Stamp(HANDLE handle, const BaseCutImage& image) {
    if (image.time.dwLowDateTime != 0 || image.time.dwHighDateTime != 0) SetFileTime(handle, nullptr, nullptr, &image.time);
}

// A file still at its name: the sectors the changes touched written as the
// cut leaves them, then its size and time.
static void BaseCutFile_PutHere(const BaseCutFile& file) {
    HANDLE handle = CreateFileA(file.path.c_str(), GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    if (handle == INVALID_HANDLE_VALUE) return;
    BaseCutImage image;
    auto read = [&](DWORD offset, BYTE* out, DWORD n) {
        DWORD got = 0;
        PlatFileRead_At(handle, offset, out, n, &got);
    };
    BaseCutImage_Make(file, read, &image);
    for (const auto& sector : image.sectors) {
        DWORD start = sector.first * kCutSector, got = 0;
        if (start < image.size)
            PlatFileWrite_At(handle, start, sector.second.data(), image.size - start < kCutSector ? image.size - start : kCutSector, &got);
    }
    if (SetFilePointer(handle, (LONG)image.size, FILE_BEGIN) == image.size) SetEndOfFile(handle);
    BaseCutImage_Stamp(handle, image);
    CloseHandle(handle);
}

// A file whose name came back: made anew from its bytes when the name
// went, as the cut leaves them.
static void BaseCutFile_PutBack(BaseCutFile* file) {
    const std::string& gone = file->goneBytes;
    if (!file->kept) BaseCutFile_Begin(file, (DWORD)gone.size(), file->goneTime);
    BaseCutImage image;
    auto read = [&](DWORD offset, BYTE* out, DWORD n) {
        if (offset < gone.size()) memcpy(out, gone.data() + offset, gone.size() - offset < n ? gone.size() - offset : n);
    };
    BaseCutImage_Make(*file, read, &image);
    std::string bytes = gone;
    bytes.resize(image.size, '\0');
    for (const auto& sector : image.sectors) {
        DWORD start = sector.first * kCutSector;
        if (start < image.size)
            memcpy(bytes.data() + start, sector.second.data(), image.size - start < kCutSector ? image.size - start : kCutSector);
    }
    HANDLE handle = CreateFileA(file->path.c_str(), GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
    if (handle == INVALID_HANDLE_VALUE) return;
    for (DWORD at = 0, got = 0; at < bytes.size(); at += 32768) {
        DWORD n = bytes.size() - at < 32768 ? (DWORD)(bytes.size() - at) : 32768;
        PlatFileWrite_At(handle, at, bytes.data() + at, n, &got);
    }
    BaseCutImage_Stamp(handle, image);
    CloseHandle(handle);
    file->put = 1;
}

static int BaseCutName_Free(const std::string& path) { return GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES; }

// A folder whose making did not last: nothing in it is left either.
static void BaseCutFolder_Remove(const std::string& folder) {
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &data);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = data.cFileName, inside = folder + "\\" + name;
            if (name == "." || name == "..") continue;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                BaseCutFolder_Remove(inside);
            else
                DeleteFileA(inside.c_str());
        } while (FindNextFileA(search, &data));
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

static void BaseCutName_Undo(const BaseCutName& name) {
    if (name.kind == PLAT_CHANGE_FOLDER_MAKE) {
        BaseCutFolder_Remove(name.path);
        return;
    }
    if (name.kind == PLAT_CHANGE_FOLDER_REMOVE) {
        CreateDirectoryA(name.path.c_str());
        return;
    }
    BaseCutFile& file = gCutFiles[name.file];
    if (name.kind == PLAT_CHANGE_CREATE && BasePath_Same(file.path.c_str(), name.path.c_str())) {
        DeleteFileA(name.path.c_str());
        file.path.clear();
    } else if (name.kind == PLAT_CHANGE_DELETE && file.path.empty() && BaseCutName_Free(name.path)) {
        file.path = name.path;
        BaseCutFile_PutBack(&file);
    } else if (name.kind == PLAT_CHANGE_RENAME && BasePath_Same(file.path.c_str(), name.target.c_str()) &&
               (BasePath_Same(name.path.c_str(), name.target.c_str()) || BaseCutName_Free(name.path)) &&
               MoveFileA(name.target.c_str(), name.path.c_str())) {
        file.path = name.path;
        if (name.replaced < 0) return;
        BaseCutFile& replaced = gCutFiles[name.replaced];
        if (!replaced.path.empty() || !BaseCutName_Free(name.target)) return;
        replaced.path = name.target;
        BaseCutFile_PutBack(&replaced);
    }
}

void BaseCut_Now() {
    for (auto& open : gCutHandlePaths) CloseHandle(open.first);
    gCutHandlePaths.clear();
    for (size_t i = gCutNames.size(); i-- > 0;)
        if (BaseCut_Choose(gCutNames[i].serial, 0, 2) == 1) BaseCutName_Undo(gCutNames[i]);
    for (BaseCutFile& file : gCutFiles)
        if (!file.path.empty() && file.kept && !file.put) BaseCutFile_PutHere(file);
    std::_Exit(77);
}
