// How a transaction ends: what the watchers of its end hear.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/base_file.h"
#include "tests/core/fixture.h"

namespace {

const std::string kOld(9000, 'o');

class BaseTransEndTest : public ProgramDirTest {
public:
    void SetUp() override {
        ProgramDirTest::SetUp();
        path_ = TestProgram_Path("User", "QivUse01.dat");
        ASSERT_TRUE(TestHostFile_Write(path_, kOld));
        new_ = kOld;
        new_.replace(10, 3, "one");
        new_.replace(5000, 3, "two");
        new_ += "grown";
    }
    std::string Journal() { return path_ + ".journal"; }

    // Writes on two pages and behind the end; the change is new_.
    int Write() {
        HANDLE file;
        if (!BaseFileOpen_READ_WRITE(path_.c_str(), &file)) return 0;
        int ok = BaseFileWrite_BYTE(file, 10, "one", 3) && BaseFileWrite_BYTE(file, 5000, "two", 3) &&
                 BaseFileWrite_BYTE(file, 9000, "grown", 5);
        BaseFile_Close(file);
        return ok;
    }
    int Change() { return BaseFileTrans_Begin(path_.c_str()) && Write() && BaseFileTrans_Commit(path_.c_str()); }

    // The content as the layer reads it, any journal played first.
    std::string LayerRead() {
        HANDLE file;
        DWORD size = 0;
        if (!BaseFileOpen_READ(path_.c_str(), &file)) return "(unreadable)";
        std::string bytes;
        if (BaseGetFile_Size(file, &size)) {
            bytes.resize(size + 1);
            if (!BaseFileBYTE_Read(file, 0, bytes.data(), size)) bytes = "(short)";
            bytes.resize(size);
        }
        BaseFile_Close(file);
        return bytes;
    }

    std::string path_, new_;
};

// What the watchers hear: each end with whether the file was written, and
// whether a transaction on it was still open then.
struct TransEndHeard {
    std::string path;
    int written;
    int inside;
};
std::vector<TransEndHeard> gTransEndHeard;
void TransEnd_Record(const char* path, int written) {
    gTransEndHeard.push_back({path, written, BaseFileTrans_Inside(path)});
}

// An abort inside a nested transaction is heard at once, while the doomed
// transaction is still open, and its outermost end again; a commit that
// wrote is heard once, written, after the transaction is gone.
TEST_F(BaseTransEndTest, WatchersHearANestedAbortAtOnceAndEachOutermostEnd) {
    BaseFileTransEnd_Watch(TransEnd_Record);
    BaseFileTransEnd_Watch(TransEnd_Record);  // once only
    gTransEndHeard.clear();
    ASSERT_EQ(BaseFileTrans_Begin(path_.c_str()), 1);
    ASSERT_EQ(BaseFileTrans_Begin(path_.c_str()), 1);
    ASSERT_EQ(Write(), 1);
    BaseFileTrans_Abort(path_.c_str());
    ASSERT_EQ(gTransEndHeard.size(), 1u);
    EXPECT_EQ(gTransEndHeard[0].path, path_);
    EXPECT_EQ(gTransEndHeard[0].written, 0);
    EXPECT_EQ(gTransEndHeard[0].inside, 1);
    EXPECT_EQ(BaseFileTrans_Commit(path_.c_str()), 0);
    ASSERT_EQ(gTransEndHeard.size(), 2u);
    EXPECT_EQ(gTransEndHeard[1].written, 0);
    EXPECT_EQ(gTransEndHeard[1].inside, 0);
    EXPECT_EQ(TestHostFile_Read(path_), kOld);

    gTransEndHeard.clear();
    ASSERT_EQ(BaseFileTrans_Begin(path_.c_str()), 1);
    ASSERT_EQ(BaseFileTrans_Begin(path_.c_str()), 1);
    ASSERT_EQ(Write(), 1);
    EXPECT_EQ(BaseFileTrans_Commit(path_.c_str()), 1);
    EXPECT_TRUE(gTransEndHeard.empty());  // a nested commit ends nothing
    EXPECT_EQ(BaseFileTrans_Commit(path_.c_str()), 1);
    ASSERT_EQ(gTransEndHeard.size(), 1u);
    EXPECT_EQ(gTransEndHeard[0].written, 1);
    EXPECT_EQ(gTransEndHeard[0].inside, 0);
    EXPECT_EQ(TestHostFile_Read(path_), new_);
}

// Watchers past any fixed number are all told, each once.
int gWatcherCalls[8];
template <int N>
void Watcher_Count(const char*, int) {
    gWatcherCalls[N]++;
}

TEST_F(BaseTransEndTest, EveryWatcherIsToldHoweverMany) {
    const BaseFileTransEnd watchers[] = {Watcher_Count<0>, Watcher_Count<1>, Watcher_Count<2>, Watcher_Count<3>,
                                         Watcher_Count<4>, Watcher_Count<5>, Watcher_Count<6>, Watcher_Count<7>};
    for (BaseFileTransEnd watch : watchers) BaseFileTransEnd_Watch(watch);
    for (BaseFileTransEnd watch : watchers) BaseFileTransEnd_Watch(watch);
    memset(gWatcherCalls, 0, sizeof gWatcherCalls);
    ASSERT_EQ(Change(), 1);
    for (int n = 0; n < 8; n++) EXPECT_EQ(gWatcherCalls[n], 1) << "watcher " << n;
}

}  // namespace
