// quorvex-cli bench: the speed of the engine's hot paths on one security (the sample General
// Electric history unless --data and --symbol say otherwise).
#include "Args.h"
#include "CmdSearch.h"
#include "DataSession.h"
#include "IndicatorRequest.h"

#include "app/QvConfigMgr.h"
#include "app/SearchControl.h"
#include "data/DataContainer.h"
#include "genprog/GenDataCache.h"
#include "genprog/GenProg.h"
#include "genprog/EvaluationPool.h"
#include "genprog/GenerateThread.h"
#include "genprog/Population.h"
#include "genprog/Qvs.h"
#include "invest/Investor.h"
#include "invest/TradeLog.h"

#include <boost/thread/thread.hpp>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

namespace cli {

namespace {

using Clock = std::chrono::steady_clock;
// Every figure is measured over at least this many seconds; rate() stops at the first step that
// ends past the mark, so a slow step can make a figure take longer.
constexpr double secondsPerFigure = 2.0;
// Evaluations and replays cycle through this many programs, picking one by a running index modulo
// the count.
constexpr int programCount = 100;

// Runs step (which returns the units it did) until the time is up; units per second.
double rate(const std::function<long()>& step) {
    // Because the loop is do-while, step runs at least once, and the rate divides by the measured
    // time rather than secondsPerFigure, so overrun is counted: 7000 units in 2.05 s gives about
    // 3415 per second.
    const auto start = Clock::now();
    long units = 0;
    double seconds = 0.0;
    do {
        units += step();
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
    } while (seconds < secondsPerFigure);
    return static_cast<double>(units) / seconds;
}

// Takes the events that the cache and the search driver post and ignores them, so the bench prints
// only its figures.
struct DropSink : app::EventSink {
    void post(int, int) override {}
};

// The arguments with the sample data and a fixed seed where the caller gave none.
Args withDefaults(Args args) {
    // setDefault and addDefaultSet leave the user's own values in place; only missing ones get the
    // sample security and seed 1.
    args.setDefault("data", app::QvConfigMgr::defaultPathToStock());
    args.setDefault("symbol", "GE");
    args.addDefaultSet("Seed", "1");
    return args;
}

} // namespace

int cmdBench(const Args& given) {
    const Args args = withDefaults(given);
    const SecurityChoice choice = securityChoice(args);
    DataSession session(args);
    session.loadDirectory(true);
    const std::string messages = session.loadSecurity(choice);
    app::Services& svc = session.svc();
    // When canStart is false the bars cannot be used, and the run fails with exit code 1 and the
    // loader's messages.
    if (!svc.control().canStart) throw RunError("the prices of " + choice.symbol + " could not be loaded: " + messages);
    DropSink drop;
    svc.genDataCache().registerHandler(&drop);
    const auto& data = svc.data();
    const long bars = static_cast<long>(data.barsInUse());
    std::printf("security: %s (%s), %ld bars in use\n", svc.config().settings().dataFileName.c_str(),
                choice.symbol.c_str(), bars);

    std::vector<std::unique_ptr<genprg::GenProg>> programs;
    // Each program is evaluated once here, so the timing starts with every program already
    // evaluated.
    for (int i = 0; i < programCount; ++i) {
        programs.push_back(std::make_unique<genprg::GenProg>(svc));
        programs.back()->evaluate();
    }
    // One index is shared by the evaluation, replay and indicator loops; it keeps counting across
    // them and is always taken modulo the size of the vector it indexes.
    std::size_t next = 0;
    const double evaluations = rate([&] {
        programs[next++ % programs.size()]->evaluate();
        return 1L;
    });
    std::printf("evaluations per second: %.0f\n", evaluations);

    // The same programs, each round evaluating every one once, spread over the pool a search
    // would use ("Threads", every core by default).
    {
        // Each round evaluates all programs once across the pool and counts programs.size() units,
        // so this figure is comparable with the single-thread rate above.
        genprg::EvaluationPool pool(genprg::Population::threadsWanted(svc.config()));
        const double allCores = rate([&] {
            pool.forEach(programs.size(), [&](std::size_t i) { programs[i]->evaluateWithoutPulse(); });
            return static_cast<long>(programs.size());
        });
        std::printf("evaluations per second, all cores: %.0f\n", allCores);
    }

    for (auto& program : programs) program->evaluate(true); // keeps the signals replayed below
    const double barsReplayed = rate([&] {
        const auto& program = *programs[next++ % programs.size()];
        // A fresh trade log and investor for every step keep one replay's trades out of the next;
        // each step counts the bars in use as its units.
        auto log = std::make_shared<invest::TradeLog>(svc.config(), svc.errors(), svc.logger(), data);
        invest::Investor investor(svc.config(), svc.errors(), svc.logger(), data, log);
        investor.processOrders(program.signals());
        return bars;
    });
    std::printf("bars replayed per second: %.0f\n", barsReplayed);

    // The indicators are built once; the loop times only calcVector.
    std::vector<indicator::IndicatorPtr> indicators;
    for (const char* spec : {"SMA:50:C", "EMA:20:H", "WMA:30:L", "TMA:40:O", "RSI:14", "STOCH:14:3", "WILLR:14",
                             "MACD", "ADX:14", "ADXR:14", "SAR:2:20"})
        indicators.push_back(buildIndicator(svc, parseIndicatorRequest(spec)));
    indicator::ResultsVector values;
    const double computations = rate([&] {
        // The vector is emptied before each computation, so calcVector always starts from no
        // values.
        values.clear();
        indicators[next++ % indicators.size()]->calcVector(values);
        return 1L;
    });
    std::printf("indicator computations per second: %.0f\n", computations);

    programs.clear();
    // The small search uses these settings, which the printed line repeats; the programs are freed
    // first.
    svc.config().setVariable("PopulationSize", "100");
    svc.config().setVariable("NumberOfGenerations", "10");
    qvs::Qvs& driver = svc.searchDriver();
    driver.setAttentionSink(&drop);
    // The timer starts before the search thread is made, and the figure is taken after join and
    // checkErrors, so it includes both.
    const auto start = Clock::now();
    boost::thread search{qvgui::GenerateThread{driver}};
    search.join();
    session.checkErrors();
    std::printf("small search wall time: %.2f s (population 100, 10 generations)\n",
                std::chrono::duration<double>(Clock::now() - start).count());
    return 0;
}

} // namespace cli
