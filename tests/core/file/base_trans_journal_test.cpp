// How the next opening judges a journal a commit left: played back, dropped
// as one that was never synced (the file untouched) or whose commit was
// done, or kept aside as damaged after its sync (the file maybe half
// written); and journals of the last release, played by their own rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "core/file/base_file.h"
#include "core/file/base_file_test.h"
#include "platform/win.h"
#include "tests/core/fault_sweep.h"
#include "tests/core/fixture.h"

namespace {

const size_t kSector = 512;

// Bytes that hold no zero, so that a sector read as zeros shows.
std::string Pattern(size_t n, int seed) {
    std::string bytes(n, ' ');
    for (size_t i = 0; i < n; i++) bytes[i] = (char)(1 + (i * 7 + seed * 31 + i / 251) % 250);
    return bytes;
}

enum Verdict { PLAYED, DROPPED, KEPT };

const char* VerdictName(Verdict verdict) {
    static const char* const kNames[] = {"played back", "dropped", "kept aside"};
    return kNames[verdict];
}

class BaseJournalTest : public ProgramDirTest {
protected:
    void SetUp() override {
        ProgramDirTest::SetUp();
        path_ = TestProgram_Path("User", "QivUse01.dat");
        old_ = Pattern(20000, 1);
        ASSERT_TRUE(TestHostFile_Write(path_, old_));
    }
    std::string Journal() const { return path_ + ".journal"; }
    std::string Bad() const { return Journal() + ".bad"; }

    // A commit over three pages apart, one of them the last, which it grows.
    int Change() {
        if (!BaseFileTrans_Begin(path_.c_str())) return 0;
        HANDLE file;
        int ok = BaseFileOpen_READ_WRITE(path_.c_str(), &file);
        for (DWORD at : {10u, 9000u, 19990u}) ok = ok && BaseFileWrite_BYTE(file, at, "NEW BYTES AND MORE", 18);
        if (ok) BaseFile_Close(file);
        return BaseFileTrans_Commit(path_.c_str()) && ok;
    }

    // What the next opening does with the journal left beside the file:
    // played back (it writes the file), dropped, or kept aside and noted.
    Verdict Judge() {
        std::remove(TestHost_Path(Bad()).c_str());
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        EXPECT_EQ(BaseFileJournal_Recover(path_.c_str()), 1);
        const bool played = FaultPoint_Find(BASE_POINT_DATA, path_, false) > 0;
        char noted[MAX_PATH];
        const bool kept = BaseFileJournalBad_Take(noted) == 1;
        EXPECT_EQ(kept, TestHostFile_Exists(Bad()));
        EXPECT_FALSE(TestHostFile_Exists(Journal()));
        EXPECT_EQ(BaseFileJournalBad_Take(noted), 0);  // noted once
        return kept ? KEPT : played ? PLAYED : DROPPED;
    }

    std::string path_, old_;
};

// Sectors of a journal as the disk gives them back: lost ones read as
// zeros, a lost tail ends the file at the last sector that landed.
void Lose(std::string* journal, size_t first, size_t end) {
    size_t from = first * kSector, to = end * kSector < journal->size() ? end * kSector : journal->size();
    if (from < to) journal->replace(from, to - from, to - from, '\0');
}

std::string Sectors(const std::string& journal) {
    return std::to_string((journal.size() + kSector - 1) / kSector) + " sectors";
}

TEST_F(BaseJournalTest, EachJournalIsToldAsWhatAPowerCutOrLaterDamageLeft) {
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    ASSERT_EQ(Change(), 1);
    const std::string fresh = TestHostFile_Read(path_);
    // The stops: the journal written and not synced, the data writes
    // begun behind a synced journal, the commit marked done.
    const int unsynced = FaultPoint_Find(BASE_POINT_JOURNAL, Journal(), false);
    const int halfDone = FaultPoint_Find(BASE_POINT_DATA, path_, false);
    const int done = FaultPoint_Find(BASE_POINT_SYNC, Journal(), true);
    int twoPages = 0;  // the second page written
    for (int n = 1, kind = 0, pages = 0; twoPages == 0 && n <= BaseFileFault_TestCount(); n++) {
        const char* file = "";
        BaseFileFault_TestPoint(n, &kind, &file);
        if (kind == BASE_POINT_DATA && ++pages == 2) twoPages = n;
    }
    ASSERT_TRUE(unsynced > 0 && halfDone > unsynced && twoPages > halfDone && done > twoPages);
    using Damage = std::function<void(std::string*)>;
    const Damage none = [](std::string*) {};
    const struct {
        const char* what;
        int stop;
        const char* state;
        Damage damage;
        Verdict verdict;
    } rows[] = {
        // What a power cut before the sync leaves: any sectors lost.
        {"whole, not synced", unsynced, "JRNL", none, PLAYED},
        {"its head lost, the rest landed", unsynced, "JRNL", [](std::string* j) { Lose(j, 0, 1); }, DROPPED},
        {"its tail lost", unsynced, "JRNL", [](std::string* j) { j->resize(3 * kSector); }, DROPPED},
        {"its last sector lost inside its size", unsynced, "JRNL",
         [](std::string* j) { Lose(j, (j->size() - 1) / kSector, j->size()); }, DROPPED},
        {"a middle sector lost", unsynced, "JRNL", [](std::string* j) { Lose(j, 5, 6); }, DROPPED},
        {"only a middle sector landed", unsynced, "JRNL",
         [](std::string* j) {
             Lose(j, 0, 5);
             Lose(j, 6, j->size());
         },
         DROPPED},
        // What damage after the sync leaves, the data writes begun.
        {"whole, synced", halfDone, "DATA", none, PLAYED},
        {"a byte spoiled inside", halfDone, "DATA", [](std::string* j) { (*j)[j->size() / 2] ^= 0x5A; }, KEPT},
        {"a middle sector read as zeros", halfDone, "DATA", [](std::string* j) { Lose(j, 5, 6); }, KEPT},
        {"cut short", halfDone, "DATA", [](std::string* j) { j->resize(j->size() / 2); }, KEPT},
        {"its magic overwritten", halfDone, "DATA", [](std::string* j) { j->replace(0, 8, "NOTAJRNL"); }, KEPT},
        {"its head zeroed, the rest of its first sector there", halfDone, "DATA",
         [](std::string* j) { j->replace(0, 28, 28, '\0'); }, KEPT},
        // Its first sector zeroed beside a half-written file: the file no
        // longer holds the old bytes of a range past the head.
        {"its first sector zeroed, two pages of three written", twoPages, "DATA",
         [](std::string* j) { Lose(j, 0, 1); }, KEPT},
        // A finished commit's journal: never played, whatever befell it.
        {"marked done, whole", done, "DONE", none, DROPPED},
        {"marked done, a sector lost since", done, "DONE", [](std::string* j) { Lose(j, 5, 6); }, DROPPED},
        // Its first sector zeroed once done: with its mark gone, nothing
        // tells it from the half-written file's.
        {"marked done, its first sector zeroed since", done, "DONE", [](std::string* j) { Lose(j, 0, 1); }, KEPT},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(TestHostFile_Write(path_, old_));
        FaultStop_Run(row.stop, 0, [&] { Change(); });
        std::string journal = TestHostFile_Read(Journal());
        ASSERT_EQ(journal.substr(8, 4), row.state);
        ASSERT_GT(journal.size(), 8 * kSector) << Sectors(journal);
        row.damage(&journal);
        ASSERT_TRUE(TestHostFile_Write(Journal(), journal));
        const std::string left = TestHostFile_Read(path_);
        if (row.stop == halfDone || row.stop == twoPages) {
            ASSERT_TRUE(left != old_ && left != fresh);
        } else {
            ASSERT_EQ(left, row.stop == done ? fresh : old_);
        }

        EXPECT_STREQ(VerdictName(Judge()), VerdictName(row.verdict));
        EXPECT_EQ(TestHostFile_Read(path_), row.verdict == PLAYED ? old_ : left);
        if (row.verdict == KEPT) {
            EXPECT_EQ(TestHostFile_Read(Bad()), journal);
        }
    }
}

// The same through the fault layer's own power cut, right after the
// journal's write and before its sync, over enough seeds that a journal
// whose head was lost while later sectors landed is among them.
TEST_F(BaseJournalTest, APowerCutBeforeTheJournalsSyncNeverLeavesItJudgedDamaged) {
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    ASSERT_EQ(Change(), 1);
    const int unsynced = FaultPoint_Find(BASE_POINT_JOURNAL, Journal(), false);
    ASSERT_GT(unsynced, 0);
    int headLost = 0;
    for (unsigned seed = 1; seed <= 40; seed++) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        ASSERT_TRUE(TestHostFile_Write(path_, old_));
        FaultStop_Run(unsynced, seed, [&] { Change(); });
        if (!TestHostFile_Exists(Journal())) continue;
        const std::string journal = TestHostFile_Read(Journal());
        headLost += journal.size() > kSector && journal.substr(0, kSector) == std::string(kSector, '\0') &&
                    journal.find_first_not_of('\0', kSector) != std::string::npos;
        EXPECT_NE(Judge(), KEPT) << Sectors(journal);
        EXPECT_EQ(TestHostFile_Read(path_), old_);
    }
    EXPECT_GT(headLost, 0);
}

// ---- journals of the last release ----

void Put32(std::string* bytes, uint32_t value) {
    for (int i = 0; i < 4; i++) bytes->push_back((char)(value >> (8 * i)));
}

// The last release's layout, made here byte by byte: magic, state, old
// size and time, new size and time, a 64-bit FNV-1a digest of the new size
// and the new bytes the ranges and the growth cover, the ranges (here one,
// the whole old file), "END!" and a 32-bit FNV-1a sum of all but the state.
std::string LastReleaseJournal(const char* state, const std::string& oldBytes, FILETIME oldTime,
                               const std::string& newBytes, FILETIME newTime) {
    std::string digested;
    Put32(&digested, (uint32_t)newBytes.size());
    digested += newBytes;
    uint64_t digest = 14695981039346656037ull;
    for (unsigned char c : digested) digest = (digest ^ c) * 1099511628211ull;
    std::string journal = std::string("QIVJRNL2") + state;
    for (uint32_t value : {(uint32_t)oldBytes.size(), (uint32_t)oldTime.dwLowDateTime, (uint32_t)oldTime.dwHighDateTime,
                           (uint32_t)newBytes.size(), (uint32_t)newTime.dwLowDateTime, (uint32_t)newTime.dwHighDateTime,
                           (uint32_t)digest, (uint32_t)(digest >> 32), 1u, 0u, (uint32_t)oldBytes.size()})
        Put32(&journal, value);
    journal += oldBytes + "END!";
    uint32_t sum = 2166136261u;
    for (size_t i = 0; i < journal.size(); i++)
        if (i < 8 || i >= 12) sum = (sum ^ (unsigned char)journal[i]) * 16777619u;
    Put32(&journal, sum);
    return journal;
}

FILETIME TimeOf(const std::string& path) {
    FILETIME time = {0, 0};
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) return time;
    GetFileTime(file, nullptr, nullptr, &time);
    CloseHandle(file);
    return time;
}

TEST_F(BaseJournalTest, AJournalOfTheLastReleaseIsPlayedByItsOwnRule) {
    const std::string before = Pattern(3000, 2);
    std::string after = before + Pattern(2000, 3);
    after.replace(100, 9, "NEW BYTES");
    const FILETIME oldTime = {0x12345678u, 0x01D12345u}, otherTime = {0x9ABCDEF0u, 0x01D23456u};
    // The file as each crash left it: half written, or holding the commit.
    const std::string half = after.substr(0, 3000);
    const struct {
        const char* what;
        const std::string* file;
        bool finished;  // the journal's new time is the file's
        const char* state;
        std::function<void(std::string*)> damage;
        Verdict verdict;
    } rows[] = {
        {"whole, its commit half done", &half, false, "DATA", [](std::string*) {}, PLAYED},
        {"whole, not synced", &before, false, "JRNL", [](std::string*) {}, PLAYED},
        {"whole, its file holding the commit", &after, true, "DATA", [](std::string*) {}, DROPPED},
        {"cut short before its sync", &before, false, "JRNL", [](std::string* j) { j->resize(j->size() - 700); }, DROPPED},
        {"shorter than its head", &before, false, "JRNL", [](std::string* j) { j->resize(40); }, DROPPED},
        {"its head lost before its sync", &before, false, "JRNL", [](std::string* j) { Lose(j, 0, 1); }, DROPPED},
        {"damaged after its sync", &half, false, "DATA", [](std::string* j) { (*j)[2000] ^= 0x5A; }, KEPT},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(TestHostFile_Write(path_, *row.file));
        const FILETIME fileTime = TimeOf(path_);
        std::string journal = LastReleaseJournal(row.state, before, oldTime, after, row.finished ? fileTime : otherTime);
        row.damage(&journal);
        ASSERT_TRUE(TestHostFile_Write(Journal(), journal));

        EXPECT_STREQ(VerdictName(Judge()), VerdictName(row.verdict));
        EXPECT_EQ(TestHostFile_Read(path_), row.verdict == PLAYED ? before : *row.file);
        if (row.verdict == PLAYED) {
            FILETIME now = TimeOf(path_);
            EXPECT_EQ(now.dwLowDateTime, oldTime.dwLowDateTime);
            EXPECT_EQ(now.dwHighDateTime, oldTime.dwHighDateTime);
        }
    }
}

}  // namespace
