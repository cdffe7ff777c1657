// What both generators write: C++ files that embed binary files with the
// assembler's .incbin.
#pragma once

#include <string>

// A path as the assembler reads it inside a C++ string literal: quoted,
// with \ and " escaped for the assembler and again for C++.
inline std::string Embed_Quote(const std::string& path) {
    std::string out = "\\\"";
    for (char c : path) {
        if (c == '\\' || c == '"') out += "\\\\\\";
        out += c;
    }
    return out + "\\\"";
}
