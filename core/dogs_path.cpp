// The developer settings file and the developer folders it names.
#include "core/dogs_path.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

#include "core/file/base_file.h"
#include "core/file/file_text.h"
#include "core/link.h"
#include "core/text.h"
#include "core/trace.h"
#include "platform/win_file.h"

// Returns 0 only when the file is missing or cannot be read. An empty file, or a callback that
// stops early, still gives 1.
int DogsDevLine_Each(DogsDevLine take, void* context) {
    char path[MAX_PATH];
    LinkCurr_Dir(path, "", DOGS_DEV_SETTINGS);
    HANDLE file = INVALID_HANDLE_VALUE;
    if (path[0] == 0 || !BaseFile_Exist(path) || !BaseFileOpen_READ(path, &file)) return 0;
    DWORD size = 0;
    std::string text;
    int ok = BaseGetFile_Size(file, &size);
    if (ok && size > 0) {
        text.resize(size);
        ok = BaseFileBYTE_Read(file, 0, text.data(), size);
    }
    BaseFile_Close(file);
    // An overlong or damaged line is the caller's to judge: reading goes on
    // after it, so one bad line never hides the settings below it.
    int number = 0;
    for (size_t at = 0; ok && at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        size_t length = end - at;
        // The length check keeps an empty line from looking at the byte before its own start,
        // which at offset 0 would lie outside the text.
        if (length > 0 && text[end - 1] == '\r') length--;
        if (!take(context, ++number, text.substr(at, length))) break;
        at = end + 1;
    }
    return ok;
}

namespace {
struct DogsDevSought {
    const char* name;
    char* value;
};
}  // namespace

// Returns 1 to go on to the next line and 0 to stop, so the first usable value wins. An empty or
// overlong value leaves the search running, and a later line of the same name can still supply it.
static int DogsDevSetting_Seek(void* context, int, const std::string& raw) {
    DogsDevSought* sought = (DogsDevSought*)context;
    if (raw.size() > FILE_LINE_MOST) return 1;
    char line[FILE_LINE_SIZE];
    std::snprintf(line, sizeof line, "%s", raw.c_str());
    // The cast matters where char is signed: bytes above 127, as in Chinese folder names, would be
    // negative and turn into blanks.
    for (char* c = line; *c != 0; c++)
        if ((unsigned char)*c < 32) *c = ' ';
    // Only the first "=" divides the line, so a value may itself contain one.
    char* equal = strchr(line, '=');
    if (line[0] == ';' || line[0] == '#' || equal == nullptr) return 1;
    *equal = 0;
    TextHeadBlank_Cut(TextTailBlank_Cut(line));
    if (strcasecmp(line, sought->name) != 0) return 1;
    char* text = equal + 1;
    TextHeadBlank_Cut(TextTailBlank_Cut(text));
    if (strlen(text) < DOGS_DEV_PATH_SIZE) strcpy(sought->value, text);
    return sought->value[0] == 0;
}

// value must hold DOGS_DEV_PATH_SIZE bytes. An unreadable file and an absent name both give 0.
int DogsDevSetting_Take(const char* name, char* value) {
    value[0] = 0;
    DogsDevSought sought = {name, value};
    DogsDevLine_Each(DogsDevSetting_Seek, &sought);
    return value[0] != 0;
}

// Every line of the settings whose name is a drive "X:".
static void DogsDevDrive_Each(void (*take)(char letter, const char* folder)) {
    char drive[3] = {0, ':', 0}, folder[DOGS_DEV_PATH_SIZE];
    // Each letter reads the settings afresh, so folders arrive in letter order, at most one per
    // letter.
    for (char letter = 'A'; letter <= 'Z'; letter++) {
        drive[0] = letter;
        if (DogsDevSetting_Take(drive, folder)) take(letter, folder);
    }
}

static DWORD gDogsDevDriveMask = 0;

// A refused mapping (not an absolute folder) leaves its letter off the drives.
static void DogsDevDrive_Map(char letter, const char* folder) {
    // Bit 0 stands for A, so C adds 1 << 2, which is 4.
    if (PlatDevDriveFolder_Set(letter, folder)) gDogsDevDriveMask |= 1u << (letter - 'A');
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
    // Also runs without a settings file, handing over an empty mask so that no drive of an earlier
    // load remains.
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
    // A join cut off by snprintf is still longer than this limit, so it is refused too and path
    // stays empty.
    if (strlen(whole) >= DOGS_DEV_PATH_SIZE) return 0;
    strcpy(path, whole);
    return 1;
}
