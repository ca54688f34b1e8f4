// The project library's dialogs, made as the project makes them, shown and
// measured: no overlap, every control inside and visible, every text wide
// enough, no toolkit warning.
#include "LayoutTable.h"
#include "ProjectElementScopeDialog.h"
#include "ZORPProjectContainer.h"
#include "ZORPProjectMergeDlg.h"

#include <gtest/gtest.h>

// Each row pairs a label with a function that builds one dialog, and CheckLayoutTable does the
// measuring for all of them. A further dialog needs only another row.
TEST(ProjectWindowLayout, EveryDialogFitsItsControls) {
    zorptest::TempDir dir;
    // A long Japanese path, as users' folders are named.
    const wxString longPath = wxString::FromUTF8("/home/user/\xE3\x83\x97\xE3\x83\xAD\xE3\x82\xB8\xE3\x82\xA7"
                                                 "\xE3\x82\xAF\xE3\x83\x88/resources/a-rather-long-form-name.frm");
    // Builders that capture do so by reference, so longPath must stay alive until the check has
    // finished.
    const std::vector<zorptest::LayoutRow> rows = {
        {"Indicate Resource Destination",
         [&] {
             // The size is fixed at 600 by 350, so the long path has to fit into a given width.
             auto* d = new ProjectElementScopeDialog(longPath, nullptr, wxID_ANY, "Indicate Resource Destination",
                                                     wxDefaultPosition, wxSize(600, 350), wxCAPTION);
             // The three target paths are set after construction, so the layout has to hold with
             // texts that arrive late.
             d->SetLocalPath("/home/user/project/");
             d->SetFSharedPath("/home/user/shared/");
             d->SetGSharedPath("/srv/global/");
             return d;
         }},
        {"map data fields",
         [] {
             auto* d = new MapDataFieldsDlg(nullptr, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                            wxCAPTION | wxSYSTEM_MENU | wxTAB_TRAVERSAL, "dialogBox");
             // Names and samples are parallel lists of four, with short and long texts mixed so
             // that column widths are put to the test.
             wxArrayString fields, samples;
             for (const char* f : {"CUSTOMER_NUMBER", "NAME", "STREET_AND_HOUSE_NUMBER", "ZIP"}) fields.Add(f);
             for (const char* s : {"100234", "Jane Doe", "Long Street 12", "8000"}) samples.Add(s);
             d->SetDataFields(fields, samples);
             d->SetDBMFields(fields, samples);
             return d;
         }},
        {"Confirm File Replace",
         [&] { return new ExportOverwriteDialog(nullptr, wxID_ANY, "Confirm File Replace", longPath); }},
    };
    zorptest::CheckLayoutTable(rows, dir.Join("stderr.txt"));
}
