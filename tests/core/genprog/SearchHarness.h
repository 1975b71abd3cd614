#pragma once
// A small seeded search over the wavy series, run on its own thread as the GUI runs it, with
// everything it reports recorded: status codes, events, generation figures, publications.
#include "TreeEngine.h"

#include "app/EventSink.h"
#include "app/Events.h"
#include "app/SearchStatus.h"
#include "data/DataContainer.h"
#include "genprog/GenDataCache.h"
#include "genprog/GenerateThread.h"
#include "genprog/PublishedTexts.h"
#include "genprog/Qvs.h"
#include "genprog/Random.h"
#include "genprog/SearchObserver.h"

#include <boost/thread/thread.hpp>

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

using Overrides = std::vector<std::pair<std::string, std::string>>;

// What a search leaves that a seed must reproduce.
struct SearchOutcome {
    std::vector<double> figures; // per report: generation, best, worst, best length, worst length
    std::vector<std::pair<int, int>> published; // generation, last improvement
    std::vector<std::string> english;            // the last published rules
    int evaluations = 0;
    bool operator==(const SearchOutcome&) const = default;
};

class SearchRecorder : public app::EventSink, public genprg::SearchObserver {
public:
    explicit SearchRecorder(app::SearchStatus& status) : status_(status) {}
    void post(int type, int id) override {
        std::lock_guard lock(mutex_);
        events_.emplace_back(type, id);
        if (type == app::events::typeRefresh && id == app::events::idStatusChanged) codes_.push_back(status_.code());
    }
    void generationReported(const genprg::GenerationFigures& f) override {
        std::function<void(int)> hook;
        {
            std::lock_guard lock(mutex_);
            figures_.push_back(f);
            hook = onReport;
        }
        if (hook) hook(f.generation);
    }
    void bestPublished(int generation, double, int lastImprovement) override {
        std::lock_guard lock(mutex_);
        published_.emplace_back(generation, lastImprovement);
    }
    // Forgets everything recorded (between two searches of one engine).
    void clear() {
        std::lock_guard lock(mutex_);
        events_.clear();
        codes_.clear();
        figures_.clear();
        published_.clear();
        onReport = nullptr;
    }
    std::vector<int> codes() const { std::lock_guard lock(mutex_); return codes_; }
    std::vector<genprg::GenerationFigures> figures() const { std::lock_guard lock(mutex_); return figures_; }
    std::vector<std::pair<int, int>> published() const { std::lock_guard lock(mutex_); return published_; }
    int count(int type, int id) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& e : events_) n += e.first == type && e.second == id;
        return n;
    }
    std::function<void(int)> onReport; // called on the search thread after each report

private:
    app::SearchStatus& status_;
    mutable std::mutex mutex_;
    std::vector<std::pair<int, int>> events_;
    std::vector<int> codes_;
    std::vector<genprg::GenerationFigures> figures_;
    std::vector<std::pair<int, int>> published_;
};

// One engine (one process's services) that runs searches one after another.
struct SearchHarness {
    SearchHarness(int seed, Overrides overrides, int barCount = 300)
        : tree(seed, std::move(overrides), barCount), rec(svc().status()) {
        svc().status().setSink(&rec);
        svc().errors().setSink(&rec);
        svc().pulse().setStatusBarSink(&rec);
        svc().genDataCache().registerHandler(&rec);
        driver().setAttentionSink(&rec);
        driver().setObserver(&rec);
    }
    app::Services& svc() { return tree.svc(); }
    qvs::Qvs& driver() { return svc().searchDriver(); }
    boost::thread start() { return boost::thread(qvgui::GenerateThread{driver()}); }
    // A whole search, start to end, and what it left.
    SearchOutcome run() {
        rec.clear();
        const int before = svc().pulse().counter();
        start().join();
        return outcome(before);
    }
    SearchOutcome outcome(int evaluationsBefore) {
        SearchOutcome o{{}, rec.published(), {}, svc().pulse().counter() - evaluationsBefore};
        for (const auto& f : rec.figures())
            o.figures.insert(o.figures.end(), {double(f.generation), f.best, f.worst, double(f.bestLength), double(f.worstLength)});
        if (const auto published = svc().genDataCache().snapshot()) o.english = genprg::publishedTexts(*published, 0);
        return o;
    }
    // Narrows the range in use to the bars first..last as the date dialogs do.
    void setRange(std::size_t first, std::size_t last) {
        auto& data = svc().data();
        data.findDate(static_cast<unsigned long>(data.getDate(first).julian_day()), qvdata::ChangeType::start);
        data.findDate(static_cast<unsigned long>(data.getDate(last).julian_day()), qvdata::ChangeType::end);
    }
    // The outcome of the next search of this engine, run instead by a fresh engine (a new
    // process) with the same bars and range in use, whose random generator and grow/full
    // alternation stand where this one's do.
    SearchOutcome freshProcessOutcome(const Overrides& overrides, int barCount = 300) {
        SearchHarness fresh(static_cast<int>(svc().random().state()), overrides, barCount);
        fresh.svc().creationAlternation() = svc().creationAlternation();
        const auto& data = svc().data();
        if (data.dataStartIndex != 0 || data.dataEndIndex + 1 != data.size())
            fresh.setRange(data.dataStartIndex, data.dataEndIndex);
        return fresh.run();
    }

    TreeEngine tree;
    SearchRecorder rec;
};

} // namespace testing_support
