/*
 * Turns a search-state code into a status line and a background colour, kept under a mutex so that
 * the GUI thread reads a matching pair while the search thread sets them. Each update then queues
 * a refresh event to whatever sink is set at that moment.
 */
#include "app/SearchStatus.h"

#include "app/ErrorReporter.h"
#include "app/Events.h"
#include "app/QvConfigMgr.h"

namespace app {

namespace {
struct StatusRow {
    const char* text;
    Rgb colour;
};

// Row code-1 belongs to code; the order must follow the SearchState numbering.
const StatusRow rows[] = {
    {"Not Ready - No Stock/Security Chosen - Select Edit, then Configure (Alt-C)", {255, 215, 215}},
    {"Selected - Select Run, then Start (Alt-S) to begin the search.", {215, 255, 215}},
    {"System Generator - Creating Initial Population", {255, 255, 225}},
    {"System Generator Running", {225, 240, 255}},
    {"System Generator Preparing to Stop", {255, 255, 225}},
    {"System Generator Stopped", {255, 215, 215}},
    {"System Generator Halted", {255, 215, 215}},
    {"System Generator Finished - Preparing Results", {255, 255, 225}},
    {"System Generator Finished - Results Ready", {215, 255, 215}},
};
} // namespace

void SearchStatus::updateStatus(int code) {
    code_.store(code);
    // For a code outside 1..9 the text is replaced but the colour is kept. The code is still
    // stored and the refresh event still queued.
    if (code < 1 || code > 9) {
        {
            std::lock_guard lock(mutex_);
            text_ = "Wrong SearchState";
        }
        reportError(errors_, "SearchStatus::updateStatus", "Wrong SearchState.");
    } else {
        const StatusRow& row = rows[code - 1];
        std::string text = row.text;
        // From code 2 on, the line names the security; with the first-run settings that is
        // "General Electric (GE) Selected - ...".
        if (code >= 2) {
            const UserSettings& s = config_.settings();
            text = s.dataFileName + " (" + s.stockSym + ") " + text;
        }
        // The text is built before the lock is taken, so the lock covers only the swap.
        std::lock_guard lock(mutex_);
        colour_ = row.colour;
        text_ = std::move(text);
    }
    queueEvent(sink_.load(), events::typeRefresh, events::idStatusChanged);
}

std::string SearchStatus::text() const {
    std::lock_guard lock(mutex_);
    return text_;
}

Rgb SearchStatus::colour() const {
    std::lock_guard lock(mutex_);
    return colour_;
}

std::pair<std::string, Rgb> SearchStatus::snapshot() const {
    std::lock_guard lock(mutex_);
    return {text_, colour_};
}

} // namespace app
