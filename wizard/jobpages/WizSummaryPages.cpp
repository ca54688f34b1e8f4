/*
 * Builds the pages that list the selected settings in a read-only text box. A shared base does the
 * layout and takes the heading as a function, while the database-mode page writes a new summary
 * whenever it is entered going forward. The summary text is made by a function that needs no
 * control. That function also changes the settings it is given: for a listed media size it stores
 * the page width and height, so it is more than a display step.
 */
#include "WizSummaryPages.h"

#include "WizGlobals.h"
#include "WizUnits.h"
#include "WizWidgets.h"

#include <wx/font.h>
#include <wx/intl.h>
#include <wx/layout.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

namespace zorpwiz {

namespace {

// Returning the title itself tells the constructor that there is no sub-heading, and it then
// leaves the wider gap.
wxWindow* TitleOnly(WizSummaryPage* page) { return page->titleText; }

wxWindow* DbmSubtitle(WizSummaryPage* page) {
    return CreateBoldTextBelow(page, page->titleText, _("DataBase Master File Parameters"));
}

// "label\n     value\n" entries, a blank line between them; labels upper-cased.
void SummaryEntry(wxString& text, const wxString& label, const wxString& value) {
    wxString upper = label;
    // Entries end with a line break, so one more before the next entry makes the blank line. "A:"
    // with 1 and "B:" with 2 gives "A:", "     1", an empty line, "B:", "     2".
    if (!text.empty()) text << "\n";
    text << wxString::Format("%s\n     %s\n", UpperCaseLatin1(upper), value);
}

wxString OrNone(const wxString& value) { return value.empty() ? wxString(_("None")) : value; }

}  // namespace

// The heading is passed as a function because a virtual method called from a base constructor
// would not reach the derived class. It runs after the title is made, since both heading functions
// use the title.
WizSummaryPage::WizSummaryPage(IdeWizard* wizard, int kind, wxWindow* (*heading)(WizSummaryPage*),
                               const wxString& tooltip)
    : WizDefaultsPage(wizard, kind) {
    SetAutoLayout(true);
    if (!titleText) titleText = CreatePageTitle(this, GetTitleText());
    wxWindow* above = heading(this);
    wxStaticText* label = CreateBoldLabel(this, _("Selected Settings:"));
    label->SetToolTip(tooltip);
    auto* c = new wxLayoutConstraints;
    c->left.SameAs(titleText, wxLeft);
    // 20 pixels below a bare title, but 10 below a sub-heading, which already stands apart from
    // the title.
    c->top.Below(above, above == titleText ? 20 : 10);
    c->width.AsIs();
    c->height.AsIs();
    label->SetConstraints(c);
    masterSummaryText = new wxTextCtrl(this, NextWizardControlId(), wxString(), wxDefaultPosition, wxDefaultSize,
                                       wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH | wxHSCROLL | wxTE_DONTWRAP);
    const wxFont normal = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    const bool eastAsian = GetWizardGlobals().eastAsianInterface;
    // A fixed-pitch family is asked for at 9 points. An East Asian interface also names the
    // system's GUI face and encoding, so that its characters can be drawn; otherwise the platform
    // picks the face.
    masterSummaryText->SetFont(wxFont(9, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                                      eastAsian ? normal.GetFaceName() : wxString(),
                                      eastAsian ? normal.GetEncoding() : wxFONTENCODING_DEFAULT));
    // All four edges are tied here, so the box grows and shrinks with the page instead of keeping
    // its size.
    c = new wxLayoutConstraints;
    c->left.SameAs(label, wxLeft);
    c->top.Below(label);
    c->right.SameAs(this, wxRight);
    c->bottom.SameAs(this, wxBottom);
    masterSummaryText->SetConstraints(c);
}

WizFRMSettings::WizFRMSettings(IdeWizard* wizard, int kind)
    : WizSummaryPage(wizard, kind, TitleOnly,
                     _("Click \"Finish\" to accept these settings and create the\nnew ZORP form resource. Click "
                       "\"Back\" to make changes to\ncurrent selections.")) {}

WizDBMSettings::WizDBMSettings(IdeWizard* wizard, int kind)
    : WizSummaryPage(wizard, kind, DbmSubtitle,
                     _("Click \"Next\" to accept these settings and continue.\nClick \"Back\" to make changes to "
                       "current selections.")) {
    Bind(wxEVT_WIZARD_PAGE_CHANGED, &WizDBMSettings::OnWizPageChanged, this);
}

// Coming back from a later page leaves the text as it was. A change on an earlier page shows up
// because the user must go forward through here again.
void WizDBMSettings::OnWizPageChanged(wxWizardEvent& event) {
    event.Skip();
    if (event.GetDirection()) ShowSettings();
}

void WizDBMSettings::ShowSettings() {
    if (!m_masterSettings) return;
    // ChangeValue sends no text event, unlike SetValue. The view is then moved to the top, so
    // reading starts at the first entry.
    masterSummaryText->ChangeValue(DbmMasterSummaryText(*m_masterSettings));
    masterSummaryText->ShowPosition(0);
}

wxString DbmMasterSummaryText(MasterFileSettings& m) {
    wxString text;
    SummaryEntry(text, _("DataBase Master Filename:"), m.fileName);
    SummaryEntry(text, _("Folder Name:"), m.folderName);
    SummaryEntry(text, _("Project Name:"), m.projectName);
    SummaryEntry(text, _("Graphical Units:"), m.units);
    SummaryEntry(text, _("Orientation:"), m.orientation);
    SummaryEntry(text, _("Duplex Mode:"), m.duplexMode);
    // Compared with the translated word, so the setting has to hold the text in the language of
    // the interface. A custom size shows its measures, as in "Custom (8.5 x 11)".
    if (m.mediaSize == _("Custom")) {
        SummaryEntry(text, _("Media Size:"), wxString::Format("%s (%s x %s)", m.mediaSize, m.pageWidth, m.pageHeight));
    } else {
        SummaryEntry(text, _("Media Size:"), m.mediaSize);
        const wxArrayString size = GetMediaSizeInUnits(m.mediaSize, m.units);
        // A listed size is converted to the chosen units and stored for later use. With fewer than
        // two values in the result, the old width and height stay.
        if (size.size() >= 2) {
            m.pageWidth = size[0];
            m.pageHeight = size[1];
        }
    }
    SummaryEntry(text, _("Media Type:"), OrNone(m.mediaType));
    SummaryEntry(text, _("Media Color:"), OrNone(m.mediaColor));
    SummaryEntry(text, _("Media Weight:"), OrNone(m.mediaWeight));
    // Keeps the first and last word of the choice: "AB Some Font F1" becomes "AB (F1)". Without a
    // blank both calls return the whole text, so "F1" becomes "F1 (F1)".
    SummaryEntry(text, _("Font Name:"),
                 wxString::Format("%s (%s)", m.fontChoice.BeforeFirst(' '), m.fontChoice.AfterLast(' ')));
    SummaryEntry(text, _("Font Size:"), m.fontSize + _(" Point(s)"));
    SummaryEntry(text, _("Font Color:"), m.fontColor);
    SummaryEntry(text, _("Line Spacing:"), m.lineSpacing + _(" Graphical Unit(s)"));
    SummaryEntry(text, _("Form Resource:"), OrNone(m.formFilePath));
    // The acceleration setting concerns only a form, so the entry is left out when none was
    // chosen.
    if (!m.formFilePath.empty()) SummaryEntry(text, _("Accelerate Form Resource:"), m.accelerateForm ? _("Yes") : _("No"));
    return text;
}

}  // namespace zorpwiz
