#pragma once
#include <string>

// Every entry of the data folder, looked at once before the set-up changes
// anything there: each the user's, and each written by neither its group
// nor others. An entry another user left there (a program file of the
// build's size and time, a folder of the program's open to all, a library)
// is refused in one line naming it and the way out, never kept for the
// learner's nor written into; the user's entries others may write (a
// folder filled under a umask of 002 or 000) are counted in one line that
// names the first and gives one command for all of them. A link of the
// user's is judged by what it leads to (LaunchWalk_Link), which the
// program would open through it; one in User/ whose target outside the
// data folder others may read is refused too. An entry of the user's whose
// owner's bits are gone (a folder the user may not list, enter or write
// in, a file the user may not read) is refused in one line naming the
// first, with `chmod -R u+rwX,go-w`, before the walk goes into it.

bool LaunchScan_Check(int data, const std::string& shown, std::string* refusal);
