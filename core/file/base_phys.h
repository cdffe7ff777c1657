// The physical writes of the file layer, for the layer's own units only
// (base_file.cpp, base_trans.cpp): each one is a point of the test fault
// injection (core/file/base_file_test.h, told by the platform's file watcher),
// may fail or end the process there, and notes the cause of a failure
// (BaseStoreFail_Cause). Each returns 1 or 0 and does not report.
#pragma once

#include "platform/win_file.h"

int BasePhys_Write(HANDLE file, const void* buffer, DWORD n);  // at the handle's position
int BasePhys_WriteAt(HANDLE file, DWORD offset, const void* buffer, DWORD n);
int BasePhys_SetEnd(HANDLE file, DWORD size);
int BasePhys_Flush(HANDLE file);
int BasePhys_SetTime(HANDLE file, const FILETIME* lastWrite);
// Syncs the folder holding path (its entries: a file just made there).
int BasePhys_FolderFlush(const char* path);
// A copy made by the host counts as one write of bytes.
int BasePhys_Copy(const char* source, const char* target);
// Reads exactly n bytes at offset of the disk file at path, a read of kind
// (BaseReadKind, core/file/base_file_test.h) for the fault layer, which counts
// reads apart from the points. A failure is noted as a read's
// (BASE_STORE_NOREAD), the last error left BASE_ERROR_READ.
int BasePhys_ReadAt(const char* path, int kind, HANDLE file, DWORD offset, void* buffer, DWORD n);
