#pragma once
// The list of the securities of a data directory: name, symbol, time frame, and the time-frame
// character (a hidden column that carries the master record's character). The rows are kept
// sorted by name; the list is a model the control asks for the rows it shows, so a directory
// of thousands of securities fills it at once.
#include <wx/dataview.h>

#include <vector>

namespace qvpages {

class FileNames : public wxDataViewCtrl {
public:
    enum Column : unsigned { nameColumn, symbolColumn, timeFrameColumn, timeFrameCharColumn, columnCount };
    struct Row {
        wxString name;
        wxString symbol;
        wxString timeFrame;     // "Day"
        wxString timeFrameChar; // "D"
    };

    explicit FileNames(wxWindow* parent);

    // Replaces the rows; they are shown sorted by name (rows of the same name in the given order).
    void fill(std::vector<Row> rows);
    void clear() { fill({}); }

    std::size_t rowCount() const;
    const Row& row(std::size_t index) const;
    wxString text(std::size_t index, Column column) const;
    // The first row of that name, or -1.
    int findName(const wxString& name) const;
    // The selected row, or -1.
    int selectedRow() const;
    // Selects and focuses the row and scrolls it into view (without a selection event).
    void selectRow(std::size_t index);
    // Fits the name column to its heading and its longest name, as far as the list's width
    // leaves the symbol and time frame in view.
    void fitNameColumn();

private:
    class Model;
    void applyNameWidth();
    int headingWidth(Column c) const;

    wxObjectDataPtr<Model> model_;
    int headingWidth_ = 0; // of the name column
    int namesWidth_ = 0;   // of its heading and its longest name
};

} // namespace qvpages
