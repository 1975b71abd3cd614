#pragma once
// The HTML report of a search: the settings that produced it, the best program's statistics,
// its rules in English and as MetaStock formulas, and its table of trades; after an
// out-of-sample check also the replay on the held-out bars beside buying and holding. With
// "ReportCharts" on it also draws the equity and the search's progress as inline SVG.
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <functional>
#include <string>
#include <vector>

namespace app {
class DataUtility;
class ErrorReporter;
class QvConfigMgr;
} // namespace app
namespace genprg {
class GenDataCache;
struct SearchHistory;
} // namespace genprg
namespace invest {
class TradeLog;
struct BuyAndHold;
} // namespace invest
namespace qvdata {
class DataContainer;
}

namespace results {

class HTMLReport {
public:
    using Clock = std::function<boost::posix_time::ptime()>;
    // Whether the charts are drawn: as "ReportCharts" says, or never (for a renderer that cannot
    // draw SVG and would show the charts' texts as stray words).
    enum class Charts { asConfigured, none };

    // The best program's results as the report shows them: its trade log (trades compiled) and
    // its four English and four MetaStock texts (an empty list: the texts do not exist).
    struct Results {
        const invest::TradeLog& tradeLog;
        std::vector<std::string> english;
        std::vector<std::string> metastock;
        // With bars held out of the search: the best program's replay on them and the
        // yardsticks of both parts; otherwise empty, and the report has no section for them.
        // Buying and holding over the searched bars is drawn in the equity chart in any case.
        const invest::TradeLog* outOfSample = nullptr;
        const invest::BuyAndHold* inSampleBuyAndHold = nullptr;
        const invest::BuyAndHold* outOfSampleBuyAndHold = nullptr;
        // The search's course for the progress chart; none (or no generation) leaves it out.
        const genprg::SearchHistory* history = nullptr;
        Charts charts = Charts::asConfigured;
    };

    // clock gives the local time the report is produced at (tests fix it).
    HTMLReport(app::QvConfigMgr& config, genprg::GenDataCache& cache, app::ErrorReporter& errors,
               const qvdata::DataContainer& data, Clock clock = localTimeNow);

    // Builds the document from the generation data cache, which must hold a best trade log, and
    // the search's course when the front end kept it.
    std::string documentText(const genprg::SearchHistory* history = nullptr, Charts charts = Charts::asConfigured);
    // Builds the document from the given results.
    void build(const Results& results);
    const std::string& text() const { return text_; }

    static boost::posix_time::ptime localTimeNow();

private:
    void appendHead();
    void appendHeading();
    void createBrokerReport();
    void appendBestResults(const invest::TradeLog& log);
    void appendRunFigures(const invest::TradeLog& log);
    void appendOutOfSample(const Results& results);
    void appendEquityChart(const Results& results);
    void appendProgressChart(const Results& results);
    void appendRuleTexts(const std::vector<std::string>& texts);
    void appendTradesTable(const invest::TradeLog& log, const char* heading = "<H2>Table of Trades</H2>");
    std::string money(double amount) const;

    app::QvConfigMgr& config_;
    const app::DataUtility& util_;
    genprg::GenDataCache& cache_;
    app::ErrorReporter& errors_;
    const qvdata::DataContainer& data_;
    Clock clock_;
    std::string text_;
};

} // namespace results
