// The sales statistics on a fixture ledger under the mapped F:: the checked
// order lines, the monthly rows and their days, the year comparison, the
// per-product counts and their report.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/dogs_dev_test.h"
#include "platform/headless/headless.h"
#include "tests/release/release_fixture.h"
#include "tools/release/temp_prod.h"
#include "tools/release/temp_sale.h"

namespace {

#define SALE_LEDGER "F:\\销售\\账本.txt"

// A ledger line as the developer keeps it: the date at 0, the product at
// 50, the amount's yuan at 90-94, "." and its fen at 95-97 (98 characters).
std::string SaleLine(const char* date, const char* product, int yuan, int fen) {
    // Pads by bytes: a date of 10 gets 40 spaces, which puts the product at 50. Date and product
    // together must end by byte 89, or the unsigned subtraction below wraps round.
    std::string line = std::string(date) + std::string(50 - strlen(date), ' ') + product;
    line += std::string(89 - line.size(), ' ');
    char amount[16];
    // Nine characters, from 89 to 97: 123 and 45 give "   123.45". More than five digits of yuan
    // would make the line too long.
    snprintf(amount, sizeof amount, " %5d.%02d", yuan, fen);
    return line + amount;
}

class SaleTest : public ReleaseTest {
protected:
    void SetUp() override {
        ReleaseTest::SetUp();
        ASSERT_TRUE(ReleaseDir_Make("F:\\销售"));
        // The statistics depend on these developer flags; with 1 << 2 in their place nothing is
        // read, as a later test shows.
        DogsDevFlags_TestSet(1);
        // The first ledger named does not exist, so each report made here also proves that the
        // second name is tried.
        Settings_Add("saleledger = F:\\销售\\无此账本.txt\r\nsaleledger2 = " SALE_LEDGER "\r\nsalemaker = 测试者\r\n");
        SetDate(2013, 5, 20);
    }
    void Settings_Add(const std::string& lines) {
        std::string ini = TestProgram_Path("", "QivDev.ini");
        // Adds to the end and keeps what the base fixture wrote, such as the mapping of drive F:.
        ASSERT_TRUE(TestHostFile_Write(ini, TestHostFile_Read(ini) + lines));
    }
    static void SetDate(int year, int month, int day) {
        SYSTEMTIME time = {};
        time.wYear = (WORD)year;
        time.wMonth = (WORD)month;
        time.wDay = (WORD)day;
        time.wHour = 10;
        // A fixed today keeps the golden reports independent of the day the tests run.
        PlatHeadless_SetLocalTime(time);
    }
    void Ledger_Put(const std::vector<std::string>& lines) { ASSERT_TRUE(TestHostFile_Write(SALE_LEDGER, ReleaseLines(lines))); }
    // The fixture ledger: a heading, three months, a line with slashes, the
    // ledger's foot and a line after it that is never read.
    void Fixture_Put() {
        Ledger_Put({"销售记录", SaleLine("2013-05-20", "003卡]x2", 123, 45), SaleLine("2013-05-03", "001-005盒", 0, 55),
                    SaleLine("2013/05/02", "003卡", 10, 0), SaleLine("2013-04-30", "XATx4", 50, 0),
                    SaleLine("2013-04-03", "001-005x3卡", 20, 0), SaleLine("2012-04-10", "XAT", 100, 0),
                    "[销售底栏]", SaleLine("2011-01-01", "XAT", 999, 0)});
    }
    std::string Report(const char* name) { return TestHostFile_Read(TestProgram_Path("Temp", name)); }
    // The report's line that begins with the text.
    std::string Line(const char* name, const std::string& begin) {
        std::string report = Report(name);
        size_t at = report.find("\r\n" + begin);
        // The text must follow a line end, so the report's very first line is never found. A
        // missing line gives an empty string, which the table below uses for "no such row".
        return at == std::string::npos ? "" : report.substr(at + 2, report.find("\r\n", at + 2) - at - 2);
    }
};

TEST_F(SaleTest, TheMonthlyReportOfTheFixtureLedger) {
    Fixture_Put();
    Settings_Add("salemonth1 = 2013.04\r\nsalenote1 = (另有邮购)\r\nsalepartner = 50000\r\nsalepartnernote = (含合作方尾款)\r\n");
    EXPECT_EQ(TempCountSale_Data(), 1);
    EXPECT_EQ(Report("zzzSale.txt"), ReleaseGolden_Read("zzzSale.txt"));
    // The working file must be gone once the report is done.
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", "zzzCSale.tmp")));
    EXPECT_EQ(PlatHeadless_ViewerCount(), 1);
}

// The last column is the number of days. May 20 as newest order gives 20 days, April 3 as oldest
// gives 30 - 3 + 1 = 28. With a single month the oldest rule decides: May 3 gives 31 - 3 + 1 = 29.
// The average before it is rounded from hundredths: 1 x 100 / 20 = 5 gives 0.1, 1 x 100 / 28 = 3
// gives 0.0.
TEST_F(SaleTest, TheNewestMonthCountsToItsNewestOrderAndTheOldestFromItsOldest) {
    struct Case {
        std::vector<std::string> ledger;
        const char* newest;  // the row of May
        const char* oldest;  // the row of April, empty for none
    } cases[] = {
        {{SaleLine("2013-05-20", "XAT", 1, 0), SaleLine("2013-04-03", "XAT", 1, 0)},
         "  2013.05        1.00      1    0.1    20", "  2013.04        1.00      1    0.0    28"},
        {{SaleLine("2013-05-20", "XAT", 1, 0), SaleLine("2013-05-03", "XAT", 1, 0)},
         "  2013.05        2.00      2    0.1    29", ""},
        // The oldest month counts from the last line read, a faulty (short) one too.
        {{SaleLine("2013-05-20", "XAT", 1, 0), SaleLine("2013-04-03", "XAT", 1, 0),
          SaleLine("2013-04-10", "XAT", 1, 0).substr(0, 97)},
         "  2013.05        1.00      1    0.1    20", "  2013.04        1.00      1    0.0    21"},
        // 123.45 and 0.55: 12400 fen in 2 orders; 2 x 100 / 31 days = 6 gives 0.1.
        {{SaleLine("2013-05-31", "XAT", 123, 45), SaleLine("2013-05-01", "XAT", 0, 55)},
         "  2013.05      124.00      2    0.1    31", ""},
    };
    for (const Case& c : cases) {
        Ledger_Put(c.ledger);
        EXPECT_EQ(TempCountSale_Data(), 1);
        EXPECT_EQ(Line("zzzSale.txt", "  2013.05"), c.newest);
        EXPECT_EQ(Line("zzzSale.txt", "  2013.04"), c.oldest);
    }
}

TEST_F(SaleTest, EachFaultyOrderLineGetsItsCodeAndStaysOutOfTheSums) {
    std::string good = SaleLine("2013-05-20", "XAT", 12, 34);
    std::string letter = good, tail = good + " x";
    // Position 91 lies within the yuan, so the length and the date stay right and only the amount
    // is at fault.
    letter[91] = 'a';
    // A single-byte digit, then the first half of a double-byte character.
    std::string brokenHalf = good.substr(0, 96) + "1\xbf";
    struct Case {
        std::string line;
        int code;
    } cases[] = {
        {good, 0},      {good.substr(0, 97), 1}, {"2013/05/20" + good.substr(10), 2},
        {tail, 3},      {letter, 4},             {brokenHalf, 5},
    };
    for (const Case& c : cases) EXPECT_EQ(TempSaleLine_Fault(c.line.c_str()), c.code) << c.line;
    Ledger_Put({good, good.substr(0, 97), letter});
    EXPECT_EQ(TempCountSale_Data(), 1);
    EXPECT_EQ(Line("zzzSale.txt", "nError="), "nError=2 ——有问题哦？");
    // Only the good line is summed. The faulty ones still set the days, here from May 20 to May
    // 31, which makes 12.
    EXPECT_EQ(Line("zzzSale.txt", "  2013.05"), "  2013.05       12.34      1    0.1    12");
}

TEST_F(SaleTest, NothingIsReadOnOtherMachinesOrWithoutALedger) {
    Fixture_Put();
    // The ledger is in place and named, so the flags alone stop both reports.
    DogsDevFlags_TestSet(1 << 2);
    EXPECT_EQ(TempCountSale_Data(), 0);
    EXPECT_EQ(TempCountProd_Sale(), 0);
    DogsDevFlags_TestSet(2);
    std::string ini = TestProgram_Path("", "QivDev.ini");
    // Writes the settings anew with just the drive mapping: F: can still be reached, but no ledger
    // is named.
    ASSERT_TRUE(TestHostFile_Write(ini, "F: = " + TestProgram_Path("", "devf") + "\r\n"));
    EXPECT_EQ(TempCountSale_Data(), 0);
    EXPECT_EQ(TempCountProd_Sale(), 0);
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", "zzzSale.txt")));
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", "zzzPSale.txt")));
    EXPECT_EQ(PlatHeadless_ViewerCount(), 0);
}

// A range covers the slots between its ends, so "001-005" counts for 3 but not for 6. Without a
// quantity one piece is meant, while an "x" with no number gives 0 and still counts as found. The
// first kind named wins, a volume without a kind is not found, and "XAT" counts as boxes even with
// "卡" behind it.
TEST(SaleProductTest, TheProductTextNamesTheSlotKindAndQuantity) {
    struct Case {
        const char* text;
        int slot, found, cards, boxes;
    } cases[] = {
        {"003卡]x2", 3, 1, 2, 0},  {"001-005盒", 3, 1, 0, 1}, {"001-005x3卡", 3, 1, 3, 0},
        {"XATx4", 0, 1, 0, 4},     {"XAT", 0, 1, 0, 1},       {"001-005x3卡", 6, 0, 0, 0},
        {"003", 3, 0, 0, 0},       {"003盒卡", 3, 1, 0, 1},   {"003卡盒x2", 3, 1, 1, 0},
        {"12-005卡", 3, 0, 0, 0},  {"003卡x", 3, 1, 0, 0},    {"XAT卡", 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        // Both outputs are written even when the slot is not found, which the -1 would reveal.
        int cards = -1, boxes = -1;
        EXPECT_EQ(TempCountProdText_Take(c.text, c.slot, &cards, &boxes), c.found) << c.text << " " << c.slot;
        EXPECT_EQ(cards, c.cards) << c.text << " " << c.slot;
        EXPECT_EQ(boxes, c.boxes) << c.text << " " << c.slot;
    }
}

TEST_F(SaleTest, TheProductReportOfTheFixtureLedger) {
    Fixture_Put();
    // The golden report rests on these margins as well as on the ledger, so a change to either
    // needs a new golden file.
    Settings_Add("margin00 = 20 30\r\nmargin03 = 12 25\r\n");
    EXPECT_EQ(TempCountProd_Sale(), 1);
    EXPECT_EQ(Report("zzzPSale.txt"), ReleaseGolden_Read("zzzPSale.txt"));
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", "zzzPSale.dat")));
}

}  // namespace
