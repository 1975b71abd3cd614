/*
 * Carries what every indicator shares: references to the run's services, the period and its
 * limits, and the steps around the results cache. calcResults and results() both look up the cache
 * by repres. calcResults computes only when the key is unknown and signals are not being deferred.
 * results() recomputes when the cache has the key but no longer holds the vector in memory.
 * storeResults decides whether fresh results are added, restored or dropped. The period helpers
 * draw, check and reflect the period within varMin..varMax in steps of varStep.
 */
#include "indicators/Indicator.h"

#include "app/ErrorReporter.h"
#include "app/LogLevel.h"
#include "app/Logger.h"
#include "app/Services.h"
#include "data/DataContainer.h"
#include "genprog/Random.h"
#include "nodes/PendingSignals.h"

#include <cassert>

namespace indicator {

// Only references are kept, so the Services object and what it hands out must outlive the
// indicator.
Indicator::Indicator(app::Services& services)
    : random_(services.random()), util_(services.util()), reslts_(services.indctrResults()),
      bitsets_(services.bitsetCache()), errors_(services.errors()), data_(services.data()),
      control_(services.control()), logger_(services.logger()), services_(services) {}

void Indicator::mutateParams() {
    assert(varStep > 0 && "varStep > 0");
    if (!control_.globalReEval.load()) return;
    if (!random_.percentChance(80.0)) return;
    // Signed, so that a move below zero is reflected too.
    long moved = static_cast<long>(period);
    const long step = static_cast<long>(varStep);
    moved += random_.percentChance(50.0) ? step : -step;
    if (moved < static_cast<long>(varMin)) moved += 2 * step;
    if (moved > static_cast<long>(varMax)) moved -= 2 * step;
    period = static_cast<unsigned>(moved);
    // repres is unchanged, so this computes nothing when the source's text is already cached.
    calcResults();
}

void Indicator::calcResults() {
    const std::string key = repres;
    // The cache is checked before deferral, so known results are never recomputed. While
    // deferring, nothing is computed and nothing is stored.
    if (reslts_.hasResults(key)) return;
    if (services_.pendingSignals().deferring()) return;
    ResultsVector calcVec;
    calcVector(calcVec);
    storeResults(std::move(calcVec));
}

const ResultsVector& Indicator::results() {
    const std::string key = repres;
    if (!reslts_.isResident(key)) {
        // Recomputing stores results under repres, which is only correct when the parameters still
        // match that text; a clone's parameters may not.
        assert(!copyMark_.copied && "a clone's parameters may not be its text's");
        ResultsVector again;
        calcVector(again);
        storeResults(std::move(again));
    }
    return reslts_.getResultsVector(key);
}

void Indicator::ensureResults() {
    // A known key may have been trimmed from memory, and results() reloads it. An unknown key goes
    // through calcResults, which may defer.
    if (reslts_.hasResults(repres))
        results();
    else
        calcResults();
}

// There are three cases. An unknown key is added with this leadTime, a known but released key is
// restored, and a key already in memory drops the new vector.
void Indicator::storeResults(ResultsVector calcVec) {
    if (!reslts_.hasResults(repres))
        reslts_.addResults(repres, leadTime, std::move(calcVec));
    else if (!reslts_.isResident(repres))
        reslts_.restore(repres, std::move(calcVec));
}

void Indicator::refresh() {
    makeTexts();
    calcResults();
}

void Indicator::randomizeParams() { period = drawPeriod(); }

void Indicator::setLimits(unsigned min, unsigned max, unsigned step) {
    varMin = min;
    varMax = max;
    varStep = step;
}

// For example, limits 6..18 with step 1 give one of 13 periods.
unsigned Indicator::drawPeriod() {
    return static_cast<unsigned>(
        random_.getRandomInt(static_cast<int>(varMin), static_cast<int>(varMax), static_cast<int>(varStep)));
}

void Indicator::setGivenPeriod(int periodIn, const char* className) {
    // A period inside the limits is kept; anything else is redrawn, and a warning is logged when
    // that level is enabled.
    if (periodIn >= static_cast<int>(varMin) && periodIn <= static_cast<int>(varMax)) {
        period = static_cast<unsigned>(periodIn);
        return;
    }
    period = drawPeriod();
    if (app::LogRecord r{logger_.data(), app::level::warn})
        r << "In " << className << " constructor, input periodIn of " << periodIn
          << " is out of limits. Reset to: " << period << "\n";
}

// The count is returned so that callers can assert at the end that they pushed exactly one value
// per bar.
std::size_t Indicator::beginVector(ResultsVector& calcVec) const {
    assert(calcVec.empty() && "calcVec.empty()");
    assert(!data_.empty() && "!bars.empty()");
    const std::size_t vecsize = data_.barsInUse();
    assert(vecsize > 0 && "vecsize > 0");
    calcVec.reserve(vecsize);
    return vecsize;
}

std::vector<double> Indicator::seriesInUse(char code) const {
    std::vector<double> series;
    series.reserve(data_.barsInUse());
    // dataEndIndex is inclusive, so the series holds barsInUse() values.
    for (std::size_t b = data_.dataStartIndex; b <= data_.dataEndIndex; ++b) series.push_back(data_.getDataElem(b, code));
    return series;
}

// The error goes to the shared reporter, and the empty pointer tells the caller that no complement
// was made.
IndicatorPtr Indicator::wrongComplementIndex(const char* className) const {
    app::reportError(errors_, std::string(className) + "::pickComplm", "Wrong random index.");
    return {};
}


} // namespace indicator
