// The editing pay of a course volume, from the work in its libraries:
// spell check and double proofreading by words, sentence splitting by
// English sentences, translation editing by translated sentences. Amounts
// are computed in tenths of a yuan, each rounded half up.
#pragma once

#include "platform/win_types.h"

#define GNAW_PAY_TITLE "[提示]计算制作一辑的工资"
#define GNAW_PAY_TRACE_ROW 200

// Writes the statement for the counts into the file (created anew): the
// label and counts, the sum and its four terms, three empty lines.
int TempGnawPay_Text(const char* path, const char* label, DWORD words, DWORD sentences, DWORD translated);
// Sums the libraries of an edition folder and writes "Q%03d工资.txt" beside
// the edition (the folder cut before its first "\Qiv"); 0 for the debug
// folder itself (after its box), a missing folder, a folder without a
// library, or a statement that cannot be written.
int GnawOpusPay_Text(const char* folder);
