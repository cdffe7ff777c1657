// The data build of the dictionaries from the open word data: the phonetic
// table, six treasury lists with their target lists, the phrase table, the
// syllabus word pack, the dictionary table and the lore dictionary, all by
// the program's own builders (qiv_dictgen, run as the build runs it).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#ifdef QIV_DICTGEN

extern char** environ;

static void BM_DictTables_Build(benchmark::State& state) {
    char host[] = "/tmp/qbXXXXXX";
    if (mkdtemp(host) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::string program = std::string(host) + "/program", dev = std::string(host) + "/dev";
    for (auto _ : state) {
        std::string args[] = {QIV_DICTGEN, program, dev, QIV_DICT_EXTRACT, QIV_DICT_SOURCE, QIV_DICT_PHONETICS};
        char* argv[7];
        for (int i = 0; i < 6; i++) argv[i] = args[i].data();
        argv[6] = nullptr;
        pid_t pid = 0;
        int status = 0;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 0, 0);
        bool ok = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ) == 0 && waitpid(pid, &status, 0) == pid &&
                  WIFEXITED(status) && WEXITSTATUS(status) == 0;
        posix_spawn_file_actions_destroy(&actions);
        if (!ok) state.SkipWithError("qiv_dictgen failed");
    }
    std::filesystem::remove_all(host);
}
BENCHMARK(BM_DictTables_Build)->Unit(benchmark::kSecond)->Iterations(1);

#endif
