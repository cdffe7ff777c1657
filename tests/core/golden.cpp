/*
 * Reads whole host files into strings, raw or parsed from hexadecimal text; a file that cannot be
 * opened gives an empty string either way.
 */
#include "tests/core/golden.h"

#include <fstream>
#include <sstream>

std::string TestGolden_Read(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string TestGoldenHex_Read(const std::string& hostPath) {
    std::istringstream in(TestGolden_Read(hostPath));
    std::string line, bytes;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream hex(line);
        // Each line has its own stream, so a token that is not hexadecimal ends that line alone.
        unsigned value = 0;
        while (hex >> std::hex >> value) bytes.push_back((char)value);
    }
    return bytes;
}
