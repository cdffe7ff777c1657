// A library's Word or Sent table dumped into a table of its own in
// "\Temp\" with every scrambled text restored, for any table viewer:
// "zzzGWord.dbf" (157-byte records) and "zzzGSent.dbf" (1183-byte records,
// each 300-character text over two fields of 150).
#pragma once

#define GNAW_DUMP_WORD "zzzGWord.dbf"
#define GNAW_DUMP_SENT "zzzGSent.dbf"

// The Word table of the library "\Sentence\<name>": JS, CS, YB, SC, HX and
// BY as stored, DC, CY and YC restored, the clip positions "wavqwavz".
// 1 when the dump was written.
int zzzGnawWordTo_DBF(const char* name);
// The Sent table of "\Sentence\<name>": JS, the 24 clip-position bytes and
// the last 54 bytes as stored, JZ, YW, JJ and BJ restored. 1 when written.
int zzzGnawSentTo_DBF(const char* name);
