// A short temporary folder of a test's own (mkdtemp under /tmp), removed
// with all it holds afterwards. Host names are UTF-8 (write their bytes as
// escapes: narrow literals are GBK here); program paths are GBK with "\".
#pragma once

#include <ftw.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/win_file.h"

inline int FileTestEntry_Remove(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

struct FileTestFolder : ::testing::Test {
    std::string host;     // "/tmp/qXXXXXX"
    std::string program;  // "\tmp\qXXXXXX"

    void SetUp() override {
        char name[] = "/tmp/qXXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        host = name;
        program = host;
        for (char& c : program)
            if (c == '/') c = '\\';
    }
    void TearDown() override { nftw(host.c_str(), FileTestEntry_Remove, 16, FTW_DEPTH | FTW_PHYS); }

    std::string Host(const std::string& relative) const { return host + "/" + relative; }
    std::string Program(const std::string& relative) const { return program + "\\" + relative; }

    void HostWrite(const std::string& relative, const std::string& bytes) const {
        std::ofstream(Host(relative), std::ios::binary) << bytes;
    }
    std::string HostRead(const std::string& relative) const {
        std::ifstream in(Host(relative), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    bool HostExists(const std::string& relative) const {
        struct stat st;
        return lstat(Host(relative).c_str(), &st) == 0;
    }
    void HostFolder(const std::string& relative) const { ASSERT_EQ(mkdir(Host(relative).c_str(), 0755), 0); }
};
