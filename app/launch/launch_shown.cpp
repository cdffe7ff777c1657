/*
 * Sorts a folder path into one of four cases and words the line for the three that are not shown
 * as they are. LaunchShown_Of tests for a backslash, then the coding, then the length, and the
 * first test to fail decides. LaunchShown_Said calls it and turns its answer into text.
 */
#include "app/launch/launch_shown.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

#include "app/launch/launch_quote.h"

// The path's length in GB2312, or false where the coding lacks one of its
// characters (or the path is not UTF-8).
static bool LaunchShown_Coded(const std::string& path, size_t* length) {
    iconv_t coder = iconv_open("GB2312", "UTF-8");
    if (coder == (iconv_t)-1) return false;
    // Two bytes of room for each byte of UTF-8 is more than GB2312 can need, so the conversion
    // never stops for lack of space.
    std::vector<char> out(path.size() * 2 + 4);
    char* in = const_cast<char*>(path.data());
    size_t inLeft = path.size();
    char* at = out.data();
    size_t outLeft = out.size();
    bool whole = iconv(coder, &in, &inLeft, &at, &outLeft) != (size_t)-1 && inLeft == 0;
    iconv_close(coder);
    *length = out.size() - outLeft;
    return whole;
}

// Printable ASCII is its own coding: no conversion needed.
static bool LaunchShown_Plain(const std::string& path) {
    for (unsigned char c : path)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

LaunchShown LaunchShown_Of(const std::string& path) {
    // A backslash is printable ASCII and would pass as plain below, so it is looked for first.
    if (path.find('\\') != std::string::npos) return kLaunchShown_Backslash;
    size_t length = path.size();
    // A plain path keeps its byte count. "/home/" and 18 Chinese characters make 6 + 36 = 42 and
    // pass, though UTF-8 takes 60 bytes for them; a 19th makes 44, too long.
    if (!LaunchShown_Plain(path) && !LaunchShown_Coded(path, &length)) return kLaunchShown_Coding;
    return length > kLaunchShown_Max ? kLaunchShown_Long : kLaunchShown_AsIs;
}

std::string LaunchShown_Said(const std::string& path) {
    switch (LaunchShown_Of(path)) {
        case kLaunchShown_AsIs:
            return "";
        case kLaunchShown_Long:
            return "your folder " + LaunchQuote_Name(path) + " is longer than the program's " + std::to_string(kLaunchShown_Max) +
                   " characters: the program shows it as Q:\\";
        case kLaunchShown_Backslash:
            return "your folder " + LaunchQuote_Name(path) + " holds a \\, the program's own separator of folders: the program shows it as Q:\\";
        case kLaunchShown_Coding:
            break;
    }
    return "your folder " + LaunchQuote_Name(path) + " holds a character the program's coding (GB2312) has not: the program shows it as Q:\\";
}
