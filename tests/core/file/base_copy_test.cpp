// Copies kept in memory: trusted while their file's stamp holds, read again
// after any change, one look a message for every copy of a file, and a
// watched copy dropped by a transaction that left its file as it was.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <functional>
#include <string>

#include "core/file/base_copy.h"
#include "core/file/base_file.h"
#include "core/file/base_file_test.h"
#include "platform/file_tally.h"
#include "platform/headless/headless.h"
#include "platform/msg_serial.h"
#include "platform/win_window.h"
#include "tests/core/fixture.h"
#include "tests/core/stamp_settle.h"

namespace {

// The owner of a copy: the file's bytes and how often they were read.
struct Owner {
    std::string bytes;
    int loads = 0;
    int refuse = 0;  // the next load fails
};

int Owner_Load(const char* path, void* owner) {
    Owner* o = (Owner*)owner;
    o->loads++;
    if (o->refuse) return 0;
    o->bytes = TestHostFile_Read(path);
    return 1;
}

void WriteTime_Set(const std::string& path, time_t seconds) {
    struct timespec times[2] = {{0, UTIME_OMIT}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, TestHost_Path(path).c_str(), times, 0), 0);
}

// Watched copies are watched for the run, as the program's own are.
BaseCopy gWatchedCopy;

// What the next message handled by the test's window does.
std::function<void()> gMessageWork;

LRESULT Message_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_USER) return DefWindowProcA(wnd, msg, wParam, lParam);
    std::function<void()> work = gMessageWork;
    work();
    return 0;
}

// Runs work while one message posted to a window of its own is handled,
// taken and dispatched as the program's message loop does it.
void Message_Handle(const std::function<void()>& work) {
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Message_Proc;
    wc.lpszClassName = "BaseCopyTestMessage";
    RegisterClassExA(&wc);  // already there after the first test
    HWND wnd = CreateWindowExA(0, "BaseCopyTestMessage", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(wnd, nullptr);
    gMessageWork = work;
    ASSERT_TRUE(PostMessageA(wnd, WM_USER, 0, 0));
    PlatHeadless_Pump();
    DestroyWindow(wnd);
}

// Runs work as one timer message stands, bracketed as DispatchMessageA
// brackets a WM_TIMER.
void Tick_Handle(const std::function<void()>& work) {
    PlatMsgSerial_Enter(1);
    work();
    PlatMsgSerial_Leave();
}

class BaseCopyTest : public ProgramDirTest {
protected:
    void SetUp() override {
        ProgramDirTest::SetUp();
        BaseCopy_Drop(&copy_);
        path_ = TestProgram_Path("Temp", "kept.dat");
        ASSERT_TRUE(TestHostFile_Write(path_, "0123456789"));
    }
    void TearDown() override {
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        ProgramDirTest::TearDown();
    }
    int Sure() { return BaseCopy_Sure(&copy_, path_.c_str(), Owner_Load, &owner_); }
    int SureInMessage() { return BaseCopyMessage_Sure(&copy_, path_.c_str(), Owner_Load, &owner_); }
    // The file calls of SureInMessage asked three times, its answers all 1.
    unsigned long long Calls_ThreeAsks() {
        const unsigned long long before = PlatFileTally_Take().calls;
        for (int i = 0; i < 3; i++) EXPECT_EQ(SureInMessage(), 1);
        return PlatFileTally_Take().calls - before;
    }
    std::string path_;
    BaseCopy& copy_ = gWatchedCopy;
    Owner owner_;
};

TEST_F(BaseCopyTest, ACopyIsTrustedWhileItsFileIsUnchanged) {
    TestFileStamp_Settle(path_);
    ASSERT_EQ(Sure(), 1);
    EXPECT_EQ(owner_.bytes, "0123456789");
    for (int i = 0; i < 3; i++) ASSERT_EQ(Sure(), 1);
    EXPECT_EQ(owner_.loads, 1);
    EXPECT_EQ(BaseCopy_Kept(&copy_, TestProgram_Path("TEMP", "KEPT.DAT").c_str()), 1) << "letter case aside";
}

// Every change is read again: one of the same size whose write time is the
// same whole second as before (a disk that keeps whole seconds), another
// file put in its place, a cut; another path is another copy.
TEST_F(BaseCopyTest, ACopyIsReadAgainAfterAnyChangeOfItsFile) {
    const struct {
        const char* what;
        const char* bytes;
        bool rename;
    } cases[] = {
        {"the same size within the second it was read in", "9876543210", false},
        {"another file put in its place", "abcdefghij", true},
        {"cut short", "01234", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(TestHostFile_Write(path_, "0123456789"));
        const time_t second = time(nullptr);
        WriteTime_Set(path_, second);
        ASSERT_EQ(Sure(), 1);
        ASSERT_EQ(owner_.bytes, "0123456789");
        if (c.rename) {
            std::string other = TestProgram_Path("Temp", "other.dat");
            ASSERT_TRUE(TestHostFile_Write(other, c.bytes));
            ASSERT_EQ(rename(TestHost_Path(other).c_str(), TestHost_Path(path_).c_str()), 0);
        } else {
            ASSERT_TRUE(TestHostFile_Write(path_, c.bytes));
        }
        WriteTime_Set(path_, second);
        ASSERT_EQ(Sure(), 1);
        EXPECT_EQ(owner_.bytes, c.bytes);
    }
    std::string other = TestProgram_Path("Temp", "other.dat");
    ASSERT_TRUE(TestHostFile_Write(other, "other"));
    ASSERT_EQ(BaseCopy_Sure(&copy_, other.c_str(), Owner_Load, &owner_), 1);
    EXPECT_EQ(owner_.bytes, "other");
    EXPECT_EQ(BaseCopy_Kept(&copy_, path_.c_str()), 0);
}

// A missing file and a failed load hold nothing; the next look tries again.
TEST_F(BaseCopyTest, AMissingFileOrAFailedLoadHoldsNothing) {
    owner_.refuse = 1;
    EXPECT_EQ(Sure(), 0);
    EXPECT_EQ(BaseCopy_Kept(&copy_, path_.c_str()), 0);
    owner_.refuse = 0;
    ASSERT_EQ(Sure(), 1);
    const int loads = owner_.loads;
    ASSERT_EQ(remove(TestHost_Path(path_).c_str()), 0);
    EXPECT_EQ(Sure(), 0);
    EXPECT_EQ(owner_.loads, loads) << "nothing to read";
    EXPECT_EQ(BaseCopy_Kept(&copy_, path_.c_str()), 0);
}

// A watched copy follows writes a transaction holds; when the transaction
// leaves the file as it was, the copy goes with it. A transaction that
// wrote the file, or had nothing to write, keeps it for its stamp to judge.
TEST_F(BaseCopyTest, AWatchedCopyIsDroppedWhenATransactionLeavesItsFileOld) {
    ASSERT_EQ(BaseCopy_Watch(&copy_), 1);
    const char* p = path_.c_str();
    HANDLE file = INVALID_HANDLE_VALUE;
    auto write = [&] {
        ASSERT_TRUE(BaseFileOpen_READ_WRITE(p, &file));
        ASSERT_TRUE(BaseFile_Write(file, 0, "new", 3));
        ASSERT_TRUE(BaseFile_Close(file));
    };
    const struct {
        const char* what;
        std::function<int()> end;
        int kept;
    } cases[] = {
        {"nothing to write", [&] { return BaseFileTrans_Commit(p); }, 1},
        {"aborted", [&] { write(); BaseFileTrans_Abort(p); return 0; }, 0},
        {"a failed commit", [&] {
             write();
             BaseFileFault_TestSet(BASE_FAULT_FAIL, 1);
             int ok = BaseFileTrans_Commit(p);
             BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
             return ok;
         }, 0},
        {"a nested abort", [&] {
             EXPECT_TRUE(BaseFileTrans_Begin(p));
             write();
             BaseFileTrans_Abort(p);
             EXPECT_EQ(BaseCopy_Kept(&copy_, p), 0) << "dropped at the abort itself";
             return BaseFileTrans_Commit(p);
         }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(TestHostFile_Write(path_, "0123456789"));
        ASSERT_EQ(Sure(), 1);
        ASSERT_TRUE(BaseFileTrans_Begin(p));
        EXPECT_EQ(c.end(), c.kept);
        EXPECT_EQ(BaseFileTrans_Inside(p), 0);
        EXPECT_EQ(BaseCopy_Kept(&copy_, p), c.kept);
        EXPECT_EQ(TestHostFile_Read(path_), "0123456789");
    }
}

// Asked through BaseCopyMessage_Sure, the copy looks at its file once while
// one message is handled and again in the next one: a change another
// program made between the two, even within the second of the read with
// the size kept, is read; a message handled inside another leaves the
// outer one a look of its own. Outside a message every ask looks.
TEST_F(BaseCopyTest, AMessageLooksAtTheFileOnceAndTheNextMessageAgain) {
    const time_t second = time(nullptr);
    WriteTime_Set(path_, second);
    unsigned long long calls = 0;
    Message_Handle([&] { calls = Calls_ThreeAsks(); });
    EXPECT_EQ(calls, 1u) << "one look in the message";
    EXPECT_EQ(owner_.loads, 1);
    ASSERT_TRUE(TestHostFile_Write(path_, "9876543210"));
    WriteTime_Set(path_, second);
    Message_Handle([&] {
        calls = Calls_ThreeAsks();
        EXPECT_EQ(owner_.bytes, "9876543210") << "the next message looks again";
    });
    EXPECT_EQ(calls, 1u);

    Message_Handle([&] {
        ASSERT_EQ(SureInMessage(), 1);
        Message_Handle([&] { calls = Calls_ThreeAsks(); });
        EXPECT_EQ(calls, 1u) << "the inner message looks for itself";
        calls = Calls_ThreeAsks();
    });
    EXPECT_EQ(calls, 1u) << "the outer message looks again after the inner one";

    EXPECT_EQ(Calls_ThreeAsks(), 3u) << "outside a message";
}

// Two copies of one file asked in one message share its look: one stamp
// for both; the next message looks again and both read a change another
// program made between the two; the program's own commit inside a message
// makes the next copy asked look again and read what it wrote.
TEST_F(BaseCopyTest, TheCopiesOfOneFileShareTheMessagesLook) {
    BaseCopy other{};
    Owner second;
    const char* p = path_.c_str();
    auto calls = [](const std::function<void()>& work) {
        const unsigned long long before = PlatFileTally_Take().calls;
        work();
        return PlatFileTally_Take().calls - before;
    };
    auto both = [&] {
        EXPECT_EQ(SureInMessage(), 1);
        EXPECT_EQ(BaseCopyMessage_Sure(&other, p, Owner_Load, &second), 1);
    };
    unsigned long long n = 0;
    Message_Handle([&] { n = calls(both); });
    EXPECT_EQ(n, 1u) << "one look for both copies";
    EXPECT_EQ(second.bytes, "0123456789");

    ASSERT_TRUE(TestHostFile_Write(path_, "98765"));
    Message_Handle([&] { n = calls(both); });
    EXPECT_EQ(n, 1u) << "the next message looks again, once";
    EXPECT_EQ(owner_.bytes, "98765");
    EXPECT_EQ(second.bytes, "98765");

    Message_Handle([&] {
        ASSERT_EQ(SureInMessage(), 1);
        ASSERT_TRUE(BaseFileTrans_Begin(p));
        HANDLE file = INVALID_HANDLE_VALUE;
        ASSERT_TRUE(BaseFileOpen_READ_WRITE(p, &file));
        ASSERT_TRUE(BaseFile_Write(file, 5, "43210", 5));
        ASSERT_TRUE(BaseFile_Close(file));
        ASSERT_TRUE(BaseFileTrans_Commit(p));
        n = calls([&] { EXPECT_EQ(BaseCopyMessage_Sure(&other, p, Owner_Load, &second), 1); });
    });
    EXPECT_EQ(n, 1u) << "a look after the commit";
    EXPECT_EQ(second.bytes, "9876543210");
}

// A timer message trusts the look made for an earlier message, so that an
// idle program touches no file; a tick that is to store looks first, and
// every other message looks as before, one inside a tick too.
TEST_F(BaseCopyTest, ATimerMessageTrustsTheLastLookUntilItIsToStore) {
    unsigned long long calls = 0;
    Tick_Handle([&] { calls = Calls_ThreeAsks(); });
    EXPECT_EQ(calls, 1u) << "a tick with no look before it looks";
    ASSERT_TRUE(TestHostFile_Write(path_, "98765"));
    Tick_Handle([&] { calls = Calls_ThreeAsks(); });
    EXPECT_EQ(calls, 0u) << "a tick trusts the last look";
    EXPECT_EQ(owner_.bytes, "0123456789");

    Tick_Handle([&] {
        EXPECT_EQ(SureInMessage(), 1);
        BaseCopyMessage_Look();
        calls = Calls_ThreeAsks();
    });
    EXPECT_EQ(calls, 1u) << "a tick that stores looks";
    EXPECT_EQ(owner_.bytes, "98765");
    Tick_Handle([&] { calls = Calls_ThreeAsks(); });
    EXPECT_EQ(calls, 0u) << "the next tick trusts again";

    ASSERT_TRUE(TestHostFile_Write(path_, "555"));
    Tick_Handle([&] {
        Message_Handle([&] { calls = Calls_ThreeAsks(); });
        EXPECT_EQ(calls, 1u) << "an input message inside a tick looks";
        EXPECT_EQ(owner_.bytes, "555");
        calls = Calls_ThreeAsks();
    });
    EXPECT_EQ(calls, 0u) << "the tick trusts the look its inner message made";
    Message_Handle([&] { calls = Calls_ThreeAsks(); });
    EXPECT_EQ(calls, 1u) << "an input message looks";
    Message_Handle([&] {
        BaseCopyMessage_Look();
        calls = Calls_ThreeAsks();
    });
    EXPECT_EQ(calls, 1u) << "a store on an input message looks once, as it would";
}

// A tick that acts on one file looks again at that file's copy alone: the
// copy sees the change made since the last look, once for the tick, and a
// copy of another file, changed as well, stays trusted unlooked.
TEST_F(BaseCopyTest, ATickLooksAgainAtTheOneCopyItActsOnAlone) {
    const std::string otherPath = TestProgram_Path("Temp", "other.dat");
    ASSERT_TRUE(TestHostFile_Write(otherPath, "abc"));
    BaseCopy other{};
    Owner otherOwner;
    auto otherSure = [&] { return BaseCopyMessage_Sure(&other, otherPath.c_str(), Owner_Load, &otherOwner); };
    Message_Handle([&] {
        EXPECT_EQ(SureInMessage(), 1);
        EXPECT_EQ(otherSure(), 1);
    });
    ASSERT_TRUE(TestHostFile_Write(path_, "98765"));
    ASSERT_TRUE(TestHostFile_Write(otherPath, "xyz"));
    unsigned long long calls = 0, otherCalls = 0;
    Tick_Handle([&] {
        BaseCopyMessage_Again(&copy_);
        calls = Calls_ThreeAsks();
        const unsigned long long before = PlatFileTally_Take().calls;
        EXPECT_EQ(otherSure(), 1);
        otherCalls = PlatFileTally_Take().calls - before;
    });
    EXPECT_EQ(calls, 1u) << "the copy acted on looks, once";
    EXPECT_EQ(owner_.bytes, "98765");
    EXPECT_EQ(otherCalls, 0u) << "the other copy is trusted";
    EXPECT_EQ(otherOwner.bytes, "abc");
    Tick_Handle([&] { calls = Calls_ThreeAsks(); });
    EXPECT_EQ(calls, 0u) << "the next tick trusts it again";
}

}  // namespace
