// A damaged shipped word file is said once, at the first lookup that finds
// it, naming the file; the lookups then find nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/file/base_file.h"
#include "core/dict_vubcd.h"
#include "dictionary/dage_seek.h"
#include "dictionary/dict_auto.h"
#include "dictionary/dict_lore.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "tests/core/file/data_test_util.h"
#include "tests/dictionary/dict_fixture.h"

namespace {

// Presses Return in the message box, so that the lookup which opened it can finish and return to
// the test.
void Box_Close(HWND) { PlatHeadless_PressKey(VK_RETURN); }

class DictHarmTest : public ProgramDirTest {
protected:
    void SetUp() override {
        ProgramDirTest::SetUp();
        PlatModalHook_Set(Box_Close);
        BaseCreate_Dir(TestProgram_Path("", "Source").c_str());
    }
    void TearDown() override {
        // The hook is taken off before the base class cleans up, so no later test inherits it.
        PlatModalHook_Set(nullptr);
        ProgramDirTest::TearDown();
    }
};

// The word file's key field is 30 bytes wide, and both its record and the key passed to
// DictVubCDLocate_First are filled to that width.
std::string Padded(const char* word) {
    std::string w = word;
    w.resize(30, ' ');
    return w;
}

// One shipped file: how the tests make it with one word, where its table's
// header is, and a lookup of that word giving what it found (empty: none).
struct HarmFile {
    const char* shown;  // as the message names it
    const char* folder;
    const char* name;
    // Offset of the table header to damage: 0 for a plain table file, 3000 for the table inside
    // the pack.
    unsigned headAt;
    // A function and not a path or a result, because the program folder is known only after SetUp
    // has run.
    std::function<bool()> make;
    // Turns the lookup's own way of answering into text, so that one loop can compare all the
    // files.
    std::function<std::string()> look;
};

// Each entry goes through a different lookup. Result buffers start empty and the record number
// starts at 0, so a lookup that writes nothing reads as "none found".
const HarmFile kHarmFiles[] = {
    {"\\Module\\VubCD.dat", "Module", "VubCD.dat", 0,
     [] {
         return DataTestTable_Make(TestProgram_Path("Module", "VubCD.dat"),
                                   {"DC       C  30", "YB       C  30", "CY       C  40"},
                                   {Padded("apple") + Padded("[ph]") + "n.苹果"});
     },
     [] {
         DWORD record = 0;
         DictVubCDLocate_First(Padded("apple").c_str(), &record);
         return record == 0 ? std::string() : std::to_string(record);
     }},
    {"\\Module\\ZevMeet.dbf", "Module", "ZevMeet.dbf", 0, [] { return DictTestMeet_Write({{"apple", "'aepl"}}); },
     [] {
         char out[64] = "";
         DictMeet_Take("apple", out);
         return std::string(out);
     }},
    {"\\Module\\ZevTeam.dat", "Module", "ZevTeam.dat", 0,
     [] { return DictTestTeam_Write({{"look after", "照顾", "v."}}); },
     [] {
         // This lookup works on a handle its caller opened. The handle is closed before returning,
         // so it is not held while the test rewrites the file.
         HANDLE team = INVALID_HANDLE_VALUE;
         char out[DICT_TEAM_RESULT_SIZE] = "";
         if (BaseFileOpen_READ(TestProgram_Path("Module", "ZevTeam.dat").c_str(), &team)) {
             DictTeamChin_Take(team, "look after", out);
             BaseFile_Close(team);
         }
         return std::string(out);
     }},
    {"\\Source\\QivLore.dat", "Source", "QivLore.dat", 0,
     [] { return DictTestLore_Write({{"apple", "'aepl", "n.苹果"}}); },
     [] {
         char out[DICT_LORE_RESULT_LEN + 1] = "";
         DictLoreWord_Take("apple", out);
         return std::string(out);
     }},
    // The pack is made empty: its Well table's header is damaged.
    {"\\Module\\QivDG.dat", "Module", "QivDG.dat", 3000, [] { return DictTestPack_Make(); },
     [] {
         // The answer is empty even from a sound pack, so for this file only the message box tells
         // damage from health.
         char normal[64] = "";
         DageWellWord_Take("apples", normal);
         return std::string(normal);
     }},
};

// The damage is done to the file's bytes in memory, at the header offset of the entry; the test
// writes them back.
struct Damage {
    const char* what;
    std::function<void(std::string*, unsigned)> spoil;
};

// The first damage leaves the length alone and makes the count 0x7FFFFF, or 8388607 records. The
// second leaves 12 bytes of a plain table, or 3012 of the pack, where all that stands before the
// damaged table survives.
const Damage kDamages[] = {
    // The 24-bit record count at header + 4 far beyond the file's end.
    {"records past the end", [](std::string* bytes, unsigned at) { bytes->replace(at + 4, 3, "\xFF\xFF\x7F"); }},
    {"cut inside the header", [](std::string* bytes, unsigned at) { bytes->resize(at + 12); }},
};

}  // namespace

TEST_F(DictHarmTest, EachDamagedWordFileIsSaidOnceByNameAndFindsNothing) {
    for (const HarmFile& file : kHarmFiles) {
        for (const Damage& damage : kDamages) {
            SCOPED_TRACE(std::string(file.shown) + ", " + damage.what);
            // Every pairing of file and damage gets a new setup, since each expects a message of
            // its own although the file name was already reported under the previous damage. The
            // extra calls stay paired with those the framework makes around the test.
            TearDown();
            SetUp();
            ASSERT_TRUE(file.make());
            // Boxes are counted from here, so records left from earlier cases do not matter.
            const size_t boxes = PlatBoxRecords_Get().size();
            const std::string sound = file.look();
            EXPECT_EQ(PlatBoxRecords_Get().size(), boxes) << "a sound file is not said";
            if (file.headAt == 0) {
                EXPECT_NE(sound, "");  // the pack is empty: nothing to find
            }

            std::string path = TestProgram_Path(file.folder, file.name);
            std::string bytes = TestHostFile_Read(path);
            // The same file has just answered as sound, so the lookup must notice the change and
            // not rely on its earlier result.
            damage.spoil(&bytes, file.headAt);
            ASSERT_TRUE(TestHostFile_Write(path, bytes));
            EXPECT_EQ(file.look(), "");
            // An ASSERT, because the lines below read the last record and need one to be there.
            ASSERT_EQ(PlatBoxRecords_Get().size(), boxes + 1);
            EXPECT_EQ(PlatBoxRecords_Get().back().title, "[提示]文件已损坏");
            EXPECT_NE(PlatBoxRecords_Get().back().text.find(std::string("文件 ") + file.shown + " 已损坏"),
                      std::string::npos)
                << PlatBoxRecords_Get().back().text;
            // The second lookup must still find nothing, but without another box.
            EXPECT_EQ(file.look(), "");
            EXPECT_EQ(PlatBoxRecords_Get().size(), boxes + 1) << "said once";
        }
    }
}
