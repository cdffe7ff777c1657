// The program's resource table: bitmaps, icons, cursors and WAVE sounds
// built into the executable, found by numeric id or by name.
#pragma once

// Registers every built-in resource with the platform layer; calling it
// again changes nothing.
void Resources_Install();
