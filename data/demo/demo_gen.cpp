// The demo data generator: makes, with the program's own functions, every
// file of the shipped program folder that the start-up checks require
// besides the fonts and sounds:
//   Module\Vub.cfg       the default login of the demo user
//   Temp\VubBook.dat     the library list, empty (the program fills it)
//   User\QivUse00.dat    the demo user's personal file
//   Sentence\Daily0?.vub the two lessons of the demo course, their
//                        sentences, translations and words voiced by
//                        espeak-ng, with their word records from the
//                        dictionaries of the data build and the meanings
//                        chosen for their sentences
// and the empty folders Source, Know, Sound and Word.
//
//   qiv_demogen [--workers N] <program folder> <password>
//
// espeak-ng runs at most N at once (default: one for each processor the
// process may run on); the files are the same for any N.
//
// The files are built in a short temporary program folder (the program's
// paths allow at most 42 characters of folder) and copied into place.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/link.h"
#include "data/demo/demo_files.h"
#include "data/demo/demo_voice.h"

namespace fs = std::filesystem;

// A folder of the program folder, with the mode the build gives its folders;
// one already there is kept.
static bool Folder_Make(const std::string& path) {
    if (mkdir(path.c_str(), 0755) == 0 || errno == EEXIST) return true;
    std::fprintf(stderr, "qiv_demogen: cannot make %s\n", path.c_str());
    return false;
}

static std::string Work_Make() {
    char host[] = "/tmp/qdXXXXXX";
    if (mkdtemp(host) == nullptr) return "";
    for (const char* sub : {"Module", "Sentence", "Temp", "User"})
        if (!Folder_Make(std::string(host) + "/" + sub)) return "";
    std::string program = host;
    for (char& c : program)
        if (c == '/') c = '\\';
    std::snprintf(gBaseProgramDir, sizeof gBaseProgramDir, "%s", program.c_str());
    return host;
}

static bool Work_Deliver(const std::string& work, const std::string& out) {
    std::error_code e;
    if (!Folder_Make(out)) return false;
    for (const char* sub : {"Module", "Sentence", "Temp", "User", "Source", "Know", "Sound", "Word"})
        if (!Folder_Make(out + "/" + sub)) return false;
    for (const char* sub : {"Module", "Sentence", "Temp", "User"}) {
        for (const auto& entry : fs::directory_iterator(work + "/" + sub)) {
            if (!entry.is_regular_file()) continue;
            fs::copy_file(entry.path(), out + "/" + sub + "/" + entry.path().filename().string(),
                          fs::copy_options::overwrite_existing, e);
            if (e) {
                std::fprintf(stderr, "qiv_demogen: cannot copy %s\n", entry.path().c_str());
                return false;
            }
        }
    }
    return true;
}

// "--workers N" before the folder and the password: the count of
// espeak-ng runs at once. Shifts argv past it; false when it is not a count.
static bool Workers_Take(int* argc, char*** argv) {
    if (*argc != 5 || std::strcmp((*argv)[1], "--workers") != 0) return true;
    char* end = nullptr;
    long workers = std::strtol((*argv)[2], &end, 10);
    if (end == (*argv)[2] || *end != 0 || workers < 1 || workers > 256) return false;
    DemoVoiceWorkers_Set((int)workers);
    *argc -= 2;
    *argv += 2;
    return true;
}

int main(int argc, char** argv) {
    if (!Workers_Take(&argc, &argv) || argc != 3) {
        std::fprintf(stderr, "usage: qiv_demogen [--workers N] <program folder> <demo password>\n");
        return 2;
    }
    std::string work = Work_Make();
    if (work.empty()) return 1;
    bool ok = DemoConfig_Make() && DemoBook_Make() && DemoDict_Take(argv[1], work) && DemoCourse_Make(work) &&
              DemoWords_Make() && DemoMeanings_Make() && DemoVoices_Make(work) && DemoUser_Make(argv[2]) && DemoDawn_Make() && DemoDict_Drop(work) &&
              Work_Deliver(work, argv[1]);
    std::error_code e;
    fs::remove_all(work, e);
    if (!ok) std::fprintf(stderr, "qiv_demogen: failed\n");
    return ok ? 0 : 1;
}
