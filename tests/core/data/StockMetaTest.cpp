// Reading EMASTER, XMASTER and price files built byte by byte.
#include "core/data/MetaStockBytes.h"
#include "core/data/StockLoadFixture.h"

#include "app/Events.h"
#include "data/StockMeta.h"

#include <boost/date_time/gregorian/gregorian.hpp>

#include <sys/stat.h>
#include <unistd.h>

using namespace metastock_bytes;
using qvdata::FileOperationResult;

namespace {
// Builds the stored date number (year - 1900) x 10000 + month x 100 + day: 2010-01-04 gives 110 x
// 10000 + 104 = 1100104.
double yyymmdd(int y, int m, int d) { return (y - 1900) * 10000.0 + m * 100 + d; }
// Gives the same number for a boost date, used for dates relative to today.
double yyymmdd(const boost::gregorian::date& d) { return yyymmdd(d.year(), d.month(), d.day()); }
} // namespace

using StockMetaTest = StockLoadFixture;

// Rows are in file order. With 4 fields they hold date, high, low, close; 5 add volume last; 6 put
// open after the date; 7 add open interest last. Fields the count leaves out read as -1, volume
// 12.5 reads as 1250 (a factor of 100), and tradedAmount is -1 in every case.
TEST_F(StockMetaTest, FieldCountsDecideWhichElementsAreRead) {
    struct Case { int fields; std::vector<double> row; double open, volume, oi; };
    const Case cases[] = {
        {4, {yyymmdd(2010, 1, 4), 11, 9, 10}, -1, -1, -1},
        {5, {yyymmdd(2010, 1, 4), 11, 9, 10, 12.5}, -1, 1250, -1},
        {6, {yyymmdd(2010, 1, 4), 9.5, 11, 9, 10, 12.5}, 9.5, 1250, -1},
        {7, {yyymmdd(2010, 1, 4), 9.5, 11, 9, 10, 12.5, 3}, 9.5, 1250, 3},
    };
    for (const auto& c : cases) {
        write("EMASTER", emaster({{1, c.fields, "SYM", "Name"}}));
        write("F1.DAT", priceFile(c.fields, {c.row}));
        ASSERT_EQ(load("SYM"), qvdata::DataLoaded) << c.fields << " fields: " << messages();
        ASSERT_EQ(data().size(), 1u);
        const auto& bar = *data().getBar(0);
        EXPECT_EQ(bar.date, boost::gregorian::date(2010, 1, 4));
        EXPECT_EQ(bar.high, 11);
        EXPECT_EQ(bar.low, 9);
        EXPECT_EQ(bar.close, 10);
        EXPECT_EQ(bar.open, c.open) << c.fields;
        EXPECT_EQ(bar.volume, c.volume) << c.fields;
        EXPECT_EQ(bar.openInterest, c.oi) << c.fields;
        EXPECT_EQ(bar.tradedAmount, -1);
    }
}

TEST_F(StockMetaTest, EightFieldDailyRecordsStayAligned) {
    // The open is not read for 8 fields in a daily file; the unread fields are skipped inside
    // each record, so the second record is read from its own start.
    write("EMASTER", emaster({{1, 8, "SYM", "Name"}}));
    // Both records end in the same unread values 1 to 4, so a misaligned second read would not
    // yield the date 2010-01-05 and high 12 checked below.
    write("F1.DAT", priceFile(8, {{yyymmdd(2010, 1, 4), 11, 9, 10, 1, 2, 3, 4}, {yyymmdd(2010, 1, 5), 12, 10, 11, 1, 2, 3, 4}}));
    EXPECT_EQ(load("SYM"), qvdata::DataLoaded) << messages();
    ASSERT_EQ(data().size(), 2u);
    EXPECT_EQ(data().getBar(1)->date, boost::gregorian::date(2010, 1, 5));
    EXPECT_EQ(data().getBar(1)->high, 12);
    // The warning is matched character for character, spacing included, so rewording the log
    // breaks this test.
    EXPECT_NE(engine.logText().find("In StockMeta::checkOpeningPrice, the mstrFileData.fieldCount of 8is wrong. "
                                    "Also, the mstrFileData.timeFrame is D"),
              std::string::npos);
}

// Daily: 4 to 11 January is 7 days and loads, 4 to 12 is 8 days and fails as a gap, and the same
// date twice fails as a duplicate. Weekly accepts both the 8-day gap and the duplicate.
TEST_F(StockMetaTest, GapsAndDuplicatesDependOnTheTimeFrame) {
    struct Case { std::string timeFrame; std::vector<int> days; int result; std::string message; };
    const Case cases[] = {
        {"D", {4, 11}, qvdata::DataLoaded, ""},
        {"D", {4, 12}, qvdata::BadData, "A data gap of 8 days exists from 2010-Jan-04 to 2010-Jan-12.\n"},
        {"D", {4, 4}, qvdata::BadData, "Duplicate date records exist.\n"},
        {"W", {4, 12}, qvdata::DataLoaded, ""},
        {"W", {4, 4}, qvdata::DataLoaded, ""},
    };
    for (const auto& c : cases) {
        // The time frame goes both into the EMASTER record and into the settings passed to load.
        write("EMASTER", emaster({{1, 5, "SYM", "Name", c.timeFrame[0]}}));
        write("F1.DAT", priceFile(5, {{yyymmdd(2010, 1, c.days[0]), 11, 9, 10, 1}, {yyymmdd(2010, 1, c.days[1]), 11, 9, 10, 1}}));
        EXPECT_EQ(load("SYM", c.timeFrame), c.result) << c.timeFrame << " " << c.days[1];
        const std::string text = messages();
        if (c.message.empty()) {
            EXPECT_EQ(text, "Data File Load Successful\nThe file contains 2 bars of data.\n");
        } else {
            EXPECT_EQ(text, "Data file error - bad data was found.\n" + c.message);
            EXPECT_EQ(data().size(), 1u); // the failing bar is dropped
        }
    }
}

// All five checks run on the one bad bar, and each failure gets its own line in the fixed order
// below. Volume -5 is reported as -500 after the factor of 100. Only the sound second bar is kept,
// so dataEndIndex is 0.
TEST_F(StockMetaTest, PriceChecksPostEveryFailure) {
    write("EMASTER", emaster({{1, 6, "SYM", "Name"}}));
    // close above high, low above close, low above high, open below low; then a sound bar
    write("F1.DAT", priceFile(6, {{yyymmdd(2011, 1, 12), 0, 10, 12, 11, -5}, {yyymmdd(2011, 1, 13), 9, 10, 8, 9, 1}}));
    EXPECT_EQ(load("SYM"), qvdata::BadData);
    EXPECT_EQ(messages(),
              "Data file error - bad data was found.\n"
              "On 2011-Jan-12, the closing price, 11, was greater than the high price, 10\n"
              "On 2011-Jan-12, the closing price, 11, was less than the low price, 12\n"
              "On 2011-Jan-12, the low price, 12, was greater than the high price, 10\n"
              "On 2011-Jan-12, the opening price, 0, was less than the low price, 12\n"
              "On 2011-Jan-12, the volume, -500, was less than zero.\n");
    ASSERT_EQ(data().size(), 1u);
    EXPECT_EQ(data().getBar(0)->date, boost::gregorian::date(2011, 1, 13));
    EXPECT_EQ(data().dataEndIndex, 0u);
}

// A date of 0 makes the conversion throw. The exception is caught and logged, and the user gets an
// exception line and an invalid-date line under the bad-data heading.
TEST_F(StockMetaTest, DateZeroTakesTheExceptionPath) {
    write("EMASTER", emaster({{1, 5, "SYM", "Name"}}));
    write("F1.DAT", priceFile(5, {{0, 11, 9, 10, 1}}));
    EXPECT_EQ(load("SYM"), qvdata::BadData);
    EXPECT_EQ(messages(), "Data file error - bad data was found.\nBad date in the data file produced an exception.\n"
                          "Invalid date found.\n");
    EXPECT_NE(engine.logText().find("Exception caught from date conversion in StockMeta::convertDate: "), std::string::npos);
}

// The limit is measured from the local calendar day: two days ahead loads, while three days ahead
// is bad data and adds the system-date message.
TEST_F(StockMetaTest, DatesMayLieAtMostTwoDaysAhead) {
    const auto today = boost::gregorian::day_clock::local_day();
    struct Case { int ahead; int result; };
    for (const Case c : {Case{2, qvdata::DataLoaded}, Case{3, qvdata::BadData}}) {
        write("EMASTER", emaster({{1, 5, "SYM", "Name"}}));
        write("F1.DAT", priceFile(5, {{yyymmdd(today + boost::gregorian::days(c.ahead)), 11, 9, 10, 1}}));
        EXPECT_EQ(load("SYM"), c.result) << c.ahead;
        const std::string text = messages();
        EXPECT_EQ(text.find("Computer system date wrong. Please reset it to today's date.") != std::string::npos,
                  c.result == qvdata::BadData)
            << text;
    }
}

// Numbers up to 255 give f<n>.dat and numbers from 256 give f<n>.mwd, both in lower case. The file
// below is written in upper case, and the load is still expected to find it.
TEST_F(StockMetaTest, ExtensionFollowsTheFileNumber) {
    EXPECT_EQ(qvdata::StockMeta::priceFileName(255), "f255.dat");
    EXPECT_EQ(qvdata::StockMeta::priceFileName(256), "f256.mwd");
    write("EMASTER", emaster({}));
    // The security exists only in XMASTER. The open 9.5 comes back only if the record is read with
    // six fields, the layout of this price file.
    write("XMASTER", xmaster({{256, 0x3F, "BIG", "Big One"}}));
    write("F256.MWD", priceFile(6, {{yyymmdd(2010, 1, 4), 9.5, 11, 9, 10, 1}}));
    EXPECT_EQ(load("BIG"), qvdata::DataLoaded) << messages();
    EXPECT_EQ(data().getBar(0)->open, 9.5);
}

TEST_F(StockMetaTest, SymbolsMatchExactly) {
    write("EMASTER", emaster({{1, 5, "GE", "General Electric"}}));
    write("F1.DAT", priceFile(5, {{yyymmdd(2010, 1, 4), 11, 9, 10, 1}}));
    EXPECT_EQ(stock().loadDirectory(), qvdata::DirectoryLoaded);
    EXPECT_EQ(stock().reader().stockFind("ge"), qvdata::StockNotFound);
    EXPECT_EQ(stock().reader().stockFind("GE"), qvdata::StockFound);
    // A symbol not in the list reads nothing and keeps the previous data result.
    const int before = stock().dataResult();
    engine.svc().config().settings().stockSym = "GEX";
    stock().loadData();
    EXPECT_EQ(stock().dataResult(), before);
    EXPECT_TRUE(data().empty());
}

// From EMASTER, the nine-field record (the allowed range is 4 to 8) and the intraday one are
// dropped. From XMASTER, the record the log reports as file type 0 is dropped too. The three left
// keep file order, with EMASTER before XMASTER.
TEST_F(StockMetaTest, MasterRecordsAreFilteredAndNamed) {
    write("EMASTER", emaster({{1, 5, "AAA", "First", 'D', "First Long Name"},
                              {2, 9, "BAD", "Nine Fields"},
                              {3, 7, "FIB", "Intraday", 'I'},
                              {4, 6, "CCC", "Third"}}));
    write("XMASTER", xmaster({{256, 0x7F, "TEF.MC", "Telefonica"}, {257, 0x01, "ODD", "Odd Mask"}}));
    EXPECT_EQ(stock().loadDirectory(), qvdata::DirectoryLoaded);
    const auto& list = stock().masterList();
    ASSERT_EQ(list.size(), 3u);
    // A given long name is kept; CCC has none, so its long name falls back to its issue name.
    EXPECT_EQ(list[0]->longName, "First Long Name");
    EXPECT_EQ(list[1]->symbol, "CCC");
    EXPECT_EQ(list[1]->longName, "Third");
    // The symbol TEF.MC is cut at the point, and the 0x7F record yields seven fields.
    EXPECT_EQ(list[2]->symbol, "TEF");
    EXPECT_EQ(list[2]->fieldCount, 7u);
    EXPECT_EQ(list[2]->fileNumber, 256);
    const std::string log = engine.logText();
    EXPECT_NE(log.find("The record with the identification number of 2 and the name of Nine Fields has the wrong number "
                       "of data fields. It should be between 4 and 8 but it is 9"),
              std::string::npos);
    EXPECT_NE(log.find("In StockMeta::loadMstrDataVec, the security Intraday has a time frame character of I that "
                       "signifies Intraday. It will not be available for analysis."),
              std::string::npos);
    EXPECT_NE(log.find("Wrong file type. The file type with identification number 257 is 0"), std::string::npos);
    EXPECT_NE(log.find("XMaster parse succeeded."), std::string::npos);
}

TEST_F(StockMetaTest, ZeroBytesAfterARecordDoNotShiftTheNext) {
    // A record whose long name is empty ends in zeros; the next record starts with zero bytes
    // too (as in files written without the "66" marker).
    std::string e = emaster({{1, 5, "AAA", "First"}, {2, 5, "BBB", "Second"}});
    // Offset 192 + 192 is the first byte of the second record, after the 192-byte header and the
    // first record. With its first two bytes zeroed, the record must still read as BBB with file
    // number 2.
    e[192 + 192] = e[192 + 193] = '\0';
    write("EMASTER", e);
    EXPECT_EQ(stock().loadDirectory(), qvdata::DirectoryLoaded);
    ASSERT_EQ(stock().masterList().size(), 2u);
    EXPECT_EQ(stock().masterList()[1]->symbol, "BBB");
    EXPECT_EQ(stock().masterList()[1]->fileNumber, 2);
}

// A cut inside the second EMASTER record keeps one record, a file shorter than its header keeps
// none, and 0x01 where the second record's time frame belongs keeps one. A bad XMASTER keeps both
// EMASTER records plus its own whole records: none with QQ in place of XM, one when cut 20 bytes
// into its second record, and none for a text file.
TEST_F(StockMetaTest, BrokenIndexFilesFailTheParseKeepingEarlierRecords) {
    struct Case { std::string name; std::string emaster, xmaster; int result; std::size_t kept; };
    const std::string two = emaster({{1, 5, "AAA", "First"}, {2, 5, "BBB", "Second"}});
    const std::string goodX = xmaster({{256, 0x7F, "XXX", "Ext"}, {257, 0x7F, "YYY", "Ext2"}});
    const Case cases[] = {
        {"EMASTER truncated in a record", two.substr(0, 192 + 192 + 100), "", qvdata::ParseFailed, 1},
        {"EMASTER shorter than its header", two.substr(0, 100), "", qvdata::ParseFailed, 0},
        {"EMASTER record without a time frame", [&] { auto s = two; s[192 + 192 + 60] = '\x01'; return s; }(), "",
         qvdata::ParseFailed, 1},
        {"XMASTER without its XM", two, xmaster({{256, 0x7F, "XXX", "Ext"}}, "QQ"), qvdata::ParseFailed, 2},
        {"XMASTER truncated in a record", two, goodX.substr(0, 150 + 150 + 20), qvdata::ParseFailed, 3},
        {"XMASTER of a few text bytes", two, "broken file\n", qvdata::ParseFailed, 2},
        {"EMASTER only", two, "", qvdata::DirectoryLoaded, 2},
    };
    for (const auto& c : cases) {
        // XMASTER is removed before each case so it cannot carry over; an empty xmaster string
        // then means EMASTER alone.
        std::filesystem::remove(dir + "XMASTER");
        write("EMASTER", c.emaster);
        if (!c.xmaster.empty()) write("XMASTER", c.xmaster);
        EXPECT_EQ(stock().loadDirectory(), c.result) << c.name;
        EXPECT_EQ(stock().masterList().size(), c.kept) << c.name;
    }
    EXPECT_NE(engine.logText().find("XMaster parse failed."), std::string::npos);
    // These failures are only logged; none reaches the error service.
    EXPECT_EQ(engine.svc().errors().count(), 0);
}

TEST_F(StockMetaTest, BrokenPriceFilesNeverCrash) {
    struct Case { std::string name; std::string bytes; int result; std::size_t bars; };
    // With 5 fields each record is 20 bytes, so cutting 7 bytes splits the second record and
    // leaves one bar. A header claiming 65,535 records, followed by one bar and 60 zero bytes, is
    // bad data rather than a parse failure, and that bar is kept.
    const std::string good = priceFile(5, {{yyymmdd(2010, 1, 4), 11, 9, 10, 1}, {yyymmdd(2010, 1, 5), 11, 9, 10, 1}});
    const Case cases[] = {
        {"truncated in a record", good.substr(0, good.size() - 7), qvdata::ParseFailed, 1},
        {"shorter than its header", good.substr(0, 11), qvdata::ParseFailed, 0},
        {"empty", "", qvdata::ParseFailed, 0},
        {"header claims 65,535 records", priceFile(5, {{yyymmdd(2010, 1, 4), 11, 9, 10, 1}}, 65535) + std::string(60, '\0'),
         qvdata::BadData, 1},
        {"header only", priceFile(5, {}), qvdata::BadData, 0},
    };
    write("EMASTER", emaster({{1, 5, "SYM", "Name"}}));
    for (const auto& c : cases) {
        write("F1.DAT", c.bytes);
        EXPECT_EQ(load("SYM"), c.result) << c.name;
        EXPECT_EQ(data().size(), c.bars) << c.name;
        EXPECT_FALSE(engine.svc().control().canStart) << c.name;
        const std::string text = messages();
        if (c.result == qvdata::ParseFailed) {
            // rfind at position 0 matches only at the start, so this checks that the messages
            // begin with the parse-failure line.
            EXPECT_EQ(text.rfind("An error exists in the data file - the parse failed.\n", 0), 0u) << c.name << text;
        }
    }
    // After the broken cases, a header-only file still resets both indices to 0 and leaves no
    // dates in use.
    write("F1.DAT", priceFile(5, {}));
    EXPECT_EQ(load("SYM"), qvdata::BadData);
    EXPECT_EQ(messages(), "Data file error - bad data was found.\nThe data file contains no bars of data.\n");
    EXPECT_EQ(data().dataStartIndex, 0u);
    EXPECT_EQ(data().dataEndIndex, 0u);
    EXPECT_TRUE(data().datesInUse().empty());
}

TEST_F(StockMetaTest, MissingFilesAndDirectories) {
    EXPECT_EQ(stock().loadDirectory(), qvdata::FileNotFound); // no EMASTER
    useDirectory(dir + "nowhere/");
    EXPECT_EQ(stock().loadDirectory(), qvdata::FileNotFound);
    // The missing directory is logged by StockData::loadDirectory but still returned as
    // FileNotFound.
    EXPECT_NE(engine.logText().find("In StockData::loadDirectory, DirectoryNotFound received."), std::string::npos);
    useDirectory(dir);
    write("EMASTER", emaster({{1, 5, "SYM", "Name"}}));
    EXPECT_EQ(load("SYM"), qvdata::FileNotFound);
    EXPECT_EQ(messages(), "The data file could not be found.\n");
    // Names that cannot be opened as files.
    std::filesystem::create_directories(dir + "F1.DAT");
    EXPECT_EQ(load("SYM"), qvdata::FileNotFound);
    std::filesystem::remove(dir + "EMASTER");
    std::filesystem::create_directories(dir + "EMASTER");
    EXPECT_EQ(stock().loadDirectory(), qvdata::FileNotFound);
    std::filesystem::remove(dir + "EMASTER");
    ASSERT_EQ(::mkfifo((dir + "EMASTER").c_str(), 0644), 0); // would block a reader, or end the program
    EXPECT_EQ(stock().loadDirectory(), qvdata::FileNotFound);
    EXPECT_EQ(engine.svc().errors().count(), 0);
}

TEST_F(StockMetaTest, UnreadableFilesAreNotFound) {
    // Root reads files whatever their permissions, so the denied reads below would succeed.
    if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
    write("EMASTER", emaster({{1, 5, "SYM", "Name"}}));
    write("F1.DAT", priceFile(5, {{yyymmdd(2010, 1, 4), 11, 9, 10, 1}}));
    // A price file or EMASTER with no permissions is treated as missing, with no error report.
    std::filesystem::permissions(dir + "F1.DAT", std::filesystem::perms::none);
    EXPECT_EQ(load("SYM"), qvdata::FileNotFound);
    std::filesystem::permissions(dir + "EMASTER", std::filesystem::perms::none);
    EXPECT_EQ(stock().loadDirectory(), qvdata::FileNotFound);
    EXPECT_EQ(engine.svc().errors().count(), 0);
}

// The registered cache clearer runs once per data load, on success and failure alike. A good load
// turns Start and securityLoaded on and sets status 2, with each progress and refresh event
// counted twice over the load. An empty price file turns both off and sets status 1.
TEST_F(StockMetaTest, EveryLoadStepNotifiesAndEmptiesTheCaches) {
    int cleared = 0;
    stock().addCacheClearer([&] { ++cleared; });
    write("EMASTER", emaster({{1, 5, "SYM", "Name"}}));
    write("F1.DAT", priceFile(5, {{yyymmdd(2010, 1, 4), 11, 9, 10, 1}, {yyymmdd(2010, 1, 5), 11, 9, 10, 1}}));
    EXPECT_EQ(load("SYM"), qvdata::DataLoaded);
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(engine.svc().control().canStart);
    EXPECT_TRUE(engine.svc().control().securityLoaded);
    EXPECT_EQ(engine.svc().status().code(), 2);
    EXPECT_EQ(sink.count(app::events::typeProgress, app::events::idDataCheckStep), 2);
    EXPECT_EQ(sink.count(app::events::typeProgress, app::events::idDataLoadDone), 2);  // directory, data
    EXPECT_EQ(sink.count(app::events::typeRefresh, app::events::idDataLoaded), 2);
    write("F1.DAT", "");
    EXPECT_EQ(load("SYM"), qvdata::ParseFailed);
    EXPECT_EQ(cleared, 2);
    EXPECT_FALSE(engine.svc().control().canStart);
    EXPECT_FALSE(engine.svc().control().securityLoaded);
    EXPECT_EQ(engine.svc().status().code(), 1);
}

TEST_F(StockMetaTest, EmptySymbolReadsNothing) {
    write("EMASTER", emaster({{1, 5, "SYM", "Name"}}));
    // With no symbol the data result is not written, so the value set during the directory scan
    // comes back, and the log says the symbol is empty.
    EXPECT_EQ(load(""), qvdata::Loading); // the directory scan's value stays
    EXPECT_NE(engine.logText().find("Stock symbol empty."), std::string::npos);
}

// Records that share a symbol are told apart by the long name in dataFileName and by the time
// frame: Intesa D reads F2 (high 12), Indesit D reads F3 (13), and Intesa W reads F1 (11). With no
// name match, the first record of the symbol, F1, is read even though a daily frame was asked for.
TEST_F(StockMetaTest, ARepeatedSymbolLoadsTheRecordOfTheChosenNameAndTimeFrame) {
    // As in real directories: one symbol for a weekly and a daily file, and for two securities.
    write("EMASTER", emaster({{1, 5, "IS", "Weekly", 'W', "Intesa"},
                              {2, 5, "IS", "Daily", 'D', "Intesa"},
                              {3, 5, "IS", "Other", 'D', "Indesit"}}));
    write("F1.DAT", priceFile(5, {{yyymmdd(2010, 1, 8), 11, 9, 10, 1}}));
    write("F2.DAT", priceFile(5, {{yyymmdd(2010, 1, 4), 12, 9, 10, 1}, {yyymmdd(2010, 1, 5), 12, 9, 10, 1}}));
    write("F3.DAT", priceFile(5, {{yyymmdd(2010, 1, 4), 13, 9, 10, 1}}));
    struct Case { const char* name; const char* timeFrame; double high; };
    for (const Case c : {Case{"Intesa", "D", 12}, Case{"Indesit", "D", 13}, Case{"Intesa", "W", 11},
                         Case{"Unknown", "D", 11}}) { // no such record: the first of the symbol
        engine.svc().config().settings().dataFileName = c.name;
        ASSERT_EQ(load("IS", c.timeFrame), qvdata::DataLoaded) << c.name;
        EXPECT_EQ(data().getBar(0)->high, c.high) << c.name << " " << c.timeFrame;
    }
}

// Each case loads SYM first, then asks directly for a symbol that cannot be loaded: the empty
// symbol of the second record, or GONE, which is not listed. Both keep dataResult at DataLoaded,
// yet they clear the bars, Start and securityLoaded, set status 1, run the clearer once, post
// their message and add one refresh event.
TEST_F(StockMetaTest, ASecurityThatCannotBeFoundLeavesNothingInUse) {
    write("EMASTER", emaster({{1, 5, "SYM", "Name"}, {2, 5, "", "No Symbol"}}));
    write("F1.DAT", priceFile(5, {{yyymmdd(2010, 1, 4), 11, 9, 10, 1}}));
    int cleared = 0;
    stock().addCacheClearer([&] { ++cleared; });
    struct Case { const char* symbol; const char* message; };
    for (const Case c : {Case{"", "This security has no symbol in the master file, so it cannot be loaded.\n"},
                         Case{"GONE", "This security is not listed in the master file.\n"}}) {
        ASSERT_EQ(load("SYM"), qvdata::DataLoaded);
        // Drains the good load's messages so only the failing lookup's message is compared below.
        messages();
        const int events = sink.count(app::events::typeRefresh, app::events::idDataLoaded);
        const int before = cleared;
        engine.svc().config().settings().stockSym = c.symbol;
        stock().loadData();
        EXPECT_EQ(stock().dataResult(), qvdata::DataLoaded) << "the data result stays";
        // The bars of the previous security are gone, and Start with them.
        EXPECT_TRUE(data().empty()) << c.symbol;
        EXPECT_FALSE(engine.svc().control().canStart) << c.symbol;
        EXPECT_FALSE(engine.svc().control().securityLoaded) << c.symbol;
        EXPECT_EQ(engine.svc().status().code(), 1) << c.symbol;
        EXPECT_EQ(cleared, before + 1) << c.symbol;
        EXPECT_EQ(messages(), c.message);
        // The page hears of it as of any load.
        EXPECT_EQ(sink.count(app::events::typeRefresh, app::events::idDataLoaded), events + 1) << c.symbol;
    }
}
