// The name list, the supplement, their dumps, the word gathering and the
// sample meanings, each started through qiv_devtool on a program folder
// whose F: is mapped, against the dictionary tests' hand-written files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/dogs_path.h"
#include "tests/book/book_fixture.h"
#include "tests/devtool/devtool_fixture.h"

namespace {

// The expected files are shared with the dictionary tests, reached by climbing out of the book
// tests' golden folder. A change to one of them changes what both groups of tests demand.
std::string Golden(const char* name) { return BookGolden_Read((std::string("../../dictionary/golden/") + name).c_str()); }
std::string GoldenHex(const char* name) {
    return BookGoldenHex_Read((std::string("../../dictionary/golden/") + name).c_str());
}
// Pads and cuts to exactly width bytes: "Tom" at 30 gets 27 blanks, and a longer text loses its
// tail. The columns of the source lists depend on this.
std::string Pad(const std::string& text, size_t width) { return (text + std::string(width, ' ')).substr(0, width); }

// Fixture for the dictionary makers run as separate processes; their reports are read back from
// the program folder's Temp.
class DictCakeRunTest : public BookTest {
protected:
    DevtoolRun Run(const std::vector<std::string>& args) { return Devtool_Run(dir_.host, args); }
    std::string Temp(const char* name) { return TestHostFile_Read(TestProgram_Path("Temp", name)); }
};

TEST_F(DictCakeRunTest, TheTablesAndTheirDumpsAreMadeThroughTheRunner) {
    std::filesystem::create_directories(TestHost_Path(BookTreasury_Path("DBF")));
    // A name line is a six-digit number, the name in 30 bytes, then the meaning from byte 36. The
    // third meaning is long on purpose, 20 letters and eleven Chinese characters, 42 bytes in GBK.
    BookText_Write(BookTreasury_Path("人名大全.txt"),
                   {"000001" + Pad("Tom", 30) + "汤姆", "000001" + Pad("Mary", 30) + "玛丽",
                    "000001" + Pad("Abel", 30) + std::string(20, 'x') + "一二三四五六七八九十壹", "////"});
    // The supplement has other columns: five digits, the word in 20 bytes, its base word in 30,
    // and the meaning from byte 55.
    BookText_Write(BookTreasury_Path("词典添油.cpp"), {"00001" + Pad("He's", 20) + Pad("he", 30) + "他是",
                                                     "00001" + Pad("Lucy", 20) + Pad("Lucy", 30) + "露西",
                                                     "00001" + Pad("Ann's", 20) + Pad("Ann", 30) + "安的"});
    EXPECT_EQ(Run({"TempDictCake_Text"}).code, 1);  // no table yet
    EXPECT_EQ(Run({"DictCakeMass_Create"}).code, 0);
    EXPECT_EQ(TestHostFile_Read(BookTreasury_Path("DBF\\人名大全.dbf")), GoldenHex("cake_names.hex"));
    DevtoolRun dump = Run({"TempDictCake_Text"});
    EXPECT_EQ(dump.code, 0);
    EXPECT_NE(dump.out.find("open = " + TestProgram_Path("Temp", "zzzDCake.txt")), std::string::npos) << dump.out;
    EXPECT_EQ(Temp("zzzDCake.txt"), Golden("zzzDCake.txt"));

    EXPECT_EQ(Run({"DictAddsMass_Create"}).code, 0);
    EXPECT_EQ(TestHostFile_Read(BookTreasury_Path("DBF\\词典添油.dbf")), GoldenHex("adds_words.hex"));
    // Compared before TempDictAdds_Text is run, so this dump must come from the create call
    // itself.
    EXPECT_EQ(Temp("zzzDAdds.txt"), Golden("zzzDAdds.txt"));
    EXPECT_EQ(Run({"DictAddsMass_Create"}).code, 1);  // there already: the question is answered No
    EXPECT_EQ(Run({"TempDictAdds_Text"}).code, 0);
}

TEST_F(DictCakeRunTest, TheGatheringAndTheSamplesRunThroughTheRunner) {
    DevtoolRun gain = Run({"DictGainWordMass_Create"});  // no release folder: an empty table
    EXPECT_EQ(gain.code, 0) << gain.err;
    EXPECT_EQ(Temp("zzzGWord.txt"), "\r\n总计：0\r\n\r\n");
    DevtoolRun samples = Run({"TempDictChinAuto_Text"});
    EXPECT_EQ(samples.code, 0) << samples.err;
    // Looks for a single numbered entry, so the rest of the samples may change without breaking
    // the test.
    EXPECT_NE(Temp("zzzDTemp.txt").find("15.  children's"), std::string::npos);
}

}  // namespace
