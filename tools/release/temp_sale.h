// The developer's sales ledger and its monthly statistics (the home page's
// Ctrl+Shift+F5 on developer machines 1 and 2): the ledger's order lines
// checked, summed by month into the working table "zzzCSale.tmp" and
// written with the totals and a year-by-year comparison into
// "\Temp\zzzSale.txt", opened in Notepad.
//
// The ledger is a GBK text, newest orders first, one order a line (from 0):
// date "yyyy-mm-dd" at 0-9, the product text at 50-79, the amount's yuan
// right-aligned at 90-94, "." at 95, its fen at 96-97. Its path and the
// report's business texts are developer settings (QivDev.ini):
//   saleledger, saleledger2   the ledger: the first of the two that exists
//   salemaker                 the maker's name in the report titles
//   salemonth1, salenote1     a month ("2012.05") and the note of sales its
//   salemonth2, salenote2       row leaves out
//   salepartner, salepartnernote  a partner's final payment in fen, added
//                             to 2012, and the note naming it
#pragma once

#include <string>

#include "platform/win_types.h"
#include "tools/book/book_table.h"

#define TEMP_SALE_LABEL_LEN 7    // a month "2026.05"
#define TEMP_SALE_PRODUCT_AT 50  // the product text of an order line
#define TEMP_SALE_PRODUCT_LEN 30

// The ledger named by the settings (path: 260 bytes); 0 with an empty path
// when neither exists. Not reported.
int TempSaleLedger_Take(char* path);
// The next ledger line from *position (line: FILE_LINE_SIZE bytes); 0 at the
// end of the reading: the end of the file, a line of more than 300
// characters without a line end, or the line holding "[销售底栏]".
int TempSaleLine_Next(HANDLE ledger, DWORD* position, char* line);
// The date of a ledger line: the digits at 0-3, 5-6 and 8-9 (-1 each where
// they are not a number). Always 1.
int TempSaleDate_Take(const char* line, int* year, int* month, int* day);
// The amount of an order line in fen: the digits of 90-94 and 96-97.
DWORD TempSaleAmount_Take(const char* line);
// The error code of an order line (1 short, 2 separators, 3 text after the
// amount, 4 malformed amount, 5 a broken double-byte character), 0 for none.
int TempSaleLine_Fault(const char* line);
// The ledger's report lines in the maker's name ("●" + maker + what).
std::string TempSaleTitle_Text(const char* what);

// Appends a month row (label "%d.%02d", amount in fen); 0 for a label not
// 7 characters long or a month already in the table.
int TempCountSale_Line(BookTable* table, const char* label, DWORD amount, DWORD orders, DWORD days);
// Writes "\Temp\zzzSale.txt" from the ledger; 0 on other machines, without
// a ledger, or when a file cannot be made.
int TempCountSale_Data();
