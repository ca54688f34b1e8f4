// The project tree's three small dialogs, driven as modal dialogs.
#include "project/ConvertResourceQueryDialog.h"
#include "project/EditAttributeDialog.h"
#include "ModalAnswerer.h"
#include "project/SelectResourcesDialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

class ProjectDialogsTest : public testing::Test {
protected:
    void SetUp() override { zorptest::ModalAnswerer::Get().Reset(); }
    void TearDown() override { EXPECT_EQ(zorptest::ModalAnswerer::Get().Pending(), 0u); }
};

void Click(wxDialog* dialog, int id) {
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(dialog->FindWindow(id));
    dialog->ProcessWindowEvent(click);
}

wxTextCtrl* Field(wxDialog* dialog) {
    for (wxWindow* child : dialog->GetChildren())
        if (auto* field = dynamic_cast<wxTextCtrl*>(child)) return field;
    return nullptr;
}

}  // namespace

TEST_F(ProjectDialogsTest, EditAttributeReturnsTheTextOrTheCancelMarker) {
    struct Case {
        const char* typed;  // null: untouched
        int button;
        const char* value;
    } cases[] = {
        {nullptr, 800, "old text"},
        {"new text", 800, "new text"},
        {"new text", 801, "<cancel>"},
        {nullptr, 801, "<cancel>"},
    };
    for (const Case& c : cases) {
        EditAttributeDialog dialog("old text", true, nullptr, wxID_ANY, "Edit", wxDefaultPosition, wxSize(420, 300),
                                   wxCAPTION | wxTAB_TRAVERSAL);
        zorptest::ModalAnswerer::Get().Expect([&](wxDialog* d) {
            if (c.typed) Field(d)->ChangeValue(c.typed);
            Click(d, c.button);
            return 0;
        });
        dialog.ShowModal();
        EXPECT_EQ(dialog.GetValue(), c.value) << (c.typed ? c.typed : "-") << c.button;
    }
}

TEST_F(ProjectDialogsTest, EditAttributeFieldStretchesOnlyWhenMultiLine) {
    for (bool multiLine : {false, true}) {
        EditAttributeDialog dialog("v", multiLine, nullptr, wxID_ANY, "Edit", wxDefaultPosition,
                                   wxSize(420, multiLine ? 300 : 150), wxCAPTION);
        dialog.Layout();
        wxTextCtrl* field = Field(&dialog);
        wxWindow* ok = dialog.FindWindow(800);
        wxWindow* cancel = dialog.FindWindow(801);
        ASSERT_TRUE(field && ok && cancel);
        EXPECT_EQ(field->GetPosition(), wxPoint(20, 20));
        EXPECT_EQ(field->GetSize().x, dialog.GetClientSize().x - 40);
        EXPECT_EQ(cancel->GetRect().GetRight() + 1, dialog.GetClientSize().x - 20);
        EXPECT_EQ(ok->GetRect().GetRight() + 1, cancel->GetPosition().x - 15);
        if (multiLine)
            EXPECT_EQ(field->GetRect().GetBottom() + 1, ok->GetPosition().y - 15);
        else
            EXPECT_LT(field->GetRect().GetBottom() + 1, ok->GetPosition().y - 15);
    }
}

TEST_F(ProjectDialogsTest, SelectResourcesAppendsSelectedItemsInListOrder) {
    wxArrayString choices;
    for (const char* name : {"a.eps", "b.seg", "c.img", "d.eps"}) choices.Add(name);
    SelectResourcesDialog dialog(choices, nullptr, wxID_ANY, "Select", wxDefaultPosition, wxSize(400, 400), wxCAPTION);
    wxArrayString none;
    dialog.GetSelections(none);
    EXPECT_TRUE(none.empty());
    dialog.GetList()->SetSelection(3);
    dialog.GetList()->SetSelection(1);
    wxArrayString selected(1, "kept");
    dialog.GetSelections(selected);
    ASSERT_EQ(selected.size(), 3u);
    EXPECT_EQ(selected[0], "kept");  // appended, not emptied first
    EXPECT_EQ(selected[1], "b.seg");
    EXPECT_EQ(selected[2], "d.eps");
}

TEST_F(ProjectDialogsTest, ConvertQueryResultAndOkPlacement) {
    struct Case {
        int option;  // -1: untouched
        bool forAll;
        int result;
    } cases[] = {{-1, false, 0}, {2, true, 258}, {1, false, 1}, {0, true, 256}};
    for (const Case& c : cases) {
        ConvertResourceQueryDialog dialog("/tmp/x.pdf", nullptr, wxID_ANY, "Add Resource Options", wxDefaultPosition,
                                          wxSize(410, 320), wxCAPTION | wxSYSTEM_MENU);
        zorptest::ModalAnswerer::Get().Expect([&](wxDialog* d) {
            if (c.option >= 0) dialog.GetOptions()->SetSelection(c.option);
            dialog.GetForAll()->SetValue(c.forAll);
            Click(d, 1000);
            return wxID_OK;
        });
        dialog.ShowModal();
        EXPECT_EQ(dialog.GetResult(), c.result);
        EXPECT_EQ(dialog.GetSize(), wxSize(440, 350));
        EXPECT_EQ(dialog.FindWindow(1000)->GetPosition().x, 168);
        EXPECT_EQ(dialog.GetOptions()->GetCount(), 3u);
        EXPECT_EQ(dialog.GetOptions()->GetString(2), "Add Original and Converted Resource");
    }
}

// A file name holding "&" is shown as it is, not as a mnemonic marker.
TEST_F(ProjectDialogsTest, ConvertQueryShowsAFileNameWithAnAmpersand) {
    const wxString file = wxString::FromUTF8("/tmp/Müller & Co.pdf");
    ConvertResourceQueryDialog dialog(file, nullptr, wxID_ANY, "Add Resource Options", wxDefaultPosition,
                                      wxSize(410, 320), wxCAPTION | wxSYSTEM_MENU);
    wxString shown;
    for (wxWindow* child : dialog.GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child)) shown += text->GetLabelText();
    EXPECT_TRUE(shown.Contains("The file '" + file + "' can be converted")) << shown;
}
