// Test-only switch of the developer flags.
#pragma once

// Sets the five flags from the bits of mask: bit 0 flag 1 ... bit 4 flag 5.
void DogsDevFlags_TestSet(int mask);
