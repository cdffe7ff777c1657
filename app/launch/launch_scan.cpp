#include "app/launch/launch_scan.h"

#include <sys/stat.h>

#include "app/launch/launch_entry.h"
#include "app/launch/launch_tree.h"

bool LaunchScan_Check(int data, const std::string& shown, std::string* refusal) {
    std::string fault;
    auto visit = [&](int parent, const std::string& name, const struct stat& st, std::string*) {
        *refusal = LaunchEntry_Owner(shown, name, st, parent);
        if (refusal->empty() && S_ISDIR(st.st_mode)) *refusal = LaunchEntry_Written(shown, name, st);
        return refusal->empty();
    };
    if (LaunchTree_Walk(data, visit, &fault)) return true;
    if (refusal->empty()) *refusal = "could not look into your folder " + shown + ": " + fault;
    return false;
}
