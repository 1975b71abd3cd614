#include "pages/DblValidator.h"

#include "pages/DblSpinCtrl.h"

bool DblValidator::TransferToWindow() {
    auto* spin = dynamic_cast<qvpages::DblSpinCtrl*>(GetWindow());
    if (!spin || !value_) return false;
    // Rounded to the two decimals shown; the text is in the user's locale, and so is its reading.
    const wxString text = wxString::Format("%#.2f", *value_);
    if (text.empty()) return false;
    double shown = 0;
    if (!text.ToDouble(&shown) && !text.ToCDouble(&shown)) return false;
    spin->setValue(shown);
    return true;
}

bool DblValidator::TransferFromWindow() {
    auto* spin = dynamic_cast<qvpages::DblSpinCtrl*>(GetWindow());
    if (!spin || !value_) return false;
    *value_ = spin->value();
    return true;
}
