#pragma once
#include <string>

// Every entry of the data folder, looked at once before the set-up changes
// anything there: each the user's, and each folder written by no other
// (the user's private group aside). An entry another user left there (a
// program file of the build's size and time, a folder of the program's
// open to all, a library) is refused in one line naming it and the way
// out, never kept for the learner's nor written into.

bool LaunchScan_Check(int data, const std::string& shown, std::string* refusal);
