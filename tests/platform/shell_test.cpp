// The text viewer on the headless backend: the request, the UTF-8 copy in
// "\Temp\", and the refusals.
#include <gtest/gtest.h>

#include <dirent.h>

#include <string>

#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win_file.h"
#include "platform/win_shell.h"
#include "tests/platform/file_test_folder.h"

namespace {

class ShellTest : public FileTestFolder {
protected:
    void SetUp() override {
        FileTestFolder::SetUp();
        PlatHeadless_Reset();
        PlatScript_Reset();
        HostFolder("Temp");
        HostFolder("User");
        PlatViewerFolder_Set(program.c_str());
    }
    void TearDown() override {
        PlatScript_Reset();
        FileTestFolder::TearDown();
    }
    intptr_t Open(const std::string& path, const char* verb = "open", const char* file = "NOTEPAD.EXE") {
        return (intptr_t)ShellExecuteA(nullptr, verb, file, path.c_str(), nullptr, 1);
    }
    int TempCount() {
        int count = 0;
        DIR* dir = opendir(Host("Temp").c_str());
        while (dirent* entry = readdir(dir)) count += entry->d_name[0] != '.';
        closedir(dir);
        return count;
    }
};

}  // namespace

TEST_F(ShellTest, OpensAUtf8CopyOfTheGbkFile) {
    HostWrite("User/Temp.txt", "第一行 line\r\n二");
    ASSERT_GT(Open(Program("User\\Temp.txt")), 32);
    ASSERT_EQ(PlatHeadless_ViewerCount(), 1);
    std::string copy = PlatHeadless_ViewerLast();
    std::string name = copy.substr(copy.rfind('/') + 1);
    EXPECT_EQ(copy.substr(0, copy.rfind('/')), Host("Temp"));
    EXPECT_EQ(name.substr(0, 2), "zz");  // the program's exit deletes "zz*.txt" in "\Temp\"
    EXPECT_EQ(name.substr(name.size() - 4), ".txt");
    EXPECT_LE(name.size(), 12u);
    EXPECT_EQ(HostRead("Temp/" + name),
              "\xE7\xAC\xAC\xE4\xB8\x80\xE8\xA1\x8C line\r\n\xE4\xBA\x8C");
    EXPECT_EQ(HostRead("User/Temp.txt"), "第一行 line\r\n二");  // the original stays as it was
}

TEST_F(ShellTest, EachRequestGetsItsOwnCopy) {
    HostWrite("User/a.txt", "a");
    ASSERT_GT(Open(Program("User\\a.txt")), 32);
    std::string first = PlatHeadless_ViewerLast();
    HostWrite("User/a.txt", "b");
    ASSERT_GT(Open(Program("User\\a.txt")), 32);
    std::string second = PlatHeadless_ViewerLast();
    EXPECT_NE(first, second);
    EXPECT_EQ(HostRead(first.substr(host.size() + 1)), "a");  // a viewer may still show the first
    EXPECT_EQ(HostRead(second.substr(host.size() + 1)), "b");
}

TEST_F(ShellTest, RefusesMissingFilesFoldersAndOtherRequests) {
    HostWrite("User/a.txt", "a");
    EXPECT_LE(Open(Program("User\\missing.txt")), 32);
    EXPECT_LE(Open(Program("User")), 32);
    EXPECT_LE(Open(Program("User\\a.txt"), "print"), 32);
    EXPECT_LE(Open(Program("User\\a.txt"), "open", "CALC.EXE"), 32);
    EXPECT_EQ(PlatHeadless_ViewerCount(), 0);
    EXPECT_EQ(TempCount(), 0);
}

TEST_F(ShellTest, LargeFilesAreCopiedWhole) {
    std::string text;
    for (int i = 0; i < 20000; i++) text += "行 ";  // 60,000 bytes of GBK, 80,000 of UTF-8
    HostWrite("User/big.txt", text);
    ASSERT_GT(Open(Program("User\\big.txt")), 32);
    std::string copy = PlatHeadless_ViewerLast();
    EXPECT_EQ(HostRead(copy.substr(host.size() + 1)).size(), 80000u);
}

// The copy a message names stays beside the GBK text, where the exit's
// clean-up of "\Temp\" does not reach it, until the next request.
TEST_F(ShellTest, WithoutAViewerTheCopyIsKeptBesideTheTextAndNamed) {
    HostWrite("User/Temp.txt", "第一行");
    PlatHeadless_ViewerNone(true);
    EXPECT_LE(Open(Program("User\\Temp.txt")), 32);
    char copy[4096];
    ASSERT_TRUE(PlatShellCopy_Left(copy, sizeof copy));
    EXPECT_EQ(std::string(copy), Host("User/Temp-UTF8.txt"));
    EXPECT_EQ(HostRead("User/Temp-UTF8.txt"), "\xE7\xAC\xAC\xE4\xB8\x80\xE8\xA1\x8C");
    EXPECT_EQ(TempCount(), 0);
    // A request a viewer takes leaves nothing to name, nor a stale copy.
    PlatHeadless_ViewerNone(false);
    ASSERT_GT(Open(Program("User\\Temp.txt")), 32);
    EXPECT_FALSE(PlatShellCopy_Left(copy, sizeof copy));
    EXPECT_STREQ(copy, "");
    EXPECT_FALSE(HostExists("User/Temp-UTF8.txt"));
}

// A viewer that exists but ends with a failure within 3 s of its start is
// found at a later look (never waited for); its copy is then kept as for a
// missing viewer. One that ends well, or fails later, is not.
TEST_F(ShellTest, AViewerThatFailsAtOnceIsFoundAndItsCopyKept) {
    struct Case {
        const char* what;
        DWORD endsAfter;
        int status;
        bool failed;
    };
    static const Case cases[] = {
        {"ends with status 3 after 200 ms", 200, 3, true},
        {"ends with status 1 after 3 s", 3000, 1, true},
        {"ends well at once", 100, 0, false},
        {"ends with a failure after 4 s", 4000, 4, false},
    };
    HostWrite("User/Temp.txt", "第一行");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlatHeadless_ViewerEnds(c.endsAfter, c.status);
        ASSERT_GT(Open(Program("User\\Temp.txt")), 32);
        std::string given = PlatHeadless_ViewerLast();
        char text[MAX_PATH], copy[4096];
        EXPECT_FALSE(PlatShellViewer_Failed(text, sizeof text));  // still running
        bool failed = false;
        for (DWORD ms = 0; ms <= 5000 && !failed; ms += 20) {
            PlatHeadless_Advance(20);
            failed = PlatShellViewer_Failed(text, sizeof text);
        }
        EXPECT_EQ(failed, c.failed);
        const std::string named = text;
        EXPECT_FALSE(PlatShellViewer_Failed(text, sizeof text));  // said once
        EXPECT_EQ(PlatShellCopy_Left(copy, sizeof copy), c.failed);
        if (c.failed) {
            EXPECT_EQ(named, Program("User\\Temp.txt"));
            EXPECT_EQ(std::string(copy), Host("User/Temp-UTF8.txt"));
            EXPECT_EQ(HostRead("User/Temp-UTF8.txt"), "\xE7\xAC\xAC\xE4\xB8\x80\xE8\xA1\x8C");
            EXPECT_FALSE(HostExists(given.substr(host.size() + 1)));
        } else {
            EXPECT_FALSE(HostExists("User/Temp-UTF8.txt"));
        }
    }
}

TEST_F(ShellTest, TheKeptCopyTakesTheTextsNameBeforeItsExtension) {
    HostFolder("User/Les.1");
    HostWrite("User/Les.1/note", "a");  // a dot in the folder, none in the name
    HostWrite("User/Les.1/note.v2.txt", "b");
    PlatHeadless_ViewerNone(true);
    EXPECT_LE(Open(Program("User\\Les.1\\note")), 32);
    EXPECT_LE(Open(Program("User\\Les.1\\note.v2.txt")), 32);
    EXPECT_EQ(HostRead("User/Les.1/note-UTF8"), "a");
    EXPECT_EQ(HostRead("User/Les.1/note.v2-UTF8.txt"), "b");
}
