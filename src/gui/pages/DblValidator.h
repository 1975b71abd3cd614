#pragma once
// Binds a floating-point spin control of the broker page to a double of the user settings.
#include <wx/validate.h>

class DblValidator : public wxValidator {
public:
    explicit DblValidator(double* value) : value_(value) {}
    DblValidator(const DblValidator& other) = default;
    wxObject* Clone() const override { return new DblValidator(*this); }

    // The value with two decimals; a value outside the control's range leaves the control as it is.
    bool TransferToWindow() override;
    // The control's current value.
    bool TransferFromWindow() override;
    bool Validate(wxWindow*) override { return true; }

private:
    double* value_;
};
