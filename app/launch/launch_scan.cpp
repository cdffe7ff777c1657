#include "app/launch/launch_scan.h"

#include <strings.h>
#include <sys/stat.h>

#include "app/launch/launch_entry.h"
#include "app/launch/launch_quote.h"
#include "app/launch/launch_tree.h"
#include "app/launch/launch_walk.h"

bool LaunchScan_Check(int data, const std::string& shown, std::string* refusal) {
    LaunchJudged judged = {};
    std::string fault;
    auto visit = [&](int parent, const std::string& name, const struct stat& st, std::string*) {
        if (!LaunchEntry_Judge(parent, shown, name, st, &judged)) return false;
        // The program finds User/ in any letter case.
        const bool personal = strncasecmp(name.c_str(), "User/", 5) == 0;
        if (S_ISLNK(st.st_mode)) judged.owner = LaunchWalk_Link(shown + "/" + name, shown, personal);
        return judged.owner.empty();
    };
    bool listed = LaunchTree_Walk(data, visit, &fault);
    *refusal = LaunchEntry_Said(judged, shown);
    if (listed || !refusal->empty()) return refusal->empty();
    *refusal = "could not look into your folder " + LaunchQuote_Name(shown) + ": " + fault;
    return false;
}
