// Developer folders from the developer settings file.
#include <gtest/gtest.h>

#include <string>

#include "core/dogs_path.h"
#include "tests/core/fixture.h"

namespace {

TEST_F(ProgramDirTest, DevPathsNeedTheSettingsFile) {
    char path[DOGS_DEV_PATH_SIZE] = "x";
    EXPECT_EQ(DogsDevPath_Take("F:\\大纲\\a.txt", path), 0);
    EXPECT_STREQ(path, "");
    EXPECT_EQ(DogsDevFile_Take(DOGS_DEV_SYLLABUS, "", "a.txt", path), 0);
    TestHostFile_Write(TestProgram_Path("", DOGS_DEV_SETTINGS),
                       "; developer machine\r\n# drives\r\nf: = /home/dev/drive-f/\r\nSyllabus = F:\\大纲\r\n"
                       "source = F:\\词典\\\r\nbroken line\r\n");
    struct Row {
        const char* windows;
        const char* program;
    };
    const Row rows[] = {{"F:\\大纲\\a.txt", "\\home\\dev\\drive-f\\大纲\\a.txt"},
                        {"F:a.txt", "\\home\\dev\\drive-f\\a.txt"},
                        {"G:\\a.txt", ""},
                        {"\\tmp\\a.txt", ""}};
    for (const Row& r : rows) {
        DogsDevPath_Take(r.windows, path);
        EXPECT_STREQ(path, r.program) << r.windows;
    }
    EXPECT_EQ(DogsDevFile_Take(DOGS_DEV_SYLLABUS, "", "a.txt", path), 1);
    EXPECT_STREQ(path, "\\home\\dev\\drive-f\\大纲\\a.txt");
    EXPECT_EQ(DogsDevFile_Take(DOGS_DEV_SOURCE, "DBF", "b.dbf", path), 1);
    EXPECT_STREQ(path, "\\home\\dev\\drive-f\\词典\\DBF\\b.dbf");
    EXPECT_EQ(DogsDevFile_Take(DOGS_DEV_LIST_DUMP, "", "b.dbf", path), 0);
    char value[DOGS_DEV_PATH_SIZE];
    EXPECT_EQ(DogsDevSetting_Take("broken line", value), 0);
}

}  // namespace
