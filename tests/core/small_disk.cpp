/*
 * Gives tests a host folder whose writes fail, by mounting over it and later detaching what was
 * mounted. SmallDisk_Spoil picks the kind: it measures the folder, mounts a slightly larger tmpfs
 * and fills it, or makes the folder a read-only bind mount. Both mounting routines record the
 * folder in one static list, which SmallDisk_UnmountAll empties from the back. The folder readers
 * are separate: they turn a tree into a map, so that two states can be compared.
 */
#include "tests/core/small_disk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

static std::vector<std::string> gSmallDiskMounts;

static std::string SmallDiskFile_Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool SmallDisk_Mount(const std::string& hostFolder, long bytes) {
    std::map<std::string, std::string> files;
    std::error_code ignored;
    // The files must be in memory before the mount, because the tmpfs then hides the folder's own
    // contents.
    for (auto& entry : std::filesystem::directory_iterator(hostFolder, ignored))
        if (entry.is_regular_file()) files[entry.path().filename().string()] = SmallDiskFile_Read(entry.path());
    std::string options = "size=" + std::to_string(bytes);
    if (mount("tmpfs", hostFolder.c_str(), "tmpfs", 0, options.c_str()) != 0) return false;
    // Recorded before the copying, so a copy that fails halfway still leaves a mount that
    // SmallDisk_UnmountAll will detach.
    gSmallDiskMounts.push_back(hostFolder);
    for (auto& [name, content] : files) {
        std::ofstream out(hostFolder + "/" + name, std::ios::binary);
        out.write(content.data(), (std::streamsize)content.size());
        if (!out) return false;
    }
    return true;
}

bool SmallDisk_Fill(const std::string& hostFolder) {
    int fd = open((hostFolder + "/fill.bin").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return false;
    static const char kBlock[4096] = {};
    long written = 0;
    // Whole blocks first, then single bytes into the last partial one.
    for (size_t piece : {sizeof kBlock, (size_t)1}) {
        ssize_t n = 0;
        while ((n = write(fd, kBlock, piece)) > 0) written += n;
    }
    fsync(fd);
    close(fd);
    return written > 0;
}

bool ReadOnly_Mount(const std::string& hostFolder) {
    // Linux ignores MS_RDONLY on the first bind, so read-only takes a second call that remounts
    // the bind.
    if (mount(hostFolder.c_str(), hostFolder.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
    gSmallDiskMounts.push_back(hostFolder);
    return mount(nullptr, hostFolder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

bool SmallDisk_Spoil(const std::string& hostFolder, bool full) {
    if (!full) return ReadOnly_Mount(hostFolder);
    long used = 0;
    for (auto& [name, bytes] : FolderBytes_Read(hostFolder)) used += (long)bytes.size();
    // A folder holding 10000 bytes gets a disk of 10000 + 262144 = 272144 bytes.
    return SmallDisk_Mount(hostFolder, used + 256 * 1024) && SmallDisk_Fill(hostFolder);
}

void SmallDisk_UnmountAll() {
    while (!gSmallDiskMounts.empty()) {
        // MNT_DETACH takes the mount out of the tree even while a file on it is still open.
        umount2(gSmallDiskMounts.back().c_str(), MNT_DETACH);
        gSmallDiskMounts.pop_back();
    }
}

std::map<std::string, std::string> FolderBytes_Read(const std::string& hostFolder) {
    std::map<std::string, std::string> files;
    std::error_code ignored;
    for (auto& entry : std::filesystem::recursive_directory_iterator(hostFolder, ignored))
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), hostFolder).string()] = SmallDiskFile_Read(entry.path());
    return files;
}

std::map<std::string, std::string> FolderSums_Read(const std::string& hostFolder, const std::string& skipped) {
    std::map<std::string, std::string> sums;
    for (const auto& [name, bytes] : FolderBytes_Read(hostFolder))
        if (name.rfind(skipped, 0) != 0)
            sums[name] = std::to_string(bytes.size()) + ":" + std::to_string(std::hash<std::string>()(bytes));
    return sums;
}
