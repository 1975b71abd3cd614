/*
 * Gathers the outcome of a finished search into a SearchDocument and writes it as one JSON object.
 * collectSearchDocument reads the engine's services and the figures SearchProgress kept, so it
 * belongs after the search thread has ended. writeSearchDocument then emits the fields in a fixed
 * key order, with null for missing dates and for a missing best program. The trade-log parts of
 * the best program go through the shared TradeLogJson writers.
 */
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

#include <boost/date_time/gregorian/gregorian.hpp>

namespace cli {

namespace {
// Gives YYYY-MM-DD, the form the start and end fields hold.
std::string isoDate(const boost::gregorian::date& d) { return boost::gregorian::to_iso_extended_string(d); }

void writeTexts(JsonWriter& json, const std::vector<std::string>& texts) {
    json.beginArray();
    for (const auto& t : texts) json.value(t);
    json.endArray();
}
} // namespace

SearchDocument collectSearchDocument(app::Services& svc, const SearchProgress& progress, long long evaluations) {
    SearchDocument doc;
    const auto& settings = svc.config().settings();
    const auto& data = svc.data();
    doc.seed = svc.random().seed();
    doc.symbol = settings.stockSym;
    doc.name = settings.dataFileName;
    // With no data loaded the dates stay empty, and the writer turns them into null.
    if (!data.empty()) {
        doc.start = isoDate(data.getStartDateInUse());
        doc.end = isoDate(data.getEndDateInUse());
    }
    doc.generations = progress.generations();
    doc.evaluations = evaluations;
    // Only the halted state's code counts as halted; any other status code reads as not halted.
    doc.halted = svc.status().code() == static_cast<int>(app::SearchState::halted);
    doc.elapsedSeconds = progress.elapsedSeconds();
    const auto published = svc.genDataCache().snapshot();
    const auto last = progress.lastPublished();
    // A best program is reported only when the cache holds a snapshot with a trade log and a best
    // was published. Otherwise best stays empty and lastImprovement stays 0. Texts 0 and 1 of the
    // snapshot fill english and metastock.
    if (published && published->bestTradeLog && last) {
        doc.lastImprovement = last->lastImprovement;
        doc.best = SearchDocument::Best{last->fitness, genprg::publishedTexts(*published, 0), genprg::publishedTexts(*published, 1),
                                        published->bestTradeLog};
    }
    return doc;
}

void writeSearchDocument(JsonWriter& json, const SearchDocument& doc) {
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
        // The trade log is dereferenced without a check; collectSearchDocument only builds a Best
        // whose trade log is set.
        writeStats(json, *best.tradeLog);
        json.key("cautions").value(best.tradeLog->cautions());
        json.key("trades");
        writeTrades(json, *best.tradeLog);
        json.key("equity");
        writeEquity(json, *best.tradeLog);
        json.endObject();
    }
    json.key("halted").value(doc.halted);
    json.key("evaluations").value(doc.evaluations);
    json.key("elapsedSeconds").value(doc.elapsedSeconds);
    json.endObject();
}

} // namespace cli
