// Files written by hand for the tests, read on the host: whole, or as
// hexadecimal bytes (lines of byte values; "#" lines are comments).
#pragma once

#include <string>

std::string TestGolden_Read(const std::string& hostPath);
std::string TestGoldenHex_Read(const std::string& hostPath);
