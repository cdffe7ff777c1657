// The developer settings file and the developer folders it names.
#include "core/dogs_path.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "core/base_file.h"
#include "core/file_text.h"
#include "core/link.h"
#include "core/text.h"
#include "core/trace.h"
#include "platform/win_file.h"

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

// Every line of the settings whose name is a drive "X:".
static void DogsDevDrive_Each(void (*take)(char letter, const char* folder)) {
    char drive[3] = {0, ':', 0}, folder[DOGS_DEV_PATH_SIZE];
    for (char letter = 'A'; letter <= 'Z'; letter++) {
        drive[0] = letter;
        if (DogsDevSetting_Take(drive, folder)) take(letter, folder);
    }
}

static DWORD gDogsDevDriveMask = 0;

static void DogsDevDrive_Map(char letter, const char* folder) {
    PlatDevDriveFolder_Set(letter, folder);
    gDogsDevDriveMask |= 1u << (letter - 'A');
}

static void DogsDevDrive_Long(const char* path, int length) {
    char line[DOGS_DEV_PATH_SIZE + 16];
    snprintf(line, sizeof line, "路径太长 %s", path);
    TraceText_Show(200, length, line);
}

int DogsDevDrives_Load() {
    for (char letter = 'A'; letter <= 'Z'; letter++) PlatDevDriveFolder_Set(letter, nullptr);
    gDogsDevDriveMask = 0;
    char path[MAX_PATH];
    LinkCurr_Dir(path, "", DOGS_DEV_SETTINGS);
    int present = path[0] != 0 && BaseFile_Exist(path);
    if (present) DogsDevDrive_Each(DogsDevDrive_Map);
    PlatDevDrives_Set(gDogsDevDriveMask);
    PlatDevDriveLong_Set(DogsDevDrive_Long);
    return present;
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
    strcpy(path, whole);
    return 1;
}
