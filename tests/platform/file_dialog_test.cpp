// The open-file dialog on the headless backend: driven inside its modal
// loop with the keys and the mouse over a small folder of the test's own,
// and answered from the script.
#include <sys/stat.h>

#include <cstring>

#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "tests/platform/file_test_folder.h"

namespace {

const char kFilters[] = "声音文件(*.WAV)\0*.WAV\0所有文件(*.*)\0*.*\0";

std::vector<int> gKeys;  // pressed inside the dialog's loop (0 types gTyped)
std::string gTyped;
void (*gDrive)(HWND box) = nullptr;
HWND gBox = nullptr;

void Drive_Hook(HWND box) {
    char title[32] = {};
    GetWindowTextA(box, title, sizeof title);
    if (std::string(title) != "打开声音文件") return;  // a message box inside
    gBox = box;
    if (gDrive != nullptr) gDrive(box);
    for (int vk : gKeys) {
        if (vk == 0) {
            PlatHeadless_TypeText(gTyped.c_str());
        } else {
            PlatHeadless_PressKey(vk);
        }
    }
}

class OpenFileTest : public FileTestFolder {
protected:
    void SetUp() override {
        FileTestFolder::SetUp();
        PlatHeadless_Reset();
        PlatScript_Reset();
        PlatModalHook_Set(Drive_Hook);
        gKeys.clear();
        gTyped.clear();
        gDrive = nullptr;
        gBox = nullptr;
        initialDir = program;
        // Listed in this order for "*.WAV": "..", "sub", "a.wav", "B.WAV".
        HostFolder("sub");
        HostWrite("a.wav", "x");
        HostWrite("B.WAV", "x");
        HostWrite("d.txt", "x");
        HostWrite("sub/e.wav", "x");
        HostWrite("\xE2\x82\xAC.wav", "x");  // no GB2312 form: never listed, but said
    }
    void TearDown() override {
        PlatScript_Reset();
        PlatDevDriveFolder_Set('Q', nullptr);
        FileTestFolder::TearDown();
    }
    std::string initialDir;  // the window's start folder; empty: none named
    // Runs the dialog; the chosen path, or "cancel".
    std::string Run(int filter, const char* initial, DWORD maxFile = 260, DWORD flags = OFN_PATHMUSTEXIST) {
        char file[300] = {};
        std::strcpy(file, initial);
        OPENFILENAMEA ofn{};
        ofn.lpstrFilter = kFilters;
        ofn.nFilterIndex = (DWORD)filter;
        ofn.lpstrFile = file;
        ofn.nMaxFile = maxFile;
        ofn.lpstrInitialDir = initialDir.empty() ? nullptr : initialDir.c_str();
        ofn.lpstrTitle = "打开声音文件";
        ofn.Flags = flags | OFN_HIDEREADONLY;
        return GetOpenFileNameA(&ofn) ? std::string(file) : std::string("cancel");
    }
};

}  // namespace

TEST_F(OpenFileTest, KeysChooseAmongTheFoldersAndTheFilesOfTheFilter) {
    struct Case {
        const char* what;
        int filter;
        const char* initial;
        std::vector<int> keys;
        const char* typed;
        const char* chosen;  // relative to the folder; "cancel"
    };
    const Case cases[] = {
        {"last of *.WAV", 1, "", {VK_END, VK_RETURN}, "", "B.WAV"},
        {"last of *.*", 2, "", {VK_END, VK_RETURN}, "", "d.txt"},
        {"parent, folder, then the first file", 1, "", {VK_HOME, VK_DOWN, VK_DOWN, VK_RETURN}, "", "a.wav"},
        {"an initial pattern lists in place of the filter", 2, "*.WAV", {VK_END, VK_RETURN}, "", "B.WAV"},
        {"Enter goes into a folder", 1, "", {VK_HOME, VK_DOWN, VK_RETURN, VK_END, VK_RETURN}, "", "sub\\e.wav"},
        {"Backspace goes back up", 1, "", {VK_HOME, VK_DOWN, VK_RETURN, VK_BACK, VK_END, VK_RETURN}, "", "B.WAV"},
        {"a typed name outside the filter", 1, "", {0, VK_RETURN}, "d.txt", ""},
        {"a typed pattern lists its files", 1, "", {0, VK_RETURN, VK_END, VK_RETURN}, "*.txt", "d.txt"},
        {"Esc", 1, "", {VK_END, VK_ESCAPE}, "", "cancel"},
    };
    for (const Case& c : cases) {
        gKeys = c.keys;
        gTyped = c.typed;
        std::string expected = std::string(c.chosen) == "cancel" ? "cancel" : Program(c.chosen);
        if (c.chosen[0] == 0) expected = Program(c.typed);
        EXPECT_EQ(Run(c.filter, c.initial), expected) << c.what;
        EXPECT_EQ(GetFocus(), nullptr) << c.what;  // no owner: nothing keeps the keys
    }
}

TEST_F(OpenFileTest, AFullPathTypedInTheNameIsTakenAsAPath) {
    struct Case {
        const char* what;
        std::string typed;
        std::vector<int> keys;
    };
    // Each chooses "sub\e.wav": the file itself, or its folder then its last entry.
    const Case cases[] = {
        {"the host's file", host + "/sub/e.wav", {0, VK_RETURN}},
        {"the program's file", program + "\\sub\\e.wav", {0, VK_RETURN}},
        {"the host's folder", host + "/sub", {0, VK_RETURN, VK_END, VK_RETURN}},
        {"the host's folder with its slash", host + "/sub/", {0, VK_RETURN, VK_END, VK_RETURN}},
        {"the program's folder", program + "\\sub", {0, VK_RETURN, VK_END, VK_RETURN}},
    };
    for (const Case& c : cases) {
        gKeys = c.keys;
        gTyped = c.typed;
        EXPECT_EQ(Run(1, ""), Program("sub\\e.wav")) << c.what;
        EXPECT_TRUE(PlatBoxRecords_Get().empty()) << c.what;
    }
}

TEST_F(OpenFileTest, RefusedPathsKeepTheDialogOpen) {
    // A missing folder, then a path longer than the buffer allows.
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    gKeys = {0, VK_RETURN, VK_ESCAPE};
    gTyped = "none\\x.wav";
    EXPECT_EQ(Run(1, ""), "cancel");
    ASSERT_EQ(PlatBoxRecords_Get().size(), 1u);
    EXPECT_EQ(PlatBoxRecords_Get()[0].text, "路径不存在：\n" + Program("none"));

    PlatScript_Reset();
    PlatModalHook_Set(Drive_Hook);
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    gKeys = {VK_HOME, VK_DOWN, VK_DOWN, VK_RETURN, VK_ESCAPE};
    std::string path = Program("a.wav");
    EXPECT_EQ(Run(1, "", (DWORD)path.size()), "cancel");  // one byte short for the zero
    ASSERT_EQ(PlatBoxRecords_Get().size(), 1u);
    EXPECT_EQ(PlatBoxRecords_Get()[0].text, "路径太长：\n" + path);
    gKeys = {VK_HOME, VK_DOWN, VK_DOWN, VK_RETURN};
    EXPECT_EQ(Run(1, "", (DWORD)path.size() + 1), path);
}

// The filter drops open over the list and a click chooses; a double click
// opens a row; the scroll bar moves the rows shown.
TEST_F(OpenFileTest, TheMouseChoosesTheFilterScrollsAndOpens) {
    for (int i = 0; i < 20; i++) HostWrite("f" + std::to_string(10 + i) + ".txt", "x");
    gDrive = [](HWND box) {
        PlatHeadless_Click(box, 200, 250);  // the filter box: drops open
        PlatHeadless_Click(box, 200, 240 - 18 * 1 + 4);  // its second row, "*.*"
        // Rows: "..", "sub", "a.wav", "B.WAV", "d.txt", "f10.txt" ... "f29.txt".
        HWND bar = GetDlgItem(box, 1);  // the list's scroll bar
        ASSERT_NE(bar, nullptr);
        PlatHeadless_Click(box, 402, 36 + 166 - 8);  // the bar's down arrow
        PlatHeadless_Click(box, 402, 36 + 166 - 8);
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), 2);
        PlatHeadless_SavePng(box, QIV_PNG_DIR "/open_file.png");
        PlatHeadless_Click(box, 100, 38 + 18 * 3 + 8, true);  // the fourth row shown
    };
    ::mkdir(QIV_PNG_DIR, 0755);
    EXPECT_EQ(Run(1, ""), Program("f10.txt"));
}

TEST_F(OpenFileTest, TheCancelButtonAndTheScriptedAnswer) {
    gDrive = [](HWND box) { PlatHeadless_Click(box, 370, 250); };
    EXPECT_EQ(Run(1, "*.WAV"), "cancel");

    PlatModalHook_Set(nullptr);
    PlatHeadless_AnswerPush(PLAT_MODAL_OPENFILE, IDOK, "\\a\\b.wav");
    EXPECT_EQ(Run(1, "*.WAV"), "\\a\\b.wav");
    PlatHeadless_AnswerPush(PLAT_MODAL_OPENFILE, IDOK, "\\a\\b.wav");
    EXPECT_EQ(Run(1, "*.WAV", 8), "cancel");  // no room for it
    PlatHeadlessModal modal;
    ASSERT_TRUE(PlatHeadless_ModalLast(&modal));
    EXPECT_EQ(modal.kind, PLAT_MODAL_OPENFILE);
    EXPECT_EQ(modal.text, "打开声音文件");
}

namespace {

// Pixels of the note's colour on the dialog's note line, once it is painted.
int NotePixels_Count(HWND box) {
    PlatHeadless_Pump();
    int count = 0;
    for (int y = 266; y < 288; y++)
        for (int x = 10; x < 410; x++)
            if (PlatHeadless_Pixel(box, x, y) == RGB(160, 0, 0)) count++;
    return count;
}

int gNoteSeen = -1;

}  // namespace

// A file whose name the program cannot hold is not listed, but the dialog
// says that something was left out; a folder without one says nothing.
TEST_F(OpenFileTest, AFileWhoseNameCannotBeHeldIsSaidNotListed) {
    gDrive = [](HWND box) {
        gNoteSeen = NotePixels_Count(box);
        if (gNoteSeen > 0) PlatHeadless_SavePng(box, QIV_PNG_DIR "/open_file_note.png");
    };
    gKeys = {VK_ESCAPE};
    ::mkdir(QIV_PNG_DIR, 0755);
    EXPECT_EQ(Run(1, ""), "cancel");
    EXPECT_GT(gNoteSeen, 0);
    EXPECT_EQ(Run(1, "*.txt"), "cancel");  // the pattern leaves it out of the search
    EXPECT_EQ(gNoteSeen, 0);
}

// A typed name that lost a character at the keyboard is refused with the
// reason, not looked up as a shorter name; clearing it ends the note.
TEST_F(OpenFileTest, ATypedNameThatLostACharacterIsRefusedWithTheReason) {
    static std::vector<int> notes;
    notes.clear();
    gDrive = [](HWND box) {
        for (int vk : {VK_HOME, VK_DOWN, VK_RETURN}) PlatHeadless_PressKey(vk);  // into "sub"
        notes.push_back(NotePixels_Count(box));
        PlatHeadless_TypeText("\xE2\x82\xAC.wav");
        notes.push_back(NotePixels_Count(box));
        PlatHeadless_PressKey(VK_RETURN);  // refused: the box
        for (int i = 0; i < 4; i++) PlatHeadless_PressKey(VK_BACK);
        notes.push_back(NotePixels_Count(box));
        for (int vk : {VK_END, VK_RETURN}) PlatHeadless_PressKey(vk);
    };
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    EXPECT_EQ(Run(1, ""), Program("sub\\e.wav"));
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0], 0);
    EXPECT_GT(notes[1], 0);
    EXPECT_EQ(notes[2], 0);
    ASSERT_EQ(PlatBoxRecords_Get().size(), 1u);
    EXPECT_EQ(PlatBoxRecords_Get()[0].text,
              "文件名中有软件无法使用的字符(GB2312以外)：\n.wav\n请把文件改名后再打开。");
}

// Without an initial folder the window starts in the current one, again
// after it closed on a name that names nothing (only the path must exist).
TEST_F(OpenFileTest, EachOpeningWithoutAnInitialFolderStartsInTheCurrentOne) {
    char saved[4096];
    ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
    ASSERT_TRUE(SetCurrentDirectoryA(Program("sub").c_str()));
    auto RunHere = [] {
        char file[300] = "";
        OPENFILENAMEA ofn{};
        ofn.lpstrFilter = kFilters;
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = file;
        ofn.nMaxFile = 260;
        ofn.lpstrTitle = "打开声音文件";
        ofn.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
        return GetOpenFileNameA(&ofn) ? std::string(file) : std::string("cancel");
    };
    gKeys = {0, VK_RETURN};
    gTyped = "none.wav";
    EXPECT_EQ(RunHere(), Program("sub\\none.wav"));
    gKeys = {VK_END, VK_RETURN};
    EXPECT_EQ(RunHere(), Program("sub\\e.wav"));
    ASSERT_EQ(chdir(saved), 0);
}

// A folder that cannot be found is said in the window's box and the folder
// shown stays; a relative name, typed or chosen, is taken from the folder
// shown. The drive Q: is the test's folder, the current folder too.
TEST_F(OpenFileTest, AFolderNotFoundIsSaidAndTheFolderShownStays) {
    struct Case {
        const char* what;
        std::string start;  // the start folder asked for
        const char* typed;
        std::vector<int> keys;  // 0 types the name
        const char* said;       // the box, "" none
        std::string chosen;
    };
    const Case cases[] = {
        {"a drive's missing folder", "Q:\\", "Q:\\nosuch\\a.txt", {0, VK_RETURN, VK_END, VK_RETURN},
         "路径不存在：\nQ:\\nosuch", "Q:\\B.WAV"},
        {"a relative missing folder", "Q:\\", "nosuch\\a.txt", {0, VK_RETURN, VK_END, VK_RETURN},
         "路径不存在：\nQ:\\nosuch", "Q:\\B.WAV"},
        {"a missing folder from the root", "Q:\\", "\\nosuch\\a.txt", {0, VK_RETURN, VK_END, VK_RETURN},
         "路径不存在：\n\\nosuch", "Q:\\B.WAV"},
        {"a missing folder beside", "Q:\\sub", "..\\nosuch\\a.txt", {0, VK_RETURN, VK_END, VK_RETURN},
         "路径不存在：\nQ:\\nosuch", "Q:\\sub\\e.wav"},
        {"a name above the drive", "Q:\\", "..\\a.txt", {0, VK_RETURN, VK_END, VK_RETURN}, "路径不存在：\nQ:\\..",
         "Q:\\B.WAV"},
        {"the drive alone is its root", "Q:\\sub", "Q:", {0, VK_RETURN, VK_HOME, VK_RETURN, VK_END, VK_RETURN}, "",
         "Q:\\sub\\e.wav"},
        {"a drive's file without the backslash", "Q:\\sub", "Q:B.WAV", {0, VK_RETURN}, "", "Q:\\B.WAV"},
        {"a missing start folder", "Q:\\nosuch", "", {VK_END, VK_RETURN}, "路径不存在：\nQ:\\nosuch",
         Program("B.WAV")},
        {"a relative start folder", "sub", "", {VK_HOME, VK_RETURN, VK_END, VK_RETURN}, "", Program("B.WAV")},
        {"the drive alone as the start", "Q:", "", {VK_HOME, VK_RETURN, VK_END, VK_RETURN}, "", "Q:\\sub\\e.wav"},
    };
    char saved[4096];
    ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
    ASSERT_TRUE(SetCurrentDirectoryA(program.c_str()));
    ASSERT_TRUE(PlatDevDriveFolder_Set('Q', program.c_str()));
    for (const Case& c : cases) {
        PlatScript_Reset();
        PlatModalHook_Set(Drive_Hook);
        if (c.said[0] != 0) PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
        initialDir = c.start;
        gKeys = c.keys;
        gTyped = c.typed;
        EXPECT_EQ(Run(1, ""), c.chosen) << c.what;
        std::vector<std::string> said;
        for (const PlatBoxRecord& box : PlatBoxRecords_Get()) said.push_back(box.text);
        EXPECT_EQ(said, c.said[0] != 0 ? std::vector<std::string>{c.said} : std::vector<std::string>{}) << c.what;
    }
    ASSERT_EQ(chdir(saved), 0);
}

// A current folder gone, with no start folder named, is said; the window
// starts in the program's own folder.
TEST_F(OpenFileTest, ACurrentFolderGoneIsSaidAndTheProgramsFolderShown) {
    char saved[4096];
    ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
    char exe[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameA(exe, sizeof exe), 0u);
    std::string folder(exe, std::strrchr(exe, '\\') - exe);
    HostFolder("gone");
    ASSERT_EQ(chdir(Host("gone").c_str()), 0);
    ASSERT_EQ(rmdir(Host("gone").c_str()), 0);
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    initialDir.clear();
    gKeys = {0, VK_RETURN};
    gTyped = "none.wav";
    std::string chosen = Run(1, "");
    ASSERT_EQ(chdir(saved), 0);
    EXPECT_EQ(chosen, folder + "\\none.wav");
    ASSERT_EQ(PlatBoxRecords_Get().size(), 1u);
    EXPECT_EQ(PlatBoxRecords_Get()[0].text, "当前文件夹不存在或名字有软件无法使用的字符(GB2312以外)");
}
