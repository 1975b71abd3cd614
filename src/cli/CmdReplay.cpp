// quorvex-cli replay: given signals replayed through the investor, broker, account and trade
// log of a search, with the statistics, trades and fitness they give.
#include "Args.h"
#include "CmdReplay.h"
#include "DataSession.h"
#include "Json.h"
#include "SignalsFile.h"
#include "TradeLogJson.h"

#include "app/Logger.h"
#include "data/DataContainer.h"
#include "data/StockData.h"
#include "invest/Fitness.h"
#include "invest/Investor.h"
#include "invest/OpeningBalance.h"
#include "invest/TradeLog.h"

#include <charconv>
#include <iostream>
#include <memory>

namespace cli {

namespace {

// No --length gives 0. Otherwise from_chars must take the whole text as a non-negative int: "12"
// passes, while "12x", "+12", "-3", an empty value or one beyond the range of int is a usage
// error.
int programLength(const Args& args) {
    const auto text = args.get("length");
    if (!text) return 0;
    int length = 0;
    const char* end = text->data() + text->size();
    const auto [ptr, ec] = std::from_chars(text->data(), end, length);
    if (ec != std::errc() || ptr != end || text->empty() || length < 0)
        throw UsageError("--length needs a whole number of nodes, got '" + *text + "'");
    return length;
}

} // namespace

int cmdReplay(const Args& args) {
    const SecurityChoice choice = securityChoice(args);
    const int length = programLength(args);
    // The signals file is read, and its count checked against TradesAllowed, before any prices are
    // loaded, so a wrong file fails early.
    const SignalsFile signalsFile(args.require("signals"));
    DataSession session(args);
    auto& svc = session.svc();
    auto& config = svc.config();
    signalsFile.checkCount(config.settings().TradesAllowed);

    session.loadDirectory(true);
    const std::string messages = session.loadSecurity(choice);
    auto& data = svc.data();
    // Both a DataLoaded result and at least one bar are required; either failure ends the run with
    // the loader's messages.
    if (session.stockData().dataResult() != qvdata::DataLoaded || data.empty())
        throw RunError("the prices of '" + choice.symbol + "' could not be loaded: " + messages);
    // The signal vectors are sized to the bars in use, the same window that the investor replays.
    const auto signals = signalsFile.vectors(data.barsInUse());

    auto tradeLog = std::make_shared<invest::TradeLog>(config, svc.errors(), svc.logger(), data);
    invest::Investor investor(config, svc.errors(), svc.logger(), data, tradeLog);
    // processOrders returns the conflict ratio, which goes into both the fitness and the document.
    const double conflictRatio = investor.processOrders(signals);
    const invest::FitnessTerms terms =
        invest::fitness(*tradeLog, conflictRatio, length, invest::openingBalance(config), svc.logger().factor());
    // The trades are compiled only after the fitness has been computed from the log, and before
    // they are written below.
    tradeLog->compileTrades();
    session.checkErrors();

    JsonWriter json(std::cout);
    json.beginObject().key("conflictRatio").value(conflictRatio).key("transactions");
    writeTransactions(json, *tradeLog);
    json.key("stats");
    writeStats(json, *tradeLog);
    json.key("cautions").value(tradeLog->cautions()).key("trades");
    writeTrades(json, *tradeLog);
    json.key("equity");
    writeEquity(json, *tradeLog);
    json.key("fitness");
    writeFitness(json, terms);
    json.endObject();
    std::cout << "\n";
    return 0;
}

} // namespace cli
