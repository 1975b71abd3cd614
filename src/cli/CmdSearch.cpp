// quorvex-cli search: one whole search, run by the engine's own search driver on a search
// thread exactly as the GUI's Start runs it.
#include "Args.h"
#include "CmdSearch.h"
#include "DataSession.h"
#include "InterruptFlag.h"
#include "Json.h"
#include "OutputFiles.h"
#include "ResultsFolder.h"
#include "SearchDocument.h"
#include "SearchProgress.h"

#include "app/DataUtility.h"
#include "app/ProgressPulse.h"
#include "app/SearchControl.h"
#include "app/SearchStatus.h"
#include "data/DataContainer.h"
#include "genprog/GenDataCache.h"
#include "genprog/GenerateThread.h"
#include "genprog/Qvs.h"
#include "genprog/SearchHistory.h"
#include "invest/BuyAndHold.h"
#include "invest/TradeLog.h"
#include "results/CsvExport.h"
#include "results/HTMLReport.h"
#include "results/ReportFile.h"

#include <boost/thread/thread.hpp>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <unistd.h>

namespace cli {

namespace {

// Runs the search on its own thread; Ctrl-C, SIGTERM and error reports halt it as Halt Search does.
void runSearch(app::Services& svc, qvs::Qvs& driver, SearchProgress& progress) {
    // Polls the thread every 100 ms. The first interrupt or reported error sets the stopping state
    // and stopRequested, wakes the driver's waiting threads with notifyAll, and interrupts the
    // thread; after that, halting stops the same request from being sent again while the loop
    // waits for the thread to end.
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
    // finish runs only after the thread has ended, so nothing more reaches the progress output.
    progress.finish();
}

// Money as the user's locale writes it, a fitness as an amount of the same form.
void printSummary(std::ostream& out, const SearchDocument& doc, const app::DataUtility& util) {
    out << "Quorvex search of " << doc.name << " (" << doc.symbol << "), " << doc.start << " to " << doc.end << "\n";
    out << "Generations reported: " << doc.generations.size() << ", best found at generation "
        << doc.lastImprovement << ", evaluations: " << doc.evaluations << ", elapsed: "
        << clockText(doc.elapsedSeconds) << "\n";
    // doc.halted and a missing doc.best are separate cases: a halted search can still have results
    // from its last finished generation.
    if (doc.halted) out << "The search was halted; the results are those of the last finished generation.\n";
    if (!doc.best) {
        out << "No results: the search ended before its initial population was complete.\n";
        return;
    }
    const auto& best = *doc.best;
    const invest::TradeLog& log = *best.tradeLog;
    out << "Best fitness: " << app::DataUtility::amountText(best.fitness) << "\n";
    out << "Net profit: " << util.currencyText(log.getAcctProfit()) << ", long trades: " << log.longTrades() << " ("
        << log.winningLong() << " winning), short trades: " << log.shortTrades() << " (" << log.winningShort()
        << " winning)\n";
    static const char* const roles[] = {"Enter long when: ", "Exit long when: ", "Enter short when: ",
                                        "Exit short when: "};
    // The four roles are paired with the first four English rules by index; the bound on both
    // keeps a longer list from reading past roles.
    for (std::size_t i = 0; i < best.english.size() && i < 4; ++i) out << roles[i] << best.english[i] << "\n";
    // A missing buy-and-hold result prints as zero money.
    if (doc.outOfSample)
        out << "Out-of-sample net profit: " << util.currencyText(doc.outOfSample->getAcctProfit()) << " on "
            << doc.outOfSample->window().bars() << " held-out bars (buying and holding: "
            << util.currencyText(doc.outOfSampleBuyAndHold ? doc.outOfSampleBuyAndHold->netProfit : 0.0) << ")\n";
}

// --results-dir: the folder (made when missing) holds SYM.json and SYM.htm.
void addResultsFolder(OutputFiles& outputs, const std::string& dir, const std::string& symbol) {
    // An empty stem is a usage error, since the file names need one.
    const std::string stem = resultsFileStem(symbol);
    if (stem.empty()) throw UsageError("--results-dir needs a security with a symbol");
    std::error_code ec;
    // The error from create_directories is not checked by itself; the is_directory test decides,
    // so an existing folder is accepted.
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir, ec)) throw RunError("--results-dir: cannot make the folder " + dir);
    const std::string base = (std::filesystem::path(dir) / stem).string();
    // Both files are registered under the option name "results-dir", alongside any --report or
    // --json.
    outputs.add("results-dir", base + ".json", OutputFiles::Content::json);
    outputs.add("results-dir", base + ".htm", OutputFiles::Content::report);
}

} // namespace

int cmdSearch(const Args& args) {
    const bool quiet = args.has("quiet");
    const SecurityChoice choice = securityChoice(args);
    OutputFiles outputs;
    // All outputs are registered before any data is loaded, so a bad --results-dir fails without
    // running a search.
    if (auto path = args.get("report")) outputs.add("report", *path, OutputFiles::Content::report);
    if (auto path = args.get("json")) outputs.add("json", *path, OutputFiles::Content::json);
    if (auto path = args.get("trades-csv")) outputs.add("trades-csv", *path, OutputFiles::Content::tradesCsv);
    if (auto path = args.get("equity-csv")) outputs.add("equity-csv", *path, OutputFiles::Content::equityCsv);
    if (auto dir = args.get("results-dir")) addResultsFolder(outputs, *dir, choice.symbol);
    // The summary makes way for a document on standard output.
    std::ostream& summary = outputs.usesStandardOutput() ? std::cerr : std::cout;

    DataSession session(args);
    app::Services& svc = session.svc();
    // As Save Results does: the program folder, named after the symbol.
    if (args.has("save-results"))
        outputs.add("save-results", svc.config().programFolder() + "/" + results::reportFileName(choice.symbol),
                    OutputFiles::Content::report);
    session.loadDirectory(true);
    const std::string messages = session.loadSecurity(choice);
    if (!svc.control().canStart) throw RunError("the prices of " + choice.symbol + " could not be loaded: " + messages);

    // Progress is shown unless --quiet; the live line only when stderr is a terminal; the last
    // argument is the index of the final generation, one less than NumberOfGenerations.
    SearchProgress progress(svc.status(), svc.pulse(), std::cerr, !quiet, !quiet && ::isatty(2),
                            svc.config().intValue("NumberOfGenerations") - 1);
    // Every sink, observer and handler must be set before runSearch starts the thread, or early
    // events and errors would miss the progress object.
    svc.status().setSink(&progress);
    svc.errors().setSink(&progress);
    svc.genDataCache().registerHandler(&progress);
    qvs::Qvs& driver = svc.searchDriver();
    driver.setObserver(&progress);
    driver.setAttentionSink(&progress);

    // The pulse counter is read before and after the search, and the difference is the number of
    // evaluations this search made.
    const int evaluationsBefore = svc.pulse().counter();
    runSearch(svc, driver, progress);
    session.checkErrors();

    const SearchDocument doc = collectSearchDocument(svc, progress, svc.pulse().counter() - evaluationsBefore);
    printSummary(summary, doc, svc.util());
    // Every output is written even when another fails; the failures are reported together.
    if (doc.best && outputs.wants(OutputFiles::Content::report)) {
        results::HTMLReport report(svc.config(), svc.genDataCache(), svc.errors(), svc.data());
        // The report's history is the generations that progress recorded, with bestFound taken
        // from the last published result when there is one.
        genprg::SearchHistory history{progress.generations()};
        if (const auto published = progress.lastPublished()) history.bestFound = published->lastImprovement;
        for (const auto& path : outputs.write(OutputFiles::Content::report, report.documentText(&history)))
            summary << "Report: " << path << "\n";
    }
    if (doc.best) {
        // One snapshot of the published results feeds both CSV files, so they describe the same
        // best program.
        const auto published = svc.genDataCache().snapshot();
        if (outputs.wants(OutputFiles::Content::tradesCsv))
            outputs.write(OutputFiles::Content::tradesCsv, results::tradesCsv(*published));
        if (outputs.wants(OutputFiles::Content::equityCsv))
            outputs.write(OutputFiles::Content::equityCsv, results::equityCsv(*published, svc.data()));
    }
    // The JSON document is written even without a best result, so a halted search still leaves its
    // document.
    if (outputs.wants(OutputFiles::Content::json)) {
        std::ostringstream text;
        JsonWriter json(text);
        writeSearchDocument(json, doc, svc.data());
        text << "\n";
        outputs.write(OutputFiles::Content::json, text.str());
    }
    std::vector<std::string> failures = outputs.failures();
    // A search with no results fails the run even when every file was written; all failures are
    // joined with "; ", for example "x; y".
    if (!doc.best) failures.push_back("the search was halted before it had results");
    if (!failures.empty()) {
        std::string message;
        for (const auto& f : failures) message += (message.empty() ? "" : "; ") + f;
        throw RunError(message);
    }
    return 0;
}

} // namespace cli
