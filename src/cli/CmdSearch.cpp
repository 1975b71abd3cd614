// quorvex-cli search: one whole search, run by the engine's own search driver on a search
// thread exactly as the GUI's Start runs it.
#include "Args.h"
#include "CmdSearch.h"
#include "DataSession.h"
#include "InterruptFlag.h"
#include "Json.h"
#include "OutputFiles.h"
#include "SearchDocument.h"
#include "SearchProgress.h"

#include "app/ProgressPulse.h"
#include "app/SearchControl.h"
#include "app/SearchStatus.h"
#include "data/DataContainer.h"
#include "genprog/GenDataCache.h"
#include "genprog/GenerateThread.h"
#include "genprog/Qvs.h"
#include "invest/TradeLog.h"
#include "results/HTMLReport.h"
#include "results/ReportFile.h"

#include <boost/thread/thread.hpp>

#include <iostream>
#include <sstream>
#include <unistd.h>

namespace cli {

namespace {

// Runs the search on its own thread; Ctrl-C, SIGTERM and error reports halt it as Halt Search does.
void runSearch(app::Services& svc, qvs::Qvs& driver, SearchProgress& progress) {
    InterruptFlag interrupt;
    boost::thread search{qvgui::GenerateThread{driver}};
    bool halting = false;
    while (!search.try_join_for(boost::chrono::milliseconds(100))) {
        if (halting || !(interrupt.raised() || progress.errorReported())) continue;
        halting = true;
        svc.status().updateStatus(app::SearchState::preparingToStop);
        svc.control().stopRequested = true;
        driver.notifyAll();
        search.interrupt();
    }
    progress.finish();
}

void printSummary(std::ostream& out, const SearchDocument& doc) {
    out << "Quorvex search of " << doc.name << " (" << doc.symbol << "), " << doc.start << " to " << doc.end << "\n";
    out << "Generations reported: " << doc.generations.size() << ", best found at generation "
        << doc.lastImprovement << ", evaluations: " << doc.evaluations << ", elapsed: "
        << clockText(doc.elapsedSeconds) << "\n";
    if (doc.halted) out << "The search was halted; the results are those of the last finished generation.\n";
    if (!doc.best) {
        out << "No results: the search ended before its initial population was complete.\n";
        return;
    }
    const auto& best = *doc.best;
    const invest::TradeLog& log = *best.tradeLog;
    out << "Best fitness: " << best.fitness << "\n";
    out << "Net profit: " << log.getAcctProfit() << ", long trades: " << log.longTrades() << " ("
        << log.winningLong() << " winning), short trades: " << log.shortTrades() << " (" << log.winningShort()
        << " winning)\n";
    static const char* const roles[] = {"Enter long when: ", "Exit long when: ", "Enter short when: ",
                                        "Exit short when: "};
    for (std::size_t i = 0; i < best.english.size() && i < 4; ++i) out << roles[i] << best.english[i] << "\n";
}

} // namespace

int cmdSearch(const std::vector<std::string>& argv) {
    const Args args(argv, {"quiet", "save-results"}, {"data", "symbol", "start", "end", "config", "report", "json"});
    const bool quiet = args.has("quiet");
    const SecurityChoice choice = securityChoice(args);
    OutputFiles outputs;
    if (auto path = args.get("report")) outputs.add("report", *path, OutputFiles::Content::report);
    if (auto path = args.get("json")) outputs.add("json", *path, OutputFiles::Content::json);

    DataSession session(args);
    app::Services& svc = session.svc();
    // As Save Results does: the program folder, named after the symbol.
    if (args.has("save-results"))
        outputs.add("save-results", svc.config().programFolder() + "/" + results::reportFileName(choice.symbol),
                    OutputFiles::Content::report);
    session.loadDirectory(true);
    const std::string messages = session.loadSecurity(choice);
    if (!svc.control().canStart) throw RunError("the prices of " + choice.symbol + " could not be loaded: " + messages);

    SearchProgress progress(svc.status(), svc.pulse(), std::cerr, !quiet, !quiet && ::isatty(2));
    svc.status().setSink(&progress);
    svc.errors().setSink(&progress);
    svc.genDataCache().registerHandler(&progress);
    qvs::Qvs& driver = svc.searchDriver();
    driver.setObserver(&progress);
    driver.setAttentionSink(&progress);

    const int evaluationsBefore = svc.pulse().counter();
    runSearch(svc, driver, progress);
    if (svc.errors().count() > 0) throw RunError("error reported by " + svc.errors().lastReport());

    const SearchDocument doc = collectSearchDocument(svc, progress, svc.pulse().counter() - evaluationsBefore);
    printSummary(std::cout, doc);
    // Every output is written even when another fails; the failures are reported together.
    if (doc.best && outputs.wants(OutputFiles::Content::report)) {
        results::HTMLReport report(svc.config(), svc.genDataCache(), svc.errors(), svc.data());
        for (const auto& path : outputs.write(OutputFiles::Content::report, report.documentText()))
            std::cout << "Report: " << path << "\n";
    }
    if (outputs.wants(OutputFiles::Content::json)) {
        std::ostringstream text;
        JsonWriter json(text);
        writeSearchDocument(json, doc);
        text << "\n";
        outputs.write(OutputFiles::Content::json, text.str());
    }
    std::vector<std::string> failures = outputs.failures();
    if (!doc.best) failures.push_back("the search was halted before it had results");
    if (!failures.empty()) {
        std::string message;
        for (const auto& f : failures) message += (message.empty() ? "" : "; ") + f;
        throw RunError(message);
    }
    return 0;
}

} // namespace cli
