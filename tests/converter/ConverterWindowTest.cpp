// The converter's own window under Xvfb: conversions into files and projects,
// the form's validation, the log commands and closing; and a converter
// without Ghostscript.
#include "LayoutTable.h"
#include "ConverterFixture.h"
#include "ModalAnswerer.h"
#include "config/QRNConfig.h"
#include "QzkitFixture.h"
#include "qzkit/QzkitProject.h"
#include "ResourceConverter.h"
#include "ResourceConverterFrame.h"
#include "ResourceConverterImpl.h"
#include "ResourceConverterPanel.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/statusbr.h>
#include <wx/combobox.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <memory>

using zorptest::ModalAnswerer;
using zorptest::ReadFile;

namespace {

// Paths go through UTF-8 explicitly, so names outside ASCII do not depend on the locale.
wxString W(const std::string& s) { return wxString::FromUTF8(s.c_str()); }

// Lets unique_ptr release a project through Destroy() instead of delete, also when an ASSERT
// leaves the function early.
struct ProjectDeleter {
    void operator()(QzkitProject* p) const { p->Destroy(); }
};

// Opens a stand-alone converter window on a run path with one project, F/X, and two PDF files
// beside it. Form fills in the panel and Convert calls its handler directly, with no mouse or
// button events, so the tests can check files, log and project as soon as Convert returns. Dialogs
// met on the way are answered by ModalAnswerer, which has to be given its answers beforehand
// because a modal dialog blocks the call that opened it.
class ConverterWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ModalAnswerer::Get().Reset();
        ASSERT_TRUE(zorptest::MakeDirs(work));
        // The log is created in the working directory, so this has to be set before the converter
        // starts for Log() to find it.
        ASSERT_EQ(wxSetWorkingDirectory(W(work)), true);
        std::unique_ptr<QzkitProject, ProjectDeleter> p(QzkitCreateProject(fx.StartFile()));
        p->SetFolderProjectNames("F", "X");
        p->CreateProjectFolders();
        qpz = fx.LocalFolder("F", "X") + "/X.qpz";
        ASSERT_EQ(0, p->WriteProject(qpz)) << p->GetMessages();
        ASSERT_TRUE(convtest::MakeTwoPagePdf(fx.Root() + "/a.pdf"));
        ASSERT_TRUE(convtest::MakeTwoPagePdf(fx.Root() + "/b.pdf"));
        // Stored before Create because the window looks for its projects on this run path while it
        // is being built.
        QRNIniConfig config("zorprc", "", "");
        config.Write("ZORPPaths", W(fx.QmfDir() + "/src"));
        converter.reset(ZORPResourceConverterFactory().Create(false, wxString()));
        ASSERT_TRUE(converter && converter->CanConvert());
        panel = static_cast<ZORPResourceConverterImpl*>(converter.get())->GetPanel();
        ASSERT_TRUE(panel);
    }
    void TearDown() override {
        converter.reset();
        // Lets the toolkit finish window destruction that was put off, before the next test makes
        // its own windows.
        zorptest::Yield();
        // An answer still waiting means that a dialog the test counted on did not appear.
        EXPECT_EQ(ModalAnswerer::Get().Pending(), 0u);
    }
    // The choice is 0 for files, 1 for projects and 2 for both. Setting a selection from code
    // sends no event, so the handler is called by hand to bring the rest of the form in line with
    // the choice.
    void Form(const std::vector<std::string>& sources, const std::string& destination, int choice) {
        panel->GetResourceList()->Clear();
        for (const std::string& s : sources) panel->GetResourceList()->Append(W(s));
        panel->GetDestination()->SetValue(W(destination));
        panel->GetDestinationChoice()->SetSelection(choice);
        wxCommandEvent none;
        panel->OnDestinationSelected(none);
    }
    void Convert() {
        wxCommandEvent none;
        panel->OnConvertResource(none);
    }
    std::string Log() const { return ReadFile(work + "/converter.log"); }

    zorptest::IsolatedHome home;
    zorptest::QzkitFixture fx;
    // Initialised from home, so it has to stay declared after it.
    std::string work = home.Root().Join("work");
    std::string qpz;
    std::unique_ptr<ZORPResourceConverter> converter;
    // Borrowed from the converter's window, so it must not be used once the converter has been
    // reset.
    ResourceConverterPanel* panel = nullptr;
};

TEST_F(ConverterWindowTest, PatternDestinationTakesEachDocumentsName) {
    EXPECT_EQ(panel->GetPrinterCombo()->GetValue(), "Ghostscript (ps2write)");
    // A stand-alone converter tags its entries NMT and logs a start line; a hosted one uses the
    // tag IDE and writes no such line.
    EXPECT_NE(Log().find("<NMT-"), std::string::npos);
    EXPECT_NE(Log().find("> Resource Converter Startup"), std::string::npos);
    // The star lets one destination serve both documents: a.pdf becomes out/a.ps and b.pdf becomes
    // out/b.ps.
    Form({fx.Root() + "/a.pdf", fx.Root() + "/b.pdf"}, fx.Root() + "/out/*.ps", 0);
    ASSERT_TRUE(zorptest::MakeDirs(fx.Root() + "/out"));
    Convert();
    EXPECT_EQ(ReadFile(fx.Root() + "/out/a.ps").compare(0, 10, "%!PS-Adobe"), 0);
    EXPECT_EQ(ReadFile(fx.Root() + "/out/b.ps").compare(0, 10, "%!PS-Adobe"), 0);
    EXPECT_TRUE(panel->GetConvertButton()->IsEnabled());
    EXPECT_TRUE(panel->GetStatusBar()->GetStatusText(0).EndsWith(" Completed"));
    EXPECT_NE(panel->GetLogText()->GetValue().Find("Conversion succeeded."), wxNOT_FOUND);
}

TEST_F(ConverterWindowTest, BothAddsToTheProjectThenUpdatesIt) {
    // The project made in SetUp is found through the run file and is listed by its Local folder,
    // not by its project file.
    ASSERT_EQ(panel->GetProjects().size(), 1u);
    EXPECT_EQ(panel->GetProjects()[0], W(fx.LocalFolder("F", "X")));
    Form({fx.Root() + "/a.pdf"}, fx.Root() + "/a.ps", 2);
    panel->GetProjectList()->SetSelection(0);
    Convert();
    EXPECT_NE(ReadFile(qpz).find("Name='a.ps'"), std::string::npos) << ReadFile(qpz);
    EXPECT_EQ(ReadFile(fx.LocalFolder("F", "X") + "/a.ps").compare(0, 4, "%!PS"), 0);
    EXPECT_NE(Log().find("> Resource Added to Moro Project: 'a.ps'  " + qpz), std::string::npos) << Log();

    // The second run meets the a.ps that the first one added and asks before replacing it. A count
    // of one dialog over both runs also shows that the first run asked nothing.
    ModalAnswerer::Get().Expect(wxID_YES);
    Convert();
    ASSERT_EQ(ModalAnswerer::Get().Seen().size(), 1u);
    EXPECT_EQ(ModalAnswerer::Get().Seen()[0].title, "Confirm Overwriting Existing Resource");
    EXPECT_NE(Log().find("> Resource Updated in Moro Project: 'a.ps'  " + qpz), std::string::npos) << Log();
}

TEST_F(ConverterWindowTest, ProjectOnlyLeavesTheTemporaryFolderEmpty) {
    Form({fx.Root() + "/a.pdf", fx.Root() + "/b.pdf"}, "", 1);
    // Items count from zero, so this ticks b.pdf. A ticked document goes into the project along
    // with its PostScript; a.pdf is not ticked, so only a.ps is added for it.
    panel->GetResourceList()->Check(1);  // b.pdf goes in as well
    panel->GetProjectList()->SetSelection(0);
    Convert();
    const std::string text = ReadFile(qpz);
    EXPECT_NE(text.find("Name='a.ps'"), std::string::npos) << text;
    EXPECT_NE(text.find("Name='b.ps'"), std::string::npos);
    EXPECT_NE(text.find("Name='b.pdf'"), std::string::npos);
    EXPECT_EQ(text.find("Name='a.pdf'"), std::string::npos);
    // With no destination file the PostScript passes through this folder on its way to the
    // project, and none of it may remain. HasFiles looks at files and ignores subfolders.
    wxDir temp(panel->GetTempFolder());
    ASSERT_TRUE(temp.IsOpened());
    EXPECT_FALSE(temp.HasFiles());
}

TEST_F(ConverterWindowTest, FormIsValidatedBeforeConverting) {
    struct Case {
        std::vector<std::string> sources;
        std::string destination;
        int choice;
        const char* message;
    } cases[] = {
        {{}, "/x/*.ps", 0, "Must specify resource(s) to convert."},
        {{"/x/a.pdf"}, "  ", 0, "Must specify destination file name."},
        {{"/x/a.pdf"}, "/x/a.ps", 2, "Must specify one or more Moro Projects."},
        {{"/x/a.pdf", "/x/b.pdf"}, "/x/one.ps", 0,
         "A destination file name takes one document only.\nUse a destination ending in \"*.ps\" to convert several "
         "documents."},
    };
    for (const Case& c : cases) {
        // Clears the dialogs seen for the previous case, so index 0 below is the message of this
        // one.
        ModalAnswerer::Get().Reset();
        ModalAnswerer::Get().Expect(wxID_OK);
        Form(c.sources, c.destination, c.choice);
        Convert();
        ASSERT_EQ(ModalAnswerer::Get().Seen().size(), 1u) << c.message;
        EXPECT_EQ(ModalAnswerer::Get().Seen()[0].message, c.message);
    }
    // The log has no conversion entry after all four cases, so each form was stopped before work
    // began and not partway through.
    EXPECT_EQ(Log().find("Converting from"), std::string::npos);
}

TEST_F(ConverterWindowTest, LogCannotBeSavedOverItself) {
    ResourceConverterFrame* frame = static_cast<ZORPResourceConverterImpl*>(converter.get())->GetFrame();
    const wxString logPath = frame->GetLogFilePath();
    EXPECT_EQ(logPath, W(work + "/converter.log"));
    ModalAnswerer::Get().Expect([&](wxDialog* dialog) {
        // The extra "/./" spells the same file differently, so a plain comparison of the two path
        // strings would miss that source and target are one file.
        static_cast<wxFileDialog*>(dialog)->SetPath(W(work + "/./converter.log"));
        return wxID_OK;
    });
    ModalAnswerer::Get().Expect(wxID_YES);  // the file dialog's own overwrite question
    // Answers the refusal, which is the third dialog after the file choice and the overwrite
    // question.
    ModalAnswerer::Get().Expect(wxID_OK);
    wxCommandEvent none;
    frame->OnSaveLogFile(none);
    ASSERT_EQ(ModalAnswerer::Get().Seen().size(), 3u);
    EXPECT_EQ(ModalAnswerer::Get().Seen()[2].message, "A log file cannot be copied over itself.");
    EXPECT_EQ(ModalAnswerer::Get().Seen()[2].title, "Improper File Destination");

    ModalAnswerer::Get().Reset();
    ModalAnswerer::Get().Expect([&](wxDialog* dialog) {
        // copy.log does not exist yet, so no overwrite question comes up and the success message
        // is the second dialog, at index 1.
        static_cast<wxFileDialog*>(dialog)->SetPath(W(work + "/copy.log"));
        return wxID_OK;
    });
    ModalAnswerer::Get().Expect(wxID_OK);
    frame->OnSaveLogFile(none);
    EXPECT_EQ(ModalAnswerer::Get().Seen()[1].message, "Log file was saved successfully");
    // Log() is read after the save, so the match also shows that saving adds no entry of its own
    // to the log.
    EXPECT_EQ(ReadFile(work + "/copy.log"), Log());
}

TEST_F(ConverterWindowTest, ExitAsksOnceAndLogsTheExit) {
    ResourceConverterFrame* frame = static_cast<ZORPResourceConverterImpl*>(converter.get())->GetFrame();
    // Answering No keeps the window open and leaves IsClosing false, so a later Close asks again.
    ModalAnswerer::Get().Expect(wxID_NO);
    frame->Close();
    EXPECT_FALSE(frame->IsClosing());
    ModalAnswerer::Get().Expect(wxID_YES);
    frame->Close();
    EXPECT_TRUE(frame->IsClosing());
    frame->Close();  // before the toolkit destroys it: no second question
    EXPECT_EQ(ModalAnswerer::Get().Seen().size(), 2u);
    const std::string log = Log();
    // The last "> " ends the tag of the newest entry, and skipping its two characters leaves the
    // bare text. An exact match works because entries have no line break at their end.
    EXPECT_EQ(log.substr(log.rfind("> ") + 2), "Resource Converter Exit");
    // Close marks the window as closing, but the toolkit destroys it later, while events are
    // handled. After this the local frame pointer is dangling, so the window is asked for through
    // the converter, which then returns null.
    zorptest::Yield();
    EXPECT_FALSE(static_cast<ZORPResourceConverterImpl*>(converter.get())->GetFrame());
}

TEST(ConverterWithoutGhostscriptTest, CannotConvertAndDeletesSafely) {
    zorptest::IsolatedHome home;
    ModalAnswerer::Get().Reset();
    {
        // The block closes this config object before the converter reads the setting.
        QRNIniConfig config("zorprc", "", "");
        config.Write("GhostscriptProgram", wxString("/nonexistent/gs"));
    }
    // The message box opens inside Create, so its answer has to be queued first.
    ModalAnswerer::Get().Expect(wxID_OK);
    std::unique_ptr<ZORPResourceConverter> converter(ZORPResourceConverterFactory().Create(true, wxString()));
    // Create returns an object even when no conversion program is found, so callers have to ask
    // CanConvert instead of testing the pointer.
    ASSERT_TRUE(converter);
    ASSERT_EQ(ModalAnswerer::Get().Seen().size(), 1u);
    EXPECT_EQ(ModalAnswerer::Get().Seen()[0].message,
              "No NMT printers found.  Please re-install ZORP Resource Converter.");
    EXPECT_TRUE(converter->IsPlatformSupported());
    EXPECT_FALSE(converter->CanConvert());
    EXPECT_FALSE(converter->IsRunning());
    EXPECT_EQ(NMTVersion, "(Not Available)");
    EXPECT_FALSE(converter->Convert("/x/a.pdf", "/x/a.ps"));
    converter.reset();
    zorptest::Yield();
}

}  // namespace

namespace {

// With no run path stored, the converter takes "qmfdir" from the IDE's own settings and adds
// "/src". It also writes the result back as both the list of paths and the current path, so the
// next start finds them set.
TEST(ConverterFirstStartTest, RunPathDefaultsToTheIdesResourceFolderAndHelpNamesTheMissingFile) {
    zorptest::IsolatedHome home;
    ModalAnswerer::Get().Reset();
    {
        QRNIniConfig ide("tesk", "", "");
        ide.Write("qmfdir", W(home.Root().Join("qmf")));
    }
    std::unique_ptr<ZORPResourceConverter> converter(ZORPResourceConverterFactory().Create(false, wxString()));
    auto* impl = static_cast<ZORPResourceConverterImpl*>(converter.get());
    ASSERT_TRUE(impl->GetPanel());
    EXPECT_EQ(impl->GetPanel()->GetRunPathCombo()->GetValue(), W(home.Root().Join("qmf/src")));
    QRNIniConfig config("zorprc", "", "");
    EXPECT_EQ(config.Read("ZORPPaths", wxString()), W(home.Root().Join("qmf/src")));
    EXPECT_EQ(config.Read("CurrentZORPPath", wxString()), W(home.Root().Join("qmf/src")));
    // No projects there: the list says so and stays disabled.
    EXPECT_EQ(impl->GetPanel()->GetProjectList()->GetString(0), "No Moro Projects found.");

    // The window opened without a dialog, so the one seen below comes from OnHelp.
    ModalAnswerer::Get().Expect(wxID_OK);
    wxCommandEvent none;
    impl->GetFrame()->OnHelp(none);
    ASSERT_EQ(ModalAnswerer::Get().Seen().size(), 1u);
    EXPECT_EQ(ModalAnswerer::Get().Seen()[0].message, "The help file '/docs/nmthelp.htb' was not found.");
    converter.reset();
    zorptest::Yield();
}

}  // namespace

// The converter's window and its log window, shown and measured, with a form
// filled as users fill it (a long Japanese path).
TEST_F(ConverterWindowTest, EveryWindowFitsItsControls) {
    const std::string source = fx.Root() + "/\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88-a-rather-long-document-name.pdf";
    // The form is filled in but not converted, so the long-named document need not exist on disk;
    // it is there to put a wide entry in the list.
    Form({source, fx.Root() + "/a.pdf"}, fx.Root() + "/*.ps", 0);
    auto* impl = static_cast<ZORPResourceConverterImpl*>(converter.get());
    const std::vector<zorptest::LayoutRow> rows = {
        {"converter", [impl]() -> wxTopLevelWindow* { return impl->GetFrame(); }, nullptr, false},
        {"converter log", [this]() -> wxTopLevelWindow* { return panel->GetLogWindow(); }, nullptr, false},
    };
    zorptest::CheckLayoutTable(rows, home.Root().Join("stderr.txt"));
}
