/*
 * Writes parts of a finished trade log into a caller's JsonWriter. Each function emits exactly one
 * value, an array or an object, so the caller can place it right after a key. The search and
 * replay documents share these writers.
 */
#include "TradeLogJson.h"

namespace cli {

void writeTransactions(JsonWriter& json, const invest::TradeLog& log) {
    json.beginArray();
    for (const auto& t : log.transactions()) {
        json.beginObject().key("date");
        // Dates go through writeDate rather than value, as does the stats object's
        // maxDrawdownDate.
        writeDate(json, t.date);
        // The order type is written in the form invest::code gives it.
        json.key("order").value(invest::code(t.orderType))
            .key("description").value(t.description)
            .key("quantity").value(t.quantity)
            .key("price").value(t.price)
            .key("fee").value(t.tradeFee)
            .key("equity").value(t.equity)
            .endObject();
    }
    json.endArray();
}

void writeStats(JsonWriter& json, const invest::TradeLog& log) {
    json.beginObject()
        .key("netProfit").value(log.getAcctProfit())
        .key("profitFromTrades").value(log.profitFromTrades())
        .key("alternateProfit").value(log.alternateProfit())
        .key("maxDrawdown").value(log.maxDrawdown())
        .key("maxDrawdownDate");
    writeDate(json, log.maxDrawdownDate());
    // timeInMarket is widened to long long for the writer.
    json.key("longTrades").value(log.longTrades())
        .key("shortTrades").value(log.shortTrades())
        .key("winningLong").value(log.winningLong())
        .key("losingLong").value(log.losingLong())
        .key("winningShort").value(log.winningShort())
        .key("losingShort").value(log.losingShort())
        .key("maxConsecutiveLosses").value(log.maxConsecutiveLosses())
        .key("totalTradeProfits").value(log.totalTradeProfits())
        .key("totalTradeLosses").value(log.totalTradeLosses())
        .key("timeInMarket").value(static_cast<long long>(log.timeInMarket()))
        .key("totalFees").value(log.totalFees())
        .key("standardDeviation").value(log.standardDeviation())
        .key("downsideDeviation").value(log.downsideDeviation())
        .key("totalReturn").value(log.totalReturn())
        .key("annualReturn").value(log.annualReturn())
        .key("downsideRatio").value(log.downsideRatio())
        .key("riskRatio").value(log.riskRatio())
        .endObject();
}

void writeTrades(JsonWriter& json, const invest::TradeLog& log) {
    json.beginArray();
    // Each trades-list row becomes a nested array of its texts, so the result is an array of
    // arrays.
    for (const auto& row : log.tradesVect()) {
        json.beginArray();
        for (const auto& text : row) json.value(text);
        json.endArray();
    }
    json.endArray();
}

void writeEquity(JsonWriter& json, const invest::TradeLog& log) {
    json.beginArray();
    // One number per equity point, in the curve's order.
    for (double e : log.equityCurve()) json.value(e);
    json.endArray();
}

void writeFitness(JsonWriter& json, const invest::FitnessTerms& t) {
    // The fitness total comes first, then its terms by name.
    json.beginObject()
        .key("fitness").value(t.fitness)
        .key("netProfit").value(t.netProfit)
        .key("drawdown").value(t.drawdown)
        .key("parsimony").value(t.parsimony)
        .key("sigConflict").value(t.sigConflict)
        .key("maxLose").value(t.maxLose)
        .key("standardDev").value(t.standardDev)
        .endObject();
}

} // namespace cli
