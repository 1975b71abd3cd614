#pragma once
// Base of every indicator: turns the range in use of the price series into a results vector
// (one double per bar, noValue during the warm-up), computed once per English description and
// kept in the indicator results cache. Each class draws its own parameters inside its limits,
// builds its English and MetaStock texts, and picks the complement it is compared with.
//
// Life cycle of a concrete class: its random constructor sets its limits, draws its parameters
// and then calls makeTexts() and calcResults(), so a constructed indicator's results and lead
// time are in the cache (in a parallel search step, once its node's signal has been computed:
// see nodes::PendingSignals). Copies are made only through clone(), which keeps the source's texts
// (and so its cached results) even when mutateParams() moved a parameter.
#include "app/SafeQuotient.h"
#include "nodes/IndctrResults.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace app {
class DataUtility;
class ErrorReporter;
class Logger;
class Services;
struct SearchControl;
} // namespace app
namespace genprg {
class Random;
}
namespace nodes {
class BitsetCache;
}
namespace qvdata {
class DataContainer;
}

namespace indicator {

// Marks a bar without a value (the warm-up); consumers test for it by equality.
inline constexpr double noValue = std::numeric_limits<double>::infinity();

using ResultsVector = nodes::ResultsVector;

class Indicator;
using IndicatorPtr = std::shared_ptr<Indicator>;

// Selects the constructors that take their parameters exactly as given, without the limit
// check of the constructors used by the search (the indicator command uses them).
struct AsGiven {};
inline constexpr AsGiven asGiven{};

class Indicator {
public:
    virtual ~Indicator() = default;
    Indicator& operator=(const Indicator&) = delete;

    // A copy with the class's limits and its own mutateParams() applied.
    virtual IndicatorPtr clone() const = 0;
    virtual std::string getRepres() const { return repres; }
    // The same text as getRepres(): the key of the results in the cache.
    virtual std::string getEnglish() const { return repres; }
    virtual std::string getMetaStock() const { return metaStockText; }
    // Default: with globalReEval on, an 80 % chance to move period one step up or down (50 %),
    // reflected at the limits. Texts are not rebuilt, so the cached results stay the source's.
    virtual void mutateParams();
    // A new complement to compare this indicator with; empty after an error report.
    virtual IndicatorPtr pickComplm() = 0;
    // Computes the results vector unless the cache holds it under repres. While new nodes leave
    // their signals for later (a parallel step), it computes nothing: the node's turn comes.
    virtual void calcResults();
    // The results in the cache and in memory, computed (or computed again) when they are not.
    void ensureResults();
    // Puts results computed by calcVector in the cache, unless it holds them in memory already.
    void storeResults(ResultsVector calcVec);
    // Whether calcVector reads other indicators' results from the cache (it then builds them).
    virtual bool readsOtherResults() const { return false; }
    // The cached results vector, computed again when a trimmed cache had let it go. Only for an
    // indicator whose parameters are its text's (any indicator not made by clone()).
    const ResultsVector& results();
    // Fills an empty vector with one value per bar of the range in use and sets leadTime.
    virtual void calcVector(ResultsVector& calcVec) = 0;
    virtual void refresh();
    virtual void randomizeParams();
    virtual void makeTexts() = 0;

    // The own lead time: 0 when the results were already cached at construction. Readers take
    // the lead time from the results cache.
    unsigned getLeadTime() const { return leadTime; }
    unsigned getPeriod() const { return period; }
    unsigned getVarMin() const { return varMin; }
    unsigned getVarMax() const { return varMax; }
    unsigned getVarStep() const { return varStep; }

protected:
    // Names the copy constructors clone() uses; only the indicator classes can.
    struct CopyTag {
        explicit CopyTag() = default;
    };

    explicit Indicator(app::Services& services);
    Indicator(const Indicator&) = default;

    void setLimits(unsigned min, unsigned max, unsigned step);
    // A stepped draw of period over varMin..varMax in steps of varStep.
    unsigned drawPeriod();
    // A given period outside the limits is replaced by a stepped draw and logged at 1200.
    void setGivenPeriod(int periodIn, const char* className);
    // Checks an empty output vector and reserves the bars in use; returns their count.
    std::size_t beginVector(ResultsVector& calcVec) const;
    // One price element ('O', 'H', 'L', 'C', ...) of every bar in use, in order.
    std::vector<double> seriesInUse(char code) const;
    // Error report "Wrong random index." from "<className>::pickComplm"; an empty pointer.
    IndicatorPtr wrongComplementIndex(const char* className) const;

    genprg::Random& random_;
    app::DataUtility& util_;
    nodes::IndctrResults& reslts_;
    nodes::BitsetCache& bitsets_;
    app::ErrorReporter& errors_;
    qvdata::DataContainer& data_;
    app::SearchControl& control_;
    app::Logger& logger_;
    app::Services& services_;

    std::string repres = "Initial";
    std::string metaStockText = "Initial";
    unsigned leadTime = 0;
    unsigned period = 0;
    unsigned varMin = 0;
    unsigned varMax = 0;
    unsigned varStep = 0;

private:
    // False in an indicator built from its parameters, true in any copy: a clone's parameters
    // may have moved away from its text.
    struct CopyMark {
        bool copied = false;
        CopyMark() = default;
        CopyMark(const CopyMark&) : copied(true) {}
        CopyMark& operator=(const CopyMark&) = delete;
    } copyMark_;
};

using app::safeQuotient;

} // namespace indicator
