#include "HelpSystem.h"

#include "app/LogLevel.h"
#include "app/Logger.h"
#include "app/Paths.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_zip.h>
#include <wx/html/helpctrl.h>
#include <wx/html/htmlfilt.h>
#include <wx/mstream.h>
#include <wx/html/htmlwin.h>
#include <wx/log.h>

namespace qvgui {

wxString helpBookPath() { return wxString::FromUTF8(app::paths::sharedFile("Quorvex_Help.htb")); }

namespace {

// Reads the book's pages as HTML by their extension. The viewer goes by the MIME type the
// system gives an extension, and some systems call ".htm" XHTML, which it would show as text.
class HelpPageFilter : public wxHtmlFilter {
public:
    bool CanRead(const wxFSFile& file) const override {
        const wxString page = file.GetLocation().Lower();
        return page.EndsWith(".htm") || page.EndsWith(".html");
    }
    // The pages are UTF-8 (plain ASCII in practice); anything else is read as Latin-1.
    wxString ReadFile(const wxFSFile& file) const override {
        wxInputStream* in = file.GetStream();
        if (!in) return {};
        wxMemoryOutputStream bytes;
        in->Read(bytes);
        const auto* data = static_cast<const char*>(bytes.GetOutputStreamBuffer()->GetBufferStart());
        const size_t size = bytes.GetSize();
        const wxString text = wxString::FromUTF8(data, size);
        return text.empty() && size > 0 ? wxString(data, wxConvISO8859_1, size) : text;
    }
};

// The book is a zip archive, read through the file system's zip handler.
void prepareViewer() {
    static bool prepared = false;
    if (prepared) return;
    wxFileSystem::AddHandler(new wxZipFSHandler);
    wxHtmlWindow::AddFilter(new HelpPageFilter);
    prepared = true;
}

} // namespace

HelpSystem::HelpSystem(wxWindow* parent, app::Logger& logger, const wxString& bookPath)
    : controller_(std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE, parent)) {
    prepareViewer();
    // The viewer reports a missing book in a message box of its own; the log line is enough.
    wxLogNull quiet;
    ready_ = wxFileExists(bookPath) && controller_->AddBook(wxFileName(bookPath));
    if (!ready_)
        if (app::LogRecord r{logger.data(), app::level::fatal}) r << "Cannot initialize the help system.\n";
}

HelpSystem::~HelpSystem() = default;

void HelpSystem::showContents() {
    if (ready_) controller_->DisplayContents();
}

void HelpSystem::showSection(Section section) {
    if (ready_) controller_->Display(static_cast<int>(section));
}

} // namespace qvgui
