// The text viewer in place of the host system's editor: "open NOTEPAD.EXE
// with this file" writes a UTF-8 copy of the GBK file into the program's
// "\Temp\" folder (names "zz*.txt", which the program's exit deletes) and
// has the backend start a viewer on the copy. A copy no viewer took, or
// whose viewer failed at once, is moved beside the GBK text, where no
// clean-up deletes it, so that the learner can open it by hand (its host
// path is asked for by PlatShellCopy_Left) until the next request.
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

// A viewer that ends with a failure this soon after its start did not show
// the text.
static const DWORD kShellViewerWatchMs = 3000;

static int gShellCopyNumber = 0;
static std::string gShellCopyLeft;  // host path of the copy no viewer took

// The viewer started last, watched for a failing end.
struct ShellWatch {
    bool on;
    DWORD started;
    std::string text;  // the GBK text's program path, as asked
    std::string copy;  // program path of the copy the viewer was given
};
static ShellWatch gShellWatch;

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

// Beside the GBK text: its name with "-UTF8" before the extension. A trail
// byte of a double-byte character never counts as a separator.
static std::string ShellKeep_Path(const std::string& text) {
    size_t dot = std::string::npos;
    for (size_t i = 0; i < text.size(); i++) {
        unsigned char c = (unsigned char)text[i];
        if (c >= 0x81 && i + 1 < text.size()) {
            i++;
        } else if (c == '\\') {
            dot = std::string::npos;
        } else if (c == '.') {
            dot = i;
        }
    }
    if (dot == std::string::npos) dot = text.size();
    return text.substr(0, dot) + "-UTF8" + text.substr(dot);
}

// Moves the copy beside the text (in place of one kept before) and names
// where it is; it stays in "\Temp\" when the move is refused.
static void ShellCopy_Keep(const std::string& text, const std::string& copy) {
    std::string kept = ShellKeep_Path(text), where = copy;
    if (ReplaceFileByA(copy.c_str(), kept.c_str())) where = kept;
    char host[4096];
    if (PlatHostPath_Take(where.c_str(), host, sizeof host)) gShellCopyLeft = host;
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
    gShellWatch.on = false;
    // A copy kept for an earlier request of the text would now be stale.
    DeleteFileA(ShellKeep_Path(parameters).c_str());
    if (!ShellCopy_Write(PlatGbk_ToUtf8(gbk), &copyPath)) return (HINSTANCE)kShellPathMissing;
    if (ShellViewer_Start(copyPath)) {
        gShellWatch = ShellWatch{true, GetTickCount(), parameters, copyPath};
        return (HINSTANCE)kShellDone;
    }
    ShellCopy_Keep(parameters, copyPath);
    return (HINSTANCE)kShellNoViewer;
}

bool PlatShellViewer_Failed(char* text, int size) {
    if (size <= 0) return false;
    text[0] = 0;
    if (!gShellWatch.on) return false;
    int status = 0;
    PlatBackend* backend = PlatBackend_Get();
    bool ended = backend->viewerEnded != nullptr && backend->viewerEnded(&status);
    bool late = GetTickCount() - gShellWatch.started > kShellViewerWatchMs;
    if (!ended && !late) return false;
    gShellWatch.on = false;
    if (!ended || late || status == 0 || gShellWatch.text.size() >= (size_t)size) return false;
    ShellCopy_Keep(gShellWatch.text, gShellWatch.copy);
    std::snprintf(text, (size_t)size, "%s", gShellWatch.text.c_str());
    return true;
}

bool PlatShellCopy_Left(char* hostPath, int size) {
    if (size <= 0) return false;
    hostPath[0] = 0;
    if (gShellCopyLeft.empty() || gShellCopyLeft.size() >= (size_t)size) return false;
    std::snprintf(hostPath, (size_t)size, "%s", gShellCopyLeft.c_str());
    return true;
}
