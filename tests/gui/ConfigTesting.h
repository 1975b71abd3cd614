#pragma once
// Helpers of the configuration dialog tests: data folders made with the converter, the dialog
// shown from the frame's Configure command, choosing dates in the date dialogs, keyboard focus.
#include "FrameFixture.h"

#include "app/DateDialog.h"
#include "data/CsvPrices.h"
#include "pages/ConfigDialog.h"
#include "pages/FileNames.h"
#include "pages/StockSetPage.h"
#include "results/Formulas.h"

#include <boost/date_time/gregorian/gregorian.hpp>

#include <string>
#include <vector>

namespace gui_testing {

struct NewSecurity {
    std::string symbol, name;
    char timeFrame = 'D';
    std::size_t bars = 300;
    boost::gregorian::date first{2010, 1, 4};
};

// Daily bars, one per calendar day from first (every price sound).
std::vector<qvdata::CsvBar> dailyBars(boost::gregorian::date first, std::size_t count);
// Writes the securities with the converter (file numbers 1, 2, ...), then sets each index
// record's time frame.
void makeFolder(const std::string& dir, const std::vector<NewSecurity>& securities);

// The page's list as rows of name and symbol.
std::vector<std::pair<wxString, wxString>> listRows(qvpages::FileNames& list);

// Runs the frame's Configure command; act runs while the dialog is shown and must close it
// (press OK or Cancel). Further answers take the dialogs act opens (through CallAfter).
void withConfigDialog(FrameFixture& f, const std::function<void(qvgui::ConfigDialog&)>& act,
                      std::vector<DialogAnswerer::Answer> more = {});

// Chooses a date in a date dialog as a click (or a double-click) does.
void pickDate(qvgui::DateDialog& dialog, const boost::gregorian::date& date, bool doubleClick = false);
// Presses a page button (as a click does).
void press(wxWindow& button);

// Gives the X keyboard focus to the top-level window of that title (there is no window manager
// under Xvfb to do it), so simulated keys reach it. False when xdotool failed.
bool focusTopLevel(const wxString& title);

// The "key": "text" value of a JSON document (first occurrence), or "".
std::string jsonText(const std::string& json, const std::string& key);
// Texts as a JSON document writes an array of them, e.g. a search document's "english".
std::string jsonArray(const std::vector<std::string>& texts);
// The texts of a formula table (as the generation data cache holds them) in that form.
std::string jsonArray(const genprg::Formulas& texts);

inline boost::gregorian::date day(int y, int m, int d) { return {static_cast<unsigned short>(y), static_cast<unsigned short>(m), static_cast<unsigned short>(d)}; }

} // namespace gui_testing
