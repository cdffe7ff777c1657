// Services of higher subsystems that the library subsystem needs: the
// personal records' settings and the clip editor's selection file. Their
// subsystems install them at start-up, tests install fakes; no library
// header includes a higher one. Until installed, each default does the
// least its users need.
#pragma once

// The logged-in user's setting of key (value holds 31 bytes, trailing
// blanks removed; empty when the key is not stored). The default knows no
// user: it fails with the value empty.
typedef int (*HookLoonConfigReadFunc)(const char* key, char* value);
void HookLoonConfigRead_Set(HookLoonConfigReadFunc func);  // null restores the default
int HookLoonConfig_Read(const char* key, char* value);

// The full path of the audio clip editor's selection file, a temporary
// clip file in "\Temp\"; empty while there is none. The default: empty.
typedef const char* (*HookWaveDragFileFunc)();
void HookWaveDragFile_Set(HookWaveDragFileFunc func);  // null restores the default
const char* HookWaveDragFile_Take();
