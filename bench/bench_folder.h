// Where the benchmarks find the build's program folder (generated fonts,
// demo data): beside bench/ in the build tree, or QIV_PROGRAM_DIR.
#pragma once

#include <string>

// The host path of the program folder, empty when it cannot be told.
std::string BenchProgram_Folder();
