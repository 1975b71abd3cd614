/*
 * Builds made-up search results for the GUI tests and publishes them into the generation data
 * cache the way a search thread would. madeUpTradeLog fills a TradeLog over every bar in use, with
 * out-of-market and long periods taking turns and equity computed from the bar index. publishNow
 * builds one formula set per kind (0 for English texts, 1 for MetaStock), each filled from
 * ruleText and tagged with the publication's tag. It then clears the cache's formulas, sets the
 * log, swaps in the new sets and notifies. publish runs the same steps on a thread of its own and
 * waits for it.
 */
#include "Publications.h"

#include "app/Services.h"
#include "data/DataContainer.h"

#include <cmath>
#include <thread>

namespace gui_testing {

std::shared_ptr<invest::TradeLog> madeUpTradeLog(app::Services& svc, std::size_t rows, double base) {
    auto log = std::make_shared<invest::TradeLog>(svc.config(), svc.errors(), svc.logger(), svc.data());
    const auto& dates = svc.data().datesInUse();
    using invest::OrderType;
    // Records one transaction at a bar with zero commission; dates must hold the bar, so the log
    // needs at least one bar in use.
    const auto record = [&](std::size_t bar, OrderType type, const char* what, double quantity, double price,
                            double equity) {
        log->addTransaction({dates[bar], type, what, quantity, price, 0.0, equity});
    };
    // Equity swings by 15% of base with a period of about 4,400 bars, plus 0.01 per bar; for base
    // 10000, bar 0 gives exactly 10000.
    const auto equityAt = [&](std::size_t bar) { return base + 0.15 * base * std::sin(bar / 700.0) + bar * 0.01; };
    // Prices stay between 15 and 25, so every entry and exit price is positive.
    const auto priceAt = [](std::size_t bar) { return 20.0 + 5.0 * std::sin(bar / 13.0); };
    record(0, OrderType::enterOut, "Enter Out", 0, 0, equityAt(0));
    bool inLong = false;
    for (std::size_t bar = 0; bar < dates.size(); ++bar) {
        // Only bars 1 to rows close a period. inLong starts false, so bar 1 exits the opening out
        // period and enters long, bar 2 exits long, and so on; after bar rows the last period runs
        // to the end.
        if (bar > 0 && bar <= rows) {
            // The trade or period that began on the bar before ends here, and the next begins.
            if (inLong) {
                record(bar, OrderType::exitLong, "Exit Long order", 100, priceAt(bar), equityAt(bar));
                record(bar, OrderType::enterOut, "Enter Out", 0, 0, equityAt(bar));
            } else {
                record(bar, OrderType::exitOut, "ExitOut", 0, 0, equityAt(bar));
                record(bar, OrderType::enterLong, "Enter Long order", 100, priceAt(bar), equityAt(bar));
            }
            inLong = !inLong;
        }
        // Every bar, traded or not, also gets a no-order row.
        record(bar, OrderType::noOrder, "No order", 0, 0, equityAt(bar));
    }
    const std::size_t last = dates.size() - 1;
    // Total profit is the equity at the last bar less base; the drawdown is a tenth of base, dated
    // at the middle bar.
    log->setCloseResults(equityAt(last) - base, -0.1 * base, dates[last / 2], base / 50);
    return log;
}

std::string ruleText(const Publication& publication, int kind, std::size_t i) {
    return publication.tag + (kind == 0 ? " English rule " : " MetaStock rule ") + std::to_string(i);
}

void publishNow(app::Services& svc, const Publication& publication) {
    genprg::GenDataCache& cache = svc.genDataCache();
    genprg::FormulasMap texts;
    for (int kind : {0, 1}) {
        genprg::Formulas formulas(svc.config());
        formulas.clear();
        // Fills all ruleCount positions, so each page can tell which publication it shows from any
        // rule box.
        for (std::size_t i = 0; i < genprg::Formulas::ruleCount; ++i) formulas.append(ruleText(publication, kind, i));
        texts.emplace(kind, formulas);
    }
    cache.clearFormulas();
    // The log and both formula sets are in place before notify, so the queued events carry one
    // complete publication.
    cache.setBestTradeLog(publication.log);
    cache.swapFormulas(texts);
    cache.notify();
}

void publish(app::Services& svc, const Publication& publication) {
    // The lambda captures svc and publication by reference; join keeps both alive until the thread
    // has finished.
    std::thread([&] { publishNow(svc, publication); }).join();
}

} // namespace gui_testing
