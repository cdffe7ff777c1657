// File and folder access over the platform layer, with the crash-safe write
// transactions of stored files.
//
// Handles opened through BaseFileOpen_READ / BaseFileOpen_READ_WRITE are
// remembered with their path, so that every write to a file under a
// transaction is held in memory instead of reaching the disk, and every read
// and size through the layer sees the held bytes.
#include "core/base_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <strings.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/base_file_test.h"
#include "core/base_sys.h"
#include "core/func.h"
#include "core/hooks.h"
#include "core/link.h"
#include "core/trace.h"
#include "platform/file_state.h"
#include "platform/win.h"

// ---------------------------------------------------------------------------
// Failed stores: the cause of the last one, from the platform's last error.

static int gBaseStoreFailCause = BASE_STORE_NONE;
static int gBaseStoreFailNotes = 0;  // failures noted so far, to see whether one was

int BaseStoreFail_Cause() { return gBaseStoreFailCause; }

void BaseStoreFail_Clear() { gBaseStoreFailCause = BASE_STORE_NONE; }

static void BaseStoreFail_Set(int cause) {
    gBaseStoreFailCause = cause;
    gBaseStoreFailNotes++;
}

// Notes why a store just failed; ok passes through.
static int BaseStoreFail_Note(int ok) {
    if (ok) return 1;
    DWORD error = GetLastError();
    if (error == ERROR_DISK_FULL)
        BaseStoreFail_Set(BASE_STORE_NOROOM);
    else if (error == ERROR_WRITE_PROTECT || error == ERROR_ACCESS_DENIED)
        BaseStoreFail_Set(BASE_STORE_NOWRITE);
    else
        BaseStoreFail_Set(BASE_STORE_OTHER);
    return 0;
}

const char* BaseStoreFail_Text(int cause) {
    if (cause == BASE_STORE_NOROOM) return "磁盘已满，没有空间了";
    if (cause == BASE_STORE_NOWRITE) return "文件或文件夹不能写入（只读，或没有权限）";
    if (cause == BASE_STORE_OTHER) return "写入磁盘时出错";
    return "";
}

// The part of a program path from the program folder on.
static const char* BasePath_FromProgram(const char* path) {
    size_t length = strlen(gBaseProgramDir);
    if (length == 0 || strncasecmp(path, gBaseProgramDir, length) != 0 || path[length] != '\\') return path;
    return path + length;
}

int BaseStoreFail_Say(const char* title, const char* path) {
    int cause = gBaseStoreFailCause != BASE_STORE_NONE ? gBaseStoreFailCause : BASE_STORE_OTHER;
    char text[400];
    snprintf(text, sizeof text, "刚才的操作没能保存到文件 %s 中：%s。这个文件保持原样，没有被改动。",
             BasePath_FromProgram(path), BaseStoreFail_Text(cause));
    BaseMessage_Show(title, text);
    return 1;
}

// ---------------------------------------------------------------------------
// Physical writes: every write, size change, sync and time change of the
// layer goes through these, so that the tests can fail or stop at any one.

static int gBaseFaultMode = BASE_FAULT_NONE;
static int gBaseFaultAt = 0;
static int gBaseFaultCount = 0;

void BaseFileFault_TestSet(int mode, int n) {
    gBaseFaultMode = mode;
    gBaseFaultAt = n;
    gBaseFaultCount = 0;
}

int BaseFileFault_TestCount() { return gBaseFaultCount; }

// Counts one physical write; 0 when the fault asks this one to fail. A
// write that adds bytes (fills) also fails on a full disk.
// The injected failure stands for a full disk or a failing one.
static int BasePhysFault_Pass(int fills) {
    gBaseFaultCount++;
    if (gBaseFaultMode == BASE_FAULT_FULL && fills && gBaseFaultCount >= gBaseFaultAt) {
        SetLastError(ERROR_DISK_FULL);
        return 0;
    }
    if (gBaseFaultMode == BASE_FAULT_FAIL && gBaseFaultCount == gBaseFaultAt) {
        SetLastError(ERROR_GEN_FAILURE);
        return 0;
    }
    return 1;
}

// Ends the process right after the chosen physical write, as a crash would.
static void BasePhysFault_Stop() {
    if (gBaseFaultMode == BASE_FAULT_STOP && gBaseFaultCount == gBaseFaultAt) std::_Exit(77);
}

static int BasePhys_Write(HANDLE file, const void* buffer, DWORD n) {
    if (!BasePhysFault_Pass(1)) return BaseStoreFail_Note(0);
    DWORD written = 0;
    int ok = WriteFile(file, buffer, n, &written) && written == n;
    BasePhysFault_Stop();
    return BaseStoreFail_Note(ok);
}

static int BasePhys_WriteAt(HANDLE file, DWORD offset, const void* buffer, DWORD n) {
    if (!BasePhysFault_Pass(1)) return BaseStoreFail_Note(0);
    DWORD written = 0;
    int ok = PlatFileWrite_At(file, offset, buffer, n, &written) && written == n;
    BasePhysFault_Stop();
    return BaseStoreFail_Note(ok);
}

static int BasePhys_SetEnd(HANDLE file, DWORD size) {
    if (SetFilePointer(file, (LONG)size, FILE_BEGIN) != size) return BaseStoreFail_Note(0);
    if (!BasePhysFault_Pass(1)) return BaseStoreFail_Note(0);
    int ok = SetEndOfFile(file);
    BasePhysFault_Stop();
    return BaseStoreFail_Note(ok);
}

static int BasePhys_Flush(HANDLE file) {
    if (!BasePhysFault_Pass(0)) return BaseStoreFail_Note(0);
    int ok = FlushFileBuffers(file);
    BasePhysFault_Stop();
    return BaseStoreFail_Note(ok);
}

static int BasePhys_SetTime(HANDLE file, const FILETIME* lastWrite) {
    if (!BasePhysFault_Pass(0)) return BaseStoreFail_Note(0);
    int ok = SetFileTime(file, nullptr, nullptr, lastWrite);
    BasePhysFault_Stop();
    return BaseStoreFail_Note(ok);
}

// Deleting a journal is housekeeping, not a step of the commit: a commit is
// final once its data is synced (a journal left beside a file that already
// holds the commit's bytes is recognised as finished), so the deletion is
// no physical write of the fault injection and its folder is synced only
// where the file system cannot keep the commit's mark.
static void BaseJournal_Delete(const char* journalPath, int flushFolder) {
    if (DeleteFileA(journalPath) && flushFolder) PlatFileFolder_Flush(journalPath);
}

// The folder of a journal just written is synced before the stored file is
// touched, so that after a power cut the journal is there to play back.
static int BasePhys_FolderFlush(const char* path) {
    if (!BasePhysFault_Pass(0)) return BaseStoreFail_Note(0);
    int ok = PlatFileFolder_Flush(path);
    BasePhysFault_Stop();
    return BaseStoreFail_Note(ok);
}

// A copy made by the host counts as one write of bytes.
static int BasePhys_Copy(const char* source, const char* target) {
    if (!BasePhysFault_Pass(1)) return BaseStoreFail_Note(0);
    int ok = CopyFileA(source, target, FALSE);
    BasePhysFault_Stop();
    return BaseStoreFail_Note(ok);
}

// Reads exactly n bytes at offset of the disk file.
static int BasePhys_ReadAt(HANDLE file, DWORD offset, void* buffer, DWORD n) {
    DWORD got = 0;
    return PlatFileRead_At(file, offset, buffer, n, &got) && got == n;
}

// ---------------------------------------------------------------------------
// Paths

// Paths name the same file when they differ only in ASCII letter case, as
// the file system matches them.
static int BasePath_Same(const char* a, const char* b) {
    for (;; a++, b++) {
        unsigned char ca = (unsigned char)*a, cb = (unsigned char)*b;
        if (ca >= 'A' && ca <= 'Z') ca = (unsigned char)(ca + 32);
        if (cb >= 'A' && cb <= 'Z') cb = (unsigned char)(cb + 32);
        if (ca != cb) return 0;
        if (ca == 0) return 1;
    }
}

static int BaseText_HasWild(const char* text) { return strchr(text, '*') != nullptr || strchr(text, '?') != nullptr; }

// The journal beside a stored file: a name of 13 characters or more, which
// the program's searches never return.
static void BaseJournal_Path(const char* path, char* out, size_t size) { snprintf(out, size, "%s.journal", path); }

// ---------------------------------------------------------------------------
// Transactions and open handles

// The held bytes are kept in whole pages: a page holds the file's content as
// seen through the layer, from its first write on.
static const DWORD kBasePage = 4096;

struct BaseTrans {
    int id;
    char path[MAX_PATH];
    int depth;
    int doomed;        // aborted inside: the outermost commit drops it
    int failed;        // a store inside failed and was told (an open for writing): the commit fails
    DWORD baseSize;    // the disk file's size at Begin
    DWORD keepSize;    // disk bytes below this are still the content
    DWORD size;        // the size seen through the layer
    int timeHeld;      // a last-write time set inside, applied at commit
    FILETIME lastWrite;
    std::map<DWORD, std::unique_ptr<BYTE[]>> pages;  // page number -> bytes
};

// Bytes of an opening kept for reads that come again and again (a table's
// header), brought up to date by every write through the opening.
static const int kBaseKeptCount = 4;
static const DWORD kBaseKeptLength = 16;

struct BaseKeptBytes {
    int used;
    DWORD offset;
    BYTE bytes[kBaseKeptLength];
};

struct BaseOpenFile {
    HANDLE file;
    char path[MAX_PATH];
    int transId;     // 0 for a plain handle
    DWORD position;  // the layer's own position: reads and writes are positioned
    DWORD size;      // a plain handle's file size, taken at the opening and kept by its writes
    BaseKeptBytes kept[kBaseKeptCount];
};

static std::vector<std::unique_ptr<BaseTrans>> gBaseTrans;
static std::vector<BaseOpenFile> gBaseOpen;
static int gBaseTransNextId = 1;

// Pages of ended transactions, kept for the next ones: a commit of some
// hundred pages then takes its memory from here, and the heap is not given
// back to the system and faulted in again at every commit.
static std::vector<std::unique_ptr<BYTE[]>> gBaseSparePages;
static const size_t kBaseSpareMost = 1024;

static std::unique_ptr<BYTE[]> BasePage_Take() {
    if (gBaseSparePages.empty()) return std::unique_ptr<BYTE[]>(new BYTE[kBasePage]);
    std::unique_ptr<BYTE[]> bytes = std::move(gBaseSparePages.back());
    gBaseSparePages.pop_back();
    return bytes;
}

static void BasePage_Spare(std::unique_ptr<BYTE[]> bytes) {
    if (gBaseSparePages.size() < kBaseSpareMost) gBaseSparePages.push_back(std::move(bytes));
}

static void BasePages_Spare(BaseTrans* trans) {
    for (auto& held : trans->pages) BasePage_Spare(std::move(held.second));
    trans->pages.clear();
}

static BaseTrans* BaseTrans_Find(const char* path) {
    for (auto& trans : gBaseTrans)
        if (BasePath_Same(trans->path, path)) return trans.get();
    return nullptr;
}

static BaseTrans* BaseTrans_FindId(int id) {
    for (auto& trans : gBaseTrans)
        if (trans->id == id) return trans.get();
    return nullptr;
}

static BaseOpenFile* BaseOpen_Find(HANDLE file) {
    for (auto& open : gBaseOpen)
        if (open.file == file) return &open;
    return nullptr;
}

static int BaseOpen_IsOpen(const char* path) {
    for (auto& open : gBaseOpen)
        if (BasePath_Same(open.path, path)) return 1;
    return 0;
}

// The transaction an open handle writes into, or null.
static BaseTrans* BaseTrans_OfHandle(HANDLE file, BaseOpenFile** open) {
    *open = BaseOpen_Find(file);
    if (*open == nullptr || (*open)->transId == 0) return nullptr;
    return BaseTrans_FindId((*open)->transId);
}

// Dropped where the bytes below them could change without a write through
// the opening: a transaction's held writes given up.
static void BaseKept_Forget(int transId) {
    for (BaseOpenFile& open : gBaseOpen)
        if (open.transId == transId)
            for (BaseKeptBytes& kept : open.kept) kept.used = 0;
}

// Copies the content of [offset, offset + n) as seen through the layer.
static int BaseTrans_ReadAt(BaseTrans* trans, HANDLE file, DWORD offset, BYTE* buffer, DWORD n) {
    while (n > 0) {
        DWORD page = offset / kBasePage, inPage = offset % kBasePage;
        DWORD piece = kBasePage - inPage < n ? kBasePage - inPage : n;
        auto held = trans->pages.lower_bound(page);
        if (held != trans->pages.end() && held->first == page) {
            memcpy(buffer, held->second.get() + inPage, piece);
        } else {
            // The disk's bytes up to the next held page, in one read.
            DWORD toHeld = held == trans->pages.end() ? n : held->first * kBasePage - offset;
            piece = toHeld < n ? toHeld : n;
            DWORD fromDisk = 0;
            if (offset < trans->keepSize) fromDisk = trans->keepSize - offset < piece ? trans->keepSize - offset : piece;
            if (fromDisk > 0 && !BasePhys_ReadAt(file, offset, buffer, fromDisk)) return 0;
            memset(buffer + fromDisk, 0, piece - fromDisk);
        }
        buffer += piece;
        offset += piece;
        n -= piece;
    }
    return 1;
}

// The held page, loaded with the current content on its first write unless
// that write covers all of it.
static BYTE* BaseTrans_Page(BaseTrans* trans, HANDLE file, DWORD page, int whole) {
    auto held = trans->pages.find(page);
    if (held != trans->pages.end()) return held->second.get();
    std::unique_ptr<BYTE[]> bytes = BasePage_Take();
    DWORD start = page * kBasePage;
    DWORD inside = trans->size > start ? trans->size - start : 0;
    if (inside > kBasePage) inside = kBasePage;
    if (!whole) memset(bytes.get(), 0, kBasePage);
    if (!whole && inside > 0 && !BaseTrans_ReadAt(trans, file, start, bytes.get(), inside)) {
        BasePage_Spare(std::move(bytes));
        return nullptr;
    }
    BYTE* out = bytes.get();
    trans->pages[page] = std::move(bytes);
    return out;
}

static int BaseTrans_WriteAt(BaseTrans* trans, HANDLE file, DWORD offset, const BYTE* buffer, DWORD n) {
    DWORD end = offset + n;
    while (n > 0) {
        DWORD page = offset / kBasePage, inPage = offset % kBasePage;
        DWORD piece = kBasePage - inPage < n ? kBasePage - inPage : n;
        BYTE* bytes = BaseTrans_Page(trans, file, page, piece == kBasePage);
        if (bytes == nullptr) return 0;
        memcpy(bytes + inPage, buffer, piece);
        buffer += piece;
        offset += piece;
        n -= piece;
    }
    if (end > trans->size) trans->size = end;
    return 1;
}

// Cutting drops the held bytes behind the new end, so that a later growth
// reads zero bytes there, as a file cut and lengthened does.
static void BaseTrans_Resize(BaseTrans* trans, DWORD size) {
    if (size < trans->size) {
        for (auto it = trans->pages.begin(); it != trans->pages.end();) {
            DWORD start = it->first * kBasePage;
            if (start >= size) {
                BasePage_Spare(std::move(it->second));
                it = trans->pages.erase(it);
                continue;
            }
            if (start + kBasePage > size) memset(it->second.get() + (size - start), 0, start + kBasePage - size);
            ++it;
        }
        if (size < trans->keepSize) trans->keepSize = size;
    }
    trans->size = size;
}

// ---------------------------------------------------------------------------
// Journals
//
// An undo journal: it holds the old bytes of every range a commit changes.
// Layout: "QIVJRNL2", the state (4), old size (4), old last-write time (8),
// new size (4), new last-write time (8), a 64-bit FNV-1a digest of the new
// bytes (8), range count (4), then per range its offset (4), length (4)
// and old bytes; last "END!" and a 32-bit FNV-1a sum of everything before
// it but the state.
//
// The state is "JRNL" as written and becomes "DATA" once the journal is
// synced, right before the first data write. A journal that does not check
// out is then told apart: with its magic and without "DATA" it was cut
// short by a stop before its sync and the stored file was not touched, as
// was one shorter than its head; with "DATA", or with a magic that no
// longer reads, it was damaged afterwards, so the file may be half written.
//
// A journal whose file already has the new size, the new last-write time
// (set after the last data write, synced with the data) and the new bytes
// belongs to a finished commit whose deletion was lost: it is not played.

static const char kBaseJournalMagic[] = "QIVJRNL2";
static const DWORD kBaseJournalStateAt = 8;
static const DWORD kBaseJournalCountAt = 44;
static const DWORD kBaseJournalHead = 48;

// A journal's bytes in memory. Growing it leaves the new bytes as they
// come: every one is written or read from the disk right after, and a
// large commit would otherwise clear megabytes only to overwrite them.
template <typename T>
struct BaseUnfilled : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = BaseUnfilled<U>;
    };
    BaseUnfilled() = default;
    template <typename U>
    BaseUnfilled(const BaseUnfilled<U>&) noexcept {}
    template <typename U>
    void construct(U* at) noexcept {
        ::new ((void*)at) U;
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args) {
        ::new ((void*)at) U(std::forward<Args>(args)...);
    }
};
using BaseJournalBytes = std::vector<BYTE, BaseUnfilled<BYTE>>;

static void BaseBytes_Put32At(BYTE* at, DWORD value) {
    for (int i = 0; i < 4; i++) at[i] = (BYTE)(value >> (8 * i));
}

static DWORD BaseBytes_Get32(const BYTE* bytes) {
    return (DWORD)bytes[0] | ((DWORD)bytes[1] << 8) | ((DWORD)bytes[2] << 16) | ((DWORD)bytes[3] << 24);
}

static DWORD BaseBytes_Sum(DWORD sum, const BYTE* bytes, size_t n) {
    for (size_t i = 0; i < n; i++) sum = (sum ^ bytes[i]) * 16777619u;
    return sum;
}

// The journal's sum: all of it before "END!"'s sum, the state left out.
static DWORD BaseJournal_Sum(const BYTE* bytes, size_t size) {
    DWORD sum = BaseBytes_Sum(2166136261u, bytes, kBaseJournalStateAt);
    return BaseBytes_Sum(sum, bytes + kBaseJournalStateAt + 4, size - 4 - kBaseJournalStateAt - 4);
}

static uint64_t BaseDigest_Add(uint64_t digest, const BYTE* bytes, size_t n) {
    for (size_t i = 0; i < n; i++) digest = (digest ^ bytes[i]) * 1099511628211ull;
    return digest;
}

// A stretch of the file: where it starts and how many bytes it holds.
struct BaseSpan {
    DWORD offset, n;
};

// Where the new bytes of a commit can differ from the old ones: every range
// of the journal and the growth behind the old size, all below the new size.
static void BaseDigest_Parts(const BaseJournalBytes& journal, std::vector<BaseSpan>* parts) {
    const BYTE* bytes = journal.data();
    DWORD oldSize = BaseBytes_Get32(bytes + 12), newSize = BaseBytes_Get32(bytes + 24);
    DWORD ranges = BaseBytes_Get32(bytes + kBaseJournalCountAt), at = kBaseJournalHead;
    parts->clear();
    for (DWORD r = 0; r < ranges; r++) {
        DWORD offset = BaseBytes_Get32(bytes + at), n = BaseBytes_Get32(bytes + at + 4);
        if (offset < newSize) parts->push_back({offset, newSize - offset < n ? newSize - offset : n});
        at += 8 + n;
    }
    if (newSize > oldSize) parts->push_back({oldSize, newSize - oldSize});
}

// The digest of the parts as read by read (the layer's view at a commit,
// the disk at a recovery); false when a read failed.
template <typename Read>
static int BaseDigest_Take(const std::vector<BaseSpan>& parts, DWORD size, Read read, uint64_t* digest) {
    *digest = 14695981039346656037ull;
    BYTE piece[4096];
    for (DWORD i = 0; i < 4; i++) piece[i] = (BYTE)(size >> (8 * i));
    *digest = BaseDigest_Add(*digest, piece, 4);
    for (const BaseSpan& part : parts)
        for (DWORD done = 0; done < part.n; done += sizeof piece) {
            DWORD n = part.n - done < sizeof piece ? part.n - done : (DWORD)sizeof piece;
            if (!read(part.offset + done, piece, n)) return 0;
            *digest = BaseDigest_Add(*digest, piece, n);
        }
    return 1;
}

// The ranges whose old bytes the commit keeps, in the journal's order: the
// held pages inside the old size, then the bytes it cuts away before it
// writes, in pieces of 16 KB.
static void BaseJournal_Ranges(const BaseTrans* trans, std::vector<BaseSpan>* ranges) {
    ranges->clear();
    for (auto& held : trans->pages) {
        DWORD start = held.first * kBasePage;
        if (start >= trans->baseSize) break;
        ranges->push_back({start, trans->baseSize - start < kBasePage ? trans->baseSize - start : kBasePage});
    }
    for (DWORD start = trans->keepSize; start < trans->baseSize; start += 16384)
        ranges->push_back({start, trans->baseSize - start < 16384 ? trans->baseSize - start : 16384});
}

// Puts each range, its offset and length before its old bytes, at out.
// Ranges that follow each other in the file are read together, up to 64 KB
// at a time, into a piece that stays in the cache until it is placed.
static int BaseJournal_FillRanges(BYTE* out, HANDLE file, const std::vector<BaseSpan>& ranges) {
    static BYTE piece[65536];
    for (size_t first = 0, next = 0; first < ranges.size(); first = next) {
        DWORD total = ranges[first].n;
        for (next = first + 1; next < ranges.size() && ranges[next].offset == ranges[next - 1].offset + ranges[next - 1].n &&
                               total + ranges[next].n <= sizeof piece;
             next++)
            total += ranges[next].n;
        if (!BasePhys_ReadAt(file, ranges[first].offset, piece, total)) return 0;
        for (size_t r = first, at = 0; r < next; at += ranges[r].n, r++) {
            BaseBytes_Put32At(out, ranges[r].offset);
            BaseBytes_Put32At(out + 4, ranges[r].n);
            memcpy(out + 8, piece + at, ranges[r].n);
            out += 8 + ranges[r].n;
        }
    }
    return 1;
}

// The old bytes of every range the commit will change, in memory, with the
// new size, last-write time and digest that mark the commit finished. The
// journal is sized once, its ranges read in runs.
static int BaseJournal_Build(BaseTrans* trans, HANDLE file, const FILETIME& oldTime, const FILETIME& newTime,
                             BaseJournalBytes* journal) {
    std::vector<BaseSpan> ranges;
    BaseJournal_Ranges(trans, &ranges);
    size_t size = kBaseJournalHead + 8;
    for (const BaseSpan& range : ranges) size += 8 + range.n;
    journal->resize(size);
    BYTE* bytes = journal->data();
    memcpy(bytes, kBaseJournalMagic, 8);
    memcpy(bytes + kBaseJournalStateAt, "JRNL", 4);
    const DWORD head[] = {trans->baseSize, oldTime.dwLowDateTime, oldTime.dwHighDateTime, trans->size,
                          newTime.dwLowDateTime, newTime.dwHighDateTime, 0, 0, (DWORD)ranges.size()};
    for (int i = 0; i < 9; i++) BaseBytes_Put32At(bytes + 12 + 4 * i, head[i]);
    if (!BaseJournal_FillRanges(bytes + kBaseJournalHead, file, ranges)) return 0;
    std::vector<BaseSpan> parts;
    BaseDigest_Parts(*journal, &parts);
    uint64_t digest = 0;
    auto read = [&](DWORD offset, BYTE* out, DWORD n) { return BaseTrans_ReadAt(trans, file, offset, out, n); };
    if (!BaseDigest_Take(parts, trans->size, read, &digest)) return 0;
    BaseBytes_Put32At(bytes + 36, (DWORD)digest);
    BaseBytes_Put32At(bytes + 40, (DWORD)(digest >> 32));
    memcpy(bytes + size - 8, "END!", 4);
    BaseBytes_Put32At(bytes + size - 4, BaseJournal_Sum(bytes, size));
    return 1;
}

// Writes and syncs the journal and its folder, then marks it "DATA": the
// data writes may begin.
static int BaseJournal_Write(const char* journalPath, const BaseJournalBytes& journal) {
    HANDLE file = CreateFileA(journalPath, GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
    if (file == INVALID_HANDLE_VALUE) return BaseStoreFail_Note(0);
    int ok = 1;
    for (size_t at = 0; ok && at < journal.size(); at += 32768) {
        DWORD n = journal.size() - at < 32768 ? (DWORD)(journal.size() - at) : 32768;
        ok = BasePhys_Write(file, journal.data() + at, n);
    }
    ok = ok && BasePhys_Flush(file) && BasePhys_FolderFlush(journalPath);
    ok = ok && BasePhys_WriteAt(file, kBaseJournalStateAt, "DATA", 4);
    CloseHandle(file);
    return ok;
}

// What a journal on disk is.
enum BaseJournalKind {
    BASE_JOURNAL_WHOLE,    // checks out: to be played back, or a finished commit's
    BASE_JOURNAL_TORN,     // cut short before its sync: the file was not touched
    BASE_JOURNAL_DAMAGED,  // whole once, damaged since: the file may be half written
};

// What the journal on disk is (BaseJournalKind), its bytes in journal.
static int BaseJournal_Load(const char* journalPath, BaseJournalBytes* journal) {
    HANDLE file = CreateFileA(journalPath, GENERIC_READ, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) return BASE_JOURNAL_DAMAGED;
    DWORD size = GetFileSize(file);
    int ok = size != INVALID_FILE_SIZE;
    if (ok) {
        journal->resize(size);
        DWORD got = 0;
        ok = ReadFile(file, journal->data(), size, &got) && got == size;
    }
    CloseHandle(file);
    if (!ok) return BASE_JOURNAL_DAMAGED;
    // Shorter than its head: the readiness probe, or cut off before the
    // head was written; the file was not touched.
    if (size < kBaseJournalHead) return BASE_JOURNAL_TORN;
    const BYTE* bytes = journal->data();
    // Its first bytes no longer read as a journal: damaged from outside,
    // and nothing tells whether the data writes had begun.
    if (memcmp(bytes, kBaseJournalMagic, 8) != 0) return BASE_JOURNAL_DAMAGED;
    int whole = size >= kBaseJournalHead + 8 && memcmp(bytes + size - 8, "END!", 4) == 0 &&
                BaseBytes_Get32(bytes + size - 4) == BaseJournal_Sum(bytes, size);
    // Walk the ranges: they must fill the journal exactly.
    DWORD ranges = BaseBytes_Get32(bytes + kBaseJournalCountAt), at = kBaseJournalHead;
    for (DWORD r = 0; whole && r < ranges; r++) {
        DWORD n = at + 8 <= size - 8 ? BaseBytes_Get32(bytes + at + 4) : 0;
        whole = at + 8 <= size - 8 && n <= size - 8 - at - 8;
        at += 8 + n;
    }
    if (whole && at == size - 8) return BASE_JOURNAL_WHOLE;
    return memcmp(bytes + kBaseJournalStateAt, "DATA", 4) == 0 ? BASE_JOURNAL_DAMAGED : BASE_JOURNAL_TORN;
}

static int BaseFileTime_Same(const FILETIME& a, const FILETIME& b) {
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

// Whether the stored file already holds the journal's commit whole.
static int BaseJournal_Finished(const char* path, const BaseJournalBytes& journal) {
    const BYTE* bytes = journal.data();
    DWORD newSize = BaseBytes_Get32(bytes + 24);
    FILETIME newTime = {BaseBytes_Get32(bytes + 28), BaseBytes_Get32(bytes + 32)}, lastWrite;
    uint64_t digest = BaseBytes_Get32(bytes + 36) | ((uint64_t)BaseBytes_Get32(bytes + 40) << 32), found = 0;
    HANDLE file = CreateFileA(path, GENERIC_READ, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) return 0;
    int done = GetFileSize(file) == newSize && GetFileTime(file, nullptr, nullptr, &lastWrite) &&
               BaseFileTime_Same(lastWrite, newTime);
    if (done) {
        std::vector<BaseSpan> parts;
        BaseDigest_Parts(journal, &parts);
        auto read = [&](DWORD offset, BYTE* out, DWORD n) { return BasePhys_ReadAt(file, offset, out, n); };
        done = BaseDigest_Take(parts, newSize, read, &found) && found == digest;
    }
    CloseHandle(file);
    return done;
}

// Puts the old bytes, size and last-write time back into the stored file.
static int BaseJournal_PlayBack(const char* path, const BaseJournalBytes& journal) {
    HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) return BaseStoreFail_Note(0);
    const BYTE* bytes = journal.data();
    DWORD oldSize = BaseBytes_Get32(bytes + 12);
    FILETIME oldTime = {BaseBytes_Get32(bytes + 16), BaseBytes_Get32(bytes + 20)};
    DWORD ranges = BaseBytes_Get32(bytes + kBaseJournalCountAt), at = kBaseJournalHead;
    int ok = 1;
    for (DWORD r = 0; ok && r < ranges; r++) {
        DWORD offset = BaseBytes_Get32(bytes + at), n = BaseBytes_Get32(bytes + at + 4);
        for (DWORD done = 0; ok && done < n; done += 32768) {
            DWORD piece = n - done < 32768 ? n - done : 32768;
            ok = BasePhys_WriteAt(file, offset + done, bytes + at + 8 + done, piece);
        }
        at += 8 + n;
    }
    if (ok) ok = BasePhys_SetEnd(file, oldSize);
    if (ok) ok = BasePhys_SetTime(file, &oldTime);
    if (ok) ok = BasePhys_Flush(file);
    CloseHandle(file);
    return ok;
}

// Files whose damaged journal was kept aside since the last take.
static std::vector<std::string> gBaseJournalBad;

// A damaged journal is kept beside its file as "<file>.journal.bad" (in
// place of an older one), for whoever mends the file by hand.
static int BaseJournal_KeepAside(const char* path, const char* journalPath) {
    char aside[MAX_PATH + 24];
    snprintf(aside, sizeof aside, "%s.bad", journalPath);
    int ok = BaseStoreFail_Note(ReplaceFileByA(journalPath, aside));
    if (ok) gBaseJournalBad.push_back(path);
    return ok;
}

// The journal in memory of a commit or of a playback (never both at once),
// kept from one to the next, as the held pages are, up to a size.
static BaseJournalBytes gBaseJournal;

static BaseJournalBytes& BaseJournal_Bytes() {
    if (gBaseJournal.capacity() > kBaseSpareMost * kBasePage) BaseJournalBytes().swap(gBaseJournal);
    return gBaseJournal;
}

int BaseFileJournal_Recover(const char* path) {
    char journalPath[MAX_PATH + 16];
    BaseJournal_Path(path, journalPath, sizeof journalPath);
    if (PlatExactName_Attributes(journalPath) == INVALID_FILE_ATTRIBUTES) return 1;
    BaseJournalBytes& journal = BaseJournal_Bytes();
    int kind = BaseJournal_Load(journalPath, &journal), ok = 1;
    if (kind == BASE_JOURNAL_DAMAGED) return FuncFail_Flag(BaseJournal_KeepAside(path, journalPath), "BaseFileJournal_Recover");
    // A journal without its file has nothing left to restore.
    if (kind == BASE_JOURNAL_WHOLE && GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES &&
        !BaseJournal_Finished(path, journal))
        ok = BaseJournal_PlayBack(path, journal);
    // Lost again, the deletion only brings back a journal already played.
    if (ok) BaseJournal_Delete(journalPath, 0);
    return FuncFail_Flag(ok, "BaseFileJournal_Recover");
}

int BaseFileJournalBad_Say(const char* title, const char* path, const char* more) {
    char text[600];
    snprintf(text, sizeof text,
             "文件 %s 上次没有写完，而记着它原样的恢复记录已经损坏，没能用来复原，所以这个文件可能前后不一致。"
             "损坏的恢复记录留在它旁边的 %s.journal.bad 中。%s",
             BasePath_FromProgram(path), BasePath_FromProgram(path), more);
    BaseMessage_Show(title, text);
    return 1;
}

int BaseFileJournalBad_Take(char* path) {
    path[0] = 0;
    if (gBaseJournalBad.empty()) return 0;
    snprintf(path, MAX_PATH, "%s", gBaseJournalBad.front().c_str());
    gBaseJournalBad.erase(gBaseJournalBad.begin());
    return 1;
}

// Calls visit with the program path of every file of the program's
// sub-folders that matches pattern, names of any length included (the
// program's own searches skip names of 13 characters or more). 0 when a
// folder's path cannot be built or a visit failed.
static int BaseFolderFiles_Walk(const char* const* folders, int count, const char* pattern,
                                int (*visit)(const char* path)) {
    int ok = 1;
    for (int i = 0; i < count; i++) {
        char match[80];
        LinkCurr_Dir(match, folders[i], pattern);
        if (match[0] == 0) return 0;
        int folderLength = (int)(strrchr(match, '\\') + 1 - match);
        WIN32_FIND_DATAA data;
        HANDLE search = FindFirstFileA(match, &data);
        if (search == INVALID_HANDLE_VALUE) continue;
        do {
            if (data.cFileName[0] == 0 || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
            char path[MAX_PATH + 80];
            snprintf(path, sizeof path, "%.*s%s", folderLength, match, data.cFileName);
            if (!visit(path)) ok = 0;
        } while (FindNextFileA(search, &data));
        FindClose(search);
    }
    return ok;
}

// The journal's stored file is its path less ".journal".
static int BaseJournalLeft_Recover(const char* journalPath) {
    char stored[MAX_PATH];
    size_t length = strlen(journalPath);
    if (length <= 8) return 1;
    snprintf(stored, sizeof stored, "%.*s", (int)(length - 8), journalPath);
    return BaseFileJournal_Recover(stored);
}

int BaseFileJournalAll_Recover() {
    static const char* const kFolders[] = {"", "\\Module\\", "\\Sentence\\", "\\Temp\\", "\\User\\"};
    int ok = BaseFolderFiles_Walk(kFolders, 5, "*.journal", BaseJournalLeft_Recover);
    return FuncFail_Flag(ok, "BaseFileJournalAll_Recover");
}

static int BaseFileLeft_Delete(const char* path) {
    if (!DeleteFileA(path)) return 0;
    PlatFileFolder_Flush(path);
    return 1;
}

int BaseFileNewAll_Delete() {
    static const char* const kFolders[] = {"", "\\Sentence\\", "\\Temp\\", "\\User\\", "\\User\\Bak\\"};
    int ok = BaseFolderFiles_Walk(kFolders, 5, "*.new", BaseFileLeft_Delete);
    return FuncFail_Flag(ok, "BaseFileNewAll_Delete");
}

int BaseFileTrans_Ready(const char* path) {
    char journalPath[MAX_PATH + 16];
    BaseJournal_Path(path, journalPath, sizeof journalPath);
    int ok = strlen(path) < MAX_PATH && BaseFile_Exist(path) && !BaseOpen_IsOpen(path) && BaseFileJournal_Recover(path);
    HANDLE file = ok ? CreateFileA(path, GENERIC_READ, OPEN_EXISTING) : INVALID_HANDLE_VALUE;
    ok = file != INVALID_HANDLE_VALUE;
    if (ok) CloseHandle(file);
    // A probe of the journal's own name: too short to pass for a journal,
    // so one left by a crash is dropped at the next playback.
    HANDLE probe = ok ? CreateFileA(journalPath, GENERIC_READ | GENERIC_WRITE, CREATE_NEW) : INVALID_HANDLE_VALUE;
    ok = probe != INVALID_HANDLE_VALUE;
    if (ok) {
        ok = BasePhys_Write(probe, kBaseJournalMagic, 8);
        CloseHandle(probe);
        ok = DeleteFileA(journalPath) && ok;
    }
    return FuncFail_Flag(ok, "BaseFileTrans_Ready");
}

int BaseFileTrans_Begin(const char* path) {
    BaseTrans* trans = BaseTrans_Find(path);
    if (trans != nullptr) {
        trans->depth++;
        return FuncFail_Flag(1, "BaseFileTrans_Begin");
    }
    int ok = strlen(path) < MAX_PATH && BaseFile_Exist(path) && !BaseOpen_IsOpen(path) && BaseFileJournal_Recover(path);
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD size = INVALID_FILE_SIZE;
    if (ok) file = CreateFileA(path, GENERIC_READ, OPEN_EXISTING);
    if (file != INVALID_HANDLE_VALUE) {
        size = GetFileSize(file);
        CloseHandle(file);
    }
    ok = ok && size != INVALID_FILE_SIZE;
    if (ok) {
        std::unique_ptr<BaseTrans> fresh(new BaseTrans());
        fresh->id = gBaseTransNextId++;
        snprintf(fresh->path, sizeof fresh->path, "%s", path);
        fresh->depth = 1;
        fresh->baseSize = fresh->keepSize = fresh->size = size;
        gBaseTrans.push_back(std::move(fresh));
    }
    return FuncFail_Flag(ok, "BaseFileTrans_Begin");
}

static void BaseTrans_Remove(BaseTrans* trans) {
    for (size_t i = 0; i < gBaseTrans.size(); i++)
        if (gBaseTrans[i].get() == trans) {
            BasePages_Spare(trans);
            gBaseTrans.erase(gBaseTrans.begin() + (long)i);
            return;
        }
}

// Sets the finishing time. A host that refuses a time for want of rights
// (a file of another owner) refuses no commit that held no time of its
// own: the commit then lasts by its journal's deletion, synced, and that
// refusal is no failed store.
static int BaseTrans_TimeSet(const BaseTrans* trans, HANDLE file, const FILETIME& newTime) {
    int cause = gBaseStoreFailCause;
    if (BasePhys_SetTime(file, &newTime)) return 1;
    if (trans->timeHeld || GetLastError() != ERROR_ACCESS_DENIED) return 0;
    gBaseStoreFailCause = cause;
    return 1;
}

// Makes the held writes: truncation of what was cut, the final size and the
// pages, then the new last-write time, which marks the commit finished,
// and the sync that keeps them all.
static int BaseTrans_Apply(BaseTrans* trans, HANDLE file, const FILETIME& newTime) {
    int ok = 1;
    DWORD diskSize = trans->baseSize;
    if (trans->keepSize < diskSize) {
        ok = BasePhys_SetEnd(file, trans->keepSize);
        diskSize = trans->keepSize;
    }
    if (ok && trans->size != diskSize) ok = BasePhys_SetEnd(file, trans->size);
    for (auto it = trans->pages.begin(); ok && it != trans->pages.end(); ++it) {
        DWORD start = it->first * kBasePage;
        if (start >= trans->size) break;
        DWORD n = trans->size - start < kBasePage ? trans->size - start : kBasePage;
        ok = BasePhys_WriteAt(file, start, it->second.get(), n);
    }
    return ok && BaseTrans_TimeSet(trans, file, newTime) && BasePhys_Flush(file);
}

static int BaseTrans_Changes(const BaseTrans* trans) {
    return !trans->pages.empty() || trans->size != trans->baseSize || trans->keepSize != trans->baseSize ||
           trans->timeHeld;
}

// The last-write time a commit gives its file: the one set inside, else
// the host's own time now (to 100 ns, so that no time the system stamps on
// a write matches it by chance).
static void BaseTrans_NewTime(const BaseTrans* trans, FILETIME* newTime) {
    if (trans->timeHeld) {
        *newTime = trans->lastWrite;
        return;
    }
    SYSTEMTIME now;
    FILETIME local;
    PlatHostTime_Local(&now);
    if (!SystemTimeToFileTime(&now, &local) || !LocalFileTimeToFileTime(&local, newTime)) *newTime = {0, 0};
}

// Whether the file system kept the finishing time to the 100 ns; where it
// rounds (a FAT disk), the journal's deletion itself must last.
static int BaseTrans_TimeKept(HANDLE file, const FILETIME& newTime) {
    FILETIME found;
    return GetFileTime(file, nullptr, nullptr, &found) && BaseFileTime_Same(found, newTime);
}

// Journal, data and sync of a commit with changes; on failure the old bytes
// go back at once, and when even that fails the journal stays for the next
// opening.
static int BaseTrans_Write(BaseTrans* trans) {
    HANDLE file = CreateFileA(trans->path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    FILETIME oldTime = {0, 0}, newTime;
    BaseTrans_NewTime(trans, &newTime);
    int ok = BaseStoreFail_Note(file != INVALID_HANDLE_VALUE && GetFileTime(file, nullptr, nullptr, &oldTime));
    char journalPath[MAX_PATH + 16];
    BaseJournal_Path(trans->path, journalPath, sizeof journalPath);
    BaseJournalBytes& journal = BaseJournal_Bytes();
    int journaled = ok && BaseJournal_Build(trans, file, oldTime, newTime, &journal) &&
                    BaseJournal_Write(journalPath, journal);
    if (ok && !journaled) DeleteFileA(journalPath);
    ok = journaled && BaseTrans_Apply(trans, file, newTime);
    int timeKept = ok && BaseTrans_TimeKept(file, newTime);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    if (ok) BaseJournal_Delete(journalPath, !timeKept);
    if (journaled && !ok && BaseJournal_PlayBack(trans->path, journal)) BaseJournal_Delete(journalPath, 0);
    return ok;
}

int BaseFileTrans_Inside(const char* path) { return BaseTrans_Find(path) != nullptr; }

static const int kBaseTransEndMost = 4;
static BaseFileTransEnd gBaseTransEnd[kBaseTransEndMost];

void BaseFileTransEnd_Watch(BaseFileTransEnd watch) {
    for (BaseFileTransEnd& slot : gBaseTransEnd) {
        if (slot == watch) return;
        if (slot == nullptr) {
            slot = watch;
            return;
        }
    }
}

// The transaction is gone when its watchers hear of its end, so that what
// they read of the file then is the file's own.
static void BaseTrans_End(BaseTrans* trans, int written) {
    char path[MAX_PATH];
    snprintf(path, sizeof path, "%s", trans->path);
    BaseTrans_Remove(trans);
    for (BaseFileTransEnd watch : gBaseTransEnd)
        if (watch != nullptr) watch(path, written);
}

int BaseFileTrans_Commit(const char* path) {
    BaseTrans* trans = BaseTrans_Find(path);
    if (trans == nullptr) return FuncFail_Flag(0, "BaseFileTrans_Commit");
    if (trans->depth > 1) {
        trans->depth--;
        return FuncFail_Flag(!trans->doomed && !trans->failed, "BaseFileTrans_Commit");
    }
    int notes = gBaseStoreFailNotes;
    // Still open through the layer: the commit cannot have the file to
    // itself, so the writes are dropped and the file stays as it was.
    int ok = !trans->doomed && !trans->failed && !BaseOpen_IsOpen(path);
    if (ok && BaseTrans_Changes(trans)) ok = BaseTrans_Write(trans);
    // A store that failed inside was told when it failed.
    if (!ok && !trans->doomed && !trans->failed) {
        if (gBaseStoreFailNotes == notes) BaseStoreFail_Set(BASE_STORE_OTHER);
        HookStoreFail_Tell(trans->path);
    }
    BaseTrans_End(trans, ok);
    return FuncFail_Flag(ok, "BaseFileTrans_Commit");
}

void BaseFileTrans_Abort(const char* path) {
    BaseTrans* trans = BaseTrans_Find(path);
    if (trans == nullptr) return;
    if (trans->depth > 1) {
        trans->depth--;
        trans->doomed = 1;
        BasePages_Spare(trans);
        BaseKept_Forget(trans->id);
        return;
    }
    BaseTrans_End(trans, 0);
}

// ---------------------------------------------------------------------------
// Existence and opening

// One look serves the access test and the search for the name: both resolve
// the path the same way (letter case matched on a miss) and see the same
// entry, so a second could only disagree in a race.
int BaseFile_Exist(const char* path) {
    if (path == nullptr || path[0] == 0 || BaseText_HasWild(path)) return 0;
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

int BaseFileStamp_Take(const char* path, BaseFileStamp* stamp) {
    *stamp = BaseFileStamp{};
    if (path == nullptr || path[0] == 0 || BaseText_HasWild(path)) return 0;
    PlatFileState state;
    if (!PlatFileState_Take(path, &state) || (state.attributes & FILE_ATTRIBUTE_DIRECTORY) || state.size > 0xFFFFFFFFu)
        return 0;
    *stamp = BaseFileStamp{(DWORD)state.size, state.lastWrite, state.change, state.volume, state.index, state.looked};
    return 1;
}

static uint64_t BaseTime_Ticks(const FILETIME& time) {
    return ((uint64_t)time.dwHighDateTime << 32) | time.dwLowDateTime;
}

// The unit a disk keeps a time in, as far as the time itself shows it: one
// in whole seconds may come from a disk that keeps two.
static uint64_t BaseTime_Unit(uint64_t ticks) {
    const uint64_t second = 10000000;
    if (ticks % second == 0) return 2 * second;
    uint64_t unit = 1;
    while (ticks % (unit * 10) == 0) unit *= 10;
    return unit;
}

// Whether the time lies in a unit of the disk's clock that was over at the
// moment looked: a later change cannot be stamped with it.
static int BaseTime_Over(const FILETIME& time, const FILETIME& looked) {
    uint64_t ticks = BaseTime_Ticks(time), unit = BaseTime_Unit(ticks);
    return ticks < BaseTime_Ticks(looked) / unit * unit;
}

int BaseFileStamp_Same(const BaseFileStamp& kept, const BaseFileStamp& now) {
    return BaseTime_Over(kept.lastWrite, kept.looked) && BaseTime_Over(kept.change, kept.looked) &&
           kept.size == now.size && BaseFileTime_Same(kept.lastWrite, now.lastWrite) &&
           BaseFileTime_Same(kept.change, now.change) && kept.volume == now.volume && kept.index == now.index;
}

// "X:\" with X one of the developer drives of the drive list.
static int BaseDriveRoot_Listed(const char* path) {
    char list[80];
    BaseGetDrive_List(list);
    char item[3] = {(char)(path[0] >= 'a' && path[0] <= 'z' ? path[0] - 32 : path[0]), ':', 0};
    return strstr(list, item) != nullptr;
}

int BaseDir_Exist(const char* path) {
    if (path == nullptr || path[0] == 0) return FuncFail_Flag(0, "BaseDir_Exist");
    size_t length = strlen(path);
    if (path[length - 1] == '.') return 0;
    if (length == 3 && path[1] == ':' && path[2] == '\\') return BaseDriveRoot_Listed(path);
    if (BaseText_HasWild(path)) return 0;
    DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return 0;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(path, &data);
    if (search == INVALID_HANDLE_VALUE) return 0;
    FindClose(search);
    return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Clears the read-only bit of a file known to exist.
static int BaseReadOnly_Clear(const char* path) {
    DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return 0;
    return !(attributes & FILE_ATTRIBUTE_READONLY) ||
           BaseStoreFail_Note(SetFileAttributesA(path, attributes & ~FILE_ATTRIBUTE_READONLY));
}

// An open for writing that failed is a failed store, told at once: the
// caller commonly aborts its transaction then, which tells nothing. Inside
// a transaction the transaction fails with it (its commit returns 0).
static void BaseOpenWrite_Failed(const char* path) {
    BaseStoreFail_Note(0);
    BaseTrans* trans = BaseTrans_Find(path);
    if (trans != nullptr) trans->failed = 1;
    HookStoreFail_Tell(path);
}

// Remembers a handle just opened with its path and the size its opening
// saw; the handle is closed when that size is unknown.
static int BaseOpen_Keep(const char* path, HANDLE opened, const BaseTrans* trans, HANDLE* file) {
    BaseOpenFile open = {};
    open.file = opened;
    memcpy(open.path, path, strlen(path) + 1);  // shorter than MAX_PATH, as every opening checks
    open.transId = trans != nullptr ? trans->id : 0;
    // Every open is exclusive, so the size stays what this opening makes it.
    open.size = PlatFileOpened_Size(opened);
    if (open.size == INVALID_FILE_SIZE) {
        CloseHandle(opened);
        return 0;
    }
    gBaseOpen.push_back(open);
    *file = opened;
    return 1;
}

// Opens a file known to exist and remembers the handle with its path.
static int BaseFile_Open(const char* path, DWORD access, HANDLE* file) {
    *file = INVALID_HANDLE_VALUE;
    if (strlen(path) >= MAX_PATH) return 0;
    BaseTrans* trans = BaseTrans_Find(path);
    if (trans == nullptr && !BaseFileJournal_Recover(path)) return 0;
    HANDLE opened = CreateFileA(path, access, OPEN_EXISTING);
    if (opened == INVALID_HANDLE_VALUE && (access & GENERIC_WRITE)) BaseOpenWrite_Failed(path);
    if (opened == INVALID_HANDLE_VALUE) return 0;
    return BaseOpen_Keep(path, opened, trans, file);
}

// What the quick opening came to: the file open, the file not there by any
// spelling, or anything else, which the full way of the opening decides.
enum { BASE_QUICK_OPEN, BASE_QUICK_ABSENT, BASE_QUICK_OTHER };

// The opening of nearly every access: the opening itself is the test that
// the file exists, and the journal beside it is looked for once the file is
// held (by its exact name: one look, as the opening proved its folder). A
// journal found, or any refusal but a missing file, gives the handle back
// to the full way, which plays the journal back first and says the cause.
static int BaseFile_OpenQuick(const char* path, DWORD access, HANDLE* file) {
    *file = INVALID_HANDLE_VALUE;
    if (path == nullptr || path[0] == 0 || BaseText_HasWild(path)) return BASE_QUICK_ABSENT;
    if (strlen(path) >= MAX_PATH) return BASE_QUICK_OTHER;
    BaseTrans* trans = BaseTrans_Find(path);
    HANDLE opened = CreateFileA(path, access, OPEN_EXISTING);
    if (opened == INVALID_HANDLE_VALUE) {
        DWORD cause = GetLastError();
        int absent = cause == ERROR_FILE_NOT_FOUND || cause == ERROR_PATH_NOT_FOUND || cause == ERROR_INVALID_NAME;
        return absent ? BASE_QUICK_ABSENT : BASE_QUICK_OTHER;
    }
    char journalPath[MAX_PATH + 16];
    BaseJournal_Path(path, journalPath, sizeof journalPath);
    if (trans == nullptr && PlatBesideName_Attributes(opened, journalPath) != INVALID_FILE_ATTRIBUTES) {
        CloseHandle(opened);
        return BASE_QUICK_OTHER;
    }
    return BaseOpen_Keep(path, opened, trans, file) ? BASE_QUICK_OPEN : BASE_QUICK_OTHER;
}

int BaseFileOpen_READ(const char* path, HANDLE* file) {
    int quick = BaseFile_OpenQuick(path, GENERIC_READ, file);
    if (quick != BASE_QUICK_OTHER) return FuncFail_Flag(quick == BASE_QUICK_OPEN, "BaseFileOpen_READ");
    int ok = BaseFile_Exist(path) && BaseFile_Open(path, GENERIC_READ, file);
    return FuncFail_Flag(ok, "BaseFileOpen_READ");
}

int BaseFileOpen_READ_WRITE(const char* path, HANDLE* file) {
    int quick = BaseFile_OpenQuick(path, GENERIC_READ | GENERIC_WRITE, file);
    if (quick != BASE_QUICK_OTHER) return FuncFail_Flag(quick == BASE_QUICK_OPEN, "BaseFileOpen_READ_WRITE");
    int ok = BaseFile_Exist(path);
    if (ok && !BaseReadOnly_Clear(path)) {
        BaseOpenWrite_Failed(path);
        ok = 0;
    }
    ok = ok && BaseFile_Open(path, GENERIC_READ | GENERIC_WRITE, file);
    return FuncFail_Flag(ok, "BaseFileOpen_READ_WRITE");
}

int BaseFile_Close(HANDLE file) {
    if (file == INVALID_HANDLE_VALUE || file == nullptr) return FuncFail_Flag(0, "BaseFile_Close");
    for (size_t i = 0; i < gBaseOpen.size(); i++)
        if (gBaseOpen[i].file == file) {
            gBaseOpen.erase(gBaseOpen.begin() + (long)i);
            break;
        }
    return FuncFail_Flag(CloseHandle(file), "BaseFile_Close");
}

int BaseFile_Create(const char* path) {
    // Re-created inside a transaction: the file is emptied as the commit
    // will find it.
    BaseTrans* trans = BaseTrans_Find(path);
    if (trans != nullptr) {
        int ok = !BaseOpen_IsOpen(path);
        if (ok) {
            BaseTrans_Resize(trans, 0);
        } else {
            BaseStoreFail_Set(BASE_STORE_OTHER);
            trans->failed = 1;
            HookStoreFail_Tell(path);
        }
        return FuncFail_Flag(ok, "BaseFile_Create");
    }
    FileExist_Delete(path);
    // A file that could not be deleted is read-only.
    int ok = !BaseFile_Exist(path) || (SetLastError(ERROR_ACCESS_DENIED), 0);
    if (ok) {
        HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
        ok = file != INVALID_HANDLE_VALUE;
        if (ok) CloseHandle(file);
    }
    if (!ok) {
        BaseStoreFail_Note(0);
        HookStoreFail_Tell(path);
    }
    return FuncFail_Flag(ok, "BaseFile_Create");
}

// ---------------------------------------------------------------------------
// Attribute and name checks

int FileExist_Delete(const char* path) {
    if (BaseFile_Exist(path)) BaseFile_Delete(path);
    return 1;
}

int FileAttrIsOnly_Read(const char* path, int* flag) {
    *flag = 0;
    DWORD attributes = GetFileAttributesA(path);
    int ok = attributes != INVALID_FILE_ATTRIBUTES;
    if (ok) *flag = (attributes & FILE_ATTRIBUTE_READONLY) ? 1 : 0;
    return FuncFail_Flag(ok, "FileAttrIsOnly_Read");
}

int FileSureNoneRead_Only(const char* path) {
    return FuncFail_Flag(BaseFile_Exist(path) && BaseReadOnly_Clear(path), "FileSureNoneRead_Only");
}

int FileNameShort_Test(const char* name, int* flag) {
    *flag = strchr(name, ' ') == nullptr && strlen(name) < 13;
    return 1;
}

// ---------------------------------------------------------------------------
// Reading and writing

// The current size through the layer; INVALID_FILE_SIZE when unknown.
static DWORD BaseFile_SizeOf(HANDLE file) {
    BaseOpenFile* open;
    BaseTrans* trans = BaseTrans_OfHandle(file, &open);
    if (trans != nullptr) return trans->size;
    if (open != nullptr) return open->size;
    return GetFileSize(file);
}

// A write through the opening renews the kept bytes it overlaps.
static void BaseKept_Renew(BaseOpenFile* open, DWORD offset, const BYTE* buffer, DWORD n) {
    for (BaseKeptBytes& kept : open->kept) {
        if (!kept.used || offset >= kept.offset + kBaseKeptLength || offset + n <= kept.offset) continue;
        DWORD from = offset > kept.offset ? offset : kept.offset;
        DWORD to = offset + n < kept.offset + kBaseKeptLength ? offset + n : kept.offset + kBaseKeptLength;
        memcpy(kept.bytes + (from - kept.offset), buffer + (from - offset), to - from);
    }
}


// Absolute read with the steps the byte read traces: 1 invalid handle, 2 no
// size, 3 beyond the end, 4 positioning failed, 5 landed elsewhere, 6 read
// failed, 7 fewer bytes. A zero byte follows the data.
static int BaseFile_ReadAt(HANDLE file, DWORD offset, BYTE* buffer, DWORD n, int* step, DWORD* fileSize) {
    *fileSize = 0;
    if (file == INVALID_HANDLE_VALUE || file == nullptr) return *step = 1, 0;
    DWORD size = BaseFile_SizeOf(file);
    if (size == INVALID_FILE_SIZE) return *step = 2, 0;
    *fileSize = size;
    if ((uint64_t)offset + n > size) return *step = 3, 0;
    BaseOpenFile* open;
    BaseTrans* trans = BaseTrans_OfHandle(file, &open);
    if (trans != nullptr) {
        if (!BaseTrans_ReadAt(trans, file, offset, buffer, n)) return *step = 6, 0;
        open->position = offset + n;
    } else if (open != nullptr) {
        DWORD got = 0;
        if (!PlatFileRead_At(file, offset, buffer, n, &got)) return *step = 6, 0;
        if (got != n) return *step = 7, 0;
        open->position = offset + n;
    } else {
        DWORD landed = SetFilePointer(file, (LONG)offset, FILE_BEGIN);
        if (landed == INVALID_SET_FILE_POINTER) return *step = 4, 0;
        if (landed != offset) return *step = 5, 0;
        DWORD got = 0;
        if (!ReadFile(file, buffer, n, &got)) return *step = 6, 0;
        if (got != n) return *step = 7, 0;
    }
    buffer[n] = 0;
    return 1;
}

int BaseFile_Read(HANDLE file, DWORD offset, char* buffer, DWORD n) {
    buffer[0] = 0;
    int step = 0;
    DWORD size = 0;
    int ok = BaseFile_ReadAt(file, offset, (BYTE*)buffer, n, &step, &size);
    if (!ok) buffer[0] = 0;
    return FuncFail_Flag(ok, "BaseFile_Read");
}

int BaseFileBYTE_Read(HANDLE file, DWORD offset, void* buffer, DWORD n) {
    BYTE* bytes = (BYTE*)buffer;
    bytes[0] = 0;
    int step = 0;
    DWORD size = 0;
    int ok = BaseFile_ReadAt(file, offset, bytes, n, &step, &size);
    if (!ok) {
        bytes[0] = 0;
        char line[120];
        snprintf(line, sizeof line, "nStep=%d  wzPos=%lu   nSize=%lu  fSize=%lu", step, (unsigned long)offset,
                 (unsigned long)n, (unsigned long)size);
        TraceText_Show(550, step, line);
    }
    return FuncFail_Flag(ok, "BaseFileBYTE_Read");
}

// A free place for kept bytes; when all are taken the oldest gives way.
static BaseKeptBytes* BaseKept_Place(BaseOpenFile* open) {
    for (BaseKeptBytes& kept : open->kept)
        if (!kept.used) return &kept;
    memmove(&open->kept[0], &open->kept[1], sizeof(BaseKeptBytes) * (kBaseKeptCount - 1));
    return &open->kept[kBaseKeptCount - 1];
}

int BaseFileKeep_Read(HANDLE file, DWORD offset, void* buffer, DWORD n) {
    BYTE* bytes = (BYTE*)buffer;
    BaseOpenFile* open = BaseOpen_Find(file);
    DWORD size = open != nullptr ? BaseFile_SizeOf(file) : 0;
    if (open == nullptr || n != kBaseKeptLength || (uint64_t)offset + n > size)
        return FuncFail_Flag(BaseFileBYTE_Read(file, offset, buffer, n), "BaseFileKeep_Read");
    for (BaseKeptBytes& kept : open->kept)
        if (kept.used && kept.offset == offset) {
            memcpy(bytes, kept.bytes, n);
            bytes[n] = 0;
            return FuncFail_Flag(1, "BaseFileKeep_Read");
        }
    int ok = BaseFileBYTE_Read(file, offset, buffer, n);
    if (ok) {
        BaseKeptBytes* place = BaseKept_Place(open);
        place->used = 1;
        place->offset = offset;
        memcpy(place->bytes, bytes, n);
    }
    return FuncFail_Flag(ok, "BaseFileKeep_Read");
}

// A failed write of a handle outside a transaction is told to the hook of
// failed stores with the file's path; ok passes through.
static int BasePlain_Told(HANDLE file, int ok) {
    BaseOpenFile* open = ok ? nullptr : BaseOpen_Find(file);
    if (open != nullptr) HookStoreFail_Tell(open->path);
    return ok;
}

// Writes n bytes at offset (the end of the file or before it); a write of
// more than 65,535 bytes is refused before anything is written.
static int BaseFile_WriteAt(HANDLE file, DWORD offset, const void* buffer, DWORD n) {
    if (file == INVALID_HANDLE_VALUE || file == nullptr || n > 65535) return 0;
    BaseOpenFile* open;
    BaseTrans* trans = BaseTrans_OfHandle(file, &open);
    if (trans != nullptr) {
        if (!BaseTrans_WriteAt(trans, file, offset, (const BYTE*)buffer, n)) return 0;
        open->position = offset + n;
        BaseKept_Renew(open, offset, (const BYTE*)buffer, n);
        return 1;
    }
    if (open == nullptr) {
        if (SetFilePointer(file, (LONG)offset, FILE_BEGIN) != offset) return 0;
        return BasePlain_Told(file, BasePhys_Write(file, buffer, n));
    }
    int ok = BasePhys_WriteAt(file, offset, buffer, n);
    open->position = offset + n;
    if (ok && offset + n > open->size) open->size = offset + n;
    // A write cut short may still have lengthened the file, and left part
    // of its bytes: both are taken from the disk again.
    if (!ok) {
        open->size = GetFileSize(file);
        for (BaseKeptBytes& kept : open->kept) kept.used = 0;
    }
    if (ok) BaseKept_Renew(open, offset, (const BYTE*)buffer, n);
    return BasePlain_Told(file, ok);
}

int BaseFile_Write(HANDLE file, DWORD offset, const char* buffer, DWORD n) {
    int ok = strnlen(buffer, n) >= n && BaseFile_WriteAt(file, offset, buffer, n);
    return FuncFail_Flag(ok, "BaseFile_Write");
}

int BaseFileWrite_BYTE(HANDLE file, DWORD offset, const void* buffer, DWORD n) {
    return FuncFail_Flag(BaseFile_WriteAt(file, offset, buffer, n), "BaseFileWrite_BYTE");
}

// The most bytes one write carries.
#define BASE_BLOCK_MOST 65535u

int BaseFileBlock_Read(HANDLE file, DWORD offset, void* buffer, DWORD n) {
    char* bytes = (char*)buffer;
    for (DWORD done = 0; done < n;) {
        DWORD piece = n - done < BASE_BLOCK_MOST ? n - done : BASE_BLOCK_MOST;
        if (!BaseFileBYTE_Read(file, offset + done, bytes + done, piece)) return 0;
        done += piece;
    }
    return 1;
}

int BaseFileBlock_Write(HANDLE file, DWORD offset, const void* buffer, DWORD n) {
    const char* bytes = (const char*)buffer;
    for (DWORD done = 0; done < n;) {
        DWORD piece = n - done < BASE_BLOCK_MOST ? n - done : BASE_BLOCK_MOST;
        if (!BaseFileWrite_BYTE(file, offset + done, bytes + done, piece)) return 0;
        done += piece;
    }
    return 1;
}

int BaseFileGetCurr_Point(HANDLE file, DWORD* position) {
    *position = 0;
    if (file == INVALID_HANDLE_VALUE || file == nullptr) return FuncFail_Flag(0, "BaseFileGetCurr_Point");
    BaseOpenFile* open = BaseOpen_Find(file);
    DWORD at = open != nullptr ? open->position : SetFilePointer(file, 0, FILE_CURRENT);
    int ok = at != INVALID_SET_FILE_POINTER;
    if (ok) *position = at;
    return FuncFail_Flag(ok, "BaseFileGetCurr_Point");
}

// Reads n bytes at the current position: all of them or failure.
static int BaseFile_ReadHere(HANDLE file, BYTE* buffer, DWORD n) {
    if (file == INVALID_HANDLE_VALUE || file == nullptr) return 0;
    BaseOpenFile* open = BaseOpen_Find(file);
    if (open != nullptr) {
        int step = 0;
        DWORD size = 0;
        return BaseFile_ReadAt(file, open->position, buffer, n, &step, &size);
    }
    DWORD got = 0;
    if (!ReadFile(file, buffer, n, &got) || got != n) return 0;
    buffer[n] = 0;
    return 1;
}

int BaseFileCurr_Read(HANDLE file, char* buffer, DWORD n) {
    buffer[0] = 0;
    int ok = BaseFile_ReadHere(file, (BYTE*)buffer, n);
    if (!ok) buffer[0] = 0;
    return FuncFail_Flag(ok, "BaseFileCurr_Read");
}

int BaseFileReadCurr_BYTE(HANDLE file, void* buffer, DWORD n) {
    BYTE* bytes = (BYTE*)buffer;
    bytes[0] = 0;
    int ok = BaseFile_ReadHere(file, bytes, n);
    if (!ok) bytes[0] = 0;
    return FuncFail_Flag(ok, "BaseFileReadCurr_BYTE");
}

static int BaseFile_WriteHere(HANDLE file, const void* buffer, DWORD n) {
    if (file == INVALID_HANDLE_VALUE || file == nullptr || n > 65535) return 0;
    BaseOpenFile* open = BaseOpen_Find(file);
    if (open != nullptr) return BaseFile_WriteAt(file, open->position, buffer, n);
    return BasePlain_Told(file, BasePhys_Write(file, buffer, n));
}

int BaseFileCurr_Write(HANDLE file, const char* buffer, DWORD n) {
    int ok = strnlen(buffer, n) >= n && BaseFile_WriteHere(file, buffer, n);
    return FuncFail_Flag(ok, "BaseFileCurr_Write");
}

int BaseFileWriteCurr_BYTE(HANDLE file, const void* buffer, DWORD n) {
    return FuncFail_Flag(BaseFile_WriteHere(file, buffer, n), "BaseFileWriteCurr_BYTE");
}

int FileCurrWrite_Enter(HANDLE file) {
    return FuncFail_Flag(BaseFile_WriteHere(file, "\r\n", 2), "FileCurrWrite_Enter");
}

// ---------------------------------------------------------------------------
// Sizes and positions

int BaseGetFile_Size(HANDLE file, DWORD* size) {
    *size = 0;
    if (file == INVALID_HANDLE_VALUE || file == nullptr) return FuncFail_Flag(0, "BaseGetFile_Size");
    BaseOpenFile* open = BaseOpen_Find(file);
    if (open != nullptr) {
        *size = BaseFile_SizeOf(file);
        return FuncFail_Flag(1, "BaseGetFile_Size");
    }
    // Confirmed by positioning at the end; the position is kept.
    DWORD found = GetFileSize(file);
    DWORD here = SetFilePointer(file, 0, FILE_CURRENT);
    DWORD end = SetFilePointer(file, 0, FILE_END);
    int ok = found != INVALID_FILE_SIZE && here != INVALID_SET_FILE_POINTER && end == found;
    if (here != INVALID_SET_FILE_POINTER) SetFilePointer(file, (LONG)here, FILE_BEGIN);
    if (ok) *size = found;
    return FuncFail_Flag(ok, "BaseGetFile_Size");
}

int BaseFileChange_Size(const char* path, DWORD size) {
    HANDLE file;
    int ok = BaseFileOpen_READ_WRITE(path, &file);
    if (ok) {
        BaseOpenFile* open;
        BaseTrans* trans = BaseTrans_OfHandle(file, &open);
        if (trans != nullptr)
            BaseTrans_Resize(trans, size);
        else
            ok = BasePlain_Told(file, BasePhys_SetEnd(file, size));
        BaseFile_Close(file);
    }
    return FuncFail_Flag(ok, "BaseFileChange_Size");
}

// Moves the position of a handle: the layer's own for a handle it opened.
static int BaseFile_MoveTo(HANDLE file, DWORD offset) {
    BaseOpenFile* open = BaseOpen_Find(file);
    if (open != nullptr) {
        open->position = offset;
        return 1;
    }
    return SetFilePointer(file, (LONG)offset, FILE_BEGIN) == offset;
}

int BaseFileSet_Point(HANDLE file, DWORD offset) {
    int ok = file != INVALID_HANDLE_VALUE && file != nullptr;
    DWORD size = ok ? BaseFile_SizeOf(file) : INVALID_FILE_SIZE;
    ok = ok && size != INVALID_FILE_SIZE && offset <= size && BaseFile_MoveTo(file, offset);
    return FuncFail_Flag(ok, "BaseFileSet_Point");
}

int BaseFileSetEnd_Point(HANDLE file, LONG offset) {
    int ok = file != INVALID_HANDLE_VALUE && file != nullptr && offset <= 0;
    DWORD size = ok ? BaseFile_SizeOf(file) : INVALID_FILE_SIZE;
    ok = ok && size != INVALID_FILE_SIZE && (int64_t)size + offset >= 0 && BaseFile_MoveTo(file, (DWORD)(size + offset));
    return FuncFail_Flag(ok, "BaseFileSetEnd_Point");
}

int BaseFileSetCurr_Point(HANDLE file, LONG delta) {
    DWORD here = 0;
    int ok = BaseFileGetCurr_Point(file, &here);
    DWORD size = ok ? BaseFile_SizeOf(file) : INVALID_FILE_SIZE;
    int64_t target = (int64_t)here + delta;
    ok = ok && size != INVALID_FILE_SIZE && target >= 0 && target <= size && BaseFile_MoveTo(file, (DWORD)target);
    return FuncFail_Flag(ok, "BaseFileSetCurr_Point");
}

// ---------------------------------------------------------------------------
// Copying, renaming, deleting, attributes and dates

int BaseFile_Copy(const char* source, const char* target) {
    int ok = BaseTrans_Find(source) == nullptr && BaseTrans_Find(target) == nullptr && BaseFile_Exist(source) &&
             BaseFileJournal_Recover(source) && BasePhys_Copy(source, target);
    return FuncFail_Flag(ok, "BaseFile_Copy");
}

int BaseFile_Rename(const char* oldPath, const char* newPath) {
    int ok = strcmp(oldPath, newPath) != 0 && BaseTrans_Find(oldPath) == nullptr &&
             BaseTrans_Find(newPath) == nullptr && BaseFile_Exist(oldPath);
    if (ok && BaseFile_Exist(newPath) && !BasePath_Same(oldPath, newPath)) ok = 0;
    // A finished file takes its name durably: its bytes first, then the name.
    ok = ok && BaseFileJournal_Recover(oldPath) && BaseStoreFail_Note(MoveFileExA(oldPath, newPath, MOVEFILE_WRITE_THROUGH));
    return FuncFail_Flag(ok, "BaseFile_Rename");
}

int BaseFile_Delete(const char* path) {
    int step = 0, readOnly = 0;
    if (!BaseFile_Exist(path))
        step = 1;
    else if (!FileAttrIsOnly_Read(path, &readOnly))
        step = 2;
    else if (readOnly)
        step = 3;
    else if (BaseTrans_Find(path) != nullptr || !DeleteFileA(path))
        step = 4;
    if (step == 0) {
        // A journal left beside it belongs to the deleted content.
        char journalPath[MAX_PATH + 16];
        BaseJournal_Path(path, journalPath, sizeof journalPath);
        if (PlatExactName_Attributes(journalPath) != INVALID_FILE_ATTRIBUTES) DeleteFileA(journalPath);
        return 1;
    }
    char name[MAX_PATH + 40];
    snprintf(name, sizeof name, "BaseFile_Delete %s nStep=%d", path, step);
    return FuncFail_Flag(0, name);
}

int BaseGetFile_Attr(const char* path, DWORD* attributes) {
    *attributes = 0;
    DWORD found = BaseFile_Exist(path) ? GetFileAttributesA(path) : INVALID_FILE_ATTRIBUTES;
    int ok = found != INVALID_FILE_ATTRIBUTES;
    if (ok) *attributes = found;
    return FuncFail_Flag(ok, "BaseGetFile_Attr");
}

int BaseSetFile_Attr(const char* path, DWORD attributes) {
    int ok = BaseFile_Exist(path) && SetFileAttributesA(path, attributes);
    return FuncFail_Flag(ok, "BaseSetFile_Attr");
}

static int BaseTime_InRange(const SYSTEMTIME& t) {
    return t.wYear >= 1980 && t.wYear <= 2099 && t.wMonth >= 1 && t.wMonth <= 12 && t.wDay >= 1 && t.wDay <= 31 &&
           t.wHour <= 23 && t.wMinute <= 59 && t.wSecond <= 59;
}

int BaseFileGetDate_Time(const char* path, char* date, char* time, int which) {
    date[0] = 0;
    time[0] = 0;
    FILETIME creation, lastWrite, local;
    SYSTEMTIME t;
    if (!GetFileTimesA(path, &creation, &lastWrite)) return 0;
    BaseTrans* trans = BaseTrans_Find(path);
    if (which != 0 && trans != nullptr && trans->timeHeld) lastWrite = trans->lastWrite;
    if (!FileTimeToLocalFileTime(which != 0 ? &lastWrite : &creation, &local)) return 0;
    if (!FileTimeToSystemTime(&local, &t) || !BaseTime_InRange(t)) return 0;
    char text[32];
    snprintf(text, sizeof text, "%4d.%02d.%02d", t.wYear, t.wMonth, t.wDay);
    memcpy(date, text, 11);
    snprintf(text, sizeof text, "%02d:%02d:%02d", t.wHour, t.wMinute, t.wSecond);
    memcpy(time, text, 9);
    return 1;
}

// The decimal number of count digits at text; -1 when one is not a digit.
static int BaseText_Digits(const char* text, int count) {
    int value = 0;
    for (int i = 0; i < count; i++) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The local date and time of the two texts, milliseconds from old.
static int BaseTime_FromTexts(const char* date, const char* time, WORD milliseconds, FILETIME* out) {
    if (strlen(date) != 10 || strlen(time) != 8) return 0;
    int year = BaseText_Digits(date, 4), month = BaseText_Digits(date + 5, 2), day = BaseText_Digits(date + 8, 2);
    int hour = BaseText_Digits(time, 2), minute = BaseText_Digits(time + 3, 2), second = BaseText_Digits(time + 6, 2);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0) return 0;
    SYSTEMTIME t = {};
    t.wYear = (WORD)year;
    t.wMonth = (WORD)month;
    t.wDay = (WORD)day;
    t.wHour = (WORD)hour;
    t.wMinute = (WORD)minute;
    t.wSecond = (WORD)second;
    t.wMilliseconds = milliseconds;
    FILETIME local;
    return BaseTime_InRange(t) && SystemTimeToFileTime(&t, &local) && LocalFileTimeToFileTime(&local, out);
}

int BaseFileSetLastDate_Time(HANDLE file, const char* date, const char* time) {
    int ok = file != INVALID_HANDLE_VALUE && file != nullptr;
    BaseOpenFile* open = nullptr;
    BaseTrans* trans = ok ? BaseTrans_OfHandle(file, &open) : nullptr;
    FILETIME old = {0, 0}, local, fresh;
    SYSTEMTIME oldTime = {};
    if (ok && trans != nullptr && trans->timeHeld)
        old = trans->lastWrite;
    else if (ok)
        ok = GetFileTime(file, nullptr, nullptr, &old);
    ok = ok && FileTimeToLocalFileTime(&old, &local) && FileTimeToSystemTime(&local, &oldTime) &&
         BaseTime_FromTexts(date, time, oldTime.wMilliseconds, &fresh);
    if (ok && trans != nullptr) {
        // Held until the commit, which would otherwise stamp its own time.
        trans->timeHeld = 1;
        trans->lastWrite = fresh;
    } else if (ok) {
        ok = BasePhys_SetTime(file, &fresh);
    }
    return FuncFail_Flag(ok, "BaseFileSetLastDate_Time");
}

// ---------------------------------------------------------------------------
// Folders, drives, searches and path pieces

int BaseCreate_Dir(const char* path) {
    int ok = !BaseFile_Exist(path) && CreateDirectoryA(path);
    return FuncFail_Flag(ok, "BaseCreate_Dir");
}

int BaseGetCurrNow_Dir(char* folder) {
    folder[0] = 0;
    char found[MAX_PATH];
    DWORD length = GetCurrentDirectoryA(sizeof found, found);
    int ok = length > 0 && length <= 63;
    if (ok) memcpy(folder, found, length + 1);
    return FuncFail_Flag(ok, "BaseGetCurrNow_Dir");
}

int BaseSetCurrNow_Dir(const char* folder) {
    int ok = BaseDir_Exist(folder) && SetCurrentDirectoryA(folder);
    return FuncFail_Flag(ok, "BaseSetCurrNow_Dir");
}

int BaseGetDrive_List(char* text) {
    text[0] = 0;
    DWORD drives = GetLogicalDrives();
    char* at = text;
    for (int letter = 0; letter < 26; letter++) {
        if (!(drives & (1u << letter))) continue;
        if (at != text) *at++ = ' ';
        *at++ = (char)('A' + letter);
        *at++ = ':';
        *at = 0;
    }
    return 1;
}

// The name of a search entry, or the empty text for one callers skip.
static void BaseFind_Name(const WIN32_FIND_DATAA& data, int folders, char* name) {
    name[0] = 0;
    int isShort = 0;
    FileNameShort_Test(data.cFileName, &isShort);
    if (!isShort || strcmp(data.cFileName, ".") == 0 || strcmp(data.cFileName, "..") == 0) return;
    if (folders && !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return;
    if (!folders && data.dwFileAttributes == FILE_ATTRIBUTE_DIRECTORY) return;
    strcpy(name, data.cFileName);
}

static int BaseFind_First(const char* pattern, int folders, HANDLE* search, char* name) {
    name[0] = 0;
    WIN32_FIND_DATAA data;
    *search = FindFirstFileA(pattern, &data);
    if (*search != INVALID_HANDLE_VALUE) BaseFind_Name(data, folders, name);
    return 1;
}

static int BaseFind_Next(HANDLE search, int folders, char* name) {
    name[0] = 0;
    WIN32_FIND_DATAA data;
    if (search == INVALID_HANDLE_VALUE || search == nullptr || !FindNextFileA(search, &data)) return 0;
    BaseFind_Name(data, folders, name);
    return 1;
}

int BaseFindFirst_File(const char* pattern, HANDLE* search, char* name) {
    return BaseFind_First(pattern, 0, search, name);
}

int BaseFindNext_File(HANDLE search, char* name) { return BaseFind_Next(search, 0, name); }

int BaseFindFirst_Dir(const char* pattern, HANDLE* search, char* name) {
    return BaseFind_First(pattern, 1, search, name);
}

int BaseFindNext_Dir(HANDLE search, char* name) { return BaseFind_Next(search, 1, name); }

int BaseFind_Close(HANDLE search) {
    int ok = search != INVALID_HANDLE_VALUE && search != nullptr && FindClose(search);
    return FuncFail_Flag(ok, "BaseFind_Close");
}

// Where the name of a path begins: after its last backslash, or after the
// drive's colon.
static const char* BasePath_NameStart(const char* path) {
    const char* start = path;
    for (const char* p = path; *p; p++)
        if (*p == '\\' || *p == '/' || *p == ':') start = p + 1;
    return start;
}

int FileNamePath_Take(const char* path, char* name) {
    const char* start = BasePath_NameStart(path);
    const char* dot = strrchr(start, '.');
    size_t stem = dot != nullptr ? (size_t)(dot - start) : strlen(start);
    if (stem > 60) stem = 60;
    const char* extension = dot != nullptr ? dot : "";
    snprintf(name, MAX_PATH, "%.*s%.*s", (int)stem, start, MAX_PATH - 61, extension);
    return 1;
}

int BaseDirFromPath_Take(const char* path, char* folder) {
    folder[0] = 0;
    // Drive "X:" when the path has one; the program form has none.
    size_t drive = (path[0] != 0 && path[1] == ':') ? 2 : 0;
    size_t dir = (size_t)(BasePath_NameStart(path) - path) - drive;
    if (dir > 62) dir = 62;
    char found[72];
    snprintf(found, sizeof found, "%.*s", (int)(drive + dir), path);
    size_t length = strlen(found);
    // Only a drive root "X:\" keeps its backslash; a folder without a drive
    // letter never counts as one (the host root "\" keeps it too).
    int root = (drive == 2 && length == 3) || length == 1;
    if (length > 0 && found[length - 1] == '\\' && !root) found[length - 1] = 0;
    int ok = found[0] != 0 && BaseDir_Exist(found);
    if (ok) strcpy(folder, found);
    return FuncFail_Flag(ok, "BaseDirFromPath_Take");
}

static BaseTextOutSeen gBaseTextOutSeen = nullptr;

void BaseTextOutSeen_Set(BaseTextOutSeen seen) { gBaseTextOutSeen = seen; }

int BaseTextOut_NOTEPAD(const char* path) {
    if (gBaseTextOutSeen != nullptr && BaseFile_Exist(path)) {
        gBaseTextOutSeen(path);
        return FuncFail_Flag(1, "BaseTextOut_NOTEPAD");
    }
    int ok = BaseFile_Exist(path) &&
             (intptr_t)ShellExecuteA(HookMainWnd_Take(), "open", "NOTEPAD.EXE", path, nullptr, SW_SHOWNORMAL) > 32;
    return FuncFail_Flag(ok, "BaseTextOut_NOTEPAD");
}

int BaseWebPage_Open(const char* address) {
    int ok = address[0] != 0 &&
             (intptr_t)ShellExecuteA(HookMainWnd_Take(), "open", address, nullptr, nullptr, SW_SHOWNORMAL) > 32;
    return FuncFail_Flag(ok, "BaseWebPage_Open");
}

// ---------------------------------------------------------------------------
// Program folder

int BaseGetCurr_Dir() {
    char exe[MAX_PATH], folder[65];
    DWORD length = GetModuleFileNameA(exe, sizeof exe);
    int ok = length > 0 && length < sizeof exe && BaseDirFromPath_Take(exe, folder);
    if (ok) strcpy(gBaseProgramDir, folder);
    return FuncFail_Flag(ok, "BaseGetCurr_Dir");
}
