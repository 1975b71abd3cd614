/*
 * Extends wxSpinCtrlDouble with a two-decimal display and a remembered accepted value. Spin events
 * update that value, and setValue rounds and stores it. On GTK, typed text that cannot be read or
 * lies out of range falls back to the accepted value.
 */
#include "pages/DblSpinCtrl.h"

#include <cmath>

namespace qvpages {

DblSpinCtrl::DblSpinCtrl(wxWindow* parent, wxWindowID id, double min, double max, double initial, double increment,
                         const wxString& name)
    : wxSpinCtrlDouble(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, min, max,
                       initial, increment, name),
      accepted_(initial) {
    SetDigits(2);
    SetBackgroundColour(*wxWHITE);
    Bind(wxEVT_SPINCTRLDOUBLE, [this](wxSpinDoubleEvent& event) {
        accepted_ = event.GetValue();
        event.Skip();
    });
}

double DblSpinCtrl::snapped(double value) const {
    const double increment = GetIncrement();
    // With an increment of 0.05, the value 10.97 gives round(219.4) = 219, and 219 × 0.05 = 10.95,
    // kept to two decimals.
    if (increment > 0) value = std::round(value / increment) * increment;
    return std::round(value * 100) / 100;
}

void DblSpinCtrl::setValue(double value) {
    // The test is written negated so that a NaN is ignored too.
    if (!(value >= GetMin() && value <= GetMax())) return;
    accepted_ = std::round(value * 100) / 100;
    SetValue(accepted_);
}

#ifdef __WXGTK__
wxSpinCtrlGTKBase::GTKInputResult DblSpinCtrl::GTKInput(double* value) const {
    // The text as the user's locale writes numbers, or with a decimal point.
    const wxString text = GetTextValue().Strip(wxString::both);
    double typed = 0;
    if ((text.ToDouble(&typed) || text.ToCDouble(&typed)) && typed >= GetMin() && typed <= GetMax())
        *value = snapped(typed);
    else
        *value = accepted_;
    return GTKInput_Converted;
}
#endif

} // namespace qvpages
