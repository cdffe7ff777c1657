// The password verifier of a personal file. A password is never stored in a
// form that gives it back: the 20-byte field at 1044 holds a marker byte, a
// scheme byte and 18 bytes of an Argon2id hash (libsodium) of the password,
// salted with 16 random bytes kept at 1064 in the head of the file, bytes no
// table or field uses. The login compares passwords blank-padded or cut to
// 10 characters without regard to the case of letters, so exactly that form
// is hashed: blanks cut at both ends, cut or padded to 10, ASCII letters in
// small letters. The cost is set so one check takes some 30 ms.
#pragma once

#include "platform/win_types.h"

#define LOON_SALT_AT 1064u
#define LOON_SALT_LEN 16
#define LOON_CODE_MARK 0x00     // no scrambled or filler byte is 0
#define LOON_CODE_SCHEME 0x01   // Argon2id, the cost below
#define LOON_CODE_HASH_LEN 18

// The 20 verifier bytes and 16 salt bytes of a password, with a fresh
// random salt. Does not report.
int LoonGateCode_Make(const char* password, BYTE* verifier, BYTE* salt);
// Writes a fresh verifier of password into the open file (its caller's
// transaction makes the two places one write). Reports "LoonGateCode_Write".
int LoonGateCode_Write(HANDLE file, const char* password);
// match = 1 when the file holds a verifier of this password. A file whose
// field holds no verifier matches nothing. Fails when the file is missing or
// cannot be read. Reports "LoonGateCode_Test".
int LoonGateCode_Test(const char* fileName, const char* password, int* match);
// The same for a personal file given by its path (a release folder's demo
// file). Reports "LoonGateCodePath_Test".
int LoonGateCodePath_Test(const char* path, const char* password, int* match);
// The same from the results of earlier checks alone, never hashing: known
// = 0 when this pair (this file's verifier and this password) was not
// checked since the start. Reports "LoonGateCodeKept_Test".
int LoonGateCodeKept_Test(const char* fileName, const char* password, int* match, int* known);
// 1 when the password field of the file at path holds a verifier; 0 also
// when it cannot be read. Does not report.
int LoonGateCode_Is(const char* path);
// Turns the scrambled password of an older file at path into a verifier, as
// one transaction; a file that already holds one is left alone. Run by the
// version step of every start-up. Reports "LoonGateCode_Sure".
int LoonGateCode_Sure(const char* path);
