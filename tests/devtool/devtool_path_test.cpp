// Developer paths stay inside their mapped folders, through the runner: a
// ".." under a drive letter, in a setting's value, in a bare name (a list,
// library or report name) and a relative or lettered mapping, given to a
// reader, a writer and a repair, name nothing outside the mapped folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/dogs_path.h"
#include "tests/book/book_fixture.h"
#include "tests/book/harvest_fixture.h"
#include "tests/devtool/devtool_fixture.h"
#include "tests/platform/file_test_folder.h"
#include "tools/book/book_goal.h"
#include "tools/book/book_make.h"
#include "tools/book/book_next.h"
#include "tools/book/book_table.h"

namespace {

class DevtoolPathTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        // What a climb out of F: (the program folder's "dev") would find or
        // overwrite: texts beside it, in the program folder.
        std::filesystem::create_directories(dir_.host + "/outside/src/DBF");
        BookText_Write(TestProgram_Path("", "outside") + "\\src\\人名大全.txt", {"000001" + std::string(30, 'a') + "甲"});
        BookText_Write(TestProgram_Path("", "x.txt"), {"apple", "a piece of cake"});
        BookText_Write(TestProgram_Path("", "dev") + "\\x.txt", {"apple", "a piece of cake"});
        BookText_Write(TestProgram_Path("", "dev") + "\\xAA.txt", {"kept"});
        // What a text name or a list file name climbing out of its folder
        // would find at the top of F:: a manuscript text and a word-drill list.
        BookText_Write(TestProgram_Path("", "dev") + "\\x.yyy", {"中文字"});
        static const char* const kDrill[] = {"DC       C  30", "YB       C  30", "CY       C  40", "DM       C   3"};
        BookTable_Create("F:\\x.gds", kDrill, 4);
        // A library a library name with a separator or ".." would reach, and
        // the table and target list a harvest into it needs.
        HarvestGoal_Make();
        // The same list as the next level's target list, for the conversion.
        char goal[BOOK_PATH_SIZE];
        std::string next;
        BookGoalPath_Take("大学较高", goal);
        BookNextGoalPath_Take("大学较高", &next);
        std::filesystem::copy_file(TestHost_Path(goal), TestHost_Path(next));
        HarvestLibrary_Make("\\Sentence\\sub\\", "x.vub", {HarvestSent_Of({"apple", "pear"})});
        BookMakeSentCreate_File(Raw().c_str());
        std::filesystem::create_directories(dir_.host + "/dev/out");
        std::filesystem::create_directories(dir_.host + "/dev/sub");
    }
    // The program folder's own name, as a path climbing out of it names it.
    std::string Leaf() { return std::filesystem::path(dir_.host).filename().string(); }
    std::string Raw() { return BookMake_Path(BOOK_MAKE_RAW_FOLDER, "大学较高", ".dat"); }
    std::string Listing() {
        std::string listing;
        // The reports of "Temp" and the runner's lock file change by right.
        FileTestTree_List(dir_.host, "", &listing, {"/Temp", "/Qiv.lock"});
        return listing;
    }
    void Settings_Add(const std::string& lines) {
        std::string path = TestProgram_Path("", DOGS_DEV_SETTINGS);
        TestHostFile_Write(path, TestHostFile_Read(path) + lines);
    }
};

TEST_F(DevtoolPathTest, NoPathNamesAnythingOutsideTheMappedFolders) {
    struct Case {
        std::string settings;  // lines added to the settings
        std::vector<std::string> args;
    } kCases[] = {
        // A reader, under the drive letter at every depth.
        {"", {"CodeOpenCloseChip_Test", "F:\\..\\QivDev.ini"}},
        {"", {"CodeOpenCloseChip_Test", "F:\\宝典\\..\\..\\QivDev.ini"}},
        {"", {"CodeOpenCloseChip_Test", "F:\\宝典\\DBF\\..\\..\\..\\..\\..\\etc\\passwd"}},
        {"", {"FileComp_Temp", "F:\\..\\x.txt", "F:\\x.txt"}},
        // A writer, from a setting's value.
        {"source = F:\\..\\outside\\src\\\r\n", {"DictCakeMass_Create"}},
        // A repair, of a folder above F:.
        {"", {"SoftRipeFileFull_Test", "F:\\..\\esc2", "zzzRFull.txt", "1"}},
        // Bare names: a list name, a text name and a library name.
        {"", {"BookMakeGnawMass_Fuel", "..\\..\\x"}},
        {"", {"BookRubyDataSave_Text", "..\\x"}},
        {"", {"TaleSyllPartWord_Team", "..\\x.txt"}},
        {"", {"BookAutoGnawFill_Core", "..\\x.vub", "八年级上"}},
        {"", {"BookWordTextChar_Cast", "..\\x"}},
        {"", {"BookXatPmsTestMeet_ZZZZ", "..\\x.gds"}},
        {"", {"BookMakeMassSent_Into", Raw(), "\\Temp\\", "..\\Sentence\\sub\\x.vub", "大学较高"}},
        {"", {"BookMakeMassSent_Into", Raw(), "\\Sentence\\", "sub/x.vub", "大学较高"}},
        // A folder below the program folder: glued to the folder's name it
        // would reach a sibling, with ".." it climbs out and back in.
        {"", {"BookMakeMassSent_Into", Raw(), "2\\Sentence\\", "x.vub", "大学较高"}},
        {"", {"BookMakeMassSent_Into", Raw(), "\\..\\" + Leaf() + "\\Sentence\\sub\\", "x.vub", "大学较高"}},
        {"", {"BookMakeNextInto_Make", Raw(), "sub/x.vub", "大学较高"}},
        // A writer: the export of a library whose name climbs out of the
        // export folder.
        {"", {"GnawSentOutputTo_Text", "F:\\out", TestProgram_Path("Sentence", "sub"), "..\\sub\\x.vub"}},
    };
    // The sibling a folder glued to the program folder's name reaches.
    std::filesystem::create_directories(dir_.host + "2/Sentence");
    std::filesystem::copy_file(dir_.host + "/Sentence/sub/x.vub", dir_.host + "2/Sentence/x.vub");
    for (const Case& c : kCases) {
        std::string settings = TestHostFile_Read(TestProgram_Path("", DOGS_DEV_SETTINGS));
        Settings_Add(c.settings);
        const std::string before = Listing();
        DevtoolRun run = Devtool_Run(dir_.host, c.args);
        EXPECT_EQ(run.code, 1) << c.args[0] << " " << c.args.back() << "\n" << run.out << run.err;
        EXPECT_EQ(Listing(), before) << c.args[0] << " " << c.args.back();
        TestHostFile_Write(TestProgram_Path("", DOGS_DEV_SETTINGS), settings);
    }
    std::filesystem::remove_all(dir_.host + "2");
}

// A relative or lettered mapping is refused: its letter then names nothing,
// so a whole-file save opens no doubled path below the working folder.
TEST_F(DevtoolPathTest, ARelativeOrLetteredMappingNamesNothing) {
    for (const char* mapping : {"F: = dev\r\n", "F: = G:\\dev\r\n"}) {
        TestHostFile_Write(TestProgram_Path("", DOGS_DEV_SETTINGS),
                           std::string(mapping) + "source = F:\\宝典\\\r\n");
        const std::string before = Listing();
        DevtoolRun run = Devtool_Run(dir_.host, {"BookRubyDataSave_Text", "公共二级"});
        EXPECT_EQ(run.code, 1) << mapping;
        EXPECT_NE(run.err.find("QivDev.ini line 1: F: must map to an absolute host folder"), std::string::npos) << run.err;
        EXPECT_EQ(Listing(), before) << mapping;
    }
}

}  // namespace
