/*
 * Picks the folder's path from the environment alone, without looking at the disk: an absolute
 * XDG_DATA_HOME comes first, a relative one is reported in *said and passed over, then HOME is
 * used.
 */
#include "app/launch/launch_data.h"

#include <cstdlib>

#include "app/launch/launch_quote.h"

bool LaunchData_Path(std::string* path, std::string* said, std::string* refusal) {
    const char* base = std::getenv("XDG_DATA_HOME");
    said->clear();
    if (base != nullptr && base[0] != 0 && base[0] != '/') {
        *said = "XDG_DATA_HOME=" + LaunchQuote_Name(base) + " is not an absolute path and is ignored";
        base = nullptr;
    }
    if (base != nullptr && base[0] != 0) {
        *path = std::string(base) + "/orvanta";
        return true;
    }
    // An unset or empty XDG_DATA_HOME lands here too, with *said left empty.
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        *refusal = "HOME is not set to an absolute path: set it, or XDG_DATA_HOME, to say where your folder goes";
        return false;
    }
    *path = std::string(home) + "/.local/share/orvanta";
    return true;
}
