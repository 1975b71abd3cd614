/*
 * Builds the configuration property sheet with the stock and broker pages and routes its buttons
 * and F1. OK closes the dialog only when every control validates and transfers. It then saves the
 * settings and resets the generation data cache. Cancel reloads the saved settings and the stock
 * page's remembered selection. Recursive validation is set on every window that is not top-level,
 * so the validators of nested controls take part.
 */
#include "pages/ConfigDialog.h"

#include "pages/BrokerSetPage.h"
#include "pages/StockSetPage.h"

#include "app/AppIcon.h"
#include "app/HelpSystem.h"

#include "app/QvConfigMgr.h"
#include "app/Services.h"
#include "genprog/GenDataCache.h"

#include <wx/bookctrl.h>
#include <wx/button.h>

namespace qvgui {

namespace {
// Validation and data transfer reach every control, however deep in the pages it sits.
void validateRecursively(wxWindow& window) {
    window.SetExtraStyle(window.GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    for (wxWindow* child : window.GetChildren())
        if (!child->IsTopLevel()) validateRecursively(*child);
}
} // namespace

ConfigDialog::ConfigDialog(wxWindow* frame, app::Services& services, HelpSystem& help)
    : svc_(services), help_(help) {
    Create(frame, wxID_ANY, "Tessavar Configuration", wxDefaultPosition, wxDefaultSize,
           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "ConfigurationDialog");
    SetIcons(appIcons());
    CreateButtons(wxOK | wxCANCEL | wxHELP);

    wxBookCtrlBase* book = GetBookCtrl();
    stockPage_ = new qvpages::StockSetPage(book, services, help);
    brokerPage_ = new qvpages::BrokerSetPage(book, services.config(), services.util(), services.errors());
    const bool pageInsrtOK = book->AddPage(stockPage_, "Stock/Security", true) && book->AddPage(brokerPage_, "Broker");
    // Both pages must be added. The check runs only in debug builds, and the cast to void keeps
    // release builds free of an unused-variable warning.
    wxASSERT_MSG(pageInsrtOK, "pageInsrtOK");
    (void)pageInsrtOK;
    // This must run after the pages exist so that their controls receive the flag.
    validateRecursively(*this);
    LayoutDialog();
    Centre();

    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
        // The selection is remembered each time the dialog opens, so that Cancel can bring it
        // back.
        stockPage_->rememberSelection();
        CallAfter([this] {
            // Once the dialog is on the screen and has its size.
            stockPage_->placeSash();
            stockPage_->revealDirectory();
        });
        event.Skip(); // the validators fill the controls
    });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { onOk(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { onCancel(); }, wxID_CANCEL);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { showHelp(); }, wxID_HELP);
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        // F1 without modifiers opens help. Every other key is passed on.
        if (event.GetKeyCode() == WXK_F1 && !event.HasAnyModifiers())
            showHelp();
        else
            event.Skip();
    });
}

void ConfigDialog::onOk() {
    // A failed validation or transfer leaves the dialog open with nothing saved.
    if (!Validate() || !TransferDataFromWindow()) return;
    svc_.config().saveUserCfg();
    svc_.genDataCache().reset();
    EndModal(wxID_OK);
}

void ConfigDialog::onCancel() {
    svc_.config().readUserCfg();
    stockPage_->restoreSelection();
    EndModal(wxID_CANCEL);
}

void ConfigDialog::showHelp() {
    wxWindow* page = GetBookCtrl()->GetCurrentPage();
    // Any page other than the two known ones falls back to the main window's help section.
    help_.showSection(page == stockPage_    ? HelpSystem::stockPage
                      : page == brokerPage_ ? HelpSystem::brokerPage
                                            : HelpSystem::mainWindow);
}

} // namespace qvgui
