#include "app/launch/launch_scan.h"

#include <strings.h>
#include <sys/stat.h>

#include "app/launch/launch_entry.h"
#include "app/launch/launch_quote.h"
#include "app/launch/launch_tree.h"
#include "app/launch/launch_walk.h"

// The fault of the user's entry `name` (stat `st`) whose owner's bits are
// gone (a folder at 666): a folder the user may not list, enter or write
// in, a file the user may not read; "" for none. Nothing of the user's
// goes past it: not the tree walk, the narrowing's copies or the program,
// and not the way out of the other refusals (`chmod -R go-w` cannot enter
// such a folder, and leaves it as closed). Its own way out gives the
// owner's bits back to all and takes the others' write with them, so the
// next start is taken (`acl`: one judged so far has an access ACL).
static std::string LaunchScan_Shut(const std::string& shown, const std::string& name, const struct stat& st, bool acl) {
    const bool folder = S_ISDIR(st.st_mode);
    if (folder ? (st.st_mode & S_IRWXU) == S_IRWXU : !S_ISREG(st.st_mode) || (st.st_mode & S_IRUSR) != 0) return "";
    const std::string word = LaunchQuote_Word(shown);
    return LaunchQuote_Name(shown + "/" + name) +
           (folder ? " is a folder of yours that you may not list, enter or write in"
                   : " is a file of yours that you may not read") +
           " (mode " + LaunchEntry_Mode(st) + "), so no start can set it up: " +
           (acl ? "setfacl -R -b " + word + " && " : "") + "chmod -R u+rwX,go-w " + word;
}

bool LaunchScan_Check(int data, const std::string& shown, std::string* refusal) {
    LaunchJudged judged = {};
    std::string fault;
    auto visit = [&](int parent, const std::string& name, const struct stat& st, std::string*) {
        if (!LaunchEntry_Judge(parent, shown, name, st, &judged)) return false;
        // The program finds User/ in any letter case.
        const bool personal = strncasecmp(name.c_str(), "User/", 5) == 0;
        // Before a folder is gone into: the walk would stop at one shut.
        judged.owner = S_ISLNK(st.st_mode) ? LaunchWalk_Link(shown + "/" + name, shown, personal)
                                           : LaunchScan_Shut(shown, name, st, judged.acl);
        return judged.owner.empty();
    };
    bool listed = LaunchTree_Walk(data, visit, &fault);
    *refusal = LaunchEntry_Said(judged, shown);
    if (listed || !refusal->empty()) return refusal->empty();
    *refusal = "could not look into your folder " + LaunchQuote_Name(shown) + ": " + fault;
    return false;
}
