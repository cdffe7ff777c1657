// Drives and memory. Inside the program the program folder stands in for
// its drive: it has no drive letter, so a question about a drive is
// answered for a folder, from the host mount that holds it.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/file_host.h"

static UINT gDriveTypeForced = DRIVE_UNKNOWN;
static DWORD gDriveDevMask = 0;
static std::string gDriveMountTable = "/proc/self/mountinfo";

void PlatDriveType_Set(UINT type) { gDriveTypeForced = type; }

void PlatDevDrives_Set(DWORD mask) { gDriveDevMask = mask; }

void PlatMountTable_Set(const char* hostPath) {
    gDriveMountTable = hostPath != nullptr ? hostPath : "/proc/self/mountinfo";
}

// The short name's drive is there while it names the program folder.
DWORD GetLogicalDrives() {
    return gDriveDevMask | (FileProgram_Host().empty() ? 0u : 1u << (kFileProgramLetter - 'A'));
}

// A bare drive "X:" or root "X:\": the program asks those of the folder it
// made current.
static bool DriveRoot_IsBare(const char* root) {
    return root[0] != 0 && root[1] == ':' && (root[2] == 0 || (root[2] == '\\' && root[3] == 0));
}

// File system type of the mount whose device is dev, from one line of the
// mount table: "id parent major:minor root point options... - type source".
static bool DriveMountLine_Type(const char* line, dev_t dev, std::string* type) {
    unsigned major = 0, minor = 0;
    if (std::sscanf(line, "%*s %*s %u:%u", &major, &minor) != 2) return false;
    if (makedev(major, minor) != dev) return false;
    const char* dash = std::strstr(line, " - ");
    if (dash == nullptr) return false;
    char name[64];
    if (std::sscanf(dash + 3, "%63s", name) != 1) return false;
    *type = name;
    return true;
}

static UINT DriveMount_Type(dev_t dev) {
    FILE* table = std::fopen(gDriveMountTable.c_str(), "re");
    if (table == nullptr) return DRIVE_FIXED;
    char line[4096];
    std::string type;
    while (std::fgets(line, sizeof line, table) != nullptr)
        if (DriveMountLine_Type(line, dev, &type)) break;
    std::fclose(table);
    return type == "iso9660" || type == "udf" ? DRIVE_CDROM : DRIVE_FIXED;
}

UINT GetDriveTypeA(const char* root) {
    if (gDriveTypeForced != DRIVE_UNKNOWN) return gDriveTypeForced;
    // The short name's root is the program folder itself, wherever the
    // current folder is.
    std::string host = ".";
    if (root != nullptr && (!DriveRoot_IsBare(root) || FileProgram_Named(root)) && !FileHost_Path(root, &host))
        return DRIVE_NO_ROOT_DIR;
    struct stat st;
    if (stat(host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return DRIVE_NO_ROOT_DIR;
    return DriveMount_Type(st.st_dev);
}

// A "Name: value kB" line of /proc/meminfo, in bytes.
static bool DriveMeminfo_Take(const char* line, const char* name, uint64_t* bytes) {
    size_t n = std::strlen(name);
    unsigned long long kb = 0;
    if (std::strncmp(line, name, n) != 0 || std::sscanf(line + n, " %llu", &kb) != 1) return false;
    *bytes = (uint64_t)kb * 1024;
    return true;
}

void GlobalMemoryStatus(MEMORYSTATUS* status) {
    if (status == nullptr) return;
    std::memset(status, 0, sizeof *status);
    status->dwLength = sizeof *status;
    uint64_t page = (uint64_t)sysconf(_SC_PAGESIZE);
    status->dwTotalPhys = (uint64_t)sysconf(_SC_PHYS_PAGES) * page;
    status->dwAvailPhys = (uint64_t)sysconf(_SC_AVPHYS_PAGES) * page;
    // Memory the host can give back (caches) counts as available, as the
    // kernel's own estimate says.
    if (FILE* info = std::fopen("/proc/meminfo", "re")) {
        char line[256];
        while (std::fgets(line, sizeof line, info) != nullptr) {
            DriveMeminfo_Take(line, "MemTotal:", &status->dwTotalPhys);
            DriveMeminfo_Take(line, "MemAvailable:", &status->dwAvailPhys);
        }
        std::fclose(info);
    }
    if (status->dwAvailPhys > status->dwTotalPhys) status->dwAvailPhys = status->dwTotalPhys;
    if (status->dwTotalPhys > 0)
        status->dwMemoryLoad = (DWORD)(100 - status->dwAvailPhys * 100 / status->dwTotalPhys);
}
