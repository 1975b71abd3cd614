#pragma once
// The application icon, drawn from the scalable icon built into the program
// (desktop/quorvex.svg). The frame and every dialog carry it.
#include <wx/bmpbndl.h>
#include <wx/iconbndl.h>

namespace qvgui {

wxBitmapBundle appIconBitmaps();
// The icon at the sizes window managers and task bars ask for.
wxIconBundle appIcons();

} // namespace qvgui
