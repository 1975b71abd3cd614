#include "results/TradesList.h"

#include "invest/TradeLog.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

namespace qvpages {

namespace {

struct Column {
    const char* header;
    std::size_t rowText; // the position of the column's text in a trade row
    wxListColumnFormat format;
};
// The row's reason text (position 4) is not shown.
const std::array<Column, 5> columns{{
    {"Trade Type", 0, wxLIST_FORMAT_LEFT},
    {"Entry Date", 1, wxLIST_FORMAT_LEFT},
    {"Exit Date", 2, wxLIST_FORMAT_LEFT},
    {"Profit", 3, wxLIST_FORMAT_RIGHT},
    {"Equity", 5, wxLIST_FORMAT_RIGHT},
}};

} // namespace

TradesList::TradesList(wxWindow* parent)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL,
                 wxDefaultValidator, "TradesList") {
    SetBackgroundColour(*wxWHITE);
    EnableAlternateRowColours();
    SetToolTip("Displays a listing of the trades.");
    for (std::size_t c = 0; c < columns.size(); ++c) AppendColumn(columns[c].header, columns[c].format);
    sizeColumns();
}

void TradesList::show(std::shared_ptr<const invest::TradeLog> log) {
    log_ = std::move(log);
    SetItemCount(log_ ? static_cast<long>(log_->tradesVect().size()) : 0);
    sizeColumns();
    Refresh();
}

wxString TradesList::OnGetItemText(long item, long column) const {
    if (!log_ || item < 0 || column < 0 || column >= long(columns.size())) return {};
    const auto& rows = log_->tradesVect();
    if (static_cast<std::size_t>(item) >= rows.size()) return {};
    return wxString::FromUTF8(rows[item][columns[column].rowText]);
}

void TradesList::sizeColumns() {
    // Each column as wide as its header or its widest text. Texts that differ only in their
    // digits are as wide as each other (digits share one width), so one text of each shape is
    // measured, not every row.
    const int padding = FromDIP(16);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        int width = GetTextExtent(columns[c].header).x;
        std::map<std::string, const std::string*> shapes;
        if (log_)
            for (const auto& row : log_->tradesVect()) {
                std::string shape = row[columns[c].rowText];
                std::replace_if(shape.begin(), shape.end(), [](unsigned char ch) { return std::isdigit(ch); }, '0');
                shapes.emplace(std::move(shape), &row[columns[c].rowText]);
            }
        for (const auto& [shape, text] : shapes) width = std::max(width, GetTextExtent(wxString::FromUTF8(*text)).x);
        SetColumnWidth(static_cast<long>(c), width + padding);
    }
}

} // namespace qvpages
