#pragma once
// Shared set-up of the trading-simulation tests: an engine with plain broker settings (no
// commissions, no interest, whole shares, 100 % margins) and bars put straight into its data.
#include "app/QvConfigMgr.h"
#include "data/DataContainer.h"
#include "data/StockPriceData.h"
#include "invest/Investor.h"
#include "invest/TradeLog.h"
#include "support/TestSupport.h"

#include <boost/date_time/gregorian/gregorian.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace invest_test {

using boost::gregorian::date;
using boost::gregorian::from_simple_string;

struct OpenClose {
    double open;
    double close;
};

// An engine whose log takes every level, with settings that make hand figures simple.
struct SimEngine {
    explicit SimEngine(std::vector<std::pair<std::string, std::string>> overrides = {{"LogLevel", "500"}})
        : engine({}, false, std::move(overrides)) {
        app::UserSettings& s = settings();
        s.openBalIndx = 3; // 10000
        s.TradesAllowed = 0;
        s.fractionalShares = false;
        s.commFeeEnabled = false;
        s.commPrcntEnabled = false;
        s.annualInt = 0.0;
        s.minimumShort = 5.0;
        s.maintenancePrice = 5.0;
        s.maintPercent = 30.0;
        s.longMargPrcnt = 100.0;
        s.shortMargPrcnt = 100.0;
    }
    app::QvConfigMgr& config() { return engine.svc().config(); }
    app::UserSettings& settings() { return config().settings(); }
    qvdata::DataContainer& data() { return engine.svc().data(); }
    app::ErrorReporter& errors() { return engine.svc().errors(); }
    app::Logger& logger() { return engine.svc().logger(); }
    std::string log() const { return engine.logText(); }

    // Consecutive calendar days from `first`, one bar per pair, the full range in use.
    void setBars(const std::string& first, const std::vector<OpenClose>& bars) {
        std::vector<date> dates;
        date d = from_simple_string(first);
        for (std::size_t i = 0; i < bars.size(); ++i) dates.push_back(d + boost::gregorian::days(static_cast<long>(i)));
        setBars(dates, bars);
    }
    void setBars(const std::vector<date>& dates, const std::vector<OpenClose>& bars) {
        data().clear();
        for (std::size_t i = 0; i < bars.size(); ++i) {
            auto bar = std::make_shared<qvdata::StockPriceData>();
            bar->date = dates[i];
            bar->open = bars[i].open;
            bar->high = std::max(bars[i].open, bars[i].close);
            bar->low = std::min(bars[i].open, bars[i].close);
            bar->close = bars[i].close;
            data().addBar(bar);
        }
        data().setFullRange();
    }
    // Flat bars at one price.
    void setFlatBars(const std::string& first, std::size_t count, double price) {
        setBars(first, std::vector<OpenClose>(count, OpenClose{price, price}));
    }

    std::shared_ptr<invest::TradeLog> newTradeLog() {
        return std::make_shared<invest::TradeLog>(config(), errors(), logger(), data());
    }

    testing_support::TestEngine engine;
};

// Signal vectors from texts of '0'/'1', character k standing for bar k in use.
inline std::vector<invest::SignalVector> signals(const std::vector<std::string>& lines) {
    std::vector<invest::SignalVector> out;
    for (const auto& line : lines) {
        invest::SignalVector v(line.size());
        for (std::size_t k = 0; k < line.size(); ++k) v[k] = line[k] == '1';
        out.push_back(v);
    }
    return out;
}

inline std::string repeat(char c, std::size_t n) { return std::string(n, c); }

} // namespace invest_test
