#include "ui/HelpController.h"
#include "config/QRNConfig.h"

#include "ModalAnswerer.h"
#include "TestUtil.h"

#include <wx/frame.h>
#include <wx/html/helpfrm.h>

#include <gtest/gtest.h>

namespace {

TEST(HelpController, MissingBookGivesTheMessage) {
    zorptest::IsolatedHome home;
    HelpController help("", home.Root().Join("missing/noguide.chm"));
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    help.SearchUsersGuide("setfont");
    help.SearchReferenceManual("setfont");
    const auto& seen = zorptest::ModalAnswerer::Get().Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].title, "Application Help File Not Found");
    EXPECT_EQ(seen[0].message, "The application Help file was not found on this system.\n()\n");
    EXPECT_EQ(seen[1].message, "The application Help file was not found on this system.\n(" +
                                   home.Root().Join("missing/noguide.chm") + ")\n");
}

TEST(HelpController, BookIsShownInTheViewer) {
    zorptest::IsolatedHome home;
    std::string folder = home.Root().Join("book");
    ASSERT_TRUE(zorptest::MakeDirs(folder));
    ASSERT_TRUE(zorptest::WriteFile(folder + "/guide.hhp",
                                    "[OPTIONS]\nContents file=guide.hhc\nIndex file=guide.hhk\nTitle=Guide\n"
                                    "Default topic=page.html\n\n[FILES]\npage.html\n"));
    ASSERT_TRUE(zorptest::WriteFile(folder + "/page.html", "<html><body><h1>setfont</h1>The setfont command.</body></html>"));
    ASSERT_TRUE(zorptest::WriteFile(folder + "/guide.hhc",
                                    "<html><body><ul><li><object type=\"text/sitemap\"><param name=\"Name\" value=\"Setfont\">"
                                    "<param name=\"Local\" value=\"page.html\"></object></ul></body></html>"));
    ASSERT_TRUE(zorptest::WriteFile(folder + "/guide.hhk", "<html><body><ul></ul></body></html>"));
    // The compiled book is asked for; the readable one of the same name is shown.
    HelpController help(folder + "/guide.chm", "");
    help.SearchUsersGuide("setfont");
    zorptest::Yield();
    bool shown = false;
    for (wxWindow* w : wxTopLevelWindows)
        if (wxDynamicCast(w, wxHtmlHelpFrame)) {
            shown = true;
            w->Close(true);
        }
    EXPECT_TRUE(shown);
    zorptest::Yield();
    EXPECT_TRUE(zorptest::ModalAnswerer::Get().Seen().empty());
}

TEST(WHFC_HelpController, PathFromTheDorxConfiguration) {
    zorptest::IsolatedHome home;
    {
        WHFC_HelpController help;
        EXPECT_EQ(help.GetPath(), "/helpfiles/tobview.chm");
    }
    std::string root = home.Root().Join("vs");
    {
        QRNIniConfig config("dorx", "", "");
        config.Write("vsdir", wxString(root));
    }
    {
        WHFC_HelpController help;
        EXPECT_EQ(help.GetPath(), wxString(root + "/helpfiles/tobview.chm"));
    }
    ASSERT_TRUE(zorptest::MakeDirs(root + "/docs"));
    ASSERT_TRUE(zorptest::WriteFile(root + "/docs/tobview.chm", "x"));
    WHFC_HelpController help;
    EXPECT_EQ(help.GetPath(), wxString(root + "/docs/tobview.chm"));
}

TEST(FitChildWithinParent, MovesButNeverResizes) {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "fit", wxDefaultPosition, wxSize(300, 200));
    frame->SetClientSize(300, 200);
    wxWindow* child = new wxWindow(frame, wxID_ANY, wxPoint(250, 180), wxSize(100, 50));
    FitChildWithinParent(child);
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
