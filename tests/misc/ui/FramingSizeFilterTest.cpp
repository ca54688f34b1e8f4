// A top-level window passed through a size of nothing while the window
// manager frames it keeps its layout, and GTK reports nothing.
#include "ui/FramingSizeFilter.h"

#include "ModalAnswerer.h"
#include "TestUtil.h"
#include "ToolkitMessages.h"

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/layout.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

namespace {

// Lets the X server and GTK settle a window's new size.
void FramingPump() {
    for (int i = 0; i < 10; ++i) {
        zorptest::Yield();
        wxMilliSleep(10);
    }
}

// A dialog laid out by constraints from its edges, as the command dialogs are.
struct EdgeDialog {
    EdgeDialog() : dialog(new wxDialog(nullptr, wxID_ANY, "framed", wxDefaultPosition, wxSize(320, 200))) {
        field = new wxTextCtrl(dialog, wxID_ANY, "text");
        auto* c = new wxLayoutConstraints;
        c->left.SameAs(dialog, wxLeft, 10);
        c->right.SameAs(dialog, wxRight, 10);
        c->top.SameAs(dialog, wxTop, 10);
        c->height.AsIs();
        field->SetConstraints(c);
        check = new wxCheckBox(dialog, wxID_ANY, "Specify Height and Width");
        c = new wxLayoutConstraints;
        c->left.SameAs(dialog, wxLeft, 10);
        c->right.SameAs(dialog, wxRight, 10);
        c->top.Below(field, 10);
        c->height.AsIs();
        check->SetConstraints(c);
        dialog->SetAutoLayout(true);
        dialog->Show();
        dialog->Layout();
        FramingPump();
    }
    ~EdgeDialog() { dialog->Destroy(); }
    wxDialog* dialog;
    wxTextCtrl* field;
    wxCheckBox* check;
};

}  // namespace

TEST(FramingSizeFilter, LayoutKeepsItsControlsThroughASizeOfNothing) {
    zorptest::TempDir dir;
    FramingSizeFilter filter;
    EdgeDialog d;
    const int fieldWidth = d.field->GetSize().x;
    ASSERT_GT(fieldWidth, 100);
    zorptest::ToolkitMessages messages(dir.Join("stderr.txt"));
    d.dialog->SetSize(2, 1);
    FramingPump();
    EXPECT_EQ(d.field->GetSize().x, fieldWidth);
    EXPECT_GE(d.check->GetSize().x, d.check->GetBestSize().x);
    d.dialog->SetSize(420, 200);
    FramingPump();
    // A real size is laid out as before.
    EXPECT_EQ(d.field->GetSize().x, fieldWidth + 100);
    EXPECT_EQ(messages.Take(), "");
}

TEST(FramingSizeFilter, OnlyTopLevelWindowsShownAtNothingAreFiltered) {
    EdgeDialog d;
    wxSizeEvent event(wxSize(4, 26), d.dialog->GetId());
    event.SetEventObject(d.dialog);
    // Shown at a real size: laid out.
    EXPECT_FALSE(FramingSizeFilter::IsSizeOfNothing(event));
    // A control at nothing is no window being framed.
    d.field->SetSize(1, 1);
    wxSizeEvent child(wxSize(1, 1), d.field->GetId());
    child.SetEventObject(d.field);
    EXPECT_FALSE(FramingSizeFilter::IsSizeOfNothing(child));
}
