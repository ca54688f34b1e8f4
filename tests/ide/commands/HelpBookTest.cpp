// The help books built beside the program: every help term the program uses
// opens a page of its own, and the Help menu shows the books' first pages in
// the help viewer.
#include "AppFixture.h"
#include "ui/HelpController.h"
#include "core/MyMenu.h"
#include "PreviewTestUtil.h"
#include "frame/ShellIds.h"
#include "ToolkitMessages.h"

#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/notebook.h>
#include <wx/stdpaths.h>

namespace {

// A path whose folder does not exist: the book is then taken from beside the
// program, where the build puts it.
wxString ShippedBook(const char* name) { return wxString("/nonexistent/helpfiles/") + name + ".chm"; }

// The page the help viewer shows, closing the viewer; empty when none opened.
wxString ShownPageAndClose() {
    wxString page;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* frame = dynamic_cast<wxHtmlHelpFrame*>(window)) {
            wxHtmlWindow* html = frame->GetHelpWindow()->GetHtmlWindow();
            page = html->GetOpenedPage();
            // Shown as a page, not as its source (the desktop's type table
            // also calls ".htm" XHTML).
            const wxString shown = html->ToText();
            EXPECT_FALSE(shown.empty()) << page;
            EXPECT_FALSE(shown.Contains("<body") || shown.Contains("</")) << page << ":\n" << shown.Left(200);
            frame->Close(true);
        }
    zorptest::Yield();
    return page.AfterLast(':');
}

class HelpBookTest : public AppTest {};

}  // namespace

TEST(HelpBooks, EveryHelpTermHasAPage) {
    for (const char* name : {"zorpide", "zorpref"}) {
        const wxString folder = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
        EXPECT_TRUE(wxFileName::FileExists(folder + "/" + name + ".htb")) << name;
    }
    // The guide's terms: the Help buttons of the dialogs that are not commands
    // and of the wizards.
    for (const char* term : {"DDG Parameters", "Accelerate Resource", "Media size menu, overview", "Proof Print",
                             "Moro Designer Wizards", "Form Resource Wizard", "DataBase Mode Wizard",
                             "Line Mode Wizard", "Moro Project"})
        EXPECT_FALSE(ZORPHelpPageFor(ShippedBook("zorpide"), term).empty()) << term;
    // The reference's terms: every command dialog's keyword, in any letter case.
    const wxArrayString keywords = MyMenu::DialogKeywords();
    EXPECT_GT(keywords.size(), 150u);
    for (const wxString& keyword : keywords)
        EXPECT_FALSE(ZORPHelpPageFor(ShippedBook("zorpref"), keyword).empty()) << keyword;
    EXPECT_FALSE(ZORPHelpPageFor(ShippedBook("zorpref"), "Format Parameters").empty());
    EXPECT_EQ(ZORPHelpPageFor(ShippedBook("zorpref"), "drawbrm"), "drawing.htm");
    EXPECT_EQ(ZORPHelpPageFor(ShippedBook("zorpref"), "COLLATE_off"), "output.htm");
    EXPECT_TRUE(ZORPHelpPageFor(ShippedBook("zorpref"), "NOSUCHCOMMAND").empty());
}

TEST_F(HelpBookTest, HelpMenuAndCommandHelpOpenTheirPages) {
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    struct Case {
        int menu;            // a Help menu command, else 0
        const char* term;    // else the reference manual at this term
        const char* page;
    };
    const Case cases[] = {
        {ID_HELP_IDE, "", "index.htm"},
        {ID_HELP_REF, "", "index.htm"},
        {0, "SETTXC", "colour.htm"},
        {0, "qrcode", "barcode.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu ? wxString::Format("menu %d", c.menu) : wxString(c.term));
        if (c.menu) {
            wxCommandEvent event(wxEVT_MENU, c.menu);
            frame->ProcessWindowEvent(event);
        } else {
            frame->SearchReferenceManual(c.term);
        }
        zorptest::Yield();
        EXPECT_EQ(ShownPageAndClose(), c.page);
    }
    // No message box: the books were found.
    EXPECT_TRUE(zorptest::ModalAnswerer::Get().Seen().empty());
}

// The help viewer opens without a word from the toolkit, also when the user
// turns to its Index and Search pages: from Help > contents, from a wizard's
// Help button (a term with a page of its own) and for a term searched for in
// the whole guide. The viewer's frame is made anew each time.
TEST_F(HelpBookTest, HelpWindowWarnsNothing) {
    ActiveLoop loop;
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    ASSERT_NE(nullptr, ZORPIDE().help);
    const std::function<void()> opens[] = {
        [&] {
            wxCommandEvent event(wxEVT_MENU, ID_HELP_IDE);
            frame->ProcessWindowEvent(event);
        },
        [] { ZORPIDE().help->SearchUsersGuide("Form Resource Wizard"); },
        [] { ZORPIDE().help->SearchUsersGuide("page"); },
    };
    for (size_t open = 0; open < std::size(opens); ++open) {
        SCOPED_TRACE(open);
        zorptest::ToolkitMessages messages(files.Join("stderr.txt"));
        opens[open]();
        wxHtmlHelpFrame* viewer = nullptr;
        ASSERT_TRUE(IdleUntil(
            [&] {
                for (wxWindow* window : wxTopLevelWindows)
                    if (auto* help = dynamic_cast<wxHtmlHelpFrame*>(window); help && help->IsShown()) viewer = help;
                return viewer != nullptr;
            },
            20));
        wxNotebook* pages = nullptr;
        std::function<void(wxWindow*)> find = [&](wxWindow* window) {
            if (auto* notebook = dynamic_cast<wxNotebook*>(window)) pages = notebook;
            for (wxWindow* child : window->GetChildren()) find(child);
        };
        find(viewer);
        ASSERT_NE(nullptr, pages);
        EXPECT_GE(pages->GetPageCount(), 3u);
        for (size_t page = 0; page < pages->GetPageCount(); ++page) {
            pages->SetSelection(page);
            for (int pass = 0; pass < 10; ++pass) {
                wxTheApp->ProcessPendingEvents();
                zorptest::Yield();
                wxTheApp->ProcessIdle();
            }
        }
        viewer->Close(true);
        zorptest::Yield();
        EXPECT_EQ("", messages.Take());
    }
}

// The step-by-step wizard runs modally; its Help button opens the guide over
// it (the guide then holds the input until it is closed), and the user reads
// and closes the guide and goes on in the wizard.
TEST_F(HelpBookTest, HelpFromTheRunningWizardWarnsNothing) {
    ActiveLoop loop;
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    zorptest::ToolkitMessages messages(files.Join("stderr.txt"));
    const auto settle = [] {
        for (int pass = 0; pass < 10; ++pass) {
            wxTheApp->ProcessPendingEvents();
            zorptest::Yield();
            wxTheApp->ProcessIdle();
        }
    };
    const auto shownViewer = [] {
        wxHtmlHelpFrame* viewer = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* shown = dynamic_cast<wxHtmlHelpFrame*>(window); shown && shown->IsShown()) viewer = shown;
        return viewer;
    };
    wxString pageShown;
    bool wizardAfterHelp = false;
    std::vector<zorptest::ModalAnswerer::Step> steps = {
        [&](wxDialog* wizard) {
            wxWindow* help = wizard->FindWindow(wxID_HELP);
            ASSERT_NE(nullptr, help);
            // The user reads the page, then closes the guide's window.
            wxTheApp->CallAfter([&] {
                settle();
                if (wxHtmlHelpFrame* viewer = shownViewer()) {
                    pageShown = viewer->GetHelpWindow()->GetHtmlWindow()->GetOpenedPage();
                    viewer->Close();
                }
            });
            wxCommandEvent click(wxEVT_BUTTON, wxID_HELP);
            click.SetEventObject(help);
            help->ProcessWindowEvent(click);
        },
        [&](wxDialog* wizard) {
            settle();
            EXPECT_EQ(nullptr, shownViewer());
            wizardAfterHelp = wizard->IsModal() && wizard->IsShown();
            wizard->EndModal(wxID_CANCEL);
        },
    };
    zorptest::ModalAnswerer::Get().ExpectRunning(std::move(steps), 30000);
    wxCommandEvent event(wxEVT_MENU, ID_NEW);
    frame->ProcessWindowEvent(event);
    settle();
    EXPECT_EQ("wizards.htm", pageShown.AfterLast(':'));
    EXPECT_TRUE(wizardAfterHelp);
    EXPECT_EQ("", messages.Take());
}
