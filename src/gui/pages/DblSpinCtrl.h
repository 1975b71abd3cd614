#pragma once
// The floating-point spin control of the broker page: a value between a minimum and a maximum,
// shown with two decimals and snapped to multiples of its increment. A value typed outside the
// range is refused (the control keeps its previous value) rather than clamped.
#include <wx/spinctrl.h>

#include <cmath>

namespace qvpages {

class DblSpinCtrl : public wxSpinCtrlDouble {
public:
    DblSpinCtrl(wxWindow* parent, wxWindowID id, double min, double max, double initial, double increment,
                const wxString& name = "DblSpinCtrl");

    // Sets the value (to two decimals); a value outside [minimum, maximum] is ignored.
    void setValue(double value);
    // The value as shown: two decimals, so a step of 0.05 from 10.95 gives 11 exactly.
    double value() const { return std::round(GetValue() * 100) / 100; }
    // A value snapped to the increment, with two decimals.
    double snapped(double value) const;

#ifdef __WXGTK__
    // Reads the typed text when the control takes it (Tab, Enter, a step, or reading the value).
    GTKInputResult GTKInput(double* value) const override;
#endif

private:
    double accepted_; // the last value taken, kept when a typed one is refused
};

} // namespace qvpages
