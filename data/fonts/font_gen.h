// The generator of the program's bitmap font files from system fonts.
#pragma once

#include <string>

#include "data/fonts/font_face.h"

// Where the system fonts of the Debian packages lie.
struct FontSources {
    std::string wqyBitmapDir;   // xfonts-wqy: wenquanyi_*.pcf
    std::string zenhei;         // fonts-wqy-zenhei: wqy-zenhei.ttc
    std::string liberationDir;  // fonts-liberation2
    std::string dejavuDir;      // fonts-dejavu-core
};

// Each writes one file; false with a message on standard error.
bool FontChin_Generate(FT_Library library, const FontSources& sources, const std::string& outPath);
bool FontChinStub_Generate(const std::string& outPath);
bool FontEng_Generate(FT_Library library, const FontSources& sources, const std::string& phoneTablePath,
                      const std::string& outPath);

// Writes a whole file; false with a message on standard error.
bool FontFile_Write(const std::string& path, const std::string& bytes);
