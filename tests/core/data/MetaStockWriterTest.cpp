// The MetaStock writer: its bytes, and round trips through the reader.
#include "core/data/StockLoadFixture.h"

#include "data/CsvPrices.h"
#include "data/MetaStockWriter.h"

#include <bit>
#include <cstring>

using boost::gregorian::date;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

// None of the prices is exact in single precision, so a round trip must compare against values
// rounded through float. The third bar jumps to about 90.
std::vector<qvdata::CsvBar> sampleBars() {
    return {{date(1962, 1, 2), 4.691347, 4.769536, 4.644433, 4.675709, 345317},
            {date(1962, 1, 3), 4.652252, 4.652252, 4.613158, 4.628796, 236606},
            {date(1962, 1, 4), 90.57, 92.35, 90.32, 91.37, 6658400}};
}

// Assembles four bytes, low byte first, into an IEEE float. The EMASTER dates are read this way
// rather than as MBF.
float asFloat(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return std::bit_cast<float>(v);
}

} // namespace

using MetaStockWriterTest = StockLoadFixture;

TEST_F(MetaStockWriterTest, RoundTripsThroughTheReader) {
    struct Case { unsigned fields; int fileNumber; };
    // File numbers 256 and 300 do not fit the one-byte EMASTER number and so exercise the XMASTER
    // path. 256 is stored in f256.mwd, while 3 is stored in f3.dat.
    const Case cases[] = {{5, 1}, {6, 2}, {7, 3}, {6, 256}, {7, 300}};
    const auto bars = sampleBars();
    for (const auto& c : cases) {
        const std::string symbol = "S" + std::to_string(c.fileNumber);
        // addSecurity returns the file number it used, here the one requested.
        EXPECT_EQ(qvdata::addSecurity(dir, {symbol, "Name " + symbol, c.fields, c.fileNumber}, bars), c.fileNumber);
        ASSERT_EQ(load(symbol), qvdata::DataLoaded) << symbol << messages();
        ASSERT_EQ(data().size(), bars.size());
        for (std::size_t i = 0; i < bars.size(); ++i) {
            const auto& b = *data().getBar(i);
            const auto& e = bars[i];
            EXPECT_EQ(b.date, e.date);
            // A 5-field file carries no open, so the reader gives -1. Prices come back as the
            // nearest float.
            EXPECT_EQ(b.open, c.fields >= 6 ? static_cast<double>(static_cast<float>(e.open)) : -1.0) << symbol;
            EXPECT_EQ(b.high, static_cast<double>(static_cast<float>(e.high)));
            EXPECT_EQ(b.low, static_cast<double>(static_cast<float>(e.low)));
            EXPECT_EQ(b.close, static_cast<double>(static_cast<float>(e.close)));
            EXPECT_NEAR(b.volume, e.volume, e.volume * 1e-7); // held in hundreds as a single
            // Only a 7-field file has an open-interest field, written as 0; with fewer fields the
            // reader gives -1.
            EXPECT_EQ(b.openInterest, c.fields == 7 ? 0.0 : -1.0);
        }
    }
    EXPECT_TRUE(std::filesystem::exists(dir + "f256.mwd"));
    EXPECT_TRUE(std::filesystem::exists(dir + "f3.dat"));
    // All five securities, from both EMASTER and XMASTER, appear in one master list.
    EXPECT_EQ(stock().masterList().size(), 5u);
}

// With no number requested, the first security takes number 1. The file holds the 192-byte header
// plus one record.
TEST_F(MetaStockWriterTest, WritesTheLayoutOtherProgramsRead) {
    qvdata::addSecurity(dir, {"GE", "General Electric Company", 6, std::nullopt}, sampleBars());
    const std::string e = readFile(dir + "EMASTER");
    ASSERT_EQ(e.size(), 2u * 192);
    EXPECT_EQ(e[0], 1);        // record count
    EXPECT_EQ(e[2], 1);        // last file number
    const std::string r = e.substr(192);
    EXPECT_EQ(r.substr(0, 2), "66");
    EXPECT_EQ(r[2], 1);
    EXPECT_EQ(r[6], 6);        // field count
    EXPECT_EQ(static_cast<unsigned char>(r[7]), 0x3F);
    EXPECT_EQ(std::string(r.c_str() + 11), "GE");
    // The short name field keeps 16 characters, so "General Electric Company" becomes "General
    // Electric", while the full name is written at offset 139.
    EXPECT_EQ(std::string(r.c_str() + 32), "General Electric");
    EXPECT_EQ(r[60], 'D');
    // 620102 is 1962-01-02 written as YYYMMDD, with the year counted from 1900.
    EXPECT_EQ(asFloat(r, 64), 620102.0f);  // first date, IEEE YYYMMDD
    EXPECT_EQ(asFloat(r, 72), 620104.0f);  // last date
    EXPECT_EQ(std::string(r.c_str() + 139), "General Electric Company");
    const std::string p = readFile(dir + "f1.dat");
    // Six fields make 24-byte records. The header plus three bars is 4 records, or 96 bytes, and
    // byte 2 holds that 4.
    ASSERT_EQ(p.size(), 4u * 24);
    EXPECT_EQ(p[2], 4); // records + 1

    // Number 2853 is too large for EMASTER, so this security is written to a new XMASTER as its
    // first record.
    qvdata::addSecurity(dir, {"AZM", "Extended", 7, 2853}, sampleBars());
    const std::string x = readFile(dir + "XMASTER");
    ASSERT_EQ(x.size(), 2u * 150);
    EXPECT_EQ(x.substr(2, 2), "XM");
    EXPECT_EQ(x[10], 1);
    // The header's bytes 18 and 19 hold the next free number, 2853 + 1.
    EXPECT_EQ(static_cast<unsigned char>(x[18]) | (static_cast<unsigned char>(x[19]) << 8), 2854); // next free
    EXPECT_EQ(std::string(x.c_str() + 151), "AZM");
    EXPECT_EQ(std::string(x.c_str() + 166), "Extended");
    EXPECT_EQ(x[150 + 62], 'D');
    EXPECT_EQ(static_cast<unsigned char>(x[150 + 65]) | (static_cast<unsigned char>(x[150 + 66]) << 8), 2853);
    EXPECT_EQ(static_cast<unsigned char>(x[150 + 70]), 0x7F);
    // The next free number follows the highest in use.
    EXPECT_EQ(qvdata::addSecurity(dir, {"NXT", "Next", 5, std::nullopt}, sampleBars()), 2854);
}

// Every refusal throws WriteError before anything is written, so EMASTER stays byte for byte as
// before. No f8.dat appears for the oversized price, and no XMASTER appears for the refused number
// 300.
TEST_F(MetaStockWriterTest, RefusesWhatCannotBeReadBack) {
    qvdata::addSecurity(dir, {"GE", "General Electric", 6, 1}, sampleBars());
    const std::string before = readFile(dir + "EMASTER");
    struct Case { qvdata::NewSecurity s; std::vector<qvdata::CsvBar> bars; };
    auto bad = sampleBars();
    // 1e39 is beyond the largest single, so the bar cannot be stored.
    bad[1].high = 1e39;
    const Case cases[] = {
        {{"GE2", "Taken", 6, 1}, sampleBars()},           // number in use
        {{"X", "Fields", 8, 5}, sampleBars()},            // field count
        {{"A.B", "Point", 6, 300}, sampleBars()},         // XMASTER symbols are letters and digits
        {{"FIFTEENCHARSYMB", "Long", 6, 6}, sampleBars()}, // EMASTER symbols hold 14
        {{"E", "Empty", 6, 7}, {}},
        {{"BIG", "Too large", 6, 8}, bad},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(qvdata::addSecurity(dir, c.s, c.bars), qvdata::WriteError) << c.s.symbol;
        EXPECT_EQ(readFile(dir + "EMASTER"), before) << c.s.symbol;
    }
    EXPECT_FALSE(std::filesystem::exists(dir + "f8.dat"));
    EXPECT_FALSE(std::filesystem::exists(dir + "XMASTER"));
}

// The Adj Close and Ex-Dividend columns are skipped, a volume written as 7967300.0 is read as a
// whole number, and CRLF endings with a trailing newline are accepted.
TEST(CsvPricesTest, ReadsBothColumnLayoutsInDateOrder) {
    testing_support::TempDir dir;
    writeFile(dir.file("a.csv"), "Date,Open,High,Low,Close,Adj Close,Volume\n"
                                 "1962-01-02,4.5,4.75,4.25,4.5,0.7,345317\n"
                                 "1962-01-03,4.5,4.5,4.25,4.25,0.7,236606");
    writeFile(dir.file("b.csv"), "Date,Open,High,Low,Close,Volume,Ex-Dividend\r\n"
                                 "2013-12-31,554.17,561.28,554.0,561.02,7967300.0,0.0\r\n"
                                 "2013-12-30,557.46,560.09,552.32,554.52,9058200.0,0.0\r\n");
    const auto a = qvdata::readCsvPrices(dir.file("a.csv"));
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[1].date, date(1962, 1, 3));
    EXPECT_EQ(a[1].close, 4.25);
    EXPECT_EQ(a[0].volume, 345317);
    const auto b = qvdata::readCsvPrices(dir.file("b.csv"));
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].date, date(2013, 12, 30)); // newest-first files come back oldest first
    EXPECT_EQ(b[1].volume, 7967300);
}

TEST(CsvPricesTest, ABadLineIsNamed) {
    struct Case { std::string line; std::string message; };
    const Case cases[] = {
        {"1962-01-04,4.5,4.75,abc,4.5,0.7,1", "line 3: bad Low 'abc'"},
        {"1962-13-04,4.5,4.75,4.25,4.5,0.7,1", "line 3: bad date '1962-13-04'"},
        {"1962-01-04,4.5,4.75", "line 3: 3 columns, the header has 7"},
        {"04/01/1962,4.5,4.75,4.25,4.5,0.7,1", "line 3: bad date '04/01/1962'"},
    };
    for (const auto& c : cases) {
        testing_support::TempDir dir;
        writeFile(dir.file("x.csv"), "Date,Open,High,Low,Close,Adj Close,Volume\n1962-01-02,4.5,4.75,4.25,4.5,0.7,1\n" +
                                         c.line + "\n");
        try {
            qvdata::readCsvPrices(dir.file("x.csv"));
            ADD_FAILURE() << c.line;
        } catch (const qvdata::CsvError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// The cases expect header names matched without regard to case, quotes, surrounding spaces or a
// leading UTF-8 byte order mark, and columns found in any order. A quoted field may hold commas
// and doubled quotes, so "Adj, ""Close""" and "0,7" each stay one column.
TEST(CsvPricesTest, HeadersInAnyCaseQuotedOrAfterAByteOrderMark) {
    struct Case { std::string header, row; };
    const Case cases[] = {
        {"\xEF\xBB\xBF" "Date,Open,High,Low,Close,Volume", "2020-01-02,1,2,0.5,1.5,800"},
        {"date,OPEN,High,low,CLOSE,volume", "2020-01-02,1,2,0.5,1.5,800"},
        {"\"Date\",\"Open\",\"High\",\"Low\",\"Close\",\"Volume\"", "\"2020-01-02\",\"1\",\"2\",\"0.5\",\"1.5\",\"800\""},
        {"\xEF\xBB\xBF\"DATE\", \"Open\" ,High,Low,Close,\"Adj, \"\"Close\"\"\",Volume", "2020-01-02,1,2,0.5,1.5,\"0,7\",800"},
        {"Volume,Close,Low,High,Open,Date", "800,1.5,0.5,2,1,2020-01-02"},
    };
    for (const auto& c : cases) {
        testing_support::TempDir dir;
        writeFile(dir.file("p.csv"), c.header + "\r\n" + c.row + "\r\n");
        // A CsvError is caught and reported with its header, so one failing case does not hide the
        // others.
        try {
            const auto bars = qvdata::readCsvPrices(dir.file("p.csv"));
            ASSERT_EQ(bars.size(), 1u) << c.header;
            EXPECT_EQ(bars[0].date, date(2020, 1, 2)) << c.header;
            EXPECT_EQ(bars[0].open, 1.0) << c.header;
            EXPECT_EQ(bars[0].low, 0.5) << c.header;
            EXPECT_EQ(bars[0].close, 1.5) << c.header;
            EXPECT_EQ(bars[0].volume, 800) << c.header;
        } catch (const qvdata::CsvError& e) {
            ADD_FAILURE() << c.header << ": " << e.what();
        }
    }
    // A name is matched whole: a near miss is still no column of that name.
    for (const std::string header : {"Dates,Open,High,Low,Close,Volume", "Date,Open,High,Low,Close,Vol",
                                     "\"Date,Open\",High,Low,Close,Volume"}) {
        testing_support::TempDir dir;
        writeFile(dir.file("p.csv"), header + "\n2020-01-02,1,2,0.5,1.5,800\n");
        EXPECT_THROW(qvdata::readCsvPrices(dir.file("p.csv")), qvdata::CsvError) << header;
    }
}
