// The crash-safe write transactions of the file layer and their undo
// journals, with the table of the layer's open handles.
//
// Calls both ways with base_file.cpp: this unit owns the transactions, the
// journals and the open handles' table, and reaches base_file.cpp only
// through base_file_own.h and its public calls; base_file.cpp owns every
// call a caller makes and reaches the transactions through base_trans.h.
//
// Index of this file:
// [SECTION] Transactions and open handles
// [SECTION] Journals: layout, digest, building and writing
// [SECTION] Journals on disk: loading, playback, recovery
// [SECTION] Start-up sweeps
// [SECTION] Commits and their watchers
#include "core/file/base_trans.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "core/file/base_file.h"
#include "core/file/base_file_own.h"
#include "core/file/base_file_test.h"
#include "core/file/base_phys.h"
#include "core/base_sys.h"
#include "core/func.h"
#include "core/hooks.h"
#include "core/link.h"
#include "platform/drawn.h"
#include "platform/win.h"

// ---------------------------------------------------------------------------
// [SECTION] Transactions and open handles

// The held bytes are kept in whole pages: a page holds the file's content as
// seen through the layer, from its first write on.
static const DWORD kBasePage = 4096;

static std::vector<std::unique_ptr<BaseTrans>> gBaseTrans;
std::vector<BaseOpenFile> gBaseOpen;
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

BaseTrans* BaseTrans_Find(const char* path) {
    for (auto& trans : gBaseTrans)
        if (BasePath_Same(trans->path, path)) return trans.get();
    return nullptr;
}

static BaseTrans* BaseTrans_FindId(int id) {
    for (auto& trans : gBaseTrans)
        if (trans->id == id) return trans.get();
    return nullptr;
}

BaseOpenFile* BaseOpen_Find(HANDLE file) {
    for (auto& open : gBaseOpen)
        if (open.file == file) return &open;
    return nullptr;
}

int BaseOpen_IsOpen(const char* path) {
    for (auto& open : gBaseOpen)
        if (BasePath_Same(open.path, path)) return 1;
    return 0;
}

// The transaction an open handle writes into, or null.
BaseTrans* BaseTrans_OfHandle(HANDLE file, BaseOpenFile** open) {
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

void BaseTrans_Fail(BaseTrans* trans, int cause) {
    if (trans->failed) return;
    if (cause == BASE_STORE_NONE)
        BaseStoreFail_Note(0);
    else
        BaseStoreFail_Set(cause);
    trans->failed = 1;
    HookStoreFail_Tell(trans->path);
}

// Copies the content of [offset, offset + n) as seen through the layer, the
// disk's part read as a read of kind for the fault layer.
static int BaseTrans_ReadKind(BaseTrans* trans, HANDLE file, DWORD offset, BYTE* buffer, DWORD n, int kind) {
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
            if (fromDisk > 0 && !BasePhys_ReadAt(trans->path, kind, file, offset, buffer, fromDisk)) return 0;
            memset(buffer + fromDisk, 0, piece - fromDisk);
        }
        buffer += piece;
        offset += piece;
        n -= piece;
    }
    return 1;
}

// A read that failed fails the transaction: what the caller makes of it
// would be stored.
int BaseTrans_ReadAt(BaseTrans* trans, HANDLE file, DWORD offset, BYTE* buffer, DWORD n) {
    if (BaseTrans_ReadKind(trans, file, offset, buffer, n, BASE_READ_HELD)) return 1;
    BaseTrans_Fail(trans, BASE_STORE_NONE);
    return 0;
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
    if (!whole && inside > 0 && !BaseTrans_ReadKind(trans, file, start, bytes.get(), inside, BASE_READ_PAGE)) {
        BasePage_Spare(std::move(bytes));
        return nullptr;
    }
    BYTE* out = bytes.get();
    trans->pages[page] = std::move(bytes);
    return out;
}

int BaseTrans_WriteAt(BaseTrans* trans, HANDLE file, DWORD offset, const BYTE* buffer, DWORD n) {
    DWORD end = offset + n;
    while (n > 0) {
        DWORD page = offset / kBasePage, inPage = offset % kBasePage;
        DWORD piece = kBasePage - inPage < n ? kBasePage - inPage : n;
        BYTE* bytes = BaseTrans_Page(trans, file, page, piece == kBasePage);
        // Its page not loaded, the write is lost, and with it the commit:
        // the caller may drop the write's result and commit the others.
        if (bytes == nullptr) {
            BaseTrans_Fail(trans, BASE_STORE_NONE);
            return 0;
        }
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
void BaseTrans_Resize(BaseTrans* trans, DWORD size) {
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
// [SECTION] Journals: layout, digest, building and writing
//
// An undo journal: it holds the old bytes of every range a commit changes.
// Layout: "QIVJRNL3", the state (4), old size (4), old last-write time (8),
// range count (4), then per range its offset (4), length (4) and old
// bytes; last "END!" and a 32-bit FNV-1a sum of everything before it but
// the state.
//
// The state is "JRNL" as written, becomes "DATA" once the journal is
// synced, right before the first data write, and "DONE" once the data is
// synced, right before the commit returns: that mark, synced, is the
// commit's point of no return. A whole journal marked "DONE" belongs to a
// finished commit whose deletion was lost: it is not played. Every other
// whole journal is played back, so a commit that failed after its data
// writes, and whose own playback failed too, ends old at the next opening,
// as its failure was told.
//
// A journal that does not check out was either never synced, and the
// stored file was not touched, or damaged after its sync, and the file may
// be half written. A power cut before the sync may lose any of its
// sectors, each on its own, and on the file systems the program runs on a
// lost sector of a file reads as zeros (room the file was given and never
// written), never as other bytes; a synced sector reads back as written
// or not at all. So:
// - one shorter than its head was never synced;
// - one whose whole first sector reads as zeros lost its head: before its
//   sync (its head never landed), unless the file no longer holds the old
//   bytes of a range found past the head: its data writes had begun, so it
//   was synced and damaged afterwards;
// - one with its magic and "JRNL" was cut before its sync (a lost sector
//   inside reads as zeros and fails the sum), with "DONE" its commit was
//   whole: nothing to play either way;
// - one with "DATA", or whose first sector holds bytes that are not a
//   journal's head, was damaged afterwards: it is kept aside and said.
//
// A journal of the last release ("QIVJRNL2", one a crash of it left)
// is read with that release's rule: after the old last-write time come
// the new size (4), the new last-write time (8) and a 64-bit FNV-1a digest
// of the new bytes (8), before the range count; it has no "DONE" mark, and
// a whole one whose file already holds the new size, time and bytes
// belongs to a finished commit and is not played.

static const char kBaseJournalMagic[] = "QIVJRNL3";
static const DWORD kBaseJournalStateAt = 8;
static const DWORD kBaseJournalCountAt = 24;
static const DWORD kBaseJournalHead = 28;
// The unit a power cut loses a file's bytes in.
static const DWORD kBaseJournalSector = 512;
// The longest range a journal holds: a piece of the bytes a commit cuts away
// (a held page's is shorter).
static const DWORD kBaseJournalRangeMost = 16384;

// Where a journal's range count lies and how long its head is, by the
// version its magic names.
struct BaseJournalLayout {
    const char* magic;
    DWORD countAt, head;
};
static const BaseJournalLayout kBaseJournalNow = {kBaseJournalMagic, kBaseJournalCountAt, kBaseJournalHead};
static const BaseJournalLayout kBaseJournalLast = {"QIVJRNL2", 44, 48};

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

// The 64-bit FNV-1a digest of a last-release journal.
static uint64_t BaseDigest_Add(uint64_t digest, const BYTE* bytes, size_t n) {
    for (size_t i = 0; i < n; i++) digest = (digest ^ bytes[i]) * 1099511628211ull;
    return digest;
}

// A stretch of the file: where it starts and how many bytes it holds.
struct BaseSpan {
    DWORD offset, n;
};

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
    for (DWORD start = trans->keepSize; start < trans->baseSize; start += kBaseJournalRangeMost)
        ranges->push_back({start, trans->baseSize - start < kBaseJournalRangeMost ? trans->baseSize - start
                                                                                  : kBaseJournalRangeMost});
}

// Puts each range, its offset and length before its old bytes, at out.
// Ranges that follow each other in the file are read together, up to 64 KB
// at a time, into a piece that stays in the cache until it is placed.
static int BaseJournal_FillRanges(BYTE* out, const char* path, HANDLE file, const std::vector<BaseSpan>& ranges) {
    static BYTE piece[65536];
    for (size_t first = 0, next = 0; first < ranges.size(); first = next) {
        DWORD total = ranges[first].n;
        for (next = first + 1; next < ranges.size() && ranges[next].offset == ranges[next - 1].offset + ranges[next - 1].n &&
                               total + ranges[next].n <= sizeof piece;
             next++)
            total += ranges[next].n;
        if (!BasePhys_ReadAt(path, BASE_READ_JOURNAL, file, ranges[first].offset, piece, total)) return 0;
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
// old size and last-write time. The journal is sized once, its ranges read
// in runs.
static int BaseJournal_Build(BaseTrans* trans, HANDLE file, const FILETIME& oldTime, BaseJournalBytes* journal) {
    std::vector<BaseSpan> ranges;
    BaseJournal_Ranges(trans, &ranges);
    size_t size = kBaseJournalHead + 8;
    for (const BaseSpan& range : ranges) size += 8 + range.n;
    journal->resize(size);
    BYTE* bytes = journal->data();
    memcpy(bytes, kBaseJournalMagic, 8);
    memcpy(bytes + kBaseJournalStateAt, "JRNL", 4);
    const DWORD head[] = {trans->baseSize, oldTime.dwLowDateTime, oldTime.dwHighDateTime, (DWORD)ranges.size()};
    for (int i = 0; i < 4; i++) BaseBytes_Put32At(bytes + 12 + 4 * i, head[i]);
    if (!BaseJournal_FillRanges(bytes + kBaseJournalHead, trans->path, file, ranges)) return 0;
    memcpy(bytes + size - 8, "END!", 4);
    BaseBytes_Put32At(bytes + size - 4, BaseJournal_Sum(bytes, size));
    return 1;
}

// Writes and syncs the journal and its folder, then marks it "DATA": the
// data writes may begin. The journal is left open in kept for its last mark.
static int BaseJournal_Write(const char* journalPath, const BaseJournalBytes& journal, HANDLE* kept) {
    HANDLE file = CreateFileA(journalPath, GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
    if (file == INVALID_HANDLE_VALUE) return BaseStoreFail_Note(0);
    int ok = 1;
    for (size_t at = 0; ok && at < journal.size(); at += 32768) {
        DWORD n = journal.size() - at < 32768 ? (DWORD)(journal.size() - at) : 32768;
        ok = BasePhys_Write(file, journal.data() + at, n);
    }
    ok = ok && BasePhys_Flush(file) && BasePhys_FolderFlush(journalPath);
    ok = ok && BasePhys_WriteAt(file, kBaseJournalStateAt, "DATA", 4);
    if (ok)
        *kept = file;
    else
        CloseHandle(file);
    return ok;
}

// Marks the journal "DONE" and syncs the mark, once the data is synced. A
// mark whose sync failed may or may not last, so it is taken back and the
// commit fails, undone by the playback; a mark that cannot be taken back
// stands, and so does the commit, as every later opening will find it.
static int BaseJournal_Done(HANDLE journal) {
    if (!BasePhys_WriteAt(journal, kBaseJournalStateAt, "DONE", 4)) return 0;
    if (BasePhys_Flush(journal)) return 1;
    return !BasePhys_WriteAt(journal, kBaseJournalStateAt, "DATA", 4);
}

// The journal beside a stored file: a name of 13 characters or more, which
// the program's searches never return.
void BaseJournal_Path(const char* path, char* out, size_t size) { snprintf(out, size, "%s.journal", path); }

// Deleting a journal is housekeeping, not a step of the commit: a commit is
// final once its "DONE" mark is synced (a journal left with it is not
// played), so a failed deletion fails no commit and its folder is not
// synced.
static void BaseJournal_Delete(const char* journalPath) { DeleteFileA(journalPath); }

// ---------------------------------------------------------------------------
// [SECTION] Journals on disk: loading, playback, recovery

// What a journal on disk is.
enum BaseJournalKind {
    BASE_JOURNAL_WHOLE,    // checks out: to be played back, or a finished commit's
    BASE_JOURNAL_TORN,     // never synced, or damaged once its commit was done: nothing to play
    BASE_JOURNAL_DAMAGED,  // whole once, damaged since: the file may be half written
    BASE_JOURNAL_HEADLESS, // its first sector reads as zeros: torn, unless its file shows the data writes begun
};

// Whether the journal's first sector (all of it when it is shorter) reads
// as zeros: a power cut took its head before the journal's sync.
static int BaseJournal_HeadLost(const BYTE* bytes, DWORD size) {
    DWORD n = size < kBaseJournalSector ? size : kBaseJournalSector;
    for (DWORD i = 0; i < n; i++)
        if (bytes[i] != 0) return 0;
    return 1;
}

// Whether the journal's ranges, its "END!" and its sum check out.
static int BaseJournal_Whole(const BYTE* bytes, DWORD size, const BaseJournalLayout& layout) {
    int whole = size >= layout.head + 8 && memcmp(bytes + size - 8, "END!", 4) == 0 &&
                BaseBytes_Get32(bytes + size - 4) == BaseJournal_Sum(bytes, size);
    // Walk the ranges: they must fill the journal exactly.
    DWORD ranges = BaseBytes_Get32(bytes + layout.countAt), at = layout.head;
    for (DWORD r = 0; whole && r < ranges; r++) {
        DWORD n = at + 8 <= size - 8 ? BaseBytes_Get32(bytes + at + 4) : 0;
        whole = at + 8 <= size - 8 && n <= size - 8 - at - 8;
        at += 8 + n;
    }
    return whole && at == size - 8;
}

// What the journal on disk is (BaseJournalKind), its bytes in journal and
// its layout in *layout (as its magic names it).
static int BaseJournal_Load(const char* journalPath, BaseJournalBytes* journal, const BaseJournalLayout** layout) {
    *layout = &kBaseJournalNow;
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
    const BYTE* bytes = journal->data();
    // Shorter than its head (the readiness probe, or cut off before the
    // head was written): the file was not touched. Its head lost: the
    // file tells (BaseJournalHeadless_Begun).
    if (size < kBaseJournalHead) return BASE_JOURNAL_TORN;
    if (BaseJournal_HeadLost(bytes, size)) return BASE_JOURNAL_HEADLESS;
    if (memcmp(bytes, kBaseJournalLast.magic, 8) == 0) *layout = &kBaseJournalLast;
    // Its first bytes no longer read as a journal: damaged from outside,
    // and nothing tells whether the data writes had begun.
    if (memcmp(bytes, (*layout)->magic, 8) != 0) return BASE_JOURNAL_DAMAGED;
    if (size < (*layout)->head) return BASE_JOURNAL_TORN;
    if (BaseJournal_Whole(bytes, size, **layout)) return BASE_JOURNAL_WHOLE;
    return memcmp(bytes + kBaseJournalStateAt, "DATA", 4) == 0 ? BASE_JOURNAL_DAMAGED : BASE_JOURNAL_TORN;
}

// Whether the journal's sector holding byte at reads as zeros, as a sector
// a power cut lost before the journal's sync does.
static int BaseJournal_SectorBlank(const BYTE* bytes, DWORD size, DWORD at) {
    DWORD start = at / kBaseJournalSector * kBaseJournalSector;
    return BaseJournal_HeadLost(bytes + start, size - start);
}

// Whether the file's bytes at the range whose old bytes lie at old differ
// from them, leaving out the journal's blank sectors (lost, maybe, not
// changed); a range past the file's end was cut away.
static int BaseJournalRange_Changed(const char* path, HANDLE file, const BYTE* bytes, DWORD size, DWORD old,
                                    DWORD offset, DWORD n) {
    std::vector<BYTE> now(n);
    if (!BasePhys_ReadAt(path, BASE_READ_JOURNAL, file, offset, now.data(), n)) return 1;
    for (DWORD i = 0; i < n; i++)
        if (now[i] != bytes[old + i] && !BaseJournal_SectorBlank(bytes, size, old + i)) return 1;
    return 0;
}

// The ranges of a journal whose head was lost, from its second one on: the
// first range's length went with the head, so each length it may have is
// tried, and the one whose ranges reach the journal's "END!" exactly is
// taken. Their places: each range's offset in the journal (the second's
// ends the first's old bytes).
static int BaseJournalHeadless_Ranges(const BYTE* bytes, DWORD size, std::vector<DWORD>* ranges) {
    for (DWORD first = 1; first <= kBaseJournalRangeMost; first++) {
        ranges->clear();
        DWORD at = kBaseJournalHead + 8 + first;
        while (at + 8 <= size - 8) {
            DWORD n = BaseBytes_Get32(bytes + at + 4);
            if (n == 0 || n > kBaseJournalRangeMost || n > size - 8 - at - 8) break;
            ranges->push_back(at);
            at += 8 + n;
        }
        if (at == size - 8 && !ranges->empty()) return 1;
    }
    return 0;
}

// Whether the first range of a journal whose head was lost was changed in
// the file: its offset went with the head, but when the second range is a
// held page's, the first is an earlier page's, and its bytes past the head
// sector are looked for at each such page; none holding them is a change.
static int BaseJournalFirst_Changed(const char* path, HANDLE file, const BYTE* bytes, DWORD size, DWORD second) {
    DWORD old = kBaseJournalHead + 8, n = second - old, secondOffset = BaseBytes_Get32(bytes + second);
    if (n > kBasePage || secondOffset % kBasePage != 0) return 0;
    for (DWORD start = 0; start < secondOffset; start += kBasePage)
        if (!BaseJournalRange_Changed(path, file, bytes, size, old, start, n)) return 0;
    return secondOffset > 0;
}

// Whether a journal whose first sector reads as zeros had been synced and
// its data writes begun: the file no longer holds, at one of the ranges
// found past the head, the old bytes the journal kept. No data write comes
// before the journal's sync, so such a journal was damaged after it, and
// the file may be half written; one whose file still holds its old bytes
// never got past its head, or has nothing left to put back.
static int BaseJournalHeadless_Begun(const char* path, const BaseJournalBytes& journal) {
    const BYTE* bytes = journal.data();
    DWORD size = (DWORD)journal.size();
    std::vector<DWORD> ranges;
    if (size < kBaseJournalHead + 8 || memcmp(bytes + size - 8, "END!", 4) != 0 ||
        !BaseJournalHeadless_Ranges(bytes, size, &ranges))
        return 0;
    HANDLE file = CreateFileA(path, GENERIC_READ, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) return 0;
    int begun = BaseJournalFirst_Changed(path, file, bytes, size, ranges[0]);
    for (size_t r = 0; !begun && r < ranges.size(); r++)
        begun = BaseJournalRange_Changed(path, file, bytes, size, ranges[r] + 8, BaseBytes_Get32(bytes + ranges[r]),
                                         BaseBytes_Get32(bytes + ranges[r] + 4));
    CloseHandle(file);
    return begun;
}

// A last-release journal's digest of the new bytes: the new size, then
// every range of the journal and the growth behind the old size, each as
// far as the new size, read from the file.
static int BaseJournalLast_Digest(const BYTE* bytes, const char* path, HANDLE file, uint64_t* digest) {
    DWORD oldSize = BaseBytes_Get32(bytes + 12), newSize = BaseBytes_Get32(bytes + 24);
    DWORD ranges = BaseBytes_Get32(bytes + kBaseJournalLast.countAt), at = kBaseJournalLast.head;
    std::vector<BaseSpan> parts;
    for (DWORD r = 0; r < ranges; r++) {
        DWORD offset = BaseBytes_Get32(bytes + at), n = BaseBytes_Get32(bytes + at + 4);
        if (offset < newSize) parts.push_back({offset, newSize - offset < n ? newSize - offset : n});
        at += 8 + n;
    }
    if (newSize > oldSize) parts.push_back({oldSize, newSize - oldSize});
    BYTE piece[4096];
    BaseBytes_Put32At(piece, newSize);
    *digest = BaseDigest_Add(14695981039346656037ull, piece, 4);
    for (const BaseSpan& part : parts)
        for (DWORD done = 0; done < part.n; done += sizeof piece) {
            DWORD n = part.n - done < sizeof piece ? part.n - done : (DWORD)sizeof piece;
            if (!BasePhys_ReadAt(path, BASE_READ_JOURNAL, file, part.offset + done, piece, n)) return 0;
            *digest = BaseDigest_Add(*digest, piece, n);
        }
    return 1;
}

// Whether a last-release journal's file already holds its commit whole:
// the new size, the new last-write time and the new bytes.
static int BaseJournalLast_Finished(const char* path, const BYTE* bytes) {
    FILETIME newTime = {BaseBytes_Get32(bytes + 28), BaseBytes_Get32(bytes + 32)}, lastWrite;
    uint64_t digest = BaseBytes_Get32(bytes + 36) | ((uint64_t)BaseBytes_Get32(bytes + 40) << 32), found = 0;
    HANDLE file = CreateFileA(path, GENERIC_READ, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) return 0;
    int done = GetFileSize(file) == BaseBytes_Get32(bytes + 24) && GetFileTime(file, nullptr, nullptr, &lastWrite) &&
               BaseFileTime_Same(lastWrite, newTime) && BaseJournalLast_Digest(bytes, path, file, &found) &&
               found == digest;
    CloseHandle(file);
    return done;
}

// Whether the journal's commit was done: its data synced, its mark set (a
// last-release journal: its file holding the commit).
static int BaseJournal_Finished(const char* path, const BaseJournalBytes& journal, const BaseJournalLayout& layout) {
    if (&layout == &kBaseJournalLast) return BaseJournalLast_Finished(path, journal.data());
    return memcmp(journal.data() + kBaseJournalStateAt, "DONE", 4) == 0;
}

// Puts the old bytes, size and last-write time back into the stored file.
static int BaseJournal_PlayBack(const char* path, const BaseJournalBytes& journal, const BaseJournalLayout& layout) {
    HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) return BaseStoreFail_Note(0);
    const BYTE* bytes = journal.data();
    DWORD oldSize = BaseBytes_Get32(bytes + 12);
    FILETIME oldTime = {BaseBytes_Get32(bytes + 16), BaseBytes_Get32(bytes + 20)};
    DWORD ranges = BaseBytes_Get32(bytes + layout.countAt), at = layout.head;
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

// A playback is told to the watchers of the transactions' ends, as the end
// of the commit whose journal it played (below, with the commits).
static void BaseTransEnd_Tell(const char* path, int written, const BaseTransEnded& ended);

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
    const BaseJournalLayout* layout = nullptr;
    int kind = BaseJournal_Load(journalPath, &journal, &layout), ok = 1, played = 0;
    if (kind == BASE_JOURNAL_HEADLESS && BaseJournalHeadless_Begun(path, journal)) kind = BASE_JOURNAL_DAMAGED;
    if (kind == BASE_JOURNAL_DAMAGED) return FuncFail_Flag(BaseJournal_KeepAside(path, journalPath), "BaseFileJournal_Recover");
    // A journal without its file has nothing left to restore.
    if (kind == BASE_JOURNAL_WHOLE && GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES &&
        !BaseJournal_Finished(path, journal, *layout))
        ok = played = BaseJournal_PlayBack(path, journal, *layout);
    // Lost again, the deletion only brings back a journal already played.
    if (ok) BaseJournal_Delete(journalPath);
    // Told once the journal is gone: a watcher that reads the file finds
    // it as played back, with nothing more to play.
    if (played) BaseTransEnd_Tell(path, 0, BaseTransEnded{0, {0, 0}, 0, 1});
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

// ---------------------------------------------------------------------------
// [SECTION] Start-up sweeps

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

// ---------------------------------------------------------------------------
// [SECTION] Commits and their watchers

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

static BaseFileTransGuard gBaseTransGuard = nullptr;

void BaseFileTransGuard_Set(BaseFileTransGuard guard) { gBaseTransGuard = guard; }

int BaseFileTrans_Begin(const char* path) {
    BaseTrans* trans = BaseTrans_Find(path);
    if (trans != nullptr) {
        trans->depth++;
        return FuncFail_Flag(1, "BaseFileTrans_Begin");
    }
    if (gBaseTransGuard != nullptr && !gBaseTransGuard(path)) {
        BaseStoreFail_Set(BASE_STORE_LOOK);
        return FuncFail_Flag(0, "BaseFileTrans_Begin");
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

// Sets the commit's last-write time. A host that refuses a time for want
// of rights (a file of another owner) refuses no commit that held no time
// of its own: that refusal is no failed store.
static int BaseTrans_TimeSet(const BaseTrans* trans, HANDLE file, const FILETIME& newTime) {
    int cause = gBaseStoreFailCause;
    if (BasePhys_SetTime(file, &newTime)) return 1;
    if (trans->timeHeld || GetLastError() != ERROR_ACCESS_DENIED) return 0;
    gBaseStoreFailCause = cause;
    return 1;
}

// Makes the held writes: truncation of what was cut, the final size and the
// pages, then the new last-write time, and the sync that keeps them all.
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
// the host's own time now.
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

// Journal, data, sync and mark of a commit with changes; on failure the
// old bytes go back at once, and when even that fails the journal stays,
// not marked done, for the next opening to play back: the file then ends
// old, as the failure is told. Its syncs may wait long on a busy or slow
// disk, so what the learner's key or click has drawn so far is shown
// first; what is drawn after the commit is shown when its drawing ends.
static int BaseTrans_Write(BaseTrans* trans) {
    PlatDrawn_Present();
    HANDLE file = CreateFileA(trans->path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    FILETIME oldTime = {0, 0}, newTime;
    BaseTrans_NewTime(trans, &newTime);
    int ok = BaseStoreFail_Note(file != INVALID_HANDLE_VALUE && GetFileTime(file, nullptr, nullptr, &oldTime));
    // The time the file had when the commit took it, for the watchers of
    // its end: a file another program changed since it was last looked at
    // is not taken as the commit's own (BaseTransEnded).
    trans->ended.lastWrite = oldTime;
    char journalPath[MAX_PATH + 16];
    BaseJournal_Path(trans->path, journalPath, sizeof journalPath);
    BaseJournalBytes& journal = BaseJournal_Bytes();
    HANDLE kept = INVALID_HANDLE_VALUE;
    int journaled =
        ok && BaseJournal_Build(trans, file, oldTime, &journal) && BaseJournal_Write(journalPath, journal, &kept);
    if (ok && !journaled) DeleteFileA(journalPath);
    trans->ended.wrote = journaled;
    ok = journaled && BaseTrans_Apply(trans, file, newTime) && BaseJournal_Done(kept);
    if (kept != INVALID_HANDLE_VALUE) CloseHandle(kept);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    if (ok) BaseJournal_Delete(journalPath);
    if (journaled && !ok) {
        trans->ended.left = !BaseJournal_PlayBack(trans->path, journal, kBaseJournalNow);
        if (!trans->ended.left) BaseJournal_Delete(journalPath);
    }
    return ok;
}

int BaseFileTrans_Inside(const char* path) { return BaseTrans_Find(path) != nullptr; }

// The watchers of the transactions' ends, each once, as many as come.
static std::vector<BaseFileTransEnd> gBaseTransEnd;

void BaseFileTransEnd_Watch(BaseFileTransEnd watch) {
    if (watch == nullptr) return;
    for (BaseFileTransEnd seen : gBaseTransEnd)
        if (seen == watch) return;
    gBaseTransEnd.push_back(watch);
}

// What the end being told did; all zero between tellings.
static BaseTransEnded gBaseTransEnded;

const BaseTransEnded& BaseTransEnd_Told() { return gBaseTransEnded; }

// By index: a watcher may add another while it is told. A watcher may also
// read the file, which may play a journal back and tell that first: the
// end it is told is its own again afterwards.
static void BaseTransEnd_Tell(const char* path, int written, const BaseTransEnded& ended) {
    const BaseTransEnded outer = gBaseTransEnded;
    gBaseTransEnded = ended;
    for (size_t i = 0; i < gBaseTransEnd.size(); i++) gBaseTransEnd[i](path, written);
    gBaseTransEnded = outer;
}

// The transaction is gone when its watchers hear of its end, so that what
// they read of the file then is the file's own.
static void BaseTrans_End(BaseTrans* trans, int written) {
    char path[MAX_PATH];
    snprintf(path, sizeof path, "%s", trans->path);
    const BaseTransEnded ended = trans->ended;
    BaseTrans_Remove(trans);
    BaseTransEnd_Tell(path, written, ended);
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
        // The held writes are lost now, not at the outermost end: a copy
        // that followed them must not serve them till then.
        char kept[MAX_PATH];
        snprintf(kept, sizeof kept, "%s", trans->path);
        BaseTransEnd_Tell(kept, 0, BaseTransEnded{});
        return;
    }
    BaseTrans_End(trans, 0);
}
