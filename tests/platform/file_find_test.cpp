// File searches: wildcards, letter case, the order of the results and the
// names that have no GB2312 form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win_file.h"
#include "tests/platform/file_test_folder.h"

// Checks a file search against a real folder: each test makes entries on the host side, searches
// with a program path and compares what comes back. Found runs a whole search, from first match to
// close, and returns the names in the order given, so a test on it checks matching and order at
// once. Tests that need attributes, sizes or a failed search call FindFirstFileA themselves and
// close any handle they get.
struct FileFind : FileTestFolder {
    // Names found for a pattern in the folder, in the order given.
    std::vector<std::string> Found(const std::string& pattern) {
        std::vector<std::string> names;
        WIN32_FIND_DATAA data;
        HANDLE search = FindFirstFileA(Program(pattern).c_str(), &data);
        if (search == INVALID_HANDLE_VALUE) return names;
        // The first match is already in data when the search opens, so it is stored before the
        // next one is asked for.
        do names.push_back(data.cFileName);
        while (FindNextFileA(search, &data));
        // A finished search stays finished: asking again past the end fails too.
        EXPECT_FALSE(FindNextFileA(search, &data));
        EXPECT_TRUE(FindClose(search));
        return names;
    }
};

TEST_F(FileFind, PatternsMatchAndResultsAreSortedByFoldedName) {
    // The escapes are the UTF-8 bytes of the 课表.txt expected below.
    for (const char* name : {"Temp000.wav", "temp001.WAV", "Temp01.wav", "a.tmp", "B.tmp", "zzdump.txt", "zz.txt",
                             "QivUse01.dat", "QivUse1.dat", "QivUse02.dat", "noext", "\xE8\xAF\xBE\xE8\xA1\xA8.txt"})
        HostWrite(name, "x");
    HostFolder("Sub");
    typedef std::vector<std::string> Names;
    struct Case {
        const char* pattern;
        Names names;
    } cases[] = {
        {"Temp???.wav", {"Temp000.wav", "temp001.WAV"}},  // "?" is exactly one character
        {"*.TMP", {"a.tmp", "B.tmp"}},                    // folded, so "B" comes after "a"
        {"zz*.txt", {"zz.txt", "zzdump.txt"}},
        {"QivUse??.dat", {"QivUse01.dat", "QivUse02.dat"}},
        {"NOEXT", {"noext"}},
        {"sub", {"Sub"}},
        {"*表*", {"课表.txt"}},
        {"??.txt", {"zz.txt", "课表.txt"}},  // a Chinese character is one character
        {"*.xyz", {}},
        {"*.*",
         {".", "..", "a.tmp", "B.tmp", "noext", "QivUse01.dat", "QivUse02.dat", "QivUse1.dat", "Sub", "Temp000.wav",
          "temp001.WAV", "Temp01.wav", "zz.txt", "zzdump.txt", "课表.txt"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Found(c.pattern), c.names) << c.pattern;
}

TEST_F(FileFind, NamesEqualButForCaseKeepTheirExactOrder) {
    for (const char* name : {"ab.txt", "aB.txt", "Ab.txt"}) HostWrite(name, "x");
    // All three fold to the same name, so the bytes decide: "A" (0x41) sorts before "a" (0x61),
    // then "B" before "b".
    EXPECT_EQ(Found("AB.TXT"), (std::vector<std::string>{"Ab.txt", "aB.txt", "ab.txt"}));
}

TEST_F(FileFind, NameWithoutGb2312FormComesBackEmpty) {
    HostWrite("\xE8\xAA\xA0.txt", "x");  // 誠: GBK only
    HostWrite("a\\b.txt", "x");           // a backslash would split it
    HostWrite("c.txt", "x");
    // Both names still match and count as results. The empty ones come first, although the bytes
    // of 誠 sort after "c": the order follows the names returned, not those on the host.
    EXPECT_EQ(Found("*.txt"), (std::vector<std::string>{"", "", "c.txt"}));
}

TEST_F(FileFind, DataDescribesTheEntry) {
    HostWrite("Data.bin", "12345");
    HostFolder("Folder");
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(Program("data.bin").c_str(), &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(data.cFileName, "Data.bin");
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_EQ(data.nFileSizeLow, 5u);
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    FILETIME lastWrite;
    ASSERT_TRUE(GetFileTimesA(Program("Data.bin").c_str(), nullptr, &lastWrite));
    EXPECT_EQ(data.ftLastWriteTime.dwLowDateTime, lastWrite.dwLowDateTime);
    EXPECT_EQ(data.ftLastWriteTime.dwHighDateTime, lastWrite.dwHighDateTime);
    FindClose(search);
    // The handle is spent after one close.
    EXPECT_FALSE(FindClose(search));

    search = FindFirstFileA(Program("FOLDER").c_str(), &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);  // the folder attribute alone
    FindClose(search);
}

TEST_F(FileFind, CaseFoldedFolderAndMissingFolder) {
    HostFolder("Temp");
    HostWrite("Temp/Temp000.wav", "x");
    // The result is the bare name, without the folder part of the pattern.
    EXPECT_EQ(Found("TEMP\\temp???.WAV"), std::vector<std::string>{"Temp000.wav"});
    WIN32_FIND_DATAA data;
    EXPECT_EQ(FindFirstFileA(Program("Missing\\*").c_str(), &data), INVALID_HANDLE_VALUE);
    // data was never initialised here, so the empty name must come from the failed call itself.
    EXPECT_STREQ(data.cFileName, "");
}
