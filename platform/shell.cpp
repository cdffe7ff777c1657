// The text viewer in place of the host system's editor: "open NOTEPAD.EXE
// with this file" writes a UTF-8 copy of the GBK file into the program's
// "\Temp\" folder (names "zz*.txt", which the program's exit deletes) and
// has the backend start a viewer on the copy. A copy no viewer took is kept,
// so that the learner can open it by hand (its host path is asked for by
// PlatShellCopy_Left).
#include <strings.h>

#include <cstdio>
#include <string>

#include "platform/backend.h"
#include "platform/headless/script.h"
#include "platform/win_file.h"
#include "platform/win_shell.h"
#include "platform/win_text.h"

// Results below 33 are failures, as the program tests them.
static const intptr_t kShellDone = 42;
static const intptr_t kShellFileMissing = 2;
static const intptr_t kShellPathMissing = 3;
static const intptr_t kShellNoViewer = 31;

static int gShellCopyNumber = 0;
static std::string gShellCopyLeft;  // host path of the copy no viewer took

static bool ShellText_Same(const char* a, const char* b) { return a != nullptr && strcasecmp(a, b) == 0; }

static bool ShellFile_Read(const char* path, std::string* bytes) {
    bytes->clear();
    HANDLE file = CreateFileA(path, GENERIC_READ, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD size = GetFileSize(file);
    bool ok = size != INVALID_FILE_SIZE;
    if (ok && size > 0) {
        bytes->resize(size);
        DWORD read = 0;
        ok = ReadFile(file, bytes->data(), size, &read) && read == size;
    }
    CloseHandle(file);
    return ok;
}

// One write of the layer carries at most 65,535 bytes.
static bool ShellFile_Write(HANDLE file, const std::string& bytes) {
    for (size_t done = 0; done < bytes.size();) {
        DWORD piece = (DWORD)(bytes.size() - done < 60000 ? bytes.size() - done : 60000);
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, piece, &written) || written != piece) return false;
        done += piece;
    }
    return true;
}

static std::string ShellTemp_Folder() {
    std::string folder = PlatViewerFolder_Get();
    if (folder.empty()) {
        char module[MAX_PATH] = {};
        if (GetModuleFileNameA(module, MAX_PATH) == 0) return "";
        folder = module;
        size_t slash = folder.rfind('\\');
        folder = slash == std::string::npos ? "" : folder.substr(0, slash);
    }
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    return folder + "\\Temp\\";
}

// Writes the copy under the first free name "zzv00001.txt" and on.
static bool ShellCopy_Write(const std::string& utf8, std::string* copyPath) {
    copyPath->clear();
    std::string folder = ShellTemp_Folder();
    for (int tries = 0; tries < 100000; tries++) {
        gShellCopyNumber = gShellCopyNumber % 99999 + 1;
        char name[16];
        std::snprintf(name, sizeof name, "zzv%05d.txt", gShellCopyNumber);
        std::string path = folder + name;
        if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) continue;
        HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, CREATE_NEW);
        if (file == INVALID_HANDLE_VALUE) return false;
        bool ok = ShellFile_Write(file, utf8);
        CloseHandle(file);
        if (!ok) {
            DeleteFileA(path.c_str());
            return false;
        }
        *copyPath = path;
        return true;
    }
    return false;
}

static bool ShellViewer_Start(const std::string& copyPath) {
    char host[4096];
    if (!PlatHostPath_Take(copyPath.c_str(), host, sizeof host)) return false;
    return PlatBackend_Get()->viewerOpen(host);
}

static bool ShellRequest_Known(const char* verb, const char* file) {
    return ShellText_Same(verb, "open") && (ShellText_Same(file, "NOTEPAD.EXE") || ShellText_Same(file, "NOTEPAD"));
}

HINSTANCE ShellExecuteA(HWND owner, const char* verb, const char* file, const char* parameters,
                        const char* folder, int show) {
    if (!ShellRequest_Known(verb, file) || parameters == nullptr) return (HINSTANCE)kShellNoViewer;
    DWORD attributes = GetFileAttributesA(parameters);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return (HINSTANCE)kShellFileMissing;
    std::string gbk;
    if (!ShellFile_Read(parameters, &gbk)) return (HINSTANCE)kShellFileMissing;
    std::string copyPath;
    gShellCopyLeft.clear();
    if (!ShellCopy_Write(PlatGbk_ToUtf8(gbk), &copyPath)) return (HINSTANCE)kShellPathMissing;
    if (ShellViewer_Start(copyPath)) return (HINSTANCE)kShellDone;
    char host[4096];
    if (PlatHostPath_Take(copyPath.c_str(), host, sizeof host)) gShellCopyLeft = host;
    return (HINSTANCE)kShellNoViewer;
}

bool PlatShellCopy_Left(char* hostPath, int size) {
    if (size <= 0) return false;
    hostPath[0] = 0;
    if (gShellCopyLeft.empty() || gShellCopyLeft.size() >= (size_t)size) return false;
    std::snprintf(hostPath, (size_t)size, "%s", gShellCopyLeft.c_str());
    return true;
}
