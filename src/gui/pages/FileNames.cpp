#include "pages/FileNames.h"

#include <algorithm>

namespace qvpages {

namespace {
wxString cellOf(const FileNames::Row& row, FileNames::Column column) {
    switch (column) {
    case FileNames::nameColumn: return row.name;
    case FileNames::symbolColumn: return row.symbol;
    case FileNames::timeFrameColumn: return row.timeFrame;
    default: return row.timeFrameChar;
    }
}
} // namespace

class FileNames::Model : public wxDataViewVirtualListModel {
public:
    Model() : wxDataViewVirtualListModel(0) {}

    void set(std::vector<Row> rows) {
        rows_ = std::move(rows);
        std::stable_sort(rows_.begin(), rows_.end(),
                         [](const Row& a, const Row& b) { return a.name.CmpNoCase(b.name) < 0; });
        Reset(static_cast<unsigned>(rows_.size()));
    }
    const std::vector<Row>& rows() const { return rows_; }

    unsigned GetColumnCount() const override { return columnCount; }
    wxString GetColumnType(unsigned) const override { return "string"; }
    void GetValueByRow(wxVariant& value, unsigned row, unsigned column) const override {
        value = row < rows_.size() ? cellOf(rows_[row], static_cast<Column>(column)) : wxString();
    }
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
                     wxALIGN_LEFT, wxDATAVIEW_COL_RESIZABLE);
    AppendTextColumn("Symbol", symbolColumn, wxDATAVIEW_CELL_INERT, wxCOL_WIDTH_DEFAULT, wxALIGN_LEFT,
                     wxDATAVIEW_COL_RESIZABLE);
    AppendTextColumn("Time Frame", timeFrameColumn, wxDATAVIEW_CELL_INERT, wxCOL_WIDTH_DEFAULT, wxALIGN_LEFT,
                     wxDATAVIEW_COL_RESIZABLE);
    // Present but not shown: it only carries the time-frame character of the row.
    AppendTextColumn("Time Frame Character", timeFrameCharColumn, wxDATAVIEW_CELL_INERT, 0, wxALIGN_LEFT,
                     wxDATAVIEW_COL_HIDDEN);
    SetBackgroundColour(*wxWHITE);
    fitNameColumn();
}

void FileNames::fill(std::vector<Row> rows) {
    UnselectAll();
    model_->set(std::move(rows));
}

std::size_t FileNames::rowCount() const { return model_->rows().size(); }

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
    return item.IsOk() ? static_cast<int>(model_->GetRow(item)) : -1;
}

void FileNames::selectRow(std::size_t index) {
    const wxDataViewItem item = model_->GetItem(static_cast<unsigned>(index));
    Select(item);
    SetCurrentItem(item);
    EnsureVisible(item);
}

void FileNames::fitNameColumn() {
    // The widest of the heading (in bold, as headings are drawn) and the names.
    wxDataViewColumn* column = GetColumn(nameColumn);
    const wxFont heading = GetFont().Bold();
    int width = 0;
    GetTextExtent(column->GetTitle(), &width, nullptr, nullptr, nullptr, &heading);
    for (const Row& r : model_->rows()) width = std::max(width, GetTextExtent(r.name).x);
    column->SetWidth(width + FromDIP(32));
}

} // namespace qvpages
