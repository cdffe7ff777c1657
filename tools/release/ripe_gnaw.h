// The library files check: every sentence library of an edition folder is
// tested before it ships (volume against the folder, sentence numbers, word
// counts against the texts and the word records, surplus word records,
// versions, clips, word voices, new words, unreferenced audio, cover, kind,
// short name, extension case), mended where it can be in repair mode, and
// the number of libraries compared with the volume's lesson count, and the
// trial and gift editions' copies with the download edition's. The run
// over the developer's folder slots repairs always.
#pragma once

#include "platform/win_types.h"

// The run over the folder slots: slot 0 the debug folder, slots 1 to 999
// the settings "slot1" to "slot999" when given. Reports "\Temp\zzzRT%03d.txt",
// a summary "\Temp\zzzRTest.txt" for a clean run without reports, and the
// run's end sound. 1.
int SoftRipeAllGnaw_Test();
// The missing-folder report: when the folder does not exist, the report
// with its "tPath" line and a count of 1. 1, or 0 when the report cannot be
// made.
int SoftRipePath_Test(const char* folder, const char* reportName, unsigned int* count);
// The summary of an error-free run (elapsed: milliseconds). 1 when written.
int SoftRipeTestSum_Save(const char* reportName, int volumes, unsigned int count, DWORD elapsed);
// The walk over one edition folder with its own report "\Temp\<reportName>".
// 1 when it wrote the report; 0 with a count of 0 when the folder does not
// exist or the report cannot be made.
int SoftRipeGnawFile_Test(const char* folder, const char* reportName, unsigned int* count, int mode);
// The test of one library, into the caller's open report: its number of
// problem lines in *count. 1 when the library exists and could be opened.
int SoftRipeOneGnaw_Test(HANDLE report, const char* path, unsigned int* count, int mode);
// The number of libraries found against the volume's lesson count. 1 when
// they agree or the difference is tolerated; 0 otherwise (and, writing
// nothing, for a volume outside 1 to 999).
int SoftRipeGnawJall_Test(HANDLE report, const char* folder, int volume, int lessons, int found, unsigned int* count);
// Word records whose position lies beyond their sentence's words, or out
// of order: their number in *count; in repair mode they are removed. 1 when
// the library could be opened.
int GnawRipeRestWord_Delete(const char* path, int* count, int mode);
// *isLower = 1 when the extension of the file name is in small letters; in
// repair mode a file whose extension is not gets it so. 1 unless the file is
// missing, its name has no "." or the rename failed.
int GnawRipeFileExt_Lower(const char* path, int* isLower, int mode);
// Clears the new-word flag of every word record ("N"). 1 when the library
// could be opened.
int GnawSoftRipeTyro_Init(const char* path);
