#include "bench/bench_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

std::string BenchProgram_Folder() {
    if (const char* dir = std::getenv("QIV_PROGRAM_DIR")) return dir;
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return std::string();
    exe[n] = 0;
    return std::filesystem::path(exe).parent_path().parent_path().string() + "/program";
}
