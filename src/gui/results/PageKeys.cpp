#include "results/PageKeys.h"

#include <wx/notebook.h>

namespace qvpages {

namespace {
// +1 next page, -1 previous page, 0 not a paging key.
int pageStep(const wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    switch (event.GetModifiers()) {
    case wxMOD_CONTROL:
        if (key == WXK_PAGEDOWN || key == WXK_NUMPAD_PAGEDOWN || key == WXK_TAB) return 1;
        if (key == WXK_PAGEUP || key == WXK_NUMPAD_PAGEUP) return -1;
        return 0;
    case wxMOD_CONTROL | wxMOD_SHIFT: return key == WXK_TAB ? -1 : 0;
    default: return 0;
    }
}
} // namespace

void bindPageKeys(wxNotebook& notebook) {
    notebook.Bind(wxEVT_CHAR_HOOK, [&notebook](wxKeyEvent& event) {
        const int step = pageStep(event);
        if (step == 0 || notebook.GetPageCount() < 2) {
            event.Skip();
            return;
        }
        notebook.AdvanceSelection(step > 0);
        // The focus goes to the tabs, not left in a page that is now hidden.
        notebook.SetFocus();
    });
}

} // namespace qvpages
