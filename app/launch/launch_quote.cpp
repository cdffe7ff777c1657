#include "app/launch/launch_quote.h"

#include <cstdio>

#include "app/launch/launch_char.h"

// ASCII characters that mean nothing to a shell and need no quotes (any
// character shown beyond ASCII needs none either).
static bool LaunchQuote_Plain(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    for (const char* at = "%+,-./:=@_"; *at != 0; at++)
        if (c == (unsigned char)*at) return true;
    return false;
}

// The length of the UTF-8 character at `at` that a terminal shows as a
// mark of its own (a graphic character, in its shortest form, that shows
// neither as nothing nor as a space), or 0 where the byte there must be
// escaped.
static size_t LaunchQuote_Shown(const std::string& name, size_t at) {
    const unsigned char lead = (unsigned char)name[at];
    if (lead < 0x80) return lead >= 0x20 && lead != 0x7f && lead != '\'' ? 1 : 0;
    size_t size = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
    if (size == 0 || lead > 0xf4 || at + size > name.size()) return 0;
    unsigned long code = lead & (0x7f >> size);
    for (size_t next = 1; next < size; next++) {
        const unsigned char c = (unsigned char)name[at + next];
        if ((c & 0xc0) != 0x80) return 0;
        code = (code << 6) | (c & 0x3f);
    }
    static const unsigned long kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    return code >= kLeast[size] && LaunchChar_Graphic((uint32_t)code) && !LaunchChar_Blank((uint32_t)code) ? size : 0;
}

// One byte inside $'...', as a shell's escape for it.
static std::string LaunchQuote_Escape(unsigned char c) {
    switch (c) {
        case '\a': return "\\a";
        case '\b': return "\\b";
        case '\t': return "\\t";
        case '\n': return "\\n";
        case '\v': return "\\v";
        case '\f': return "\\f";
        case '\r': return "\\r";
        case '\'': return "\\'";
    }
    char octal[8];
    std::snprintf(octal, sizeof octal, "\\%03o", (unsigned)c);
    return octal;
}

// The name quoted: each run of shown characters in '...', each run of
// the others in $'...', side by side as one word.
static std::string LaunchQuote_Quoted(const std::string& name) {
    if (name.empty()) return "''";
    std::string out;
    for (size_t at = 0; at < name.size();) {
        const bool shown = LaunchQuote_Shown(name, at) > 0;
        out += shown ? "'" : "$'";
        for (size_t size; at < name.size() && ((size = LaunchQuote_Shown(name, at)) > 0) == shown;) {
            out += shown ? name.substr(at, size) : LaunchQuote_Escape((unsigned char)name[at]);
            at += shown ? size : 1;
        }
        out += "'";
    }
    return out;
}

std::string LaunchQuote_Name(const std::string& name) {
    for (size_t at = 0, size; at < name.size(); at += size) {
        size = LaunchQuote_Shown(name, at);
        if (size == 0 || (size == 1 && !LaunchQuote_Plain((unsigned char)name[at]))) return LaunchQuote_Quoted(name);
    }
    return name.empty() ? "''" : name;
}

std::string LaunchQuote_Word(const std::string& name) { return LaunchQuote_Quoted(name); }
