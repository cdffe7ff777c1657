// The file formats the art generator writes: 24-bit BMP, icon and cursor
// files with one 32-bit image, and PCM WAVE files.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/win_types.h"

typedef std::vector<uint8_t> ArtBytes;
// 0xAARRGGBB; alpha 0 is transparent.
typedef std::function<uint32_t(int x, int y)> ArtPixelFunc;

bool ArtFile_Write(const std::string& path, const ArtBytes& bytes);
// The whole picture selected into dc, as a 24-bit BMP file.
ArtBytes ArtBmp_FromDc(HDC dc, int width, int height);
// type 1 icon, 2 cursor (with its hot spot).
ArtBytes ArtIco_Make(int type, int size, int hotX, int hotY, const ArtPixelFunc& pixel);
// 16-bit mono PCM at rate from samples in -1 to 1.
ArtBytes ArtWave_Make(const std::vector<double>& samples, int rate);
