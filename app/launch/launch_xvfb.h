#pragma once
#include <sys/types.h>

#include <string>

// The X server of the launcher's own where there is no display (Xvfb): in
// a session of its own, so that a Ctrl+C in the terminal reaches the
// program and not the server, ended by a TERM when the launcher ends
// however it ends (its parent-death signal), taking no TCP connection, and
// keyed by a cookie in .run.xauth, which the launcher writes through the
// data folder's descriptor, the user's alone, and removes at the end. The
// key is named to the server and to the program relative to their working
// folder, the data folder.

// The key file's name in the data folder.
extern const char kLaunchXvfb_Key[];

struct LaunchXvfb {
    pid_t pid;
    int number;  // its display's number
};

// One record of the xauth file format: the family FamilyLocal (256), the
// address `host`, the display's number, "MIT-MAGIC-COOKIE-1" and the
// cookie's 16 bytes, each field its length (two bytes, high first) then
// its bytes.
std::string LaunchXvfb_Record(const std::string& host, const std::string& number, const unsigned char cookie[16]);

// Starts the server on a free display (the server names it) with its key
// in the data folder `data` (open, the working folder). False with the
// line to say (after "run: "), nothing left running.
bool LaunchXvfb_Start(int data, LaunchXvfb* server, std::string* refusal);

// Ends the server and removes its key.
void LaunchXvfb_Stop(int data, const LaunchXvfb& server);
