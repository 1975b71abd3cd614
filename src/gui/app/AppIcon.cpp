/*
 * Renders the built-in SVG icon as a bitmap bundle with a 32-pixel default size, and as icons at
 * seven square sizes from 16 to 256 pixels.
 */
#include "AppIcon.h"

namespace qvgui {

extern const char* const appIconSvg; // generated from desktop/quorvex.svg

wxBitmapBundle appIconBitmaps() { return wxBitmapBundle::FromSVG(appIconSvg, wxSize(32, 32)); }

wxIconBundle appIcons() {
    const wxBitmapBundle svg = appIconBitmaps();
    wxIconBundle icons;
    for (const int side : {16, 24, 32, 48, 64, 128, 256}) icons.AddIcon(svg.GetIcon(wxSize(side, side)));
    return icons;
}

} // namespace qvgui
