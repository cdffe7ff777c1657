#pragma once
#include <sys/types.h>
#include <string>

// The user's private group, read from the machine's own files
// (/etc/nsswitch.conf, /etc/group, /etc/passwd), never from a directory
// service, which need not list every member of a group.

// Whether `gid` is the user's (geteuid's) private group: the machine's groups and
// users come from its files alone, `gid` is the user's primary group, every
// /etc/group line of that gid has the user's name and no member but the user, and
// no other line of /etc/passwd has it as primary gid. False when any of it does
// not hold or a file cannot be read.
bool LaunchGroup_Private(gid_t gid);

// The name the first /etc/group line of `gid` gives it, else the number.
std::string LaunchGroup_Name(gid_t gid);
