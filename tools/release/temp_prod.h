// The developer's per-product sales statistics (the home page's
// Ctrl+Shift+F6 on developer machines 1 and 2): the sales ledger of
// temp_sale.h read once per product slot, the cards (卡) and boxes (盒) of
// each product summed by month into the working table "zzzPSale.dat", and
// the report "\Temp\zzzPSale.txt" with a row a month, the totals and an
// estimated gross margin per product, opened in Notepad.
//
// Slot 0 is the word-drilling product (code "XAT"), slots 1 to 22 the course
// volumes 1 to 22 (codes "%03d"); slots 0 to 20 are counted, 0 to 22 shown.
// Margins per slot are developer settings (QivDev.ini), whole yuan per card
// and per box: "margin03 = 12 30"; a slot without the setting has none.
#pragma once

#include "platform/win_types.h"
#include "tools/book/book_table.h"

#define TEMP_PROD_SLOTS 23    // slots shown
#define TEMP_PROD_COUNTED 21  // slots counted
#define TEMP_PROD_PAIRS 26    // count pairs in a table row

// Creates the table anew (YF and 26 pairs of cards and boxes).
int TempCountProdCreate_File(const char* path);
// Stores one month's cards and boxes of a slot in the row of that month
// (appended, the label alone, when there is none); 0 for a label not 7
// characters long or a slot outside 0 to 22.
int TempCountProd_Line(BookTable* table, const char* label, int slot, int cards, int boxes);
// Appends the totals row " 共计：" with each slot's sums. 1.
int TempCountProdSum_Line(BookTable* table);
// Writes the report from the table (its last row the totals). 1.
int TempCountProd_Text(HANDLE report, const char* ledgerPath, BookTable* table);
// The cards and boxes a product text sells of the slot's product; 0 with
// both 0 when it names neither the product nor its kind.
int TempCountProdText_Take(const char* text, int slot, int* cards, int* boxes);
// The slot's margins in yuan; 0 with both 0 when it has none.
int TempCountProdGain_Take(int slot, DWORD* card, DWORD* box);
// Writes "\Temp\zzzPSale.txt" from the ledger; 0 on other machines, without
// a ledger, or when a file cannot be made.
int TempCountProd_Sale();
