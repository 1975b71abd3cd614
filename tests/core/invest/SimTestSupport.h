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
#include <ostream>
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

// A transaction record made by hand.
inline invest::Transaction record(const char* day, invest::OrderType code, double quantity, double price, double fee,
                                  double equity, const char* description = "") {
    invest::Transaction t;
    t.date = from_simple_string(day);
    t.orderType = code;
    t.description = description;
    t.quantity = quantity;
    t.price = price;
    t.tradeFee = fee;
    t.equity = equity;
    return t;
}

// A trade log over 366 daily bars (a range of 365 days) with a 10000 starting balance.
struct LogRig {
    explicit LogRig(std::vector<std::pair<std::string, std::string>> overrides = {{"LogLevel", "500"}})
        : sim(std::move(overrides)) {
        sim.setFlatBars("2009-01-01", 366, 10.0);
        log = sim.newTradeLog();
    }
    void add(const std::vector<invest::Transaction>& records) {
        for (const auto& r : records) log->addTransaction(r);
    }
    // Closed long trades, each entered with 10000 of equity and closing with the given profit
    // (100 shares from 10, no fees), one day each, at most 14 of them.
    void addLongTrades(const std::vector<double>& profits) {
        int day = 2;
        for (double p : profits) {
            const std::string in = "2009-01-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
            const std::string out = "2009-01-" + std::string(day + 1 < 10 ? "0" : "") + std::to_string(day + 1);
            log->addTransaction(record(in.c_str(), invest::OrderType::enterLong, 100, 10.0, 0.0, 10000.0));
            log->addTransaction(record(out.c_str(), invest::OrderType::exitLong, 100, 10.0 + p / 100.0, 0.0, 10000.0 + p));
            day += 2;
        }
    }
    void close(double netProfit, double maxDrawdown = 0.0) {
        log->setCloseResults(netProfit, maxDrawdown, boost::gregorian::date(boost::date_time::not_a_date_time), 0.0);
        log->analyzeTransLog();
    }

    SimEngine sim;
    std::shared_ptr<invest::TradeLog> log;
};

// A record as the tests write it: order code, bar index, price.
struct Rec {
    int code;
    int bar;
    double price;
    bool operator==(const Rec&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const std::vector<Rec>& recs) {
    for (const auto& r : recs) out << "{" << r.code << "," << r.bar << "," << r.price << "} ";
    return out;
}

struct ReplayRig {
    explicit ReplayRig(std::vector<std::pair<std::string, std::string>> overrides = {{"LogLevel", "500"}})
        : sim(std::move(overrides)) {}

    // Bars on consecutive days from 2009-01-01.
    void bars(const std::vector<OpenClose>& b) { sim.setBars("2009-01-01", b); }
    double replay(const std::vector<std::string>& lines) {
        tradeLog = sim.newTradeLog();
        invest::Investor investor(sim.config(), sim.errors(), sim.logger(), sim.data(), tradeLog);
        return investor.processOrders(signals(lines));
    }
    // Records by code, bar and price; the bar records' price is left out (-1).
    std::vector<Rec> records() const {
        std::vector<Rec> out;
        const auto first = sim.data().getDate(0);
        for (const auto& t : tradeLog->transactions())
            out.push_back({invest::code(t.orderType), static_cast<int>((t.date - first).days()),
                           t.orderType == invest::OrderType::noOrder ? -1.0 : t.price});
        return out;
    }
    std::vector<int> codes() const {
        std::vector<int> out;
        for (const auto& t : tradeLog->transactions()) out.push_back(invest::code(t.orderType));
        return out;
    }

    mutable SimEngine sim;
    std::shared_ptr<invest::TradeLog> tradeLog;
};

// Opens 10, 11, 12, ... and closes half a point above.
inline std::vector<OpenClose> risingBars(int n) {
    std::vector<OpenClose> b;
    for (int i = 0; i < n; ++i) b.push_back({10.0 + i, 10.5 + i});
    return b;
}


inline std::vector<OpenClose> flatBars(std::size_t n, double price) { return std::vector<OpenClose>(n, {price, price}); }

inline std::string repeat(char c, std::size_t n) { return std::string(n, c); }

} // namespace invest_test
