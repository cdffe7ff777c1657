// The program's random numbers. One pseudo-random sequence serves them and
// the filler of the field scramblers.
#pragma once

#include <cstdint>

int RandNumber_Fill(uint32_t* numbers, int n);  // each 0 to 9999
int RandIndex_Take(int* index, int n);  // 0 to n - 1, unlike the previous where it can
int RandGet_Seed(uint32_t* value, int n);  // tick count mod n
// The next value of the shared generator, 0 to 32767 (the scramblers' filler).
int RandNext_Value();
