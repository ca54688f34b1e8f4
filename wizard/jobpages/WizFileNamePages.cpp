#include "WizFileNamePages.h"

#include "MBCSPath.h"
#include "trace/TraceLog.h"
#include "WizFiles.h"
#include "WizGlobals.h"
#include "WizJobSettingPages.h"
#include "WizPageControls.h"
#include "WizWidgets.h"
#include "ZORPProject.h"
#include "text/ZORPPsprintf.h"

#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/layout.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace zorpwiz {

namespace {

const WizFileNameTexts kFormNameTexts = {
    nullptr,
    wxTRANSLATE("Form Resource Filename:"),
    1055,
    "newform.frm",
    wxTRANSLATE("Enter the name of the new ZORP Form resource file.\nFor portability reasons limit your entry to "
                "alphanumeric,\nunderscore, dash, and dot characters."),
    wxTRANSLATE("Invalid New Form File"),
    wxTRANSLATE("New Form filename contains a blank space"),
    wxTRANSLATE("New Form filename NOT available"),
    wxTRANSLATE("Overwrite Existing Form file?"),
};

const WizFileNameTexts kDbmNameTexts = {
    wxTRANSLATE("DataBase Master File Parameters"),
    wxTRANSLATE("DataBase Master Filename:"),
    1056,
    "newjob.dbm",
    wxTRANSLATE("Enter the name of the new ZORP DataBase Master file.\nFor portability reasons limit your entry to "
                "alphanumeric,\nunderscore, dash, and dot characters."),
    wxTRANSLATE("Invalid New Master File"),
    wxTRANSLATE("Filename contains a blank space"),
    wxTRANSLATE("New Master filename NOT available"),
    wxTRANSLATE("Overwrite Existing DBM file?"),
};

wxString& LastFormName() {
    static wxString name;
    return name;
}

wxString& LastDbmName() {
    static wxString name;
    return name;
}

wxLayoutConstraints* PlacedBelow(wxWindow* leftOf, wxWindow* below, int gap) {
    auto* c = new wxLayoutConstraints;
    c->left.SameAs(leftOf, wxLeft);
    c->top.Below(below, gap);
    c->width.AsIs();
    c->height.AsIs();
    return c;
}

}  // namespace

WizFileNamePage::WizFileNamePage(IdeWizard* wizard, int kind, const WizFileNameTexts& texts, wxString& lastAccepted)
    : WizDefaultsPage(wizard, kind), m_texts(texts), m_lastAccepted(lastAccepted) {
    SetAutoLayout(true);
    if (!titleText) titleText = CreatePageTitle(this, GetTitleText());
    if (texts.subtitle) subtitleText = CreateBoldTextBelow(this, titleText, wxGetTranslation(texts.subtitle));
    wxWindow* above = texts.subtitle ? static_cast<wxWindow*>(subtitleText) : static_cast<wxWindow*>(titleText);
    wxStaticText* label = CreateBoldLabel(this, wxGetTranslation(texts.label));
    label->SetConstraints(PlacedBelow(titleText, above, 32));
    m_entry = new wxTextCtrl(this, texts.entryId, wxString());
    m_entry->SetConstraints(PlacedBelow(label, label, 0));
    Bind(wxEVT_TEXT, &WizFileNamePage::OnFileNameText, this, texts.entryId);
    SetDefaultFileName();
    const wxFont normal = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    wxFont font(HasLargeCharacters() ? 8 : 9, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                normal.GetFaceName(), normal.GetEncoding());
    auto* note = new WizMsgTextBox(this, NextWizardControlId(), wxGetTranslation(texts.note) + "\n", font, 85, 40);
    note->SetConstraints(PlacedBelow(m_entry, m_entry, 25));
}

void WizFileNamePage::SetDefaultFileName() {
    // Through the text handler: the proposed name is also the last accepted one.
    m_entry->SetValue(m_texts.proposedName);
    const WizardGlobals& g = GetWizardGlobals();
    int width = HasLargeCharacters() ? 250 : 220;
    if (g.multiByteCodePage) width += 100;
    const int height = LargerWizardCharHeight() >= 17 ? 26 : 24;
    m_entry->SetMinSize(wxSize(std::max(width, m_entry->GetBestSize().x), height));
    m_entry->SetSize(m_entry->GetMinSize());
}

void WizFileNamePage::OnFileNameText(wxCommandEvent&) {
    MethodTrace trace(m_texts.traceName ? m_trace : nullptr, 512, m_texts.traceName ? m_texts.traceName : "");
    const wxString text = m_entry->GetValue();
    int position = 0;
    if (CheckFileNameChars(text, position)) {
        m_lastAccepted = text;
        StoreName(text);
        return;
    }
    wxString message;
    if (position >= 0 && size_t(position) < text.length() && text[size_t(position)] == ' ') {
        message = wxGetTranslation(m_texts.blankMessage);
    } else {
        const wxString refused = position >= 0 && size_t(position) < text.length() ? wxString(text[size_t(position)])
                                                                                   : wxString(".");
        psprintf(message, _("Filename '%1$s' contains invalid character %2$s"), text, refused);
    }
    ShowWizardError(message, wxGetTranslation(m_texts.errorTitle));
    m_entry->SetValue(m_lastAccepted);
    m_entry->SetInsertionPoint(std::max(0, std::min(position, int(m_lastAccepted.length()))));
}

void WizFileNamePage::StoreName(const wxString& name) {
    if (m_texts.namesSampleDataFile) {
        if (m_dataSettings) m_dataSettings->sampleDataFileName = name;
    } else if (m_masterSettings) {
        m_masterSettings->fileName = name;
    }
}

void WizFileNamePage::OnLeaveForward(wxWizardEvent& event) {
    const wxString name = m_entry->GetValue();
    // Finish would fail to write a file of no name, and end the wizard.
    if (!NamesAFile(name)) {
        ShowWizardError(wxGetTranslation(m_texts.emptyMessage), wxGetTranslation(m_texts.errorTitle));
        m_entry->SetFocus();
        event.Veto();
        return;
    }
    if (!NameExists(name)) return;
    if (AskToReplace()) {
        AgreedToReplace(name);
        return;
    }
    m_entry->SetFocus();
    event.Veto();
}

bool WizFileNamePage::AskToReplace() {
    wxMessageDialog ask(this, wxGetTranslation(m_texts.overwriteQuestion), _("File Name Already Exists"),
                        wxYES_NO | wxICON_WARNING | wxCENTRE);
    return ask.ShowModal() == wxID_YES;
}

WizFRMFileName::WizFRMFileName(IdeWizard* wizard, int kind)
    : WizFileNamePage(wizard, kind, kFormNameTexts, LastFormName()) {}

wxString WizFRMFileName::DestinationFolder() const {
    if (m_wizard->createProject) return ProjectFolder();
    if (libraryFolder) return libraryFolder();
    return m_masterSettings ? m_masterSettings->formFolder : wxString();
}

bool WizFRMFileName::NameExists(const wxString& name) const {
    if (m_wizard->createProject) return m_project && m_project->ExistsAtLocalScope(name);
    // No output folder: there is no file to replace (never a test at "/").
    const wxString folder = DestinationFolder();
    return !folder.empty() && wxFileExists(MBCS_JoinPath(folder, name));
}

void WizFRMFileName::AgreedToReplace(const wxString& name) { m_agreedPath = MBCS_JoinPath(DestinationFolder(), name); }

bool WizFRMFileName::ReadyToWrite() {
    const wxString folder = DestinationFolder();
    if (!m_wizard->createProject) {
        const wxString problem = FormFolderProblem(folder);
        if (!problem.empty()) {
            ShowWizardError(problem, wxGetTranslation(m_texts.errorTitle));
            return false;
        }
    }
    const wxString name = m_entry->GetValue();
    if (!NamesAFile(name)) {
        ShowWizardError(wxGetTranslation(m_texts.emptyMessage), wxGetTranslation(m_texts.errorTitle));
        return false;
    }
    const wxString target = MBCS_JoinPath(folder, name);
    if (NameExists(name) && target != m_agreedPath) {
        if (!AskToReplace()) return false;
        m_agreedPath = target;
    }
    if (!m_masterSettings) return false;
    m_masterSettings->fileName = name;
    m_masterSettings->filePath = folder;
    if (!m_wizard->createProject) m_masterSettings->formFolder = folder;
    return true;
}

WizDBMFileName::WizDBMFileName(IdeWizard* wizard, int kind)
    : WizFileNamePage(wizard, kind, kDbmNameTexts, LastDbmName()) {}

void WizDBMFileName::StoreDefaults() {
    if (m_masterSettings && m_masterSettings->filePath.empty()) m_masterSettings->filePath = ProjectFolder();
}

bool WizDBMFileName::NameExists(const wxString& name) const {
    return m_project && m_project->ExistsAtLocalScope(name);
}

}  // namespace zorpwiz
