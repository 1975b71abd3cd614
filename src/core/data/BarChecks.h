#pragma once
// The checks a bar of a price file must pass to be stored, without their reporting: the price
// reader reports what they find, and the CSV converter refuses a file they would fault.
#include <boost/date_time/gregorian/gregorian.hpp>

#include <string>
#include <vector>

namespace qvdata {

class StockPriceData;

class BarChecks {
public:
    struct Fault {
        std::string text;    // what the data status shows
        std::string logText; // what the log shows
        unsigned level;      // the log level
    };

    // latest: the last acceptable date; daily: the time frame is "D" (gaps and repeats count).
    BarChecks(boost::gregorian::date latest, bool daily) : latest_(latest), daily_(daily) {}

    // The faults of the next bar in file order (empty when it passes); a bar with an unusable
    // date gets one fault and does not become the previous bar.
    std::vector<Fault> check(const StockPriceData& bar);

private:
    boost::gregorian::date latest_;
    bool daily_;
    boost::gregorian::date previous_{boost::date_time::min_date_time};
};

} // namespace qvdata
