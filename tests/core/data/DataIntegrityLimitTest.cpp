// A price file of many bad records: the first hundred messages, then one line with the count
// of the rest, in the data status and in the log alike.
#include "core/data/MetaStockBytes.h"
#include "core/data/StockLoadFixture.h"

#include "data/DataIntegrity.h"

using namespace metastock_bytes;

namespace {
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}
} // namespace

using DataIntegrityLimitTest = StockLoadFixture;

TEST_F(DataIntegrityLimitTest, MessagesOfALoadStopAtAHundred) {
    static_assert(qvdata::DataIntegrity::messageLimit == 100);
    // A record of zeros raises two messages: the date conversion's and the invalid date's.
    struct Case { std::size_t zeroRecords; std::size_t leftOut; };
    for (const Case c : {Case{50, 0}, Case{51, 2}, Case{150, 200}}) {
        write("EMASTER", emaster({{1, 5, "ZER", "Zeros"}}));
        std::string file = priceFile(5, {{1100104, 11, 9, 10, 1}});
        file += std::string(c.zeroRecords * 20, '\0');
        write("F1.DAT", file);
        const std::size_t logBefore = occurrences(engine.logText(), "Invalid date.");
        EXPECT_EQ(load("ZER"), qvdata::BadData);
        const std::string text = messages();
        EXPECT_EQ(occurrences(text, "\n"), 1 + 100 + (c.leftOut ? 1 : 0)) << c.zeroRecords;
        EXPECT_EQ(text.rfind("Data file error - bad data was found.\n", 0), 0u);
        const std::string countLine = std::to_string(c.leftOut) + " more messages about this data file were left out.\n";
        EXPECT_EQ(text.find(countLine) != std::string::npos, c.leftOut != 0) << text.substr(text.size() - 200);
        const std::string log = engine.logText();
        EXPECT_EQ(occurrences(log, "Invalid date.") - logBefore, 50u) << c.zeroRecords;
        EXPECT_EQ(log.find(countLine) != std::string::npos, c.leftOut != 0);
        EXPECT_EQ(data().size(), 1u); // the good bar is kept
    }
}
