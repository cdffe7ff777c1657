// The program folder under the layer's own short name. A learner's data
// folder may be longer than the program's paths allow, or hold a name the
// program cannot spell (a character outside GB2312, a backslash); the run
// script then names it in QIV_PROGRAM_FOLDER, and the layer shows it to the
// program as the drive root "Q:\". No host path answers to a drive letter,
// so the name cannot be taken for another folder.
//
// The request holds only when it names, as an absolute plain path, the
// very folder of the running executable: a program started by hand from
// elsewhere keeps its own folder and the program's limits on it.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/file_host.h"

namespace {

struct FileProgramFolder {
    // The folder with every link resolved, which every file call uses: a
    // link that is made to name another folder later changes nothing.
    // Empty when no request holds.
    std::string real;
    std::string asked;  // as requested: host paths spelt so still map back under it
};

// Absolute, and every part after the root a name: no empty, "." or "..".
bool FileProgram_Plain(const char* path) {
    if (path[0] != '/') return false;
    const char* part = path + 1;
    for (;;) {
        const char* end = std::strchr(part, '/');
        size_t n = end != nullptr ? (size_t)(end - part) : std::strlen(part);
        if (n == 0 || (n == 1 && part[0] == '.') || (n == 2 && part[0] == '.' && part[1] == '.')) return false;
        if (end == nullptr) return true;
        part = end + 1;
    }
}

// The folder of the running executable, every link resolved.
bool FileProgram_ExeFolder(std::string* folder) {
    char exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return false;
    exe[n] = 0;
    const char* slash = std::strrchr(exe, '/');
    if (slash == nullptr) return false;
    folder->assign(exe, slash == exe ? 1 : (size_t)(slash - exe));
    return true;
}

FileProgramFolder FileProgram_Read() {
    FileProgramFolder folder;
    const char* asked = std::getenv("QIV_PROGRAM_FOLDER");
    std::string exeFolder;
    struct stat named, running;
    if (asked == nullptr || !FileProgram_Plain(asked) || !FileProgram_ExeFolder(&exeFolder) ||
        stat(asked, &named) != 0 || stat(exeFolder.c_str(), &running) != 0 || !S_ISDIR(named.st_mode) ||
        named.st_dev != running.st_dev || named.st_ino != running.st_ino)
        return folder;
    folder.real = exeFolder;
    folder.asked = asked;
    return folder;
}

const FileProgramFolder& FileProgram_Folder() {
    static const FileProgramFolder folder = FileProgram_Read();
    return folder;
}

// The length of folder when host is that folder or lies below it, else 0.
size_t FileProgram_Prefix(const std::string& folder, const char* host) {
    const size_t n = folder.size();
    if (n == 0 || std::strncmp(host, folder.c_str(), n) != 0) return 0;
    return host[n] == 0 || host[n] == '/' ? n : 0;
}

}  // namespace

const std::string& FileProgram_Host() { return FileProgram_Folder().real; }

bool FileProgram_Named(const char* path) {
    return !FileProgram_Host().empty() && (path[0] | 0x20) == (kFileProgramLetter | 0x20) && path[1] == ':';
}

size_t FileProgram_Below(const char* host) {
    const FileProgramFolder& folder = FileProgram_Folder();
    size_t n = FileProgram_Prefix(folder.real, host);
    return n != 0 ? n : FileProgram_Prefix(folder.asked, host);
}
