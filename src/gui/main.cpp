// quorvex: the desktop program.
#include "app/QvApp.h"

wxIMPLEMENT_APP(QvApp);
