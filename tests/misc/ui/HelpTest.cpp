/*
 * Exercises the way from a search term to a help page: a controller holds book paths, the viewer
 * library is loaded when a book is looked up, and the page is found through the book's contents.
 * Failures end in a message dialog, which the tests answer from a queue filled beforehand and then
 * read back. Each help test works in its own home folder, where a small book or configuration is
 * written first. The last test is separate and checks how a child window is moved back inside its
 * parent.
 */
#include "ui/HelpController.h"
#include "ui/HelpViewerLibrary.h"
#include "config/QRNConfig.h"

#include "ModalAnswerer.h"
#include "TestUtil.h"

#include <wx/display.h>
#include <wx/frame.h>
#include <wx/html/helpfrm.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <string>

namespace {

// A book the viewer reads, with one contents entry ("Setfont", page.html).
std::string WriteGuide(const zorptest::IsolatedHome& home) {
    const std::string folder = home.Root().Join("book");
    EXPECT_TRUE(zorptest::MakeDirs(folder));
    EXPECT_TRUE(zorptest::WriteFile(folder + "/guide.hhp",
                                    "[OPTIONS]\nContents file=guide.hhc\nIndex file=guide.hhk\nTitle=Guide\n"
                                    "Default topic=page.html\n\n[FILES]\npage.html\n"));
    EXPECT_TRUE(zorptest::WriteFile(folder + "/page.html", "<html><body><h1>setfont</h1>The setfont command.</body></html>"));
    // This entry links the name "Setfont" to page.html; the lookups below depend on it, as the
    // index file is empty.
    EXPECT_TRUE(zorptest::WriteFile(folder + "/guide.hhc",
                                    "<html><body><ul><li><object type=\"text/sitemap\"><param name=\"Name\" value=\"Setfont\">"
                                    "<param name=\"Local\" value=\"page.html\"></object></ul></body></html>"));
    EXPECT_TRUE(zorptest::WriteFile(folder + "/guide.hhk", "<html><body><ul></ul></body></html>"));
    // No file of this name is written. Only the readable project beside it exists, so a caller has
    // to derive that one from the path.
    return folder + "/guide.chm";
}

bool IsLoaded(const char* fileName) {
    // With RTLD_NOLOAD a library that is absent from the process gives null instead of being
    // loaded, so asking does not change the answer.
    void* handle = dlopen(fileName, RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);  // only the reference RTLD_NOLOAD added
    return handle != nullptr;
}

TEST(HelpController, MissingBookGivesTheMessage) {
    zorptest::IsolatedHome home;
    HelpController help("", home.Root().Join("missing/noguide.chm"));
    // The answers must be queued before the searches, because a modal dialog does not return until
    // it is answered.
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    help.SearchUsersGuide("setfont");
    help.SearchReferenceManual("setfont");
    const auto& seen = zorptest::ModalAnswerer::Get().Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].title, "Application Help File Not Found");
    // An empty path still gives the message, with nothing between the brackets.
    EXPECT_EQ(seen[0].message, "The application Help file was not found on this system.\n()\n");
    EXPECT_EQ(seen[1].message, "The application Help file was not found on this system.\n(" +
                                   home.Root().Join("missing/noguide.chm") + ")\n");
}

TEST(HelpController, BookIsShownInTheViewer) {
    zorptest::IsolatedHome home;
    // The compiled book is asked for; the readable one of the same name is shown.
    const std::string book = WriteGuide(home);
    // WriteGuide returns a value and can only use the non-fatal checks, so a book that was not
    // written is caught here.
    ASSERT_FALSE(::testing::Test::HasFailure());
    HelpController help(book, "");
    help.SearchUsersGuide("setfont");
    zorptest::Yield();
    bool shown = false;
    for (wxWindow* w : wxTopLevelWindows)
        if (wxDynamicCast(w, wxHtmlHelpFrame)) {
            shown = true;
            // centred on the screen, not in its corner
            const wxRect screen = wxDisplay(w).GetGeometry(), frame = w->GetScreenRect();
            // The midpoints are compared, with 2 pixels of tolerance because halving cuts odd
            // sizes.
            EXPECT_NEAR(frame.GetX() + frame.GetWidth() / 2, screen.GetX() + screen.GetWidth() / 2, 2);
            EXPECT_NEAR(frame.GetY() + frame.GetHeight() / 2, screen.GetY() + screen.GetHeight() / 2, 2);
            // Escape closes it, as it closes a dialog.
            wxKeyEvent escape(wxEVT_CHAR_HOOK);
            escape.m_keyCode = WXK_ESCAPE;
            escape.SetEventObject(w);
            // The event goes directly to the frame, so the test does not depend on which window
            // has the keyboard focus.
            w->ProcessWindowEvent(escape);
        }
    EXPECT_TRUE(shown);
    zorptest::Yield();
    // A closed top-level window is deleted later and may still be in the list, so one already
    // being deleted counts as closed.
    for (wxWindow* w : wxTopLevelWindows)
        EXPECT_FALSE(wxDynamicCast(w, wxHtmlHelpFrame) && !w->IsBeingDeleted()) << "the viewer is still open";
    EXPECT_TRUE(zorptest::ModalAnswerer::Get().Seen().empty());
}

// The utility library does not need the toolkit's HTML library: the viewer's
// own library brings it, when a book is first looked up.
TEST(HelpController, TheViewerLibraryComesWithTheFirstBook) {
    Dl_info info{};
    // The address of a function from the utility library leads to the file that contains it,
    // wherever it was loaded from.
    ASSERT_TRUE(dladdr(reinterpret_cast<void*>(&FitChildWithinParent), &info) && info.dli_fname);
    std::string needed;  // the libraries it names itself
    // readelf lists only the libraries this file names itself, while ldd would add the indirect
    // ones. Error output is included so that a failing check shows it.
    if (FILE* pipe = popen(("readelf -d '" + std::string(info.dli_fname) + "' 2>&1").c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) needed.append(buffer, n);
        pclose(pipe);
    }
    // This must be found first: if readelf failed, the two checks for absence would pass on empty
    // text.
    ASSERT_NE(std::string::npos, needed.find("libwx_gtk3u_core")) << needed;
    EXPECT_EQ(std::string::npos, needed.find("libwx_gtk3u_html")) << needed;
    EXPECT_EQ(std::string::npos, needed.find("libzorphelp")) << needed;

    zorptest::IsolatedHome home;
    const std::string guide = WriteGuide(home);
    // The term is in capitals and the entry is "Setfont", so the lookup ignores case. An unknown
    // term gives an empty page name and no message.
    EXPECT_EQ("page.html", ZORPHelpPageFor(guide, "SETFONT"));
    EXPECT_EQ("", ZORPHelpPageFor(guide, "nosuchterm"));
    EXPECT_TRUE(IsLoaded("libzorphelp.so"));
    EXPECT_TRUE(zorptest::ModalAnswerer::Get().Seen().empty());
}

// Without the viewer's library the book cannot be opened: the message says
// so, nothing is shown, and help works again once the library is there.
TEST(HelpController, AMissingViewerLibraryGivesTheMessage) {
    zorptest::IsolatedHome home;
    const std::string guide = WriteGuide(home);
    ZORPHelpViewerLibraryFrom("libzorp-no-such-help.so");
    EXPECT_FALSE(ZORPHelpViewerAvailable());
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(ZORPShowHelpBook(guide, "setfont"));
    // The page lookup fails without a dialog; the one message seen below comes from showing the
    // book.
    EXPECT_EQ("", ZORPHelpPageFor(guide, "setfont"));
    const auto& seen = zorptest::ModalAnswerer::Get().Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "Application Help File Not Found");
    EXPECT_EQ(seen[0].message, "The application Help file could not be opened.\n(" + guide + ")\n");

    // Null brings back the usual library name, and the next lookup loads it despite the earlier
    // failure.
    ZORPHelpViewerLibraryFrom(nullptr);
    EXPECT_EQ("page.html", ZORPHelpPageFor(guide, "setfont"));
}

TEST(WHFC_HelpController, PathFromTheDorxConfiguration) {
    zorptest::IsolatedHome home;
    {
        WHFC_HelpController help;
        // Without a configured root the path starts directly at the slash.
        EXPECT_EQ(help.GetPath(), "/helpfiles/tobview.chm");
    }
    std::string root = home.Root().Join("vs");
    {
        // The block ends the configuration object before the next controller is built, so the
        // controller has to read the stored value.
        QRNIniConfig config("dorx", "", "");
        config.Write("vsdir", wxString(root));
    }
    {
        WHFC_HelpController help;
        EXPECT_EQ(help.GetPath(), wxString(root + "/helpfiles/tobview.chm"));
    }
    ASSERT_TRUE(zorptest::MakeDirs(root + "/docs"));
    // The content does not matter, only that the file exists: docs is then preferred to helpfiles,
    // a path returned above although nothing was there.
    ASSERT_TRUE(zorptest::WriteFile(root + "/docs/tobview.chm", "x"));
    WHFC_HelpController help;
    EXPECT_EQ(help.GetPath(), wxString(root + "/docs/tobview.chm"));
}

TEST(FitChildWithinParent, MovesButNeverResizes) {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "fit", wxDefaultPosition, wxSize(300, 200));
    // The client area is set explicitly, because the frame size includes its borders and title.
    frame->SetClientSize(300, 200);
    wxWindow* child = new wxWindow(frame, wxID_ANY, wxPoint(250, 180), wxSize(100, 50));
    FitChildWithinParent(child);
    // The right edge at 250 + 100 = 350 exceeds 300, so x becomes 300 - 100 = 200; in the same way
    // y becomes 200 - 50 = 150.
    EXPECT_EQ(child->GetPosition(), wxPoint(200, 150));
    EXPECT_EQ(child->GetSize(), wxSize(100, 50));
    child->Move(-20, 10);
    FitChildWithinParent(child);
    EXPECT_EQ(child->GetPosition(), wxPoint(0, 10));
    child->SetSize(0, 0, 400, 50);  // wider than the parent: stays at the left edge
    FitChildWithinParent(child);
    EXPECT_EQ(child->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(child->GetSize(), wxSize(400, 50));
    frame->Destroy();
    zorptest::Yield();
}

}  // namespace
