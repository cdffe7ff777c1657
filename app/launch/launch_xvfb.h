#pragma once
#include <sys/types.h>

#include <string>

// The X server of the launcher's own where there is no display (Xvfb): in
// a session of its own, so that a Ctrl+C in the terminal reaches the
// program and not the server, ended by a TERM when the launcher ends
// however it ends (its parent-death signal), and keyed by a cookie in
// .run.xauth, which the launcher writes through the data folder's
// descriptor, the user's alone, and removes at the end. The key is named
// to the server and to the program relative to their working folder, the
// data folder.
//
// /tmp is everyone's: another user may leave a file where the server or
// its keymap compiler would write (/tmp/server-N.xkm), or make
// /tmp/.X11-unix a folder of theirs. So the launcher picks the display
// number itself, past every number something in /tmp already names, tries
// the next when the server ends at once, and the server listens only on
// Linux's abstract socket (no TCP, no socket file in /tmp/.X11-unix), which
// no folder of anyone's holds. Another process can still hold that
// socket's name: the refusal after the last number names what stood in
// the way, and its holder, and asks the machine's administrator only for
// what another user holds. The server runs under umask 077, so nothing it
// or its keymap compiler makes in /tmp is another user's to read or
// write. A server that does not answer within a bound (30 s) is killed and
// the start refused at once. What the server says goes to .run.xvfb.log in
// the data folder, kept after the run.

// The key file's name in the data folder, and the server's log's.
extern const char kLaunchXvfb_Key[];
extern const char kLaunchXvfb_Log[];

struct LaunchXvfb {
    pid_t pid;
    int number;  // its display's number
};

// One record of the xauth file format: the family FamilyLocal (256), the
// address `host`, the display's number, "MIT-MAGIC-COOKIE-1" and the
// cookie's 16 bytes, each field its length (two bytes, high first) then
// its bytes.
std::string LaunchXvfb_Record(const std::string& host, const std::string& number, const unsigned char cookie[16]);

// Sets how long a server may take to say it takes connections, in
// seconds (30 by default): a test's server that never answers need not
// hold it that long.
void LaunchXvfb_SetWait(int seconds);

// Starts the server on the first display it takes, from :0, with its key
// and log in the data folder `data` (open, the working folder; `shown` its
// path, for the lines). False with the line to say (after "run: "),
// nothing left running; false with an empty line when a stop signal came
// meanwhile.
bool LaunchXvfb_Start(int data, const std::string& shown, LaunchXvfb* server, std::string* refusal);

// Ends the server and removes its key.
void LaunchXvfb_Stop(int data, const LaunchXvfb& server);
