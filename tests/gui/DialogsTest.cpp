// The program's dialogs, the application icon and the help book.
#include "GuiDriver.h"

#include "app/AppIcon.h"
#include "app/CommandIds.h"
#include "app/ErrorDialog.h"
#include "app/ExitDialog.h"
#include "app/HelpSystem.h"
#include "app/PauseDialog.h"
#include "app/ReportDialog.h"
#include "app/Services.h"
#include "app/WarningDialog.h"
#include "genprog/Qvs.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>

using namespace gui_testing;
using Answer = DialogAnswerer::Answer;
using testing_support::TestEngine;

namespace {

// A parent window for the dialogs, gone at the end of the test.
struct Parent {
    // The frame is shown so the dialogs have a visible parent. Destroy only schedules deletion, so
    // the destructor waits until the frame is gone before the next test builds windows.
    Parent() : frame(new wxFrame(nullptr, wxID_ANY, "Parent")) { frame->Show(); }
    ~Parent() {
        frame->Destroy();
        waitUntilDeleted(frame);
    }
    wxFrame* frame;
};

// result is ShowModal's return value. escapeLeftItOpen stays true when Escape was not sent or the
// dialog stayed modal after it. seen is the first dialog the answerer caught, or an empty record
// when there was none.
struct Shown {
    int result;
    bool escapeLeftItOpen;
    DialogSeen seen;
};

// Shows the dialog modally; while it is up, tries Escape (when asked) and then gives the answer.
Shown showAndAnswer(wxDialog& dialog, const Answer& answer, bool escapeFirst = true) {
    // Starts true so that, when Escape is not tried, the answer always runs.
    bool stillOpen = true;
    // Runs from the answerer's timer inside ShowModal's loop. The answer is skipped when Escape
    // already ended the dialog or when it is null; a null answer relies on Escape to close the
    // dialog.
    DialogAnswerer answers({[&](wxDialog& d) {
        if (escapeFirst) stillOpen = pressEscape(d);
        if (stillOpen && answer) answer(d);
    }});
    // Returns when an answer, Escape or the answerer's wxID_ABORT fallback ends the modal loop.
    const int result = dialog.ShowModal();
    return {result, stillOpen, answers.seen().empty() ? DialogSeen{} : answers.seen()[0]};
}

} // namespace

TEST(Dialogs, PauseDialogResumesOrHaltsAndItsCloseBoxResumes) {
    struct Case {
        const char* what;
        Answer answer;
        int result;
        bool stop;
    };
    const Case cases[] = {
        {"Continue Search", DialogAnswerer::press("Continue Search"), qvgui::PauseDialog::resume, false},
        {"Halt Search", DialogAnswerer::press("Halt Search"), qvgui::PauseDialog::halt, true},
        {"close box", DialogAnswerer::closeBox(), qvgui::PauseDialog::resume, false},
    };
    TestEngine engine;
    app::SearchControl& control = engine.svc().control();
    Parent parent;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The stop request is preset to the opposite of the expected value, so the check below
        // proves the dialog wrote it and also cleared the pause request.
        control.pauseRequested = true;
        control.stopRequested = !c.stop;
        qvgui::PauseDialog dialog(parent.frame, control, engine.svc().searchDriver());
        EXPECT_EQ(dialog.GetDefaultItem(), &dialog.continueButton());
        // The close box is present; the close-box case expects it to resume the search.
        EXPECT_NE(dialog.GetWindowStyle() & wxCLOSE_BOX, 0);
        const Shown shown = showAndAnswer(dialog, c.answer);
        // Every case sends Escape first by default, so each one also checks that Escape is
        // ignored.
        EXPECT_TRUE(shown.escapeLeftItOpen) << "Escape does nothing";
        EXPECT_EQ(shown.result, c.result);
        EXPECT_FALSE(control.pauseRequested);
        EXPECT_EQ(control.stopRequested, c.stop);
        EXPECT_EQ(shown.seen.title, "Search Suspended");
        EXPECT_TRUE(shown.seen.hasIcon);
    }
}

TEST(Dialogs, ExitDialogContinuesOrExitsAndHasNoCloseBox) {
    struct Case {
        const char* label;
        int result;
        bool stop;
    };
    const Case cases[] = {{"Continue Search", qvgui::ids::continueSearch, false},
                          {"Exit Program", qvgui::ids::exitProgram, true}};
    TestEngine engine;
    app::SearchControl& control = engine.svc().control();
    Parent parent;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        control.pauseRequested = true;
        control.stopRequested = !c.stop;
        qvgui::ExitDialog dialog(parent.frame, control, engine.svc().searchDriver());
        // With neither a close box nor a system menu, only the two buttons can end this dialog.
        EXPECT_EQ(dialog.GetWindowStyle() & (wxCLOSE_BOX | wxSYSTEM_MENU), 0);
        ASSERT_NE(dialog.GetDefaultItem(), nullptr);
        EXPECT_EQ(dialog.GetDefaultItem()->GetId(), qvgui::ids::continueSearch) << "Enter continues";
        const Shown shown = showAndAnswer(dialog, DialogAnswerer::press(c.label));
        EXPECT_TRUE(shown.escapeLeftItOpen) << "Escape does nothing";
        EXPECT_EQ(shown.result, c.result);
        EXPECT_FALSE(control.pauseRequested);
        EXPECT_EQ(control.stopRequested, c.stop);
        EXPECT_EQ(shown.seen.title, "Exit Quorvex?");
        EXPECT_TRUE(shown.seen.hasIcon);
    }
}

TEST(Dialogs, ReportDialogOpensTheReportOnlyOnYes) {
    struct Case {
        const char* what;
        Answer answer; // null: Escape answers
        int result;
        bool opens;
    };
    const Case cases[] = {
        {"Yes", DialogAnswerer::press("Yes - Show the report"), wxID_OK, true},
        {"No", DialogAnswerer::press("No - Continue with the program"), wxID_CANCEL, false},
        {"close box", DialogAnswerer::closeBox(), wxID_CANCEL, false},
        {"Escape", nullptr, wxID_CANCEL, false},
    };
    Parent parent;
    const wxString path = "/tmp/some folder/Quorvex_Results_GE.htm";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<wxString> opened;
        // The callback records the path instead of opening a browser.
        qvgui::ReportDialog dialog(parent.frame, path, [&](const wxString& p) {
            opened.push_back(p);
            return true;
        });
        ASSERT_NE(dialog.GetDefaultItem(), nullptr);
        EXPECT_EQ(dialog.GetDefaultItem()->GetId(), wxID_CANCEL) << "No is the default";
        // Escape is sent only in the case with a null answer; the other cases go straight to their
        // button or close box.
        const Shown shown = showAndAnswer(dialog, c.answer, !c.answer);
        // Answered cases never send Escape, so stillOpen stays true; in the Escape case the dialog
        // must have closed.
        EXPECT_EQ(shown.escapeLeftItOpen, c.answer != nullptr) << "Escape answers No";
        EXPECT_EQ(shown.result, c.result);
        // Only Yes may call the callback, and exactly once, with the saved path.
        EXPECT_EQ(opened, c.opens ? std::vector<wxString>{path} : std::vector<wxString>{});
        EXPECT_EQ(shown.seen.title, "Quorvex Report Saved");
        // textsOf ends each static text with a newline, hence the newline at the end.
        EXPECT_EQ(shown.seen.text, "The report has been saved to\n" + path + "\nWould you like to see it now?\n");
    }
}

TEST(Dialogs, ErrorAndWarningMessages) {
    Parent parent;
    qvgui::ErrorDialog error(parent.frame, "/home/u/Pellandine/Quorvex/quorvex.log");
    EXPECT_EQ(error.GetTitle(), "Fatal Error in Quorvex");
    EXPECT_EQ(error.GetMessage(), "A fatal error has occurred. It is not your fault.\n"
                                  "Please send a copy of the quorvex.log file to support@pellandine.example.");
    EXPECT_EQ(error.GetExtendedMessage(), "The log file is /home/u/Pellandine/Quorvex/quorvex.log");
    // Masking with both flags and comparing against both checks that each is set, whatever other
    // style bits there are.
    EXPECT_EQ(error.GetMessageDialogStyle() & (wxOK | wxICON_ERROR), wxOK | wxICON_ERROR);
    EXPECT_FALSE(error.GetIcons().IsEmpty());

    qvgui::WarningDialog warning(parent.frame, "The report cannot be saved to disk.");
    EXPECT_EQ(warning.GetTitle(), "Error in Quorvex");
    EXPECT_EQ(warning.GetMessage(), "An error has occurred.\nThe report cannot be saved to disk.\n"
                                    "Please check the Help file for more information.");
    EXPECT_EQ(warning.GetMessageDialogStyle() & (wxOK | wxICON_EXCLAMATION), wxOK | wxICON_EXCLAMATION);
    EXPECT_FALSE(warning.GetIcons().IsEmpty());
}

TEST(AppIcon, TheScalableIconDrawsAtEverySize) {
    const wxIconBundle icons = qvgui::appIcons();
    // The bundle must hold seven icons; only three sizes are checked pixel by pixel.
    ASSERT_EQ(icons.GetIconCount(), 7u);
    for (const int side : {16, 32, 256}) {
        const wxIcon icon = icons.GetIconOfExactSize(wxSize(side, side));
        ASSERT_TRUE(icon.IsOk()) << side;
        // Drawn, not blank: the centre of the icon is opaque.
        wxImage image = qvgui::appIconBitmaps().GetBitmap(wxSize(side, side)).ConvertToImage();
        ASSERT_TRUE(image.HasAlpha()) << side;
        EXPECT_EQ(image.GetAlpha(side / 2, side / 2), 255) << side;
        // The centre must be fully opaque and the corner pixel fully transparent, so a blank or
        // square image fails.
        EXPECT_EQ(image.GetAlpha(0, 0), 0) << side << ": the rounded corner is transparent";
    }
}

TEST(Help, TheBookShowsItsContentsAndSectionsByNumber) {
    TestEngine engine;
    Parent parent;
    qvgui::HelpSystem help(parent.frame, engine.svc().logger());
    // On failure the book path is printed to show where the help system looked.
    ASSERT_TRUE(help.ready()) << qvgui::helpBookPath();
    EXPECT_EQ(engine.logText().find("Cannot initialize the help system."), std::string::npos);

    struct Case {
        qvgui::HelpSystem::Section section;
        const char* page;
    };
    for (const Case c : {Case{qvgui::HelpSystem::mainWindow, "main-window.htm"},
                         Case{qvgui::HelpSystem::stockPage, "stock-page.htm"},
                         Case{qvgui::HelpSystem::brokerPage, "broker-page.htm"}}) {
        help.showSection(c.section);
        wxHtmlHelpWindow* window = help.controller().GetHelpWindow();
        ASSERT_NE(window, nullptr);
        // The help window loads pages through events, so the toolkit keeps running for up to 10
        // seconds until the page name matches.
        EXPECT_TRUE(waitUntil([&] { return window->GetHtmlWindow()->GetOpenedPage().EndsWith(c.page); }, 10))
            << c.section << ": " << window->GetHtmlWindow()->GetOpenedPage();
        // Shown as a page, not as its source.
        wxString shown = window->GetHtmlWindow()->ToText();
        shown.Trim(false);
        // The rendered text must begin with the section's number followed by a space; a literal
        // "<H2>" would mean the HTML was shown as source.
        EXPECT_TRUE(shown.StartsWith(wxString::Format("%d ", c.section))) << shown.Left(200);
        EXPECT_EQ(shown.Find("<H2>"), wxNOT_FOUND) << shown.Left(200);
    }
    help.showContents();
    wxHtmlHelpWindow* window = help.controller().GetHelpWindow();
    EXPECT_TRUE(waitUntil([&] { return window->GetHtmlWindow()->GetOpenedPage().EndsWith("index.htm"); }, 10));
    // The first book record carries the book's title, and its contents must list at least four
    // entries.
    EXPECT_EQ(window->GetData()->GetBookRecArray()[0].GetTitle(), "Tessavar Help");
    EXPECT_GE(window->GetData()->GetContentsArray().size(), 4u);
    bool indexed = false;
    const wxHtmlHelpDataItems& index = window->GetData()->GetIndexArray();
    // The whole index is scanned; |= keeps any match, so the entry may appear anywhere in it.
    for (size_t i = 0; i < index.size(); ++i) indexed |= index[i].name == "Save Results";
    EXPECT_TRUE(indexed);
}

TEST(Help, AMissingBookIsLoggedAndTheProgramGoesOn) {
    TestEngine engine;
    Parent parent;
    qvgui::HelpSystem help(parent.frame, engine.svc().logger(), "/nonexistent/Quorvex_Help.htb");
    EXPECT_FALSE(help.ready());
    // The message is logged with a trailing newline, and the search requires it.
    EXPECT_NE(engine.logText().find("Cannot initialize the help system.\n"), std::string::npos);
    help.showContents();
    help.showSection(qvgui::HelpSystem::stockPage);
    // Without a book, neither call creates the help frame, so it stays null and nothing is left to
    // clean up.
    EXPECT_EQ(help.controller().GetFrame(), nullptr);
}
