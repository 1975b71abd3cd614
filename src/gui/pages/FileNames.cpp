/*
 * Shows the list of securities as a virtual data view. The Model keeps the rows sorted by name and
 * answers each cell by row and column. FileNames fills the model, finds and selects rows, and
 * sizes the name column. fitNameColumn measures the column's preferred width, and each resize caps
 * that width so the symbol and time-frame columns stay in view.
 */
#include "pages/FileNames.h"

#include <wx/settings.h>

#include <algorithm>

namespace qvpages {

namespace {
wxString cellOf(const FileNames::Row& row, FileNames::Column column) {
    switch (column) {
    case FileNames::nameColumn: return row.name;
    case FileNames::symbolColumn: return row.symbol;
    case FileNames::timeFrameColumn: return row.timeFrame;
    // Any other column value, including the hidden one, gives the time-frame character.
    default: return row.timeFrameChar;
    }
}
} // namespace

class FileNames::Model : public wxDataViewVirtualListModel {
public:
    Model() : wxDataViewVirtualListModel(0) {}

    void set(std::vector<Row> rows) {
        rows_ = std::move(rows);
        // The sort ignores case and is stable, so names that differ only in case keep the order
        // they were given in.
        std::stable_sort(rows_.begin(), rows_.end(),
                         [](const Row& a, const Row& b) { return a.name.CmpNoCase(b.name) < 0; });
        // Reset gives the view the new row count and drops every item it held.
        Reset(static_cast<unsigned>(rows_.size()));
    }
    const std::vector<Row>& rows() const { return rows_; }

    unsigned GetColumnCount() const override { return columnCount; }
    wxString GetColumnType(unsigned) const override { return "string"; }
    void GetValueByRow(wxVariant& value, unsigned row, unsigned column) const override {
        // A row past the data gives an empty string instead of reading out of range.
        value = row < rows_.size() ? cellOf(rows_[row], static_cast<Column>(column)) : wxString();
    }
    // Returning false keeps every cell read-only.
    bool SetValueByRow(const wxVariant&, unsigned, unsigned) override { return false; }

private:
    std::vector<Row> rows_;
};

FileNames::FileNames(wxWindow* parent)
    : wxDataViewCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                     wxDV_SINGLE | wxDV_ROW_LINES | wxDV_VERT_RULES, wxDefaultValidator, "ListControlBase"),
      model_(new Model) {
    AssociateModel(model_.get());
    AppendTextColumn("Stock or Security Name", nameColumn, wxDATAVIEW_CELL_INERT, wxCOL_WIDTH_DEFAULT,
                     wxALIGN_LEFT, wxDATAVIEW_COL_RESIZABLE)
        ->GetRenderer()
        ->EnableEllipsize(wxELLIPSIZE_END);
    AppendTextColumn("Symbol", symbolColumn, wxDATAVIEW_CELL_INERT, wxCOL_WIDTH_DEFAULT, wxALIGN_LEFT,
                     wxDATAVIEW_COL_RESIZABLE);
    AppendTextColumn("Time Frame", timeFrameColumn, wxDATAVIEW_CELL_INERT, wxCOL_WIDTH_DEFAULT, wxALIGN_LEFT,
                     wxDATAVIEW_COL_RESIZABLE);
    // Present but not shown: it only carries the time-frame character of the row.
    AppendTextColumn("Time Frame Character", timeFrameCharColumn, wxDATAVIEW_CELL_INERT, 0, wxALIGN_LEFT,
                     wxDATAVIEW_COL_HIDDEN);
    SetBackgroundColour(*wxWHITE);
    // The model is still empty here, so only the heading counts toward the width.
    fitNameColumn();
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        // Each resize recomputes the cap. Skip lets the control do its own layout as well.
        applyNameWidth();
        event.Skip();
    });
}

void FileNames::fill(std::vector<Row> rows) {
    // The selection is dropped before the rows change, so no old item stays selected under a new
    // row.
    UnselectAll();
    model_->set(std::move(rows));
}

std::size_t FileNames::rowCount() const { return model_->rows().size(); }

// at throws std::out_of_range for an index past the end.
const FileNames::Row& FileNames::row(std::size_t index) const { return model_->rows().at(index); }

wxString FileNames::text(std::size_t index, Column column) const { return cellOf(row(index), column); }

int FileNames::findName(const wxString& name) const {
    const auto& rows = model_->rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].name == name) return static_cast<int>(i);
    return -1;
}

int FileNames::selectedRow() const {
    const wxDataViewItem item = GetSelection();
    // Gives -1 when nothing is selected.
    return item.IsOk() ? static_cast<int>(model_->GetRow(item)) : -1;
}

void FileNames::selectRow(std::size_t index) {
    // index must be below rowCount().
    const wxDataViewItem item = model_->GetItem(static_cast<unsigned>(index));
    Select(item);
    // Making the row current moves the keyboard position along with the selection, and
    // EnsureVisible scrolls the row into view.
    SetCurrentItem(item);
    EnsureVisible(item);
}

int FileNames::headingWidth(Column c) const {
    // Headings are drawn in bold.
    const wxFont bold = GetFont().Bold();
    int width = 0;
    GetTextExtent(GetColumn(c)->GetTitle(), &width, nullptr, nullptr, nullptr, &bold);
    // Adds 32 DIP to the width of the bold heading text.
    return width + FromDIP(32);
}

void FileNames::fitNameColumn() {
    // The widest of the heading and the names.
    headingWidth_ = headingWidth(nameColumn);
    int width = 0;
    for (const Row& r : model_->rows()) width = std::max(width, GetTextExtent(r.name).x);
    // For example, a heading width of 150 and a widest name of 200 give max(150, 232) = 232 at
    // 100% scaling.
    namesWidth_ = std::max(headingWidth_, width + FromDIP(32));
    applyNameWidth();
}

void FileNames::applyNameWidth() {
    // A long name would push the symbol out of sight: such names are cut short instead.
    int width = namesWidth_;
    // The client width less the width of a vertical scroll bar, whether or not one is showing.
    const int listWidth = GetClientSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    // Until the control has a size, the full names width applies.
    if (listWidth > 0) {
        int others = 0;
        for (Column c : {symbolColumn, timeFrameColumn}) others += std::max(GetColumn(c)->GetWidth(), headingWidth(c));
        // For example, names 400, list 500 and other columns 260 give min(400, max(150, 240)) =
        // 240. The name column never gets narrower than its heading.
        width = std::min(width, std::max(headingWidth_, listWidth - others));
    }
    wxDataViewColumn* column = GetColumn(nameColumn);
    if (column->GetWidth() != width) column->SetWidth(width);
}

} // namespace qvpages
