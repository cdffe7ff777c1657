// What a power cut leaves in the launcher's replaces: a shim preloaded
// into the launcher (launch_sync_shim.c) notes each sync and each rename
// or link that puts a file at a name, and every file put in place must
// have been synced before the call that put it and its folder after, so
// that a cut leaves the old file or the new one whole, never an empty or
// part-written file under the name; with renameat2's flags and where the
// file system refuses them.
#include <ftw.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/launch/launch_copy.h"
#include "tests/app/launch/launch_fixture.h"

namespace {

// The working copies of the launcher's form left below the data folder
// (nftw's callback adds each to gLaunchSyncLeft).
std::string gLaunchSyncLeft;
int LaunchSync_Left(const char* path, const struct stat*, int, struct FTW* at) {
    if (LaunchCopy_Working(path + at->base)) gLaunchSyncLeft += std::string(" ") + path;
    return 0;
}

mode_t LaunchSync_Mode(const std::string& path) {
    struct stat st = {};
    return lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

// What a power cut after the run whose shim wrote `log` could leave that
// is neither the old file nor the new one: each file put at a name (not a
// working name of the launcher's) not synced before the rename or link
// that put it, or its folder not synced after; "" for none. *put gets the
// names put.
std::string LaunchSync_Unsafe(const std::string& log, std::set<std::string>* put) {
    std::vector<std::vector<std::string>> calls;
    std::istringstream lines(LaunchFixture_Read(log));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::vector<std::string> call;
        for (std::string word; words >> word;) call.push_back(word);
        if (!call.empty()) calls.push_back(call);
    }
    auto synced = [&](size_t from, size_t to, const std::string& dev, const std::string& ino) {
        for (size_t at = from; at < to; at++)
            if (calls[at].size() == 3 && calls[at][0] == "sync" && calls[at][1] == dev && calls[at][2] == ino) return true;
        return false;
    };
    std::string unsafe;
    for (size_t at = 0; at < calls.size(); at++) {
        const std::vector<std::string>& call = calls[at];
        if (call[0] == "sync") continue;
        if (call.size() != 7) return "a line of the shim not understood: " + call[0];
        const std::string& name = call[6];
        if (LaunchCopy_Working(name)) continue;
        put->insert(name);
        if (!synced(0, at, call[3], call[4])) unsafe += " " + name + " (" + call[0] + " before its sync)";
        if (!synced(at + 1, calls.size(), call[1], call[2])) unsafe += " " + name + " (its folder not synced after)";
    }
    return unsafe;
}

TEST(LaunchSyncTest, EveryFilePutInPlaceIsSyncedBeforeItsRenameAndItsFolderAfter) {
    // The first start puts each file where no name was; the second makes
    // a file anew over the one judged (the refresh's Module/Font.fnt after
    // a chmod by hand, the narrowing's User/QivUse00.dat of mode 644).
    const std::set<std::string> kFirst = {"Qiv", "Font.fnt", "QivUse00.dat", "Daily01.vub", ".copied-once"};
    const std::set<std::string> kSecond = {"Font.fnt", "QivUse00.dat"};
    for (bool noFlags : {false, true}) {
        SCOPED_TRACE(noFlags ? "renameat2 with flags refused (EINVAL)" : "renameat2 with its flags");
        LaunchBuildTree tree;
        ASSERT_TRUE(tree.Make(""));
        const std::string data = tree.root + "/orvanta";
        for (int start = 0; start < 2; start++) {
            SCOPED_TRACE(start == 0 ? "a fresh data folder" : "a file over another");
            if (start == 1) {
                ASSERT_EQ(chmod((data + "/Module/Font.fnt").c_str(), 0640), 0);
                ASSERT_EQ(chmod((data + "/User/QivUse00.dat").c_str(), 0644), 0);
            }
            const std::string log = tree.root + "/sync" + std::to_string(start) + ".log";
            std::string said;
            auto shim = [&] {
                LaunchFixture_Preload(QIV_SYNC_SHIM_PATH);
                setenv("QIV_SYNC_LOG", log.c_str(), 1);
                setenv("QIV_SYNC_NO_FLAGS", noFlags ? "1" : "0", 1);
            };
            ASSERT_EQ(LaunchFixture_SetUp(tree.build, tree.root, shim, &said), 0) << said;
            std::set<std::string> put;
            EXPECT_EQ(LaunchSync_Unsafe(log, &put), "");
            for (const std::string& name : start == 0 ? kFirst : kSecond) EXPECT_EQ(put.count(name), 1u) << name;
            EXPECT_EQ(LaunchFixture_Read(data + "/Qiv"), "the program");
            EXPECT_EQ(LaunchFixture_Read(data + "/User/QivUse00.dat"), "the demo user");
            EXPECT_EQ(LaunchSync_Mode(data + "/User/QivUse00.dat") & 07777, 0600u);
            gLaunchSyncLeft.clear();
            ASSERT_EQ(nftw(data.c_str(), LaunchSync_Left, 16, FTW_PHYS), 0);
            EXPECT_EQ(gLaunchSyncLeft, "");
        }
    }
}

}  // namespace
