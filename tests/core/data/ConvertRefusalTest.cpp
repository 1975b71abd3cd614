// The converter refuses what the reader would refuse, names the CSV line, and leaves nothing
// behind: no index record, no price file, no new directory.
#include "core/data/StockLoadFixture.h"

#include "data/CsvPrices.h"
#include "data/MetaStockWriter.h"

#include <functional>
#include <map>

using boost::gregorian::date;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

const date today(2024, 1, 10);

// CSV lines 2, 3 and 4.
std::vector<qvdata::CsvBar> bars() {
    return {{date(2024, 1, 2), 4.5, 4.75, 4.25, 4.5, 3000, 2},
            {date(2024, 1, 3), 4.5, 4.5, 4.25, 4.25, 2000, 3},
            {date(2024, 1, 4), 9.5, 9.75, 9.25, 9.5, 1000, 4}};
}

// Every file and folder under dir, with the bytes of each file.
std::map<std::string, std::string> snapshot(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        files[e.path().string()] = e.is_regular_file() ? readFile(e.path().string()) : "<dir>";
    return files;
}

} // namespace

using ConvertRefusalTest = StockLoadFixture;
using qvdata::addSecurity;

TEST_F(ConvertRefusalTest, BarsTheReaderWouldRefuseAreRefusedByLine) {
    struct Case {
        const char* what;
        std::function<void(std::vector<qvdata::CsvBar>&)> change;
        std::size_t line;
        std::string message;
    };
    const Case cases[] = {
        {"repeated date", [](auto& b) { b[2].date = b[1].date; }, 4, "Duplicate date records exist."},
        {"high below low", [](auto& b) { b[1].high = 4.0; }, 3, "was greater than the high price, 4"},
        {"close below low", [](auto& b) { b[0].close = 4.0; }, 2, "the closing price, 4, was less than the low price, 4.25"},
        {"open above high", [](auto& b) { b[0].open = 5.0; }, 2, "the opening price, 5, was greater than the high price, 4.75"},
        {"negative volume", [](auto& b) { b[2].volume = -100; }, 4, "the volume, -100, was less than zero."},
        {"gap of 8 days", [](auto& b) { b[2].date = date(2024, 1, 11); }, 4,
         "A data gap of 8 days exists from 2024-Jan-03 to 2024-Jan-11."},
        {"after today + 2 days", [](auto& b) { b[2].date = today + boost::gregorian::days(3); }, 4,
         "Computer system date wrong."},
        {"before 1900", [](auto& b) { b[0].date = date(1899, 12, 29); }, 2, "the date 1899-12-29 cannot be held"},
        {"price too large", [](auto& b) { b[1].high = 1e39; }, 3, "the high of 2024-01-03 cannot be held"},
    };
    addSecurity(dir, {"OLD", "Old", 6, 1}, bars(), today);
    const auto before = snapshot(dir);
    for (const auto& c : cases) {
        auto b = bars();
        c.change(b);
        for (const std::string& target : {dir, engine.dir.path() + "/new/sub"}) {
            try {
                addSecurity(target, {"NEW", "New", 6, std::nullopt}, b, today);
                ADD_FAILURE() << c.what << " was written";
            } catch (const qvdata::BarError& e) {
                EXPECT_EQ(e.line, c.line) << c.what;
                EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
            }
        }
        EXPECT_EQ(snapshot(dir), before) << c.what;
        EXPECT_FALSE(std::filesystem::exists(engine.dir.path() + "/new")) << c.what;
    }
    // Open and volume are not written with 5 fields, so an open above the high does not matter.
    auto b = bars();
    b[0].open = 5.0;
    EXPECT_EQ(addSecurity(dir, {"FIVE", "Five", 5, std::nullopt}, b, today), 2);
    EXPECT_EQ(load("FIVE"), qvdata::DataLoaded) << messages();
}

TEST_F(ConvertRefusalTest, TheReaderJudgesTheStoredSinglesNotTheCsvText) {
    // 10.0000001 is above 10 but the same single; it reads back as a close equal to the high.
    auto b = bars();
    b[2].high = 10.0;
    b[2].close = 10.0000001;
    ASSERT_EQ(addSecurity(dir, {"SGL", "Single", 6, std::nullopt}, b, today), 1);
    EXPECT_EQ(load("SGL"), qvdata::DataLoaded) << messages();
}

TEST_F(ConvertRefusalTest, AnEmptyNameIsRefused) {
    // An empty issue name would read back as the time frame letter "D".
    EXPECT_THROW(addSecurity(engine.dir.path() + "/new", {"E", "", 6, std::nullopt}, bars(), today), qvdata::WriteError);
    EXPECT_FALSE(std::filesystem::exists(engine.dir.path() + "/new"));
    EXPECT_THROW(addSecurity(dir, {"E", "", 6, 300}, bars(), today), qvdata::WriteError);
    EXPECT_TRUE(snapshot(dir).empty());
}

TEST_F(ConvertRefusalTest, APriceFileOfAnotherIndexIsNeverReplaced) {
    // A directory of the older index format: MASTER and F1.DAT, no EMASTER.
    write("MASTER", std::string(53, '\x01'));
    write("F1.DAT", "prices of another index");
    const auto before = snapshot(dir);
    try {
        addSecurity(dir, {"NEW", "New", 6, std::nullopt}, bars(), today);
        ADD_FAILURE() << "F1.DAT replaced";
    } catch (const qvdata::WriteError& e) {
        EXPECT_NE(std::string(e.what()).find("F1.DAT already exists"), std::string::npos) << e.what();
    }
    EXPECT_EQ(snapshot(dir), before);
    EXPECT_EQ(addSecurity(dir, {"NEW", "New", 6, 2}, bars(), today), 2);
}

TEST_F(ConvertRefusalTest, AFailedIndexWriteTakesThePriceFileBack) {
    addSecurity(dir, {"OLD", "Old", 6, 1}, bars(), today);
    // The index cannot be written: its temporary name is taken by a folder that is not empty.
    std::filesystem::create_directory(dir + "EMASTER.tmp");
    write("EMASTER.tmp/keep", "x");
    const auto before = snapshot(dir);
    EXPECT_THROW(addSecurity(dir, {"NEW", "New", 6, std::nullopt}, bars(), today), qvdata::WriteError);
    EXPECT_EQ(snapshot(dir), before);
    EXPECT_FALSE(std::filesystem::exists(dir + "f2.dat"));
}
