#include "Accessible.h"

#include <wx/window.h>

#ifdef __WXGTK__
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <dlfcn.h>
#endif

namespace qvgui {

#ifdef __WXGTK__
namespace {

// The few ATK calls used, looked up in the GTK libraries the toolkit has loaded: their C
// interface is stable, and their development headers are not needed for so little.
struct Atk {
    using GetAccessible = void* (*)(GtkWidget*);
    using SetText = void (*)(void*, const char*);
    using GetText = const char* (*)(void*);
    GetAccessible getAccessible = reinterpret_cast<GetAccessible>(dlsym(RTLD_DEFAULT, "gtk_widget_get_accessible"));
    SetText setName = reinterpret_cast<SetText>(dlsym(RTLD_DEFAULT, "atk_object_set_name"));
    SetText setDescription = reinterpret_cast<SetText>(dlsym(RTLD_DEFAULT, "atk_object_set_description"));
    GetText getName = reinterpret_cast<GetText>(dlsym(RTLD_DEFAULT, "atk_object_get_name"));
    GetText getDescription = reinterpret_cast<GetText>(dlsym(RTLD_DEFAULT, "atk_object_get_description"));
    bool ready() const { return getAccessible && setName && setDescription && getName && getDescription; }
};

const Atk& atk() {
    static const Atk functions;
    return functions;
}

// The widget that takes the keyboard focus, which is the one a screen reader announces: the
// text view inside a text control's scrolled window, the rows of wx's own list control.
void* accessibleOf(wxWindow& window) {
    if (!atk().ready()) return nullptr;
    wxWindow* target = &window;
    if (dynamic_cast<wxListCtrl*>(&window))
        for (wxWindow* child : window.GetChildren())
            if (child->AcceptsFocusFromKeyboard()) target = child;
    GtkWidget* widget = target->GetConnectWidget();
    return widget ? atk().getAccessible(widget) : nullptr;
}

wxString read(wxWindow& window, Atk::GetText get) {
    void* object = accessibleOf(window);
    const char* text = object ? get(object) : nullptr;
    return text ? wxString::FromUTF8(text) : wxString();
}

} // namespace

void setAccessibleName(wxWindow& window, const wxString& name, const wxString& description) {
    if (void* object = accessibleOf(window)) {
        atk().setName(object, name.utf8_str());
        if (!description.empty()) atk().setDescription(object, description.utf8_str());
    }
}

wxString accessibleName(wxWindow& window) { return read(window, atk().getName); }

wxString accessibleDescription(wxWindow& window) { return read(window, atk().getDescription); }

#else

void setAccessibleName(wxWindow&, const wxString&, const wxString&) {}
wxString accessibleName(wxWindow&) { return {}; }
wxString accessibleDescription(wxWindow&) { return {}; }

#endif

} // namespace qvgui
