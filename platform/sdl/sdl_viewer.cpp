// The text viewer of the SDL2 backend: the first of a fixed list of
// well-known commands found on the PATH, started directly with the file as
// its one argument, so no shell ever reads the path.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/sdl.h"

extern char** environ;

// In order of preference: the desktop's own choice, then common editors.
static const char* const kSdlViewers[] = {"xdg-open", "gedit", "mousepad", "kate", "xed", "pluma", "leafpad"};

static std::vector<pid_t> gSdlViewerChildren;
// The viewer started last, and its end once it has been collected.
static pid_t gSdlViewerLast = 0;
static bool gSdlViewerLastEnded = false;
static int gSdlViewerLastStatus = 0;

static bool SdlCommand_Found(const char* command) {
    const char* path = getenv("PATH");
    if (path == nullptr) return false;
    std::string folders = path;
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::string folder = folders.substr(start, end - start);
        if (!folder.empty() && access((folder + "/" + command).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Viewers that ended are collected at the next start, so none stays a
// zombie for long; the program never waits for one.
static void SdlViewerChildren_Reap() {
    for (size_t i = 0; i < gSdlViewerChildren.size();) {
        // The last one may have been collected already by PlatSdlViewer_Ended.
        bool collected = gSdlViewerChildren[i] == gSdlViewerLast && gSdlViewerLastEnded;
        if (collected || waitpid(gSdlViewerChildren[i], nullptr, WNOHANG) != 0) {
            gSdlViewerChildren.erase(gSdlViewerChildren.begin() + (long)i);
        } else {
            i++;
        }
    }
}

bool PlatSdlViewer_Open(const std::string& hostPathUtf8) {
    SdlViewerChildren_Reap();
    for (const char* viewer : kSdlViewers) {
        if (!SdlCommand_Found(viewer)) continue;
        std::string file = hostPathUtf8;
        char* argv[] = {const_cast<char*>(viewer), file.data(), nullptr};
        pid_t child = 0;
        // The viewer gets the standard streams only: a descriptor the program
        // was started with (a lock the run script holds for the program's
        // life) must not outlive the program in a viewer left open.
        posix_spawn_file_actions_t actions;
        if (posix_spawn_file_actions_init(&actions) != 0) return false;
        int spawned = posix_spawn_file_actions_addclosefrom_np(&actions, 3) == 0
                          ? posix_spawnp(&child, viewer, &actions, nullptr, argv, environ)
                          : -1;
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) return false;
        gSdlViewerChildren.push_back(child);
        gSdlViewerLast = child;
        gSdlViewerLastEnded = false;
        return true;
    }
    return false;
}

bool PlatSdlViewer_Ended(int* status) {
    if (gSdlViewerLast == 0) return false;
    if (!gSdlViewerLastEnded) {
        int raw = 0;
        if (waitpid(gSdlViewerLast, &raw, WNOHANG) != gSdlViewerLast) return false;
        gSdlViewerLastEnded = true;
        gSdlViewerLastStatus = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
    }
    *status = gSdlViewerLastStatus;
    return true;
}
