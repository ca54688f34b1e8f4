/*
 * Collects version texts and shows them in a modal box. AboutRows builds label and value pairs
 * from version constants, version functions and the words of the interpreter's service text;
 * ShowAboutBox lays them out in a grid of two columns and reads groupStart as the sign for a wider
 * gap. If the caller passes no text control version, the configuration decides which one is shown.
 */
#include "AboutBox.h"

#include "IDEComponents.h"
#include "IDEServices.h"
#include "NativeTextCtrl.h"
#include "qzkit/QzkitBase.h"
#include "files/ZORPFileUtil.h"
#include "ZORPLexerVersion.h"
#include "ZORPProjectUtil.h"
#include "ZORPServiceInterface.h"
#include "ZORPTextCtrlAbstractFactory.h"
#include "ZORPTextCtrlImpl.h"

#include <wx/button.h>
#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/tokenzr.h>

#include "LHS.h"
#include "RHS.h"

namespace {

// "first rest of it" -> ("first:", "rest of it").
AboutRow SplitRow(const wxString& text, bool groupStart) {
    AboutRow row;
    // Text without a space becomes the label as a whole and leaves the value empty: "abc" gives
    // "abc:" and "".
    row.label = text.BeforeFirst(' ') + ":";
    row.value = text.AfterFirst(' ');
    row.groupStart = groupStart;
    return row;
}

// The version of the text control the configuration selects, for when no
// control is open to ask.
wxString ConfiguredTextControlVersion() {
    wxConfigBase* config = ZORPIDE().config;
    wxString setting;
    // A missing configuration counts as a setting that was not found; the setting then stays
    // empty.
    const bool found = config && config->Read(ZORPTextCtrlConfigKey, &setting);
    return ZORPTextCtrlAbstractFactory::SelectsOwnControl(found, setting) ? ZORPTextVersion : ZORPTextNatVersion;
}

}  // namespace

std::vector<AboutRow> AboutRows(const wxString& serviceVersion, const wxString& textControlVersion) {
    // wxTOKEN_STRTOK treats a run of blanks as one separator, so extra spaces do not shift the
    // words. Padding to four keeps the indexes 1 to 3 below valid: "svc 1.2" gives words[1] "1.2"
    // and empty words[2] and words[3].
    wxArrayString words = wxStringTokenize(serviceVersion, " \t\r\n", wxTOKEN_STRTOK);
    while (words.size() < 4) words.Add(wxString());
    wxString lhs, rhs;
    lhs = LHSVersion;
    rhs = RHSVersion;
    const wxString wizard = ZORPWizardVersionString();
    const wxString converter = ZORPResourceConverterVersionString();
    const wxString printUtil = ZORPPrintUtilVersionString();
    // Rows that leave out the third value take groupStart's default, false.
    std::vector<AboutRow> rows = {
        {_("Moro Designer Core:"), ZORPIDEVersion, true},
        {"Moro Interpreter:", words[1]},
        {"ZORP DDG:", words[3]},
        {_("ZORP Extensions:"), words[2]},
        {_("Wizard:"), wizard, true},
        {"ZivudEdeziv:", ZORPZivudEdezivVersionString()},
        {_("PrintUtility:"), printUtil},
        {_("Viewer:"), ZORPViewVersionString()},
        {_("Text Editor:"), textControlVersion},
        {_("Moro Project:"), ZORPProjectVersion},
        {_("Resource Converter:"), converter},
        {_("Service Interface:"), ZORPServiceInterfaceVersion, true},
        {_("Left Hand Side:"), lhs},
        {_("Right Hand Side:"), rhs},
        {_("Lexer:"), ZORPLexerVersion},
    };
    rows.push_back(SplitRow(TheQZKITVersion, true));
    // The toolkit this program really runs on, for bug reports.
    rows.push_back(SplitRow(wxVERSION_STRING, true));
    return rows;
}

void ShowAboutBox(wxWindow* parent, const wxString& title, const wxString& release, const wxString& serviceVersion,
                  const wxString& textControlVersion) {
    // Can live on the stack because ShowModal returns only once the box is closed; the controls
    // made with new belong to the dialog and go with it.
    wxDialog dialog(parent, wxID_ANY, wxString::Format(_("About %s"), title), wxPoint(0, 0), wxDefaultSize,
                    wxCAPTION | wxSYSTEM_MENU);
    wxFont normal = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // Set before the layout, since the margins and the column gap are multiples of the dialog's
    // character width.
    dialog.SetFont(wxFont(9, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, normal.GetFaceName(),
                          normal.GetEncoding()));
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    top->AddSpacer(12);
    top->Add(new wxStaticText(&dialog, wxID_ANY, wxString::Format("%s %s\n", title, release) + GetCopyrightMsg_KAD()),
             0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 4 * dialog.GetCharWidth());
    top->AddSpacer(20);
    // Rows 2 pixels apart, groups 15: a spacer row of 11 between two gaps.
    wxFlexGridSizer* grid = new wxFlexGridSizer(2, 2, 3 * dialog.GetCharWidth());
    const wxString editor = textControlVersion.empty() ? ConfiguredTextControlVersion() : textControlVersion;
    bool first = true;
    for (const AboutRow& row : AboutRows(serviceVersion, editor)) {
        // The first row starts a group too; without the flag the grid would open with an empty
        // gap.
        if (row.groupStart && !first) {
            // One spacer for each column: a single one would push the labels that follow into the
            // value column.
            grid->AddSpacer(11);
            grid->AddSpacer(11);
        }
        first = false;
        grid->Add(new wxStaticText(&dialog, wxID_ANY, row.label));
        grid->Add(new wxStaticText(&dialog, wxID_ANY, row.value));
    }
    top->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 4 * dialog.GetCharWidth());
    top->AddSpacer(25);
    top->Add(new wxButton(&dialog, wxID_OK, _("OK")), 0, wxALIGN_CENTER_HORIZONTAL);
    top->AddSpacer(20);
    // Fitting comes before centring, which needs the final size.
    dialog.SetSizerAndFit(top);
    dialog.CentreOnScreen();
    dialog.ShowModal();
}
