// quorvex-cli search: one whole search, run by the engine's own search driver on a search
// thread exactly as the GUI's Start runs it.
#include "Args.h"
#include "CmdSearch.h"
#include "DataSession.h"
#include "InterruptFlag.h"
#include "Json.h"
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

// Fails before the search when an output could not be written afterwards.
void checkWritableFolder(const std::string& option, const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    if (::access(folder.c_str(), W_OK) != 0)
        throw RunError("--" + option + " " + path + ": the folder " + folder + " cannot be written");
}

void writeOutput(const std::string& path, const std::string& text) {
    std::string error;
    if (!results::writeFileAtomically(path, text, error)) throw RunError(error);
}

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
    auto reportPath = args.get("report");
    const auto jsonPath = args.get("json");
    if (reportPath) checkWritableFolder("report", *reportPath);
    if (jsonPath) checkWritableFolder("json", *jsonPath);
    const bool quiet = args.has("quiet");

    const SecurityChoice choice = securityChoice(args);
    DataSession session(args);
    session.loadDirectory(true);
    const std::string messages = session.loadSecurity(choice);
    app::Services& svc = session.svc();
    if (!svc.control().canStart) throw RunError("the prices of " + choice.symbol + " could not be loaded: " + messages);
    if (args.has("save-results")) {
        // As Save Results does: the program folder, named after the symbol.
        reportPath = svc.config().programFolder() + "/" + results::reportFileName(svc.config().settings().stockSym);
        checkWritableFolder("save-results", *reportPath);
    }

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
    if (reportPath && doc.best) {
        results::HTMLReport report(svc.config(), svc.genDataCache(), svc.errors(), svc.data());
        writeOutput(*reportPath, report.documentText());
        std::cout << "Report: " << *reportPath << "\n";
    }
    if (jsonPath) {
        std::ostringstream text;
        JsonWriter json(text);
        writeSearchDocument(json, doc);
        text << "\n";
        writeOutput(*jsonPath, text.str());
    }
    if (!doc.best) throw RunError("the search was halted before it had results");
    return 0;
}

} // namespace cli
