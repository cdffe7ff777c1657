// The start-up choice of the current library: a usable library kept, an
// unusable one replaced with its message, the program closed when none is
// usable, and the stand-in of the main window's choice.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/link.h"
#include "library/dogs_jkname.h"
#include "library/gnaw_food.h"
#include "library/hooks_book.h"
#include "library/hooks_lib.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "tests/library/book_fixture.h"

namespace {

// The hooks below are plain functions with no context argument, so they exchange data with the
// tests through these globals. SetUp resets them before each test.
std::string gStored;         // the user's "[当前选中句库]"
std::string gChosen;         // what the main window was asked to choose
// What Chosen_Save returns to its caller; a test sets it to 0 to make the choice fail.
int gChosenOk = 1;
int gFacesLoaded = 0;
int gHeadsPainted = 0;
int gCloses = 0;

// Answers only the current-library key; for another key it still returns 1 but leaves value
// untouched. The limit of 31 includes the end mark, so names longer than 30 bytes are cut. An
// empty gStored gives an empty value, which is how a test plays a user with nothing stored.
int Stored_Read(const char* key, char* value) {
    if (std::string(key) != DOGS_JKNAME_KEY) return 1;
    snprintf(value, 31, "%s", gStored.c_str());
    return 1;
}
int Chosen_Save(const char* name) {
    gChosen = name;
    return gChosenOk;
}
// The comma makes the result 1 whatever the counter has reached, so loading a face succeeds each
// time.
int Face_Load(HDC dc, const char* name) { return ++gFacesLoaded, 1; }
int Head_Paint(HDC dc) { return ++gHeadsPainted, 1; }

// Counts the close request and swallows it. Passing WM_CLOSE on to DefWindowProcA would destroy
// the window, and wnd_ must stay valid until TearDown destroys it.
LRESULT Main_Proc(HWND wnd, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_CLOSE) {
        gCloses++;
        return 0;
    }
    return DefWindowProcA(wnd, message, w, l);
}

class DogsJKnameTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        gStored.clear();
        gChosen.clear();
        gChosenOk = 1;
        gFacesLoaded = gHeadsPainted = gCloses = 0;
        HookLoonConfigRead_Set(Stored_Read);
        HookBodyJKnameSave_Set(Chosen_Save);
        HookHostLoadBookFace_Set(Face_Load);
        HookHostBookFaceHead_Set(Head_Paint);
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = Main_Proc;
        wc.lpszClassName = "ChoiceMain";
        RegisterClassExA(&wc);
        wnd_ = CreateWindowExA(0, "ChoiceMain", "main", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(wnd_, nullptr);
        ASSERT_TRUE(BookTestList_Make());
    }
    // The window goes before its class, because a class cannot be unregistered while a window of
    // it exists.
    void TearDown() override {
        HookBodyJKnameSave_Set(nullptr);
        HookHostLoadBookFace_Set(nullptr);
        HookHostBookFaceHead_Set(nullptr);
        DestroyWindow(wnd_);
        UnregisterClassA("ChoiceMain", nullptr);
        LibraryTest::TearDown();
    }
    // Makes a library with the given number of sentences. A failed ASSERT here returns from this
    // helper only, so the calling test runs on with the failure recorded.
    static void Library(const char* name, int sentences, int volume = 900, int lesson = 1) {
        std::string path = LibTestLibrary_Make(name, volume, lesson);
        ASSERT_FALSE(path.empty());
        ASSERT_TRUE(BookTestSents_Add(path, sentences));
    }
    int Run(int* closed) { return DogsJKnameInit_Show(wnd_, nullptr, closed); }
    // The latest recorded message box, or null when none was shown; tests check for null before
    // reading title and text.
    static const PlatBoxRecord* Box() {
        return PlatBoxRecords_Get().empty() ? nullptr : &PlatBoxRecords_Get().back();
    }
    HWND wnd_ = nullptr;
};

}  // namespace

TEST_F(DogsJKnameTest, AUsableStoredLibraryStaysChosenWithoutAMessage) {
    Library("A.vub", 5);
    gStored = "A.vub";
    // Starting from -1 lets the later check for 0 prove that the call wrote the flag itself.
    int closed = -1;
    ASSERT_TRUE(Run(&closed));
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(gChosen, "A.vub");
    EXPECT_EQ(gFacesLoaded, 1);
    EXPECT_EQ(gHeadsPainted, 1);
    EXPECT_TRUE(PlatBoxRecords_Get().empty());
}

TEST_F(DogsJKnameTest, ALibraryCutBelowFiveSentencesIsReplacedAndTheUserTold) {
    // Four sentences is one short of what a usable library needs, and B.vub has exactly the five
    // required.
    Library("A.vub", 4);
    Library("B.vub", 5, 900, 2);
    gStored = "A.vub";
    // The answer is queued before Run, since the message is modal and is answered inside that
    // call.
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    int closed = -1;
    ASSERT_TRUE(Run(&closed));
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(gChosen, "B.vub");
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->title, "[提示]当前句库 A.vub 不可用");
    EXPECT_EQ(Box()->text, "找了一个 B.vub 为当前句库。");
    // A.vub is listed too: being in the list does not depend on being usable.
    EXPECT_EQ(BookTestList_Names(), (std::vector<std::string>{"A.vub", "B.vub"})) << "the list was brought into step";
}

TEST_F(DogsJKnameTest, ADeletedLibraryIsNotFound) {
    Library("B.vub", 6);
    gStored = "Gone.vub";
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    int closed = -1;
    ASSERT_TRUE(Run(&closed));
    EXPECT_EQ(gChosen, "B.vub");
    ASSERT_NE(Box(), nullptr);
    // A missing file and a file that is too short get different titles: this one ends in 没找到, the
    // one for a short library in 不可用.
    EXPECT_EQ(Box()->title, "[提示]当前句库 Gone.vub 没找到");
}

TEST_F(DogsJKnameTest, TheListIsSearchedInItsOwnOrder) {
    Library("A.vub", 5, 900, 1);
    // Both libraries are usable and A.vub comes first by name, so only the list's order by volume,
    // 3 before 900, can make Z.vub the choice.
    Library("Z.vub", 5, 3, 1);  // volume 3 stands first
    gStored = "Gone.vub";
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    int closed = -1;
    ASSERT_TRUE(Run(&closed));
    EXPECT_EQ(gChosen, "Z.vub");
}

TEST_F(DogsJKnameTest, WithNoUsableLibraryTheProgramCloses) {
    Library("A.vub", 4);
    Library("B.vub", 2, 900, 2);
    gStored = "A.vub";
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    int closed = -1;
    // The call itself succeeds with 1; that the program is ending is told by closed and by the
    // single WM_CLOSE sent to the main window.
    EXPECT_EQ(Run(&closed), 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(gCloses, 1);
    EXPECT_EQ(gChosen, "");
    EXPECT_EQ(gFacesLoaded, 0);
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->title, "[提示]当前句库A.vub没找到");
    EXPECT_EQ(Box()->text, std::string(gBaseProgramDir) + "\\Sentence中已没有可用的句库。");
}

TEST_F(DogsJKnameTest, AUserWithNoStoredLibraryStartsWithNoneChosen) {
    Library("A.vub", 5);
    int closed = -1;
    // An empty setting is a valid state: although A.vub is usable, it is neither chosen nor
    // offered in a message.
    EXPECT_TRUE(Run(&closed));
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(gChosen, "");
    EXPECT_TRUE(PlatBoxRecords_Get().empty());
    // Nobody logged in: the setting cannot be read.
    HookLoonConfigRead_Set(nullptr);
    EXPECT_FALSE(Run(&closed));
    EXPECT_EQ(closed, 0);
}

TEST_F(DogsJKnameTest, AMissingListOrAFailedChoiceFails) {
    Library("A.vub", 5);
    gStored = "A.vub";
    // The stored library is usable, but saving the choice is refused; Run then fails before any
    // face is loaded.
    gChosenOk = 0;
    int closed = -1;
    EXPECT_FALSE(Run(&closed));
    EXPECT_EQ(gFacesLoaded, 0);
    gStored = "Gone.vub";
    // With the stored library gone, a replacement can only come from the list. Without the list
    // file Run fails, yet shows no message and does not ask the program to close.
    std::filesystem::remove(TestHost_Path(BookTestList_Path()));
    EXPECT_FALSE(Run(&closed));
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(PlatBoxRecords_Get().empty());
}

TEST_F(DogsJKnameTest, UsableMeansPresentLongEnoughAndNotNewer) {
    Library("Five.vub", 5);
    Library("Four.vub", 4);
    Library("Newer.vub", 5);
    std::string newer = TestProgram_Path("Sentence", "Newer.vub");
    std::string bytes = TestHostFile_Read(newer);
    // Overwrites four bytes in place, so the file keeps its size and differs from a usable library
    // only in its version.
    bytes.replace(6, 4, "v1.2");
    ASSERT_TRUE(TestHostFile_Write(newer, bytes));
    // An exact copy of the usable Five.vub outside the Sentence folder: its refusal below must
    // come from the path in the name, not from the content.
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Temp", "Out.vub"), TestHostFile_Read(TestProgram_Path("Sentence", "Five.vub"))));
    const struct {
        const char* name;
        int usable;
    } cases[] = {{"Five.vub", 1}, {"FIVE.VUB", 1}, {"Four.vub", 0}, {"Newer.vub", 0}, {"None.vub", 0},
                 {"..\\Temp\\Out.vub", 0}};
    for (const auto& c : cases) {
        int usable = -1;
        // The return value says whether the question could be answered, so it is true for unusable
        // and missing libraries as well; the verdict is in usable.
        EXPECT_TRUE(DogsGogoGnawFull_Kuse(c.name, &usable)) << c.name;
        EXPECT_EQ(usable, c.usable) << c.name;
    }
    int usable = -1;
    // An empty name is the one input here that fails the call, and usable is still set to 0.
    EXPECT_FALSE(DogsGogoGnawFull_Kuse("", &usable));
    EXPECT_EQ(usable, 0);
}

TEST_F(DogsJKnameTest, TheStandInChoosesOnlyALibraryOfFiveSentences) {
    HookBodyJKnameSave_Set(nullptr);
    Library("Five.vub", 5);
    Library("Four.vub", 4);
    EXPECT_TRUE(HookBodyJKname_Save("Five.vub"));
    EXPECT_FALSE(HookBodyJKname_Save("Four.vub"));
    EXPECT_FALSE(HookBodyJKname_Save("None.vub"));
}
