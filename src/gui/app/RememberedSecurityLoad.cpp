/*
 * Loads the remembered security at start-up. start scans the data folder on the calling thread and
 * looks for the remembered daily row; it then either reports why none was found or loads the
 * prices on a boost thread. Either way the outcome reaches done on the GUI thread through
 * CallAfter, after finish has joined any thread. The stock data and pulse sinks point at this
 * object until its destructor, which first waits for a load in progress.
 */
#include "RememberedSecurityLoad.h"

#include "app/Events.h"
#include "app/Services.h"
#include "data/DataContainer.h"
#include "data/DataStatus.h"
#include "data/StockData.h"

namespace qvgui {

RememberedSecurityLoad::RememberedSecurityLoad(app::Services& services, Done done)
    : svc_(services), done_(std::move(done)), sink_(this) {
    svc_.stockData().setPageSink(&sink_);
    svc_.pulse().setDataLoadSink(&sink_);
    // Completion notices and load-gauge steps are for the stock page; nothing here shows them.
    Bind(QV_EVT_REFRESH, [](wxCommandEvent&) {});
    Bind(QV_EVT_PROGRESS, [](wxCommandEvent&) {});
}

RememberedSecurityLoad::~RememberedSecurityLoad() {
    wait();
    svc_.stockData().setPageSink(nullptr);
    svc_.pulse().setDataLoadSink(nullptr);
}

void RememberedSecurityLoad::start() {
    qvdata::StockData& stock = svc_.stockData();
    app::UserSettings& settings = svc_.config().settings();
    svc_.data().clear();
    const qvdata::FileOperationResult scan = stock.loadDirectory();
    // As the stock page selects the remembered row: the daily security of that name.
    const qvdata::MasterFileData* row = nullptr;
    if (!settings.dataFileName.empty())
        for (const auto& r : stock.masterList())
            if (r->timeFrame == "D" && r->longName == settings.dataFileName) {
                row = r.get();
                break;
            }
    // Without a row, the three remembered settings are cleared so no later code sees a stale
    // security. The data status is taken and its result discarded; done receives the reason in why
    // instead.
    if (!row) {
        std::string why;
        if (scan == qvdata::DirectoryLoaded)
            why = settings.dataFileName.empty() ? "No security has been chosen."
                                                : settings.dataFileName + " is not in the data folder.";
        else if (scan == qvdata::ParseFailed)
            why = "A master file was found but the parse operation failed.";
        else
            why = "No data files in the data folder.";
        settings.dataFileName.clear();
        settings.stockSym.clear();
        settings.timeFrame.clear();
        svc_.dataStatus().take();
        // Deferred even though no thread runs, so done is called from the event loop and never
        // from inside start.
        CallAfter([this, why] { finish(why); });
        return;
    }
    settings.stockSym = row->symbol;
    settings.timeFrame = row->timeFrame;
    // An earlier load is joined first, so the thread object is never replaced while a load still
    // runs.
    wait();
    thread_ = boost::thread([this, &stock] {
        stock.loadData();
        CallAfter([this] { finish(svc_.dataStatus().take()); });
    });
}

void RememberedSecurityLoad::wait() {
    if (thread_.joinable()) thread_.join();
}

// The join here returns quickly, since the thread queued this call as its last step. Success is
// read from the control's securityLoaded flag, not from the messages.
void RememberedSecurityLoad::finish(const std::string& messages) {
    wait();
    if (done_) done_(svc_.control().securityLoaded, messages);
}

} // namespace qvgui
