#pragma once
// Fills an engine's data container with bars given directly (no data file).
#include "app/Services.h"
#include "data/DataContainer.h"

#include <boost/date_time/gregorian/gregorian.hpp>

#include <memory>
#include <vector>

namespace testing_support {

struct Ohlc {
    double open, high, low, close;
};

// One bar per weekday from 2020-01-06 on, the full range in use.
inline void loadBars(app::Services& svc, const std::vector<Ohlc>& bars) {
    auto& data = svc.data();
    data.clear();
    boost::gregorian::date day(2020, 1, 6);
    for (const auto& b : bars) {
        while (day.day_of_week() == boost::gregorian::Saturday || day.day_of_week() == boost::gregorian::Sunday)
            day += boost::gregorian::days(1);
        auto bar = std::make_shared<qvdata::StockPriceData>();
        bar->date = day;
        bar->open = b.open;
        bar->high = b.high;
        bar->low = b.low;
        bar->close = b.close;
        bar->volume = 1000.0;
        data.addBar(bar);
        day += boost::gregorian::days(1);
    }
    data.setFullRange();
}

// Bars whose four prices all equal the given closes.
inline void loadCloses(app::Services& svc, const std::vector<double>& closes) {
    std::vector<Ohlc> bars;
    for (double c : closes) bars.push_back({c, c, c, c});
    loadBars(svc, bars);
}

} // namespace testing_support
