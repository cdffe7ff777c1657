// Text at the boundary with the host system. The program's text is GBK; the
// layer converts only where text leaves it (to UTF-8) or enters it (to
// GB2312, dropping what has no GB2312 form).
//
// Text entering the program is cut down to GB2312 rather than GBK because the
// program treats only bytes of 0xA1 and above as halves of a Chinese
// character: a GBK character with a lower byte would be split by its fonts,
// fields and cuts.
#pragma once

#include <cstddef>
#include <string>

// GBK to UTF-8; bytes that do not convert become "?".
std::string PlatGbk_ToUtf8(const std::string& gbk);
// GBK to UTF-8 where nothing may be lost (file names): false, with *utf8
// empty, when any byte does not convert.
bool PlatGbkExact_ToUtf8(const std::string& gbk, std::string* utf8);
// UTF-8 to GB2312 (EUC-CN); characters without a GB2312 form (and bytes that
// are not UTF-8) are dropped, and *lost (when given) tells whether any was.
std::string PlatUtf8_ToGb(const std::string& utf8, bool* lost = nullptr);
// Bytes of the UTF-8 character at text, of the left bytes there: 1 for a
// byte that starts none, never past the continuation bytes present.
size_t PlatUtf8Char_Len(const char* text, size_t left);

// user32's CharLowerA for the program's GBK text, in place: ASCII capitals
// become small letters; the second byte of a double-byte character is left
// as it is even where it has a capital's value. Returns text.
char* CharLowerA(char* text);
