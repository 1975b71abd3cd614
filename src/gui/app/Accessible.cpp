#include "Accessible.h"

#include <wx/window.h>

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

namespace qvgui {

#ifdef __WXGTK__
namespace {

// The accessibility layer of GTK (ATK), found in the toolkit libraries the program runs with,
// so no development headers of GTK are needed to build.
struct Atk {
    using Accessible = void* (*)(void* widget);
    using SetName = void (*)(void* object, const char* name);
    using GetName = const char* (*)(void* object);
    Accessible accessible = reinterpret_cast<Accessible>(dlsym(RTLD_DEFAULT, "gtk_widget_get_accessible"));
    SetName setName = reinterpret_cast<SetName>(dlsym(RTLD_DEFAULT, "atk_object_set_name"));
    GetName getName = reinterpret_cast<GetName>(dlsym(RTLD_DEFAULT, "atk_object_get_name"));
    bool ready() const { return accessible && setName && getName; }
};

const Atk& atk() {
    static const Atk functions;
    return functions;
}

// The widget that takes the keyboard focus (the text view of a text box, the drawing area of a
// list), whose name is the one announced.
void* focusWidget(wxWindow& window) { return window.GetConnectWidget(); }

} // namespace

void setAccessibleName(wxWindow& window, const wxString& name) {
    if (!atk().ready() || !focusWidget(window)) return;
    atk().setName(atk().accessible(focusWidget(window)), name.utf8_str());
}

wxString accessibleName(wxWindow& window) {
    if (!atk().ready() || !focusWidget(window)) return {};
    const char* name = atk().getName(atk().accessible(focusWidget(window)));
    return name ? wxString::FromUTF8(name) : wxString();
}
#else
void setAccessibleName(wxWindow&, const wxString&) {}
wxString accessibleName(wxWindow& window) { return window.GetLabel(); }
#endif

} // namespace qvgui
