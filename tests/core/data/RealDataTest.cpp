// Real MetaStock directories written by other programs (tests/fixtures/metastock/<set>/).
// Expected counts come from the file sizes (records of 192, 150 or fields x 4 bytes), not from
// the reader.
#include "core/data/StockLoadFixture.h"

#include <boost/date_time/gregorian/gregorian.hpp>

#include <filesystem>

namespace {
// Each set is a subdirectory of this root; callers add the trailing slash when pointing the reader
// at it.
const std::string fixtures = QV_TEST_FIXTURES "/metastock/";
// Integer division drops a trailing partial record, and the minus one removes the header, which
// fills the first record-sized block: 256 x 192 bytes of Emaster gives 255.
std::size_t records(const std::string& path, std::size_t recordSize) {
    return std::filesystem::file_size(path) / recordSize - 1;
}
} // namespace

class RealDataTest : public StockLoadFixture {
protected:
    // Goes through the fixture's load, so the directory is scanned again before the symbol is
    // read, and the value returned is the data result.
    int loadSet(const std::string& set, const std::string& symbol) {
        useDirectory(fixtures + set + "/");
        return load(symbol);
    }
};

// One engine serves every set, and the count is read right after each scan, so each loadDirectory
// must replace the previous set's list. Where both index files exist, the expected count is the
// sum of their records.
TEST_F(RealDataTest, EveryDirectoryListsItsSecurities) {
    struct Case { std::string set; int result; std::size_t count; };
    const Case cases[] = {
        // EMASTER 255 records + XMASTER records; the set keeps mixed-case names.
        {"italy-okomarov", qvdata::DirectoryLoaded,
         records(fixtures + "italy-okomarov/Emaster", 192) + records(fixtures + "italy-okomarov/Xmaster", 150)},
        {"asx-mining-szalik", qvdata::DirectoryLoaded, records(fixtures + "asx-mining-szalik/EMASTER", 192)},
        {"atem-equis_a", qvdata::DirectoryLoaded,
         records(fixtures + "atem-equis_a/EMASTER", 192) + records(fixtures + "atem-equis_a/XMASTER", 150)},
        {"atem-equis_b", qvdata::DirectoryLoaded, 4},
        {"heatingoil-gityoav", qvdata::DirectoryLoaded,
         records(fixtures + "heatingoil-gityoav/emaster", 192) + records(fixtures + "heatingoil-gityoav/xmaster", 150)},
        {"mes-traderjoe", qvdata::DirectoryLoaded, 18},
        // a 12-byte text file as XMASTER: the EMASTER entries stay, the parse fails
        {"atem-bbfinance", qvdata::ParseFailed, records(fixtures + "atem-bbfinance/EMASTER", 192)},
        {"atem-stooq", qvdata::FileNotFound, 0}, // MASTER only
        {"italy-okomarov/Intraday", qvdata::DirectoryLoaded, 0}, // one intraday security, left out
    };
    for (const auto& c : cases) {
        useDirectory(fixtures + c.set + "/");
        EXPECT_EQ(stock().loadDirectory(), c.result) << c.set;
        EXPECT_EQ(stock().masterList().size(), c.count) << c.set;
    }
    // Ties the record arithmetic to the 255 named in the first case.
    EXPECT_EQ(records(fixtures + "italy-okomarov/Emaster", 192), 255u);
    // The log must name FIB30. The error service must hold no reports although two sets fail, so
    // these failures reach only the log and the return value.
    EXPECT_NE(engine.logText().find("the security FIB30"), std::string::npos);
    EXPECT_EQ(engine.svc().errors().count(), 0);
}

TEST_F(RealDataTest, IndexFieldsReadAsWritten) {
    useDirectory(fixtures + "atem-equis_b/");
    ASSERT_EQ(stock().loadDirectory(), qvdata::DirectoryLoaded);
    const auto& list = stock().masterList();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0]->symbol, ".DJX");
    EXPECT_EQ(list[0]->issueName, "1/100 Dow Jones");
    EXPECT_EQ(list[0]->longName, "1/100 Dow Jones INDU");
    // Entries are checked by position, which also fixes the order in which the list is built.
    EXPECT_EQ(list[2]->fileNumber, 256);
    EXPECT_EQ(list[2]->symbol, "AZM"); // "AZM.L": the letters before the point
    EXPECT_EQ(list[3]->fileNumber, 2853);
    EXPECT_EQ(list[3]->fieldCount, 7u);

    useDirectory(fixtures + "atem-equis_a/");
    ASSERT_EQ(stock().loadDirectory(), qvdata::DirectoryLoaded);
    std::size_t sixFields = 0;
    // Adding the bool counts the records with exactly six fields.
    for (const auto& r : stock().masterList()) sixFields += r->fieldCount == 6;
    EXPECT_EQ(sixFields, 16u);

    useDirectory(fixtures + "italy-okomarov/");
    ASSERT_EQ(stock().loadDirectory(), qvdata::DirectoryLoaded);
    bool latin1 = false;
    // Searching all records keeps the test independent of where that security sits in the list.
    for (const auto& r : stock().masterList()) latin1 |= r->issueName == "IS-pubblica utilit";
    EXPECT_TRUE(latin1); // the printable run stops at the Latin-1 byte
}

TEST_F(RealDataTest, PriceFilesLoad) {
    struct Case { std::string set, symbol, file; int result; boost::gregorian::date first; };
    using boost::gregorian::date;
    const Case cases[] = {
        {"italy-okomarov", "ASR", "F1.DAT", qvdata::DataLoaded, date(2010, 1, 4)},
        {"italy-okomarov", "RCSR", "F258.MWD", qvdata::DataLoaded, date(2010, 1, 4)},
        {"asx-mining-szalik", "AWC", "F10.DAT", qvdata::DataLoaded, date(1986, 1, 17)},
        {"heatingoil-gityoav", "HO2__1979G", "F1.dat", qvdata::DataLoaded, date(1990, 6, 22)},
        {"mes-traderjoe", "MES__2019M", "F1.dat", qvdata::DataLoaded, date(2019, 5, 6)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(loadSet(c.set, c.symbol), c.result) << c.set << " " << c.symbol;
        // Price records here are 28 bytes, seven fields of four bytes, and the header fills the
        // first record, so the bar count comes from the file size alone.
        const std::size_t bars = records(fixtures + c.set + "/" + c.file, 28);
        ASSERT_EQ(data().size(), bars) << c.symbol;
        EXPECT_EQ(data().getFirstDate(), c.first) << c.symbol;
        EXPECT_EQ(data().dataEndIndex, bars - 1);
        EXPECT_EQ(messages(), "Data File Load Successful\nThe file contains " + std::to_string(bars) + " bars of data.\n");
    }
    EXPECT_EQ(records(fixtures + "asx-mining-szalik/F10.DAT", 28), 6817u);
}

TEST_F(RealDataTest, BadBarsOfRealFilesAreReported) {
    // ACS: the open of 2010-06-04 is below the day's low. Open = 0 in the bbfinance set.
    EXPECT_EQ(loadSet("italy-okomarov", "ACS"), qvdata::BadData);
    // The bar that fails the open check is dropped, so one bar fewer than the file holds is kept.
    EXPECT_EQ(data().size(), records(fixtures + "italy-okomarov/F7.DAT", 28) - 1);
    EXPECT_EQ(messages(), "Data file error - bad data was found.\n"
                          "On 2010-Jun-04, the opening price, 0.959, was less than the low price, 0.965\n");
    EXPECT_EQ(loadSet("atem-bbfinance", "PMILI"), qvdata::BadData);
    // Only the text up to the low price is matched.
    EXPECT_NE(messages().find("On 1986-Dec-17, the opening price, 0, was less than the low price, "), std::string::npos);
    // AH has gaps of more than a week in its daily history.
    EXPECT_EQ(loadSet("italy-okomarov", "AH"), qvdata::BadData);
    // A daily gap of more than seven days is bad data, as the gap cases of StockMetaTest show; 8
    // to 25 January is 17 days.
    EXPECT_NE(messages().find("A data gap of 17 days exists from 2010-Jan-08 to 2010-Jan-25.\n"), std::string::npos);
}

TEST_F(RealDataTest, MissingAndHeaderOnlyPriceFiles) {
    EXPECT_EQ(loadSet("atem-bbfinance", "STS"), qvdata::FileNotFound); // listed in EMASTER, no file
    EXPECT_EQ(messages(), "The data file could not be found.\n");
    EXPECT_EQ(loadSet("atem-equis_a", "AIB"), qvdata::BadData); // F2708.MWD holds its header only
    EXPECT_EQ(std::filesystem::file_size(fixtures + "atem-equis_a/F2708.MWD"), 24u);
    EXPECT_TRUE(data().empty());
    // After this failed load no bars are kept and Start stays off.
    EXPECT_FALSE(engine.svc().control().canStart);
}
