// The resource properties dialog (MyTabbedDialog) and its builder.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/layout.h>
#include <wx/notebook.h>
#include <wx/statbox.h>

#include "FrameworkBuilders.h"
#include "JobBuilders.h"
#include "MyMenu.h"
#include "MyTabbedDialog.h"
#include "ui/ComboWidth.h"

// The table is chained to wxDialog's, not MyDialog's: OK runs no validator.
wxBEGIN_EVENT_TABLE(MyTabbedDialog, wxDialog)
    EVT_BUTTON(5100, MyTabbedDialog::OnOK)
    EVT_BUTTON(5101, MyTabbedDialog::OnCancel)
wxEND_EVENT_TABLE()

MyTabbedDialog::MyTabbedDialog(MyMenu* menu, const wxString& title)
    : MyDialog(menu, wxGetTranslation("ZORP Resource Properties Dialog"),
               wxGetTranslation("ZORP Resource Properties Dialog"), menu ? menu->m_parent : nullptr, 6399, title,
               wxDefaultPosition, wxSize(550, 600), wxCAPTION | wxTAB_TRAVERSAL),
      m_ownerMenu(menu) {
    // The dialog has no help of its own.
    if (m_helpButton) m_helpButton->Hide();
}

MyTabbedDialog::~MyTabbedDialog() = default;

// Both end through EndDialog, which also works when a modal hook answered
// without showing the dialog.
void MyTabbedDialog::OnOK(wxCommandEvent&) { EndDialog(5100); }
// The builder returns true for a modal result of 5100 alone, so 5101, like every other value,
// counts as cancelled.
void MyTabbedDialog::OnCancel(wxCommandEvent&) { EndDialog(5101); }

// Called by the builder on the finished dialog, before ShowModal. The notebook gets its
// constraints, then CreatePages fills it, and only then is the dialog laid out and centred.
void MyTabbedDialog::CreateNotebook() {
    m_notebook = new wxNotebook(this, 6399, wxDefaultPosition, wxDefaultSize, wxNB_FIXEDWIDTH, "notebook");
    auto* c = new wxLayoutConstraints;
    c->left.SameAs(this, wxLeft, 4);
    c->top.SameAs(this, wxTop, 4);
    c->right.SameAs(this, wxRight, 4);
    // Keeps a strip of 40 pixels free under the notebook, against 4 pixels at the other three
    // edges.
    c->bottom.SameAs(this, wxBottom, 40);
    m_notebook->SetConstraints(c);
    CreatePages(m_notebook);
    // Measured before they were first shown, the lists' widths may fall short
    // of their text in its final font.
    m_notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
        // Skip lets the event go on to the other handlers of the page change.
        event.Skip();
        // CreatePages has set both combos by now. Binding after it also keeps the AddPage calls
        // made there from reaching this handler too early.
        for (wxComboBox* combo : {m_duplexCombo, m_stapleCombo}) WidenComboForEntries(combo);
    });
    // With auto layout on, the constraints are solved again at each resize; the explicit Layout
    // solves them once for the first showing.
    SetAutoLayout(true);
    Layout();
    Centre(wxBOTH);
}

// Puts a check box at `top` and its static box beside it, then moves `top` on to the next row.
// With `top` 30 and a height of 90 the box runs from 10 to 100 and `top` becomes 125, so the next
// box starts at 105, leaving a gap of 5.
void MyTabbedDialog::PlaceCheckAndBox(wxWindow* page, wxCheckBox* check, wxStaticBox* box, int boxHeight, int& top) {
    auto* c = new wxLayoutConstraints;
    c->left.SameAs(page, wxLeft, 20);
    c->top.SameAs(page, wxTop, top);
    c->width.AsIs();  // see Below
    c->height.AsIs();
    check->SetConstraints(c);
    c = new wxLayoutConstraints;
    // The box starts at 40 percent of the page's width and takes 50 percent, which leaves a tenth
    // free on the right.
    c->left.PercentOf(page, wxWidth, 40);
    // The negative margin lifts the box's upper edge 20 pixels above the check box.
    c->top.SameAs(check, wxTop, -20);
    c->width.PercentOf(page, wxWidth, 50);
    c->height.Absolute(boxHeight);
    box->SetConstraints(c);
    top += boxHeight + 5;
}

namespace {

// Adds one row to a column of check boxes. A null `above` starts the column 30 pixels under the
// page's top; otherwise the row hangs 30 pixels under `above`, which must be a child of the same
// page for the constraint to work.
wxCheckBox* Below(wxWindow* page, wxWindow* above, const wxString& label) {
    auto* check = new wxCheckBox(page, 6399, label);
    auto* c = new wxLayoutConstraints;
    c->left.SameAs(page, wxLeft, 20);
    if (above)
        c->top.Below(above, 30);
    else
        c->top.SameAs(page, wxTop, 30);
    // The label's own width: a share of the page cuts GTK's wider labels,
    // and is nothing (which GTK refuses) while the page is not yet sized.
    c->width.AsIs();
    c->height.AsIs();
    check->SetConstraints(c);
    return check;
}

// Makes a read-only list on the same height as the check box `level`, starting at 35 percent of
// the page's width.
wxComboBox* Options(wxWindow* page, wxWindow* level, std::initializer_list<const char*> items) {
    auto* combo = new wxComboBox(page, 6399, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_READONLY);
    bool first = true;
    for (const char* item : items) {
        // Only the first entry goes through the translation; the others appear exactly as written
        // in the list.
        combo->Append(first ? wxGetTranslation(item) : wxString(item));
        first = false;
    }
    combo->SetSelection(0);
    WidenComboForEntries(combo);  // made empty, it was measured empty
    auto* c = new wxLayoutConstraints;
    c->left.PercentOf(page, wxWidth, 35);
    c->top.SameAs(level, wxTop);
    c->width.AsIs();
    c->height.AsIs();
    combo->SetConstraints(c);
    return combo;
}

}  // namespace

// Fills the notebook in tab order, with the first page selected. Page Layout passes a running
// `top` from row to row, while Finishing Properties chains each row to the one above it.
void MyTabbedDialog::CreatePages(wxNotebook* notebook) {
    auto* layout = new MyPanel(this, notebook, 6399);
    layout->SetAutoLayout(true);
    int top = 30;
    m_pageSizeCheck = new wxCheckBox(layout, 103, wxGetTranslation("Page Size"));
    auto* sizeBox = new wxStaticBox(layout, 6399, wxString());
    PlaceCheckAndBox(layout, m_pageSizeCheck, sizeBox, 90, top);
    // The value controls come from the owner menu's command; without a menu the box stays empty.
    if (m_ownerMenu) ZORPOneValueCmd(*m_ownerMenu, 300, "SETPAGESIZE", "23 46 SETPAGESIZE", sizeBox);
    m_shiftFormsCheck = new wxCheckBox(layout, 104, wxGetTranslation("Shift Forms"));
    auto* shiftBox = new wxStaticBox(layout, 6399, wxString());
    PlaceCheckAndBox(layout, m_shiftFormsCheck, shiftBox, 90, top);
    if (m_ownerMenu) ZORPOneValueCmd(*m_ownerMenu, 300, "FORMSHIFT", "0 0 FORMSHIFT", shiftBox);
    notebook->AddPage(layout, wxGetTranslation("Page Layout"), true);

    notebook->AddPage(new wxPanel(notebook, 6399), wxGetTranslation("Text Properties"), false);

    auto* finishing = new wxPanel(notebook, 6399);
    finishing->SetAutoLayout(true);
    m_staplingCheck = Below(finishing, nullptr, "Enable Stapling of Sets");
    m_offsettingCheck = Below(finishing, m_staplingCheck, "Enable Offsetting of Sets");
    m_duplexCheck = Below(finishing, m_offsettingCheck, "Duplex Options");
    m_duplexCombo = Options(finishing, m_duplexCheck, {"None", "DuplexOn", "DuplexOff", "TumbleDuplexOn", "TumbleDuplexOff"});
    // Hangs under the duplex check box and not under its list, because the list stands beside that
    // check box and adds no row.
    m_bindingCheck = Below(finishing, m_duplexCheck, "Enable Binding of Sets");
    m_stapleOptionsCheck = Below(finishing, m_bindingCheck, "Staple Options");
    m_stapleCombo = Options(finishing, m_stapleOptionsCheck, {"None", "SinglePortrait", "SingleLandscape", "DualLandscape"});
    notebook->AddPage(finishing, wxGetTranslation("Finishing Properties"), false);

    for (const char* label : {"BeginPages", "EndPages", "RCD/PCD Keys", "RPE Sections"})
        notebook->AddPage(new wxPanel(notebook, 6399), wxGetTranslation(label), false);
}

// Shows the dialog modally and reports whether it ended with OK. The name only goes into the
// title.
bool ZORPResourcePropertiesCmd(MyMenu& menu, const wxString& name, const wxString&) {
    const wxString title = wxString::Format(wxGetTranslation("Properties for %s"), name);
    MyDialogPtr dialog(new MyTabbedDialog(&menu, title));
    // The pointer holds the base type, so the cast is needed to reach CreateNotebook. Without this
    // call the dialog would open with no pages.
    static_cast<MyTabbedDialog*>(dialog.get())->CreateNotebook();
    return dialog->ShowModal() == 5100;
}
