// The main window's own dialogs, each made as its command makes it (size and
// style), shown and measured: no overlap, every control inside and visible,
// every text wide enough, no toolkit warning.
#include "EscapeKey.h"
#include "LayoutTable.h"
#include "app/AboutBox.h"
#include "tools/AccelerateDialog.h"
#include "project/ConvertResourceQueryDialog.h"
#include "project/EditAttributeDialog.h"
#include "find/FindInFilesDialog.h"
#include "project/MergeProjectsDlg.h"
#include "project/ProjectAndFolderDlg.h"
#include "project/SelectResourcesDialog.h"
#include "trace/TraceLog.h"
#include "app/TraceLogDialog.h"
#include "ZORPResourceType.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>

#include <functional>
#include <memory>

namespace {

// Keeps tables of the main window's dialogs, each row pairing a name with a function that brings
// the dialog up, and runs one check over the rows: the first test measures layouts, the second
// sends Escape. The rows capture locals and fixture members by reference, so they can be used only
// while the test that built them is running. The configuration lies in a temporary folder, and the
// two channels with their sinks are there for the trace panel, which is given pointers to them.
class WindowLayoutTable : public testing::Test {
protected:
    void SetUp() override {
        zorptest::ModalAnswerer::Get().Reset();
        config.reset(new wxFileConfig("zorptest", wxEmptyString, wxString(dir.Join("test.ini")), wxEmptyString,
                                      wxCONFIG_USE_LOCAL_FILE));
        ide.reset(new TraceLog(config.get(), "IDE", "IDE Shell", &console, true, 0x3FF));
        txt.reset(new TraceLog(config.get(), "TXT", "Text Control", &console, true, 0x3FF));
    }

    zorptest::TempDir dir;
    std::unique_ptr<wxFileConfig> config;
    // The sinks come before the channels that point at the console, so on destruction the channels
    // go first.
    TraceLogSink console{nullptr}, file{nullptr};
    std::unique_ptr<TraceLog> ide, txt;
};

}  // namespace

TEST_F(WindowLayoutTable, EveryDialogOfTheMainWindowFitsItsControls) {
    // A long Japanese path, as users' folders are named.
    const wxString longPath = wxString::FromUTF8("/home/user/\xE3\x83\x97\xE3\x83\xAD\xE3\x82\xB8\xE3\x82\xA7"
                                                 "\xE3\x82\xAF\xE3\x83\x88/documents/letter-2026-final.pdf");
    wxArrayString resources;
    for (const char* name : {"form.frm", "badge.seg", "logo.eps", "a-rather-long-segment-name.seg"})
        resources.Add(name);
    wxFileConfig* cfg = config.get();
    const long caption = wxCAPTION | wxTAB_TRAVERSAL;
    // About is the odd row: its function returns no dialog, so the maker is null and the call sits
    // in a third entry. The other makers build a new dialog each time they are called.
    const std::vector<zorptest::LayoutRow> rows = {
        {"About", nullptr, [] { ShowAboutBox(nullptr, "Moro Designer", "7.0", "7.0.1", wxString()); }},
        {"Trace Session Control Panel",
         [&] {
             auto* d = new TraceLogDialog(&console, &file, cfg, nullptr, wxID_ANY, "Trace Session Control Panel",
                                          wxDefaultPosition, wxSize(550, 550), caption);
             // The panel gets its channels and a selection before it is returned, so it is
             // measured with its list filled.
             d->AddComponent(ide.get());
             d->AddComponent(txt.get());
             d->SelectComponent(0);
             return d;
         }},
        {"Find In Project",
         [&] {
             return new FindInFilesDialog("SETFORM", cfg, nullptr, wxID_ANY, "Find In Project", wxDefaultPosition,
                                          wxSize(420, 150), caption);
         }},
        {"Add Resource Options",
         [&] {
             // The path mixes Japanese letters with a long ASCII tail, so the dialog is tried with
             // more than a short sample name.
             return new ConvertResourceQueryDialog(longPath, nullptr, wxID_ANY, "Add Resource Options",
                                                   wxDefaultPosition, wxSize(410, 320), wxCAPTION | wxSYSTEM_MENU);
         }},
        {"Resource Description",
         [&] {
             // True goes with a two-line text and a height of 300; the next row passes false with
             // one line and 150, so both forms are measured.
             return new EditAttributeDialog("A description\nover two lines", true, nullptr, wxID_ANY,
                                            "Resource Description:", wxDefaultPosition, wxSize(420, 300), caption);
         }},
        {"one-line attribute",
         [&] {
             return new EditAttributeDialog("Name", false, nullptr, wxID_ANY, "Project Name:", wxDefaultPosition,
                                            wxSize(420, 150), caption);
         }},
        {"Copy Project",
         [&] {
             auto* d = new ProjectAndFolderDlg(cfg, nullptr, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                               wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxTAB_TRAVERSAL,
                                               "dialogBox");
             // The path is set before the dialog is returned, since the row offers no later moment
             // to do it.
             d->SetProjectToCopy(longPath);
             return d;
         }},
        {"Merge Database Projects",
         [&] {
             return new MergeProjectsDlg(cfg, nullptr, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                         wxCAPTION | wxSYSTEM_MENU | wxTAB_TRAVERSAL, "dialogBox");
         }},
        {"Select Resource(s) to Accelerate",
         [&] {
             return new SelectResourcesDialog(resources, nullptr, wxID_ANY, "Select Resource(s) to Accelerate",
                                              wxDefaultPosition, wxSize(400, 400), caption);
         }},
        {"Accelerate, size known",
         [&] {
             // The flag is true and 612, 792 and 300 are given; the next row passes false and
             // zeros, so the dialog is measured in both states.
             return new AccelerateDialog(ZORP_RESOURCE_SEG, true, 612, 792, 300, nullptr, cfg, nullptr, wxID_ANY,
                                         "Accelerate Resource", wxDefaultPosition, wxSize(425, 325), caption);
         }},
        {"Accelerate, size unknown",
         [&] {
             return new AccelerateDialog(ZORP_RESOURCE_EPS, false, 0, 0, 0, nullptr, cfg, nullptr, wxID_ANY,
                                         "Accelerate Resource", wxDefaultPosition, wxSize(425, 325), caption);
         }},
    };
    // The call has to stay in this scope: the makers hold references to the locals above.
    zorptest::CheckLayoutTable(rows, dir.Join("stderr.txt"));
}

// Escape presses Cancel in each dialog whose Cancel button has an id of its
// own (the toolkit presses a wxID_CANCEL button by itself).
TEST_F(WindowLayoutTable, EscapePressesCancelWhateverItsId) {
    wxArrayString resources;
    resources.Add("form.frm");
    wxFileConfig* cfg = config.get();
    const long caption = wxCAPTION | wxTAB_TRAVERSAL;
    // The makers return different classes; std::function turns each pointer into a wxDialog*, so
    // one loop can run them. The last field is the id of the button that Escape must click.
    struct Row {
        const char* name;
        std::function<wxDialog*()> make;
        int cancel;
    };
    const Row rows[] = {
        {"Find In Project",
         [&] {
             return new FindInFilesDialog("SETFORM", cfg, nullptr, wxID_ANY, "Find In Project", wxDefaultPosition,
                                          wxSize(420, 150), caption);
         },
         FindInFilesDialog::ID_CANCEL},
        {"attribute",
         [&] {
             return new EditAttributeDialog("Name", false, nullptr, wxID_ANY, "Project Name:", wxDefaultPosition,
                                            wxSize(420, 150), caption);
         },
         801},
        {"Select Resource(s) to Accelerate",
         [&] {
             // This row shares the id 801 with the one before: ids have to differ within one
             // dialog, not between dialogs.
             return new SelectResourcesDialog(resources, nullptr, wxID_ANY, "Select Resource(s) to Accelerate",
                                              wxDefaultPosition, wxSize(400, 400), caption);
         },
         801},
        {"Accelerate Resource",
         [&] {
             return new AccelerateDialog(ZORP_RESOURCE_SEG, true, 612, 792, 300, nullptr, cfg, nullptr, wxID_ANY,
                                         "Accelerate Resource", wxDefaultPosition, wxSize(425, 325), caption);
         },
         AccelerateDialog::ID_CANCEL},
    };
    for (const Row& row : rows) {
        // Each dialog is made, tested and deleted in its own turn, so no two rows' dialogs exist
        // at once. A failure is reported by row name and the loop goes on.
        std::unique_ptr<wxDialog> dialog(row.make());
        EXPECT_TRUE(zorptest::EscapeClicks(*dialog, row.cancel)) << row.name;
    }
}
