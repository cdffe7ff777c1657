// Changing a library as a whole: deleting a sentence with its word records
// and clips, inserting a blank sentence, recounting words and audio, and
// the questions which sentences have clips. The operations keep the
// library's invariants: Sent records numbered 0, 1, 2 ... in JS, Word
// records sorted by sentence and position, and the dust size counting the
// audio bytes no record uses. Each operation that writes more than one
// field runs as one transaction of the library, so an interruption leaves
// it either as it was or as it became.
//
// Sentences are addressed by their index i counted from 0 (their JS).
// Operations take the library's full path, return 1 or 0, clear their
// outputs first and report their own name unless said otherwise.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

#define GNAW_EDIT_VOICES 3

// ---- helpers of the library modules ----
// The record offset of the pair of voice 1 to 3 of a Sent record.
DWORD GnawSentPair_At(int voice);
// Sent record n (from 1 to the count) of an open library (record:
// GNAW_SENT_RECORD_LEN + 1 bytes). Does not report.
int GnawSentRecord_Read(HANDLE file, DWORD n, char* record);

// ---- editing ----
// Deletes sentence i with its words; the clips of both join the dust size.
int GnawSentDelete_Full(const char* path, int i);
// What deleting sentence i would remove: its present clips and its words'
// present clips (*clips), its word records (*words).
int GnawSentDelete_Info(const char* path, int i, int* clips, int* words);
// Inserts a blank sentence before sentence i (where = 1) or after it;
// *record is the record number (from 1) of the new slot, which the caller
// fills at once. In an empty library i = 0 gives record 1.
int GnawSentInsert_Blank(const char* path, int i, int where, int* record);
// Rewrites each sentence's word count CL where it is wrong and stores the
// sum as "篇幅".
int GnawCount_Look(const char* path);
// Stores the play time of all voice-1 clips as "语音长度" (every clip
// measured in the format of the first).
int GnawCountAudio_Long(const char* path);
// Stores the words per minute of the sentences with a voice-1 clip as
// "平均语速"; nothing is stored while "语音长度" is 0.
int GnawCountAudio_Speed(const char* path);
// *any = 1 when some sentence has a clip of the voice (1 to 3).
int GnawSentIsSome_Wave(const char* path, int voice, int* any);
// *present = 1 when sentence i has a clip of the voice; 0 for an index
// outside the table, with success.
int GnawSent_IsWave(const char* path, int i, int voice, int* present);
// The sentences without a clip of the voice: their number and the first of
// them (-1 when none is missing).
int GnawWaveDragRest_Read(const char* path, int voice, int* missing, int* first);
// Removes every word record; their clips join the dust size. 1 when the
// file exists and every step succeeded. Does not report.
int GnawWordAll_Clear(const char* path);
