// The developer's per-product sales statistics.
#include "tools/release/temp_prod.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/dogs_dev.h"
#include "core/dogs_path.h"
#include "core/file/file_text.h"
#include "core/func.h"
#include "core/link.h"
#include "core/text.h"
#include "core/trace.h"
#include "library/gnaw_opus.h"
#include "tools/release/soft_ripe.h"
#include "tools/release/temp_sale.h"

#define TEMP_PROD_TRACE_ROW 560
#define TEMP_PROD_VOLUMES 21  // the volumes whose short names leave the product text
#define TEMP_PROD_YF 1
#define TEMP_PROD_CARD "卡"
#define TEMP_PROD_BOX "盒"

// The record byte of a slot's cards (its boxes follow).
static DWORD TempProdPair_At(int slot) { return 8 + 8 * (DWORD)slot; }

static std::string TempProdDashes_Text() { return "-------------------" + std::string(110, '-'); }

int TempCountProdCreate_File(const char* path) {
    char declarations[1 + 2 * TEMP_PROD_PAIRS][DATA_DECL_LEN + 2];
    const char* fields[1 + 2 * TEMP_PROD_PAIRS];
    snprintf(declarations[0], sizeof declarations[0], "YF       C   7");
    for (int p = 0; p < TEMP_PROD_PAIRS; p++)
        for (int kind = 0; kind < 2; kind++)
            snprintf(declarations[1 + 2 * p + kind], sizeof declarations[0], "P%02d%c     C   4", p, kind ? 'H' : 'K');
    for (int i = 0; i < 1 + 2 * TEMP_PROD_PAIRS; i++) fields[i] = declarations[i];
    return FuncFail_Flag(BookTable_Create(path, fields, 1 + 2 * TEMP_PROD_PAIRS), "TempCountProdCreate_File");
}

int TempCountProd_Line(BookTable* table, const char* label, int slot, int cards, int boxes) {
    int ok = strlen(label) == TEMP_SALE_LABEL_LEN && slot >= 0 && slot < TEMP_PROD_SLOTS;
    DWORD row = 0;
    for (DWORD r = 1; ok && row == 0 && r <= table->count; r++)
        if (BookField_Read(table, r, TEMP_PROD_YF, TEMP_SALE_LABEL_LEN) == label) row = r;
    if (ok && row == 0) {
        ok = DataAppendOne_Blank(table->file, 0, &row) && BookField_Write(table, row, TEMP_PROD_YF, label, 7);
        table->count = row;
    }
    char pair[32];
    snprintf(pair, sizeof pair, "%04d%04d", cards, boxes);
    ok = ok && BookField_Write(table, row, TempProdPair_At(slot), pair, 8);
    return FuncFail_Flag(ok, "TempCountProd_Line");
}

// A count field; blank counts 0.
static int TempProdCount_Read(const BookTable* table, DWORD r, DWORD at) {
    return atoi(BookField_Read(table, r, at, 4).c_str());
}

int TempCountProdSum_Line(BookTable* table) {
    int cards[TEMP_PROD_SLOTS] = {0}, boxes[TEMP_PROD_SLOTS] = {0};
    for (DWORD r = 1; r <= table->count; r++)
        for (int p = 0; p < TEMP_PROD_SLOTS; p++) {
            cards[p] += TempProdCount_Read(table, r, TempProdPair_At(p));
            boxes[p] += TempProdCount_Read(table, r, TempProdPair_At(p) + 4);
        }
    DWORD row = 0;
    int ok = DataAppendOne_Blank(table->file, 0, &row) && BookField_Write(table, row, 0, " 共计：", 8);
    table->count = row;
    for (int p = 0; ok && p < TEMP_PROD_SLOTS; p++) {
        char pair[32];
        snprintf(pair, sizeof pair, "%04d%04d", cards[p], boxes[p]);
        ok = BookField_Write(table, row, TempProdPair_At(p), pair, 8);
    }
    FuncFail_Report(ok, "TempCountProdSum_Line");
    return 1;
}

int TempCountProdGain_Take(int slot, DWORD* card, DWORD* box) {
    *card = *box = 0;
    char name[16], value[DOGS_DEV_PATH_SIZE];
    snprintf(name, sizeof name, "margin%02d", slot);
    if (slot < 0 || slot >= TEMP_PROD_SLOTS || !DogsDevSetting_Take(name, value)) return 0;
    char* rest = nullptr;
    *card = (DWORD)strtoul(value, &rest, 10);
    *box = (DWORD)strtoul(rest, nullptr, 10);
    return *card > 0 || *box > 0;
}

// A row's line: the month, cards and boxes of each slot, their sum.
static std::string TempProdRow_Text(const BookTable* table, DWORD r) {
    std::string line = " " + BookField_Read(table, r, TEMP_PROD_YF, TEMP_SALE_LABEL_LEN);
    int sum = 0;
    char cell[16];
    for (int p = 0; p < TEMP_PROD_SLOTS; p++) {
        int n = TempProdCount_Read(table, r, TempProdPair_At(p)) + TempProdCount_Read(table, r, TempProdPair_At(p) + 4);
        snprintf(cell, sizeof cell, " %4d", n);
        line += cell;
        sum += n;
    }
    snprintf(cell, sizeof cell, "  %4d", sum);
    return line + cell;
}

// The totals row's cards (kind 0) or boxes (kind 4) with their sum.
static std::string TempProdKind_Text(const BookTable* table, DWORD r, const char* head, DWORD kind) {
    std::string line = head;
    int sum = 0;
    char cell[16];
    for (int p = 0; p < TEMP_PROD_SLOTS; p++) {
        int n = TempProdCount_Read(table, r, TempProdPair_At(p) + kind);
        snprintf(cell, sizeof cell, " %4d", n);
        line += cell;
        sum += n;
    }
    snprintf(cell, sizeof cell, "  %4d", sum);
    return line + cell;
}

// Each slot's margin rounded to tens of yuan, and their sum.
static std::string TempProdGain_Text(const BookTable* table, DWORD r) {
    std::string line = " 毛利： ";
    unsigned long sum = 0;
    char cell[32];
    for (int p = 0; p < TEMP_PROD_SLOTS; p++) {
        DWORD card = 0, box = 0;
        TempCountProdGain_Take(p, &card, &box);
        unsigned long m = (unsigned long)TempProdCount_Read(table, r, TempProdPair_At(p)) * card +
                          (unsigned long)TempProdCount_Read(table, r, TempProdPair_At(p) + 4) * box;
        m = (m + 5) / 10 * 10;
        snprintf(cell, sizeof cell, "%5lu", m);
        line += cell;
        sum += m;
    }
    snprintf(cell, sizeof cell, " %5lu", sum);
    return line + cell;
}

int TempCountProd_Text(HANDLE report, const char* ledgerPath, BookTable* table) {
    std::string title = TempSaleTitle_Text("按产品销量统计 (") + ledgerPath + ")";
    std::string caption = " 月份     XAT", names = "          XAT";
    for (int p = 1; p < TEMP_PROD_SLOTS; p++) {
        char code[16], jane[8];
        snprintf(code, sizeof code, "  %03d", p);
        GnawOpusJane_Take(p, jane);
        caption += code;
        names += std::string(" ") + jane;
    }
    caption += "  共计";
    std::string dashes = TempProdDashes_Text();
    int ok = SoftRipeLine_Write(report, title.c_str()) && SoftRipeLine_Write(report, "") &&
             SoftRipeLine_Write(report, caption.c_str()) && SoftRipeLine_Write(report, dashes.c_str());
    DWORD sumRow = table->count;
    for (DWORD r = 1; r < sumRow; r++) ok = SoftRipeLine_Write(report, TempProdRow_Text(table, r).c_str()) && ok;
    std::string lines[] = {dashes,
                           names,
                           TempProdRow_Text(table, sumRow),
                           dashes,
                           TempProdKind_Text(table, sumRow, "   卡： ", 0),
                           TempProdKind_Text(table, sumRow, "   盒： ", 4),
                           TempProdGain_Text(table, sumRow),
                           ""};
    for (const std::string& line : lines) ok = SoftRipeLine_Write(report, line.c_str()) && ok;
    FuncFail_Report(ok, "TempCountProd_Text");
    return 1;
}

// The quantity at the start of what follows the product: "x" and a number,
// else 1.
static int TempProdQuantity_Take(const char* follows) {
    return follows[0] == 'x' ? atoi(follows + 1) : 1;
}

// What follows the slot's product in the text (its code, or for a volume a
// range "001-005" holding it); nullptr when the text names neither.
static const char* TempProdAfter_Find(const char* text, int slot) {
    char code[8];
    snprintf(code, sizeof code, slot == 0 ? "XAT" : "%03d", slot);
    const char* at = strstr(text, code);
    if (at != nullptr) return at + strlen(code);
    const char* dash = strchr(text, '-');
    if (slot == 0 || dash == nullptr || dash - text < 3 || strlen(dash + 1) < 3) return nullptr;
    int low = atoi(std::string(dash - 3, 3).c_str()), high = atoi(std::string(dash + 1, 3).c_str());
    return slot >= low && slot <= high ? dash + 4 : nullptr;
}

int TempCountProdText_Take(const char* text, int slot, int* cards, int* boxes) {
    *cards = *boxes = 0;
    const char* after = TempProdAfter_Find(text, slot);
    if (after == nullptr) return 0;
    char follows[FILE_LINE_SIZE];
    snprintf(follows, sizeof follows, "%s", after);
    const char* card = strstr(follows, TEMP_PROD_CARD);
    const char* box = strstr(follows, TEMP_PROD_BOX);
    int isCard = slot > 0 && card != nullptr && (box == nullptr || card < box);
    if (slot > 0 && card == nullptr && box == nullptr) return 0;
    TextAll_Replace(follows, isCard ? TEMP_PROD_CARD : TEMP_PROD_BOX, "");
    const char* bracket = strchr(follows, ']');
    int quantity = TempProdQuantity_Take(bracket != nullptr ? bracket + 1 : follows);
    *(isCard ? cards : boxes) = quantity;
    return 1;
}

// The product text of an order line: positions 50 to 79 without the
// volumes' short names and the set words, trailing blanks cut.
static void TempProdText_Take(const char* line, char* text) {
    text[0] = 0;
    if ((int)strlen(line) > TEMP_SALE_PRODUCT_AT)
        snprintf(text, FILE_LINE_SIZE, "%.*s", TEMP_SALE_PRODUCT_LEN, line + TEMP_SALE_PRODUCT_AT);
    for (int volume = 1; volume <= TEMP_PROD_VOLUMES; volume++) {
        char jane[8];
        if (GnawOpusJane_Take(volume, jane) && jane[0] != 0) TextAll_Replace(text, jane, "");
    }
    for (const char* word : {"全家", "全集", "全套"}) TextAll_Replace(text, word, "");
    TextTailBlank_Cut(text);
}

// One slot's months from the ledger into the table.
static int TempProdSlot_Count(HANDLE ledger, BookTable* table, int slot) {
    TraceText_Show(TEMP_PROD_TRACE_ROW, slot, "nOpus");
    char line[FILE_LINE_SIZE], label[16] = "";
    DWORD position = 0;
    int cards = 0, boxes = 0, ok = 1;
    while (TempSaleLine_Next(ledger, &position, line)) {
        int year, month, day;
        TempSaleDate_Take(line, &year, &month, &day);
        if (line[4] != '-' || line[7] != '-' || year < 2010 || year > 2099 || month < 1 || month > 12) continue;
        char now[16];
        snprintf(now, sizeof now, "%d.%02d", year, month);
        if (strcmp(now, label) != 0) {
            if (label[0] != 0) ok = TempCountProd_Line(table, label, slot, cards, boxes) && ok;
            snprintf(label, sizeof label, "%s", now);
            cards = boxes = 0;
        }
        if (TempSaleAmount_Take(line) == 0) continue;
        char text[FILE_LINE_SIZE];
        int c = 0, b = 0;
        TempProdText_Take(line, text);
        TempCountProdText_Take(text, slot, &c, &b);
        cards += c;
        boxes += b;
    }
    // The oldest month keeps no row of a slot that sold nothing in it.
    if (label[0] != 0 && cards + boxes > 0) ok = TempCountProd_Line(table, label, slot, cards, boxes) && ok;
    return ok;
}

int TempCountProd_Sale() {
    int one = 0, two = 0;
    DogsDevMachineOne_Test(&one);
    DogsDevMachineTwo_Test(&two);
    char ledgerPath[DOGS_DEV_PATH_SIZE], tablePath[SOFT_RIPE_PATH_SIZE], reportPath[SOFT_RIPE_PATH_SIZE];
    if ((!one && !two) || !TempSaleLedger_Take(ledgerPath)) return 0;
    LinkCurr_Dir(tablePath, "Temp", "zzzPSale.dat");
    HANDLE report = INVALID_HANDLE_VALUE, ledger = INVALID_HANDLE_VALUE;
    BookTable table = {INVALID_HANDLE_VALUE, 0, 0, 0};
    int ok = tablePath[0] != 0 && TempCountProdCreate_File(tablePath) && BookTable_Open(tablePath, 1, &table) &&
             BaseFileOpen_READ(ledgerPath, &ledger) && SoftRipeReport_Open("zzzPSale.txt", &report, reportPath);
    for (int slot = 0; ok && slot < TEMP_PROD_COUNTED; slot++) ok = TempProdSlot_Count(ledger, &table, slot);
    ok = ok && TempCountProdSum_Line(&table) && TempCountProd_Text(report, ledgerPath, &table);
    if (ledger != INVALID_HANDLE_VALUE) BaseFile_Close(ledger);
    BookTable_Close(&table);
    FileExist_Delete(tablePath);
    ok = (report == INVALID_HANDLE_VALUE || BaseFile_Close(report)) && ok;
    if (ok) DogsDevText_Open(reportPath);
    return FuncFail_Flag(ok, "TempCountProd_Sale");
}
