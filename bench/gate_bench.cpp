// What a password check of the login window costs: one Argon2id hash (a
// new verifier, or a typed pair seen for the first time), and the same pair
// typed again, which the window asks about on every keystroke.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/link.h"
#include "platform/win_file.h"
#include "records/gate_user.h"
#include "records/loon_code.h"
#include "records/loon_user.h"

namespace {

// A program folder with one personal file, for the whole run.
struct GateBenchDir {
    std::string host;
    GateBenchDir() {
        char path[] = "/tmp/qgXXXXXX";
        if (mkdtemp(path) == nullptr) abort();
        host = path;
        for (const char* sub : {"Temp", "User", "Module"}) std::filesystem::create_directory(host + "/" + sub);
        std::string program = host;
        for (char& c : program)
            if (c == '/') c = '\\';
        snprintf(gBaseProgramDir, sizeof gBaseProgramDir, "%s", program.c_str());
        if (!LoonUser_Create("QivUse00.dat") || !LoonGateInfo_Save("QivUse00.dat", "Li", "Secret12")) abort();
        int count = 0;
        if (!GateUserCreate_File(&count)) abort();
    }
    ~GateBenchDir() { std::filesystem::remove_all(host); }
};

GateBenchDir& Dir() {
    static GateBenchDir dir;
    return dir;
}

// One hash with a fresh salt: the cost of every check of a pair not seen
// before, and of storing a password.
void BM_GateCode_Hash(benchmark::State& state) {
    BYTE verifier[20], salt[16];
    for (auto _ : state) benchmark::DoNotOptimize(LoonGateCode_Make("Secret12", verifier, salt));
}
BENCHMARK(BM_GateCode_Hash)->Unit(benchmark::kMillisecond);

// The same typed pair again: the login list's lookup with the kept result.
void BM_GateUserFind_Again(benchmark::State& state) {
    Dir();
    char file[16];
    for (auto _ : state) benchmark::DoNotOptimize(GateUserFind_File("Li", "Secret12", file));
}
BENCHMARK(BM_GateUserFind_Again)->Unit(benchmark::kMicrosecond);

}  // namespace
