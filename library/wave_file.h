// WAVE file utilities. All recorded audio is uncompressed PCM (11025, 22050
// or 44100 Hz; 8 or 16 bits; 1 or 2 channels) in two forms: stand-alone
// WAVE files (the 44-byte header the program writes, then the data) and
// audio blocks appended to a container (a sentence library, the word-audio
// store), each a 32-byte block head and the data. All numbers are
// little-endian.
//
// Unless said otherwise an operation returns 1 or 0, clears its outputs on
// entry and reports through FuncFail_Report with its own name. A path
// argument is opened and closed by the operation; a file argument is a
// handle the caller opened.
#pragma once

#include "platform/win_types.h"

#define WAVE_NORM_HEAD_LEN 44  // header of a written WAVE file; data from here
#define WAVE_SOME_HEAD_LEN 32  // block head in a container
#define WAVE_END_MARK 0x1A     // after copied data; counted in no size
#define WAVE_PAIR_LEN 8        // a clip position pair in a record

// The last WAVE header read by WaveReadFile_Head (not to be used after it
// failed).
extern DWORD gWaveHeadRate;
extern DWORD gWaveHeadBits;
extern DWORD gWaveHeadChannels;
extern DWORD gWaveHeadAlign;
extern DWORD gWaveHeadDataSize;
extern DWORD gWaveHeadRiffSize;
extern DWORD gWaveHeadByteRate;
extern DWORD gWaveHeadDataOffset;
extern DWORD gWaveHeadFormatTag;
extern DWORD gWaveHeadFmtSize;

// ---- clip position pairs ----
// Stores a and b in the 8 bytes of pair; returns pair. Does not report.
char* WavShift_Byte(char* pair, DWORD a, DWORD b);
// Unpacks a pair; two leading blanks mean no clip (0 and 0). Always 1.
int WavShift_Int(const char* pair, DWORD* a, DWORD* b);

// ---- formats and play times ----
// 1 when rate, bits and channels are a format the program plays.
int WaveFormat_Valid(DWORD rate, DWORD bits, DWORD channels);
// Parses the RIFF header of an open file of the given size into the header
// variables; 1 when a data chunk was found.
int WaveReadFile_Format(HANDLE file, DWORD size);
// Sets the header variables to their defaults, parses the file and checks
// its format; 1 for an accepted file, whose data size is then cut to the
// bytes present in whole blocks.
int WaveReadFile_Head(const char* path);
// 1 when the file's header is exactly the written header of an accepted
// format.
int WaveFileNorm_Sure(const char* path);
// (count div rate) x 1000 + ((count mod rate) x 1000) div rate; a rate of 0
// gives 0. Always 1.
int WaveCountPlay_Spend(DWORD count, DWORD byteRate, DWORD* ms);
// Play time of a written WAVE file (data size = RIFF size - 36, byte rate
// at 28).
int WaveFilePlay_Spend(const char* path, DWORD* ms);
// Play time of the block start..end of an open container: with a valid
// head the data behind it at the head's byte rate, otherwise the whole span
// at 11025 bytes per second. A span whose end lies before its start takes
// no time. Always 1.
int WaveSomePlay_Spend(HANDLE file, DWORD start, DWORD end, DWORD* ms);
// The format of the block at start: 1 when its 32 bytes are a valid head;
// otherwise 0 with 11025, 8 and 1.
int WaveSomeSample_Rate(HANDLE file, DWORD start, DWORD* rate, DWORD* bits, DWORD* channels);

// ---- writing ----
// Copies source bytes first..last (inclusive) to position of target, then
// writes one 0x1A after them. Fails when no copy buffer can be had, the
// range is empty or reversed, or a read or write fails.
int WaveCopySome_Tail(HANDLE source, HANDLE target, DWORD first, DWORD last, DWORD position);
// Creates path anew with the 44-byte header for the format and data size
// and 0x1A at offset 44.
int WaveCreateFile_Head(const char* path, DWORD rate, DWORD bits, DWORD channels, DWORD dataSize);
// Writes the block start..end of a container (end > start, inside the
// container) as a stand-alone WAVE file ending with 0x1A.
int WaveSomeCopyTo_File(const char* container, const char* wave, DWORD start, DWORD end);
// Where the next audio block of an open container starts when it would
// start at position: a start whose two low bytes are both blanks would read
// back as "no clip", so such a block starts one byte later, behind a filler
// byte written at position. Every writer of clip positions places its
// blocks through it.
int WaveTailStart_Take(HANDLE container, DWORD position, DWORD* start);
// Appends the data of a written WAVE file (its header accepted by
// WaveFileNorm_Sure, 44 + data size <= its size) to the container as a new
// block over the container's final 0x1A; gives the block's start and end.
// One transaction of the container.
int WaveSaveToGnaw_Tail(const char* container, const char* wave, DWORD* start, DWORD* end);
// The same append to a container its caller holds open for writing (inside
// its own transaction of it, so that the block and what points at it are
// kept together); the wave is opened once.
int WaveSaveToOpen_Tail(HANDLE container, const char* wave, DWORD* start, DWORD* end);
// Appends the second file's data to the first and corrects the first's
// sizes; both must be accepted WAVE files of the same format, the first
// with its data at 44.
int WaveJoin_File(const char* first, const char* second);
// Writes a silence file (no 0x1A after it) of that format and length.
int WaveCreateNone_File(const char* path, DWORD rate, DWORD bits, DWORD channels, DWORD ms);
// A silence file of the format of an accepted model file. Does not report.
int WaveCreateNoneLike_File(const char* model, const char* path, DWORD ms);
