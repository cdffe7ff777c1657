// Damaged data files, each said once per run.
#include "core/file_harm.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "core/base_sys.h"
#include "core/link.h"

// The files said in this run. A run reads a handful of data files; past
// the table's end the oldest entry gives up its place.
#define FILE_HARM_MOST 32
#define FILE_HARM_PATH 300
static char gFileHarmSaid[FILE_HARM_MOST][FILE_HARM_PATH];
static int gFileHarmCount = 0;

static int FileHarm_Said(const char* path) {
    int kept = gFileHarmCount < FILE_HARM_MOST ? gFileHarmCount : FILE_HARM_MOST;
    for (int i = 0; i < kept; i++)
        if (strcasecmp(gFileHarmSaid[i], path) == 0) return 1;
    return 0;
}

int FileHarm_Say(const char* path) {
    if (path == nullptr || path[0] == 0 || FileHarm_Said(path)) return 0;
    snprintf(gFileHarmSaid[gFileHarmCount % FILE_HARM_MOST], FILE_HARM_PATH, "%s", path);
    gFileHarmCount++;
    // Named as the learner finds it inside the program folder.
    size_t folder = strlen(gBaseProgramDir);
    const char* shown = folder > 0 && strncasecmp(path, gBaseProgramDir, folder) == 0 ? path + folder : path;
    char text[FILE_HARM_PATH + 160];
    snprintf(text, sizeof text, "文件 %s%s 已损坏（文件头、大小或记录数不对），查不到其中的内容。请重新安装软件，换上完好的文件。",
             shown[0] == '\\' ? "" : "\\", shown);
    BaseMessage_Show("[提示]文件已损坏", text);
    return 1;
}
