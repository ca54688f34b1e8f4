/*
 * Asks for the page size of a resource, from a list of media or as free dimensions in a chosen
 * unit, and whether it is used as a form. The size is held in points throughout; units matter only
 * when the fields are written or read. AskAccelerationParameters runs the dialog and copies the
 * results back if it was accepted. Construction creates the controls, fills them and only then
 * lets most handlers act. Later events update the held size, and OK settles it.
 */
#include "AccelerateDialog.h"

#include "ui/CancelOnEscape.h"
#include "ui/ComboWidth.h"
#include "FormatBarLists.h"
#include "ui/HelpController.h"
#include "ZORPResourceType.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>

// Sizes are in points, 72 to the inch: 8.5 x 11 in gives 612 x 792. An entry's index is also its
// index in the media combo box, where "Custom" follows the last entry, so ACCELERATE_CUSTOM_MEDIA
// must equal the number of entries. wxTRANSLATE only marks the names; they are translated when the
// combo box is filled.
const AccelerateMedia AccelerateMediaSizes[39] = {
    {wxTRANSLATE("Index Card (3 x 5 in)"), 216, 360},      {wxTRANSLATE("Postcard (3.5 x 5.5 in)"), 252, 396},
    {wxTRANSLATE("Statement (5.5 x 8.5 in)"), 396, 612},   {wxTRANSLATE("Executive (7.25 x 10.5 in)"), 522, 756},
    {wxTRANSLATE("US Letter (8.5 x 11 in)"), 612, 792},    {wxTRANSLATE("US Folio (8.5 x 13 in)"), 612, 936},
    {wxTRANSLATE("US Legal (8.5 x 14 in)"), 612, 1008},    {wxTRANSLATE("Tabloid (11 x 17 in)"), 792, 1224},
    {wxTRANSLATE("Tabloid Extra (12 x 18 in)"), 864, 1296}, {wxTRANSLATE("A7 (74 x 105 mm)"), 210, 298},
    {wxTRANSLATE("A6 (105 x 148 mm)"), 298, 420},          {wxTRANSLATE("A5 (148 x 210 mm)"), 420, 595},
    {wxTRANSLATE("A4 (210 x 297 mm)"), 595, 842},          {wxTRANSLATE("A3 (297 x 420 mm)"), 842, 1191},
    {wxTRANSLATE("A2 (420 x 594 mm)"), 1191, 1684},        {wxTRANSLATE("A1 (594 x 841 mm)"), 1684, 2384},
    {wxTRANSLATE("A0 (841 x 1189 mm)"), 2384, 3370},       {wxTRANSLATE("SRA4 (225 x 320 mm)"), 638, 907},
    {wxTRANSLATE("SRA3 (320 x 450 mm)"), 907, 1276},       {wxTRANSLATE("SRA2 (450 x 640 mm)"), 1276, 1814},
    {wxTRANSLATE("ISO B7 (88 x 125 mm)"), 249, 354},       {wxTRANSLATE("ISO B6 (125 x 176 mm)"), 354, 499},
    {wxTRANSLATE("ISO B5 (176 x 250 mm)"), 499, 709},      {wxTRANSLATE("ISO B4 (250 x 353 mm)"), 709, 1001},
    {wxTRANSLATE("ISO B3 (353 x 500 mm)"), 1001, 1417},    {wxTRANSLATE("ISO B2 (500 x 707 mm)"), 1417, 2004},
    {wxTRANSLATE("ISO B1 (707 x 1000 mm)"), 2004, 2835},   {wxTRANSLATE("JIS B7 (91 x 128 mm)"), 258, 363},
    {wxTRANSLATE("JIS B6 (128 x 182 mm)"), 363, 516},      {wxTRANSLATE("JIS B5 (182 x 257 mm)"), 516, 729},
    {wxTRANSLATE("JIS B4 (257 x 364 mm)"), 729, 1032},     {wxTRANSLATE("JIS B3 (364 x 515 mm)"), 1032, 1460},
    {wxTRANSLATE("JIS B2 (515 x 728 mm)"), 1460, 2064},    {wxTRANSLATE("JIS B1 (728 x 1030 mm)"), 2064, 2920},
    {wxTRANSLATE("PRC 16K (195 x 270 mm)"), 553, 765},     {wxTRANSLATE("PRC 8K (270 x 390 mm)"), 765, 1106},
    {wxTRANSLATE("(7 x 7 in)"), 504, 504},                 {wxTRANSLATE("(14.33 x 20.5 in)"), 1032, 1476},
    {wxTRANSLATE("(14.33 x 22.5 in)"), 1032, 1620},
};

namespace {

const char* const unitNames[] = {"POINT", "DOT3", "PELS", "CM", "MM", "INCH"};
// Units per point, in the order of unitNames, because the unit combo box's index selects from
// both. 612 points become 2550 DOT3, 2040 PELS, 21.59 CM, 215.9 MM or 8.5 INCH.
const double unitFactors[] = {1.0, 300.0 / 72.0, 240.0 / 72.0, 2.54 / 72.0, 25.4 / 72.0, 1.0 / 72.0};

}  // namespace

// Both sides must differ by less than 5 points, and the first match wins. 598 x 840 counts as A4
// (595 x 842), while 600 x 840 is exactly 5 too wide and gives the custom index. Width and height
// are not swapped, so A4 on its side is custom too.
int FindAccelerateMedia(double width, double height) {
    for (int i = 0; i < ACCELERATE_CUSTOM_MEDIA; ++i)
        if (std::fabs(AccelerateMediaSizes[i].width - width) < 5 &&
            std::fabs(AccelerateMediaSizes[i].height - height) < 5)
            return i;
    return ACCELERATE_CUSTOM_MEDIA;
}

// An index outside the table, such as the -1 of a combo box without a selection, counts as points.
double AccelerateUnitFactor(int unit) { return unit >= 0 && unit < 6 ? unitFactors[unit] : 1.0; }

AccelerateDialog::AccelerateDialog(int resourceType, bool sizeKnown, int width, int height, int resolution,
                                   HelpController* help, wxConfigBase* config, wxWindow* parent, wxWindowID id,
                                   const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style),
      m_type(resourceType),
      m_width(width),
      m_height(height),
      m_resolution(resolution),
      m_help(help),
      m_config(config) {
    CreateControls();
    Fill(sizeKnown);
    // Cleared last: until then the media, unit, form and OK handlers return at once, so filling
    // the controls can't change the held values.
    m_initialising = false;
}

void AccelerateDialog::CreateControls() {
    m_mediaLabel = new wxStaticText(this, wxID_ANY, _("Media"));
    wxArrayString media;
    // Added in table order, so that a selected index can be used directly on AccelerateMediaSizes.
    for (const AccelerateMedia& m : AccelerateMediaSizes) media.Add(wxGetTranslation(m.name));
    media.Add(_("Custom"));
    // Combo boxes wide enough for their entries, labels at their natural widths.
    m_media = new wxComboBox(this, ID_MEDIA, media[0], wxDefaultPosition, wxDefaultSize, media,
                             wxCB_READONLY | wxCB_DROPDOWN);
    m_media->SetSelection(0);
    m_dimensionsLabel = new wxStaticText(this, wxID_ANY, _("Dimensions"));
    m_widthField = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(60, -1));
    m_times = new wxStaticText(this, wxID_ANY, "x");
    m_heightField = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(60, -1));
    wxArrayString units;
    for (const char* name : unitNames) units.Add(name);
    m_unit = new wxComboBox(this, ID_UNIT, units[0], wxDefaultPosition, wxDefaultSize, units,
                            wxCB_READONLY | wxCB_DROPDOWN);
    m_unit->SetSelection(0);
    m_formBox = new wxCheckBox(this, ID_FORM, _("This resource will be used as a Form"));
    wxButton* ok = new wxButton(this, ID_OK, _("OK"), wxDefaultPosition, wxSize(75, -1));
    ok->SetDefault();
    wxButton* help = new wxButton(this, ID_HELP, _("Help"), wxDefaultPosition, wxSize(75, -1));
    wxButton* cancel = new wxButton(this, ID_CANCEL, _("Cancel"), wxDefaultPosition, wxSize(75, -1));

    wxBoxSizer* dimensions = new wxBoxSizer(wxHORIZONTAL);
    dimensions->Add(m_widthField, 0, wxALIGN_CENTER_VERTICAL);
    dimensions->Add(m_times, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 3);
    dimensions->Add(m_heightField, 0, wxALIGN_CENTER_VERTICAL);
    dimensions->Add(m_unit, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(ok, 0, wxRIGHT, 15);
    buttons->Add(help, 0, wxRIGHT, 15);
    buttons->Add(cancel, 0);
    // Each list and field 5 below its label, at the label's left edge.
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->Add(m_mediaLabel, 0, wxLEFT | wxRIGHT | wxTOP, 15);
    column->AddSpacer(5);
    column->Add(m_media, 0, wxLEFT, 15);
    column->Add(m_dimensionsLabel, 0, wxLEFT | wxTOP, 15);
    column->AddSpacer(5);
    column->Add(dimensions, 0, wxLEFT, 15);
    column->Add(m_formBox, 0, wxLEFT | wxTOP, 15);
    column->AddStretchSpacer();
    column->Add(buttons, 0, wxEXPAND | wxALL, 20);
    SetSizer(column);

    Bind(wxEVT_COMBOBOX, &AccelerateDialog::OnMedia, this, ID_MEDIA);
    Bind(wxEVT_COMBOBOX, &AccelerateDialog::OnUnit, this, ID_UNIT);
    Bind(wxEVT_CHECKBOX, &AccelerateDialog::OnForm, this, ID_FORM);
    Bind(wxEVT_BUTTON, &AccelerateDialog::OnOK, this, ID_OK);
    Bind(wxEVT_BUTTON, &AccelerateDialog::OnCancel, this, ID_CANCEL);
    PressCancelOnEscape(*this, ID_CANCEL);
    Bind(wxEVT_BUTTON, &AccelerateDialog::OnHelp, this, ID_HELP);
    // The toolkit measures a combo box's frame only once it is shown: the two
    // lists widen for their longest entries then.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        // Skip lets other handlers of the show event run as well; hiding the dialog needs no new
        // widths.
        event.Skip();
        if (!event.IsShown()) return;
        WidenComboForEntries(m_media);
        WidenComboForEntries(m_unit);
        Layout();
    });
}

void AccelerateDialog::EnableDimensions(bool enable) {
    for (wxWindow* w : {static_cast<wxWindow*>(m_dimensionsLabel), static_cast<wxWindow*>(m_times),
                        static_cast<wxWindow*>(m_widthField), static_cast<wxWindow*>(m_heightField),
                        static_cast<wxWindow*>(m_unit)})
        w->Enable(enable);
}

// Sets the starting state in steps where later ones override earlier ones. The fields show the
// size passed in, in whole points, even when it only comes close to a listed medium: 598 x 840
// selects A4 but still shows 598 and 840.
void AccelerateDialog::Fill(bool sizeKnown) {
    const int index = FindAccelerateMedia(m_width, m_height);
    const wxString width = wxString::Format("%4d", static_cast<int>(m_width));
    const wxString height = wxString::Format("%4d", static_cast<int>(m_height));
    m_widthField->ChangeValue(width);
    m_heightField->ChangeValue(height);
    bool formVisible = false;
    if (m_type != ZORP_RESOURCE_IMG) {
        m_media->SetSelection(index);
        m_unit->SetSelection(0);
        // A listed medium fixes the size, so the fields are locked until the user picks "Custom".
        if (index != ACCELERATE_CUSTOM_MEDIA) EnableDimensions(false);
    }
    // A known size can't be changed: "Custom" is shown even if a medium matches, and media and
    // dimensions are locked. This must follow the block above, which may have selected a listed
    // medium. Only an EPS resource with a known size gets to see the form check box, and it starts
    // unticked.
    if (sizeKnown) {
        m_widthField->ChangeValue(width);
        m_heightField->ChangeValue(height);
        m_media->SetSelection(ACCELERATE_CUSTOM_MEDIA);
        m_unit->SetSelection(0);
        m_mediaLabel->Enable(false);
        m_media->Enable(false);
        EnableDimensions(false);
        if (m_type == ZORP_RESOURCE_EPS) {
            m_form = false;
            formVisible = true;
        }
    }
    if (m_type == ZORP_RESOURCE_IMG) {
        m_mediaLabel->Enable(false);
        m_media->Enable(false);
        EnableDimensions(false);
    }
    m_formBox->SetValue(m_form);
    m_formBox->Show(formVisible);
    Layout();
}

// Writes the held points in the unit m_unitShown, so that must be up to date first. 595 points in
// MM show as 209.90. ChangeValue is used because it sends no text event.
void AccelerateDialog::ShowSize() {
    const double factor = AccelerateUnitFactor(m_unitShown);
    m_widthField->ChangeValue(wxString::FromCDouble(m_width * factor, 2));
    m_heightField->ChangeValue(wxString::FromCDouble(m_height * factor, 2));
}

// The reverse of ShowSize: dividing by the factor turns the fields back into points, so unit must
// be the one the fields are written in. 21.59 in CM gives 612.
void AccelerateDialog::ReadFields(int unit) {
    const double factor = AccelerateUnitFactor(unit);
    m_width = LeadingCNumber(m_widthField->GetValue()) / factor;
    m_height = LeadingCNumber(m_heightField->GetValue()) / factor;
}

// A listed medium replaces the held size and locks the fields. "Custom" only unlocks them, so the
// size shown before remains as a starting point.
void AccelerateDialog::OnMedia(wxCommandEvent&) {
    if (m_initialising) return;
    const int index = m_media->GetSelection();
    m_unitShown = m_unit->GetSelection() < 0 ? 0 : m_unit->GetSelection();
    if (index >= 0 && index < ACCELERATE_CUSTOM_MEDIA) {
        m_width = AccelerateMediaSizes[index].width;
        m_height = AccelerateMediaSizes[index].height;
        ShowSize();
        EnableDimensions(false);
    } else {
        EnableDimensions(true);
    }
}

void AccelerateDialog::OnUnit(wxCommandEvent&) {
    if (m_initialising) return;
    // The fields still hold numbers in the old unit, so they must be read before m_unitShown
    // changes. Going from POINT to INCH, 612 is read as 612 points and then shown as 8.50; read
    // after the change, it would count as 612 inches.
    ReadFields(m_unitShown);
    m_unitShown = m_unit->GetSelection() < 0 ? 0 : m_unit->GetSelection();
    ShowSize();
}

void AccelerateDialog::OnForm(wxCommandEvent&) {
    if (m_initialising) return;
    m_form = m_formBox->GetValue();
}

void AccelerateDialog::OnOK(wxCommandEvent&) {
    if (m_initialising) return;
    // Only custom sizes are read from the fields. For a listed medium the held points stay exact,
    // whereas the text is rounded: A4 shows a width of 8.26 in INCH, which would read back as
    // 594.72 instead of 595.
    if (m_media->GetSelection() == ACCELERATE_CUSTOM_MEDIA) ReadFields(m_unitShown);
    m_ok = true;
    // The resolution given to the constructor is stored only when the dialog is accepted, and only
    // if there is a config object.
    if (m_config) m_config->Write("accRes", wxString::Format("%d", m_resolution));
    if (IsModal())
        EndModal(wxID_OK);
    else
        Hide();
}

// The held size may already have changed through the media or unit lists and is not restored, so
// callers must check IsOK before they use it.
void AccelerateDialog::OnCancel(wxCommandEvent&) {
    m_ok = false;
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        Hide();
}

void AccelerateDialog::OnHelp(wxCommandEvent&) {
    if (m_help) m_help->SearchUsersGuide(_("Accelerate Resource"));
}

// False means the user cancelled, and question is then unchanged. An IMG resource needs no dialog:
// it is accepted at once with its size as given and form switched off.
bool AskAccelerationParameters(AccelerationQuestion& question) {
    if (question.type == ZORP_RESOURCE_IMG) {
        question.form = false;
        return true;
    }
    AccelerateDialog dialog(question.type, question.sizeKnown, question.width, question.height, question.resolution,
                            question.help, question.config, question.parent, wxID_ANY, question.title,
                            wxDefaultPosition, wxSize(425, 325), wxCAPTION | wxTAB_TRAVERSAL);
    dialog.ShowModal();
    if (!dialog.IsOK()) return false;
    // The cast drops the fraction: a custom width of 8.27 in is 595.44 points and is returned as
    // 595.
    question.width = static_cast<int>(dialog.GetWidthPoints());
    question.height = static_cast<int>(dialog.GetHeightPoints());
    question.form = dialog.IsForm();
    return true;
}
