// The developer settings file and the developer folders it names.
#include "core/dogs_path.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "core/base_file.h"
#include "core/file_text.h"
#include "core/link.h"
#include "core/text.h"

int DogsDevSetting_Take(const char* name, char* value) {
    value[0] = 0;
    char path[MAX_PATH];
    LinkCurr_Dir(path, "", DOGS_DEV_SETTINGS);
    HANDLE file = INVALID_HANDLE_VALUE;
    if (path[0] == 0 || !BaseFile_Exist(path) || !BaseFileOpen_READ(path, &file)) return 0;
    DWORD position = 0;
    char line[FILE_LINE_SIZE];
    while (value[0] == 0 && FileLineRead_Line(file, &position, line) && line[0] != 0) {
        char* equal = strchr(line, '=');
        if (line[0] == ';' || line[0] == '#' || equal == nullptr) continue;
        *equal = 0;
        TextHeadBlank_Cut(TextTailBlank_Cut(line));
        if (strcasecmp(line, name) != 0) continue;
        char* text = equal + 1;
        TextHeadBlank_Cut(TextTailBlank_Cut(text));
        if (strlen(text) < DOGS_DEV_PATH_SIZE) strcpy(value, text);
    }
    BaseFile_Close(file);
    return value[0] != 0;
}

int DogsDevPath_Take(const char* windowsPath, char* path) {
    path[0] = 0;
    if (windowsPath == nullptr || windowsPath[0] == 0 || windowsPath[1] != ':') return 0;
    char drive[3] = {windowsPath[0], ':', 0};
    char folder[DOGS_DEV_PATH_SIZE];
    if (!DogsDevSetting_Take(drive, folder)) return 0;
    // Host folders may be written with either separator.
    for (char* p = folder; *p; p++)
        if (*p == '/') *p = '\\';
    size_t n = strlen(folder);
    if (n > 0 && folder[n - 1] == '\\') folder[n - 1] = 0;
    const char* rest = windowsPath + 2;
    if (strlen(folder) + strlen(rest) + 2 >= DOGS_DEV_PATH_SIZE) return 0;
    snprintf(path, DOGS_DEV_PATH_SIZE, "%s%s%s", folder, rest[0] == '\\' ? "" : "\\", rest);
    return 1;
}

int DogsDevFile_Take(const char* folderName, const char* subFolder, const char* fileName, char* path) {
    path[0] = 0;
    char folder[DOGS_DEV_PATH_SIZE];
    if (!DogsDevSetting_Take(folderName, folder)) return 0;
    char whole[DOGS_DEV_PATH_SIZE * 2];
    size_t n = strlen(folder);
    const char* slash = n > 0 && folder[n - 1] == '\\' ? "" : "\\";
    if (subFolder[0] != 0)
        snprintf(whole, sizeof whole, "%s%s%s\\%s", folder, slash, subFolder, fileName);
    else
        snprintf(whole, sizeof whole, "%s%s%s", folder, slash, fileName);
    if (strlen(whole) >= DOGS_DEV_PATH_SIZE) return 0;
    return DogsDevPath_Take(whole, path);
}
