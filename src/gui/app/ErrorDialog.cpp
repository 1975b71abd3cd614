/*
 * Builds the fatal-error box on the generic message dialog. It names the support contact from
 * maker and, when a log path is given, shows it as the extended message.
 */
#include "ErrorDialog.h"

#include "AppIcon.h"
#include "Maker.h"

namespace qvgui {

ErrorDialog::ErrorDialog(wxWindow* parent, const wxString& logFile)
    : wxGenericMessageDialog(parent,
                             wxString("A fatal error has occurred. It is not your fault.") +
                                 "\nPlease send a copy of the quorvex.log file to " + maker::support + ".",
                             "Fatal Error in Quorvex", wxOK | wxICON_ERROR) {
    if (!logFile.empty()) SetExtendedMessage("The log file is " + logFile);
    SetIcons(appIcons());
}

} // namespace qvgui
