// Damaged data files, each said once per run.
#include "core/file/file_harm.h"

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

// A sentence library ("\Sentence\*.vub") may have been copied in from
// elsewhere or made on the maintenance screen: reinstalling the program
// does not mend it, removing or replacing the file does.
static int FileHarm_IsLibrary(const char* shown) {
    static const char kFolder[] = "\\Sentence\\";
    size_t length = strlen(shown), folder = sizeof kFolder - 1;
    return length > folder + 4 && strncasecmp(shown, kFolder, folder) == 0 &&
           strcasecmp(shown + length - 4, ".vub") == 0;
}

int FileHarm_Say(const char* path) {
    if (path == nullptr || path[0] == 0 || FileHarm_Said(path)) return 0;
    snprintf(gFileHarmSaid[gFileHarmCount % FILE_HARM_MOST], FILE_HARM_PATH, "%s", path);
    gFileHarmCount++;
    // Named as the learner finds it inside the program folder.
    size_t folder = strlen(gBaseProgramDir);
    const char* shown = folder > 0 && strncasecmp(path, gBaseProgramDir, folder) == 0 ? path + folder : path;
    char named[FILE_HARM_PATH + 2];
    snprintf(named, sizeof named, "%s%s", shown[0] == '\\' ? "" : "\\", shown);
    const char* advice =
        FileHarm_IsLibrary(named) ? "请删除这个句库文件，或换上它完好的一份。" : "请重新安装软件，换上完好的文件。";
    char text[FILE_HARM_PATH + 160];
    snprintf(text, sizeof text, "文件 %s 已损坏（文件头、大小或记录数不对），查不到其中的内容。%s", named, advice);
    BaseMessage_Show("[提示]文件已损坏", text);
    return 1;
}
