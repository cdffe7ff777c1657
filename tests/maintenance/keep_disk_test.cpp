// Screen 5 on a disk that takes no write: with "\Sentence\" or "\Temp\"
// full to its last block or read-only, a text import, a new library, the
// sentence editor, a title, a clip and the removal of unreferenced audio
// each say in one message that they failed, naming the folder's file and
// the cause, and leave every file as it was.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "frame/body_look.h"
#include "frame/host_frame.h"
#include "frame/screen_slots.h"
#include "library/gnaw_para.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "screens/maintenance/dupe_window.h"
#include "screens/maintenance/keep_shell.h"
#include "screens/maintenance/keep_wave.h"
#include "screens/maintenance/wave_form.h"
#include "screens/maintenance/wave_window.h"
#include "tests/core/small_disk.h"
#include "tests/library/lib_fixture.h"
#include "tests/maintenance/keep_fixture.h"

namespace {

// Every question, dialog and message is answered with Enter.
void Box_Close(HWND) { PlatHeadless_PressKey(VK_RETURN); }

// The parameter: the disk full to its last block (true) or the folder
// read-only (false).
class KeepDiskTest : public KeepTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        KeepTest::SetUp();
        PlatModalHook_Set(Box_Close);
        ASSERT_TRUE(Open());
    }
    void TearDown() override {
        SmallDisk_UnmountAll();
        BodyLook_Move();  // the unmount puts the test's own files back
        PlatModalHook_Set(nullptr);
        KeepTest::TearDown();
    }
    // False when mounting is refused. The mount (a tmpfs holds copies, new
    // files to the look) and what the test wrote before it are the test's
    // own changes, not another program's: the screen's look takes them.
    bool Spoil(const char* folder) {
        std::string host = dir_.host + "/" + folder;
        long used = 0;
        for (auto& [name, bytes] : FolderBytes_Read(host)) used += (long)bytes.size();
        bool spoilt = GetParam() ? SmallDisk_Mount(host, used + 256 * 1024) && SmallDisk_Fill(host)
                                 : ReadOnly_Mount(host);
        BodyLook_Move();
        return spoilt;
    }
    // Runs the action on the spoilt folder: one message of a failed store
    // naming a file of that folder, and not a byte changed.
    // kept: the folder whose files must stay (the whole program folder when
    // empty).
    void Refused(const char* folder, void (*action)(KeepDiskTest*), const char* kept = "") {
        if (!Spoil(folder)) GTEST_SKIP() << "mounting is not permitted here";
        const std::string host = kept[0] != 0 ? dir_.host + "/" + kept : dir_.host;
        std::map<std::string, std::string> before = FolderBytes_Read(host);
        size_t boxes = PlatBoxRecords_Get().size();
        action(this);
        std::string said;
        for (size_t i = boxes; i < PlatBoxRecords_Get().size(); i++)
            if (PlatBoxRecords_Get()[i].text.find("没能保存到文件") != std::string::npos)
                said += PlatBoxRecords_Get()[i].text + "\n";
        EXPECT_NE(said.find(std::string("\\") + folder + "\\"), std::string::npos) << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "one message: " << said;
        std::map<std::string, std::string> after = FolderBytes_Read(host);
        for (auto& [name, bytes] : after) EXPECT_TRUE(before.count(name) && before[name] == bytes) << name;
        for (auto& [name, bytes] : before) EXPECT_TRUE(after.count(name)) << name;
    }

public:
    void Push(int index) { PushClick(index); }
    HWND Wnd() { return wnd_; }
    HDC Dc() { return dc_; }
    void Title(const char* text) {
        const InclusiveRect r = gScreenHitRect[0];
        Click(r.left + 3, r.top + 4, true);
        PlatHeadless_TypeText(text);
        PlatHeadless_Pump();
        Press(VK_RETURN);
    }
};

void Pour(KeepDiskTest* t) {
    PlatHeadless_AnswerPush(PLAT_MODAL_OPENFILE, IDOK, TestProgram_Path("Temp", "Pour.txt"));
    t->Push(KEEP_PUSH_MENU_POUR);
}

TEST_P(KeepDiskTest, ATextImport) {
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Temp", "Pour.txt"), "New one.\r\n新\r\n"));
    Refused("Sentence", Pour);
}

TEST_P(KeepDiskTest, ATextImportWithoutRoomForTheListsMark) {
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Temp", "Pour.txt"), "New one.\r\n新\r\n"));
    Refused("Temp", Pour);
}

TEST_P(KeepDiskTest, ANewLibrary) {
    Refused("Sentence", [](KeepDiskTest* t) { t->Push(KEEP_PUSH_MENU_BORN); });
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Sentence", "New001.vub")));
}

// The editor that cannot make its working table says so and closes rather
// than stand open with a save button that never enables.
TEST_P(KeepDiskTest, TheSentenceEditor) {
    Refused("Temp", [](KeepDiskTest* t) { t->Push(KEEP_PUSH_MENU_INSE); });
    EXPECT_EQ(gDupeOpen, 0);
    EXPECT_EQ(gScreenPush[KEEP_PUSH_MENU_INSE].Enabled, 1);
}

// A title is written in place, which a full disk still takes; the list's
// mark beside it needs room of its own.
TEST_P(KeepDiskTest, ATitle) {
    Refused(GetParam() ? "Temp" : "Sentence", [](KeepDiskTest* t) { t->Title("Never Stored"); });
}

TEST_P(KeepDiskTest, TheRemovalOfUnreferencedAudio) {
    DWORD start = 0, end = 0;
    ASSERT_TRUE(KeepClip_Append(Library(), 10000, &start, &end));
    ASSERT_TRUE(GnawDustSize_Save(Library().c_str(), (long)(end - start + 1)));
    Refused("Sentence", [](KeepDiskTest* t) { t->Push(KEEP_PUSH_MENU_TIDY); });
}

// The clip editor's span goes to "\Temp\" as a sound of its own; the
// library takes nothing of it.
TEST_P(KeepDiskTest, AClip) {
    std::string sound = KeepClipTone_Write();
    ASSERT_FALSE(sound.empty());
    Push(KEEP_PUSH_MENU_WAVE);
    ASSERT_NE(gWaveWnd, nullptr);
    KeepClipSpan_Drag(sound);
    Refused(
        "Sentence", [](KeepDiskTest* t) { EXPECT_EQ(KeepReceWavePush_Echo(t->Wnd(), t->Dc(), 1), 0); }, "Sentence");
}

INSTANTIATE_TEST_SUITE_P(FullOrReadOnly, KeepDiskTest, ::testing::Values(true, false));

}  // namespace
