#include "SearchDocument.h"

#include "Json.h"
#include "TradeLogJson.h"
#include "SearchProgress.h"

#include "app/SearchStatus.h"
#include "app/Services.h"
#include "data/DataContainer.h"
#include "genprog/GenDataCache.h"
#include "genprog/PublishedTexts.h"
#include "genprog/Random.h"
#include "invest/BuyAndHold.h"

#include <boost/date_time/gregorian/gregorian.hpp>

namespace cli {

namespace {
std::string isoDate(const boost::gregorian::date& d) { return boost::gregorian::to_iso_extended_string(d); }

void writeTexts(JsonWriter& json, const std::vector<std::string>& texts) {
    json.beginArray();
    for (const auto& t : texts) json.value(t);
    json.endArray();
}

void writeBuyAndHold(JsonWriter& json, const invest::BuyAndHold* yardstick) {
    if (!yardstick) {
        json.null();
        return;
    }
    json.beginObject().key("start");
    writeDate(json, yardstick->buyDate);
    json.key("end");
    writeDate(json, yardstick->sellDate);
    json.key("startingBalance").value(yardstick->startingBalance)
        .key("shares").value(yardstick->shares)
        .key("buyPrice").value(yardstick->buyPrice)
        .key("sellPrice").value(yardstick->sellPrice)
        .key("fees").value(yardstick->fees)
        .key("finalEquity").value(yardstick->finalEquity)
        .key("netProfit").value(yardstick->netProfit)
        .key("totalReturn").value(yardstick->totalReturn)
        .key("equity").beginArray();
    for (double e : yardstick->equity) json.value(e);
    json.endArray().endObject();
}

void writeOutOfSample(JsonWriter& json, const SearchDocument& doc, const qvdata::DataContainer& data) {
    if (!doc.outOfSample) {
        json.null();
        return;
    }
    const invest::TradeLog& log = *doc.outOfSample;
    const qvdata::BarWindow window = log.window();
    json.beginObject().key("start");
    writeDate(json, data.getDate(window.first));
    json.key("end");
    writeDate(json, data.getDate(window.last));
    json.key("bars").value(static_cast<long long>(window.bars()));
    json.key("stats");
    writeStats(json, log);
    json.key("cautions").value(log.cautions());
    json.key("trades");
    writeTrades(json, log);
    json.key("equity");
    writeEquity(json, log);
    json.key("buyAndHold");
    writeBuyAndHold(json, doc.outOfSampleBuyAndHold.get());
    json.endObject();
}
} // namespace

SearchDocument collectSearchDocument(app::Services& svc, const SearchProgress& progress, long long evaluations) {
    SearchDocument doc;
    const auto& settings = svc.config().settings();
    const auto& data = svc.data();
    doc.seed = svc.random().seed();
    doc.symbol = settings.stockSym;
    doc.name = settings.dataFileName;
    if (!data.empty()) {
        doc.start = isoDate(data.getStartDateInUse());
        doc.end = isoDate(data.getEndDateInUse());
    }
    doc.generations = progress.generations();
    doc.evaluations = evaluations;
    doc.halted = svc.status().code() == static_cast<int>(app::SearchState::halted);
    doc.elapsedSeconds = progress.elapsedSeconds();
    const auto published = svc.genDataCache().snapshot();
    const auto last = progress.lastPublished();
    if (published && published->bestTradeLog && last) {
        doc.lastImprovement = last->lastImprovement;
        doc.best = SearchDocument::Best{last->fitness, genprg::publishedTexts(*published, 0), genprg::publishedTexts(*published, 1),
                                        published->bestTradeLog};
    }
    if (published) {
        doc.buyAndHold = published->buyAndHold;
        doc.outOfSample = published->outOfSampleTradeLog;
        doc.outOfSampleBuyAndHold = published->outOfSampleBuyAndHold;
    }
    return doc;
}

void writeSearchDocument(JsonWriter& json, const SearchDocument& doc, const qvdata::DataContainer& data) {
    json.beginObject()
        .key("seed").value(static_cast<long long>(doc.seed))
        .key("symbol").value(doc.symbol)
        .key("name").value(doc.name)
        .key("start");
    doc.start.empty() ? json.null() : json.value(doc.start);
    json.key("end");
    doc.end.empty() ? json.null() : json.value(doc.end);
    json.key("lastImprovement").value(doc.lastImprovement);
    json.key("generations").beginArray();
    for (const auto& g : doc.generations)
        json.beginObject()
            .key("generation").value(g.generation)
            .key("best").value(g.best)
            .key("worst").value(g.worst)
            .key("bestLength").value(g.bestLength)
            .key("worstLength").value(g.worstLength)
            .endObject();
    json.endArray();
    json.key("best");
    if (!doc.best) {
        json.null();
    } else {
        const auto& best = *doc.best;
        json.beginObject().key("fitness").value(best.fitness);
        json.key("english");
        writeTexts(json, best.english);
        json.key("metastock");
        writeTexts(json, best.metastock);
        json.key("stats");
        writeStats(json, *best.tradeLog);
        json.key("cautions").value(best.tradeLog->cautions());
        json.key("trades");
        writeTrades(json, *best.tradeLog);
        json.key("equity");
        writeEquity(json, *best.tradeLog);
        json.endObject();
    }
    json.key("buyAndHold");
    writeBuyAndHold(json, doc.buyAndHold.get());
    json.key("outOfSample");
    writeOutOfSample(json, doc, data);
    json.key("halted").value(doc.halted);
    json.key("evaluations").value(doc.evaluations);
    json.key("elapsedSeconds").value(doc.elapsedSeconds);
    json.endObject();
}

} // namespace cli
