/*
 * Helpers shared by the dialog tests. They build folders of securities with synthetic daily bars,
 * drive the configuration dialog through the frame's command with queued answers to each modal
 * dialog, and send calendar and button events straight to controls. They also give a named
 * top-level window the real keyboard focus and pull plain values out of JSON text by string
 * search. withConfigDialog expects the first modal dialog to be the configuration dialog and hands
 * the later answers, in order, to the dialogs opened after it.
 */
#include "ConfigTesting.h"

#include "data/MetaStockWriter.h"
#include "data/StockMeta.h"

#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>

#include <filesystem>
#include <fstream>

namespace gui_testing {

// One bar per calendar day, weekends included. base cycles every 50 bars from 20 to 32.25 in steps
// of 0.25, the four prices are base, base+1, base-1 and base+0.5, and the volume cycles every 7
// bars from 1000 to 1600; bar 3 has base 20.75 and volume 1300.
std::vector<qvdata::CsvBar> dailyBars(boost::gregorian::date first, std::size_t count) {
    std::vector<qvdata::CsvBar> bars;
    bars.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double base = 20 + static_cast<double>(i % 50) * 0.25;
        bars.push_back({first + boost::gregorian::days(static_cast<long>(i)), base, base + 1, base - 1, base + 0.5,
                        1000 + static_cast<double>(i % 7) * 100});
    }
    return bars;
}

void makeFolder(const std::string& dir, const std::vector<NewSecurity>& securities) {
    std::vector<int> numbers;
    for (const NewSecurity& s : securities)
        numbers.push_back(qvdata::addSecurity(dir, {s.symbol, s.name, 7, std::nullopt}, dailyBars(s.first, s.bars)));
    // The converter writes daily records; the time frame is byte 60 of a 192-byte EMASTER record.
    std::fstream emaster(dir + "/EMASTER", std::ios::in | std::ios::out | std::ios::binary);
    for (std::size_t i = 0; i < securities.size(); ++i) {
        // The first 192 bytes are skipped, so security i's record starts at 192*(i+1); the second
        // security's time frame is at 192*2+60 = 444.
        emaster.seekp(static_cast<std::streamoff>(192 * (i + 1) + 60));
        emaster.put(securities[i].timeFrame);
    }
}

// Copies the name and symbol of every row in list order, so a whole listing can be compared in one
// check.
std::vector<std::pair<wxString, wxString>> listRows(qvpages::FileNames& list) {
    std::vector<std::pair<wxString, wxString>> rows;
    for (std::size_t i = 0; i < list.rowCount(); ++i) rows.emplace_back(list.row(i).name, list.row(i).symbol);
    return rows;
}

void withConfigDialog(FrameFixture& f, const std::function<void(qvgui::ConfigDialog&)>& act,
                      std::vector<DialogAnswerer::Answer> more) {
    std::vector<DialogAnswerer::Answer> answers;
    answers.push_back([&](wxDialog& dialog) {
        auto* config = dynamic_cast<qvgui::ConfigDialog*>(&dialog);
        // A first dialog that is not the configuration dialog is ended with wxID_ABORT, and act is
        // not run.
        if (!config) {
            dialog.EndModal(wxID_ABORT);
            return;
        }
        act(*config);
    });
    for (auto& a : more) answers.push_back(std::move(a));
    DialogAnswerer answerer(std::move(answers));
    command(*f.frame, 6105);
    // The wait has a limit of 30 and its result is not checked, so callers check the outcome
    // themselves.
    waitUntil([&] { return answerer.allAnswered() && !modalDialog(); }, 30);
}

void pickDate(qvgui::DateDialog& dialog, const boost::gregorian::date& date, bool doubleClick) {
    const wxDateTime when = qvgui::toCalendarDate(date);
    dialog.calendar().SetDate(when);
    wxCalendarEvent event(&dialog.calendar(), when,
                          doubleClick ? wxEVT_CALENDAR_DOUBLECLICKED : wxEVT_CALENDAR_SEL_CHANGED);
    // The calendar's date is set first, then a selection or double-click event carrying the same
    // date is processed on the calendar's own handler, as a click would do.
    dialog.calendar().GetEventHandler()->ProcessEvent(event);
}

void press(wxWindow& button) {
    wxCommandEvent event(wxEVT_BUTTON, button.GetId());
    event.SetEventObject(&button);
    // Processes a button event at once, the same as a click, without needing focus or the mouse.
    button.GetEventHandler()->ProcessEvent(event);
}

bool focusTopLevel(const wxString& title) {
    // The title must match whole, between ^ and $; --sync waits for the window to appear and take
    // focus, output is discarded, and success is exit status 0.
    const std::string cmd = "xdotool search --sync --onlyvisible --name '^" + title.utf8_string() +
                            "$' windowfocus --sync >/dev/null 2>&1";
    const bool ok = std::system(cmd.c_str()) == 0;
    // A short run of the event loop lets the focus change reach the application before the caller
    // sends keys.
    runFor(0.2);
    return ok;
}

std::string jsonText(const std::string& json, const std::string& key) {
    const std::string start = "\"" + key + "\": \"";
    const auto at = json.find(start);
    if (at == std::string::npos) return {};
    const auto end = json.find('"', at + start.size());
    // Returns the text between the quotes after the first match of the key, or empty if the key is
    // missing; for "start": "2010-01-04" it gives 2010-01-04.
    return json.substr(at + start.size(), end - at - start.size());
}

std::string jsonArray(const std::vector<std::string>& texts) {
    std::string out = "[";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        out += (i ? ", \"" : "\"");
        for (char c : texts[i]) {
            // Only quotes and backslashes are escaped, and items are separated by ", " as in the
            // search output, so the result can be found verbatim in that JSON: a"b gives ["a\"b"].
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        out += '"';
    }
    return out + "]";
}

std::string jsonArray(const genprg::Formulas& texts) {
    std::vector<std::string> all;
    // Collects each formula's text in order and formats the list with the function above.
    for (std::size_t i = 0; i < texts.size(); ++i) all.push_back(texts.getText(i));
    return jsonArray(all);
}

} // namespace gui_testing
