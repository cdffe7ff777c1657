// The shared program-folder fixture of the tests.
#include "tests/core/fixture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/base_file_test.h"
#include "core/dogs_dev_test.h"
#include "core/func.h"
#include "core/hooks.h"
#include "core/link.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win_file.h"

bool TestProgramDir_Make(TestProgramDir* dir) {
    char host[] = "/tmp/qXXXXXX";
    if (mkdtemp(host) == nullptr) return false;
    dir->host = host;
    dir->program = host;
    for (char& c : dir->program)
        if (c == '/') c = '\\';
    for (const char* sub : {"Module", "Sentence", "Temp", "User"})
        std::filesystem::create_directory(dir->host + "/" + sub);
    snprintf(gBaseProgramDir, sizeof gBaseProgramDir, "%s", dir->program.c_str());
    // The text viewer copies its files into this folder's "\Temp\".
    PlatViewerFolder_Set(gBaseProgramDir);
    return true;
}

void TestProgramDir_Remove(TestProgramDir* dir) {
    if (!dir->host.empty()) {
        std::error_code ignored;
        // Read-only files and folders must not keep the folder alive.
        for (auto& entry : std::filesystem::recursive_directory_iterator(dir->host, ignored))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(dir->host, ignored);
    }
    dir->host.clear();
    dir->program.clear();
    gBaseProgramDir[0] = 0;
}

std::string TestProgram_Path(const char* subFolder, const char* name) {
    std::string path = gBaseProgramDir;
    if (subFolder[0] != 0) path += std::string("\\") + subFolder;
    return path + "\\" + name;
}

std::string TestHost_Path(const std::string& programPath) {
    char host[1024];
    if (!PlatHostPath_Take(programPath.c_str(), host, sizeof host)) return std::string();
    return host;
}

std::string TestHostFile_Read(const std::string& programPath) {
    std::ifstream in(TestHost_Path(programPath), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TestHostFile_Write(const std::string& programPath, const std::string& bytes) {
    std::ofstream out(TestHost_Path(programPath), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), (std::streamsize)bytes.size());
    return out.good();
}

bool TestHostFile_Exists(const std::string& programPath) {
    std::error_code ignored;
    return std::filesystem::exists(TestHost_Path(programPath), ignored);
}

void ProgramDirTest::SetUp() {
    PlatHeadless_Reset();
    DogsDevFlags_TestSet(0);
    gFuncFailCount = 0;
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    HookMainWnd_Set(nullptr);
    ASSERT_TRUE(TestProgramDir_Make(&dir_));
}

void ProgramDirTest::TearDown() {
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    DogsDevFlags_TestSet(0);
    TestProgramDir_Remove(&dir_);
}
