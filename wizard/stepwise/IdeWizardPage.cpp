/*
 * Gives wizard pages their shared behaviour. The constructor picks the settings blocks of the
 * page's kind out of the wizard and binds handlers to fixed control ids. A fill method puts a
 * default into both a choice and the settings block, the select handlers later overwrite the same
 * block with the user's pick, and the summary methods turn the blocks into text. The blocks live
 * in the wizard, so pages of one kind edit the same data. The last accepted delimiter and numeric
 * texts are kept for the whole process.
 */
#include "IdeWizardPage.h"

#include "WizBitmapPreview.h"
#include "WizSummaries.h"
#include "WizGlobals.h"
#include "WizPageControls.h"
#include "WizWidgets.h"
#include "WizDataLayout.h"
#include "text/ZORPHexDelimiter.h"


#include <wx/choice.h>
#include <wx/spinbutt.h>
#include <wx/intl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace zorpwiz {

namespace {

// The last delimiter text the check accepted, one for every page.
wxString& LastAcceptedDelimiter() {
    // Empty until a delimiter is accepted; a refused entry on one page can therefore fall back to
    // a text accepted on another.
    static wxString text;
    return text;
}

// Makes a choice at least minWidth wide; a wider best size stays.
void WidenChoice(wxChoice* choice, int minWidth, int minWidthLarge) {
    // The best size depends on the entries, so the choice has to be filled first. With minimums
    // 200 and 240, a best width of 180 becomes 200, or 240 with large characters, while 260 stays
    // 260.
    const int width = std::max(choice->GetBestSize().x, HasLargeCharacters() ? minWidthLarge : minWidth);
    choice->SetSize(width, choice->GetSize().y);
    choice->SetMinSize(wxSize(width, -1));
}

// Fills a choice, selects the first entry whose keyword is the default and
// stores its text; no match selects and stores nothing.
void FillKeywordChoice(wxChoice* choice, const char* const* entries, size_t count, const wxString& keyword,
                       wxString* answer) {
    choice->Clear();
    // Matching below runs on the translated text, so a translation has to keep the leading keyword
    // for the default to be found.
    for (size_t i = 0; i < count; ++i) choice->Append(wxGetTranslation(entries[i]));
    for (unsigned i = 0; i < choice->GetCount(); ++i) {
        // Whole keywords are compared, so PORT does not match the IPORT entry.
        if (ChoiceEntryKeyword(choice->GetString(i)) != keyword) continue;
        choice->SetSelection(int(i));
        // SetSelection sends no choice event, so the select handler does not run and the answer
        // has to be stored here. It is the full entry, such as "DOT3 (1/300 inch)", not the
        // keyword.
        if (answer) *answer = choice->GetString(i);
        return;
    }
}

bool IsSevenBitText(const wxString& text) {
    // True for an empty text too; "~" (126) passes and "é" (233) does not.
    return std::all_of(text.begin(), text.end(), [](wxUniChar c) { return c.GetValue() < 128; });
}

}  // namespace

wxString WizardPageTitle(int kind) {
    const wxString& product = GetWizardGlobals().productName;
    switch (kind) {
        case WizKindProject: return wxString::Format(_("%s Project Wizard"), product);
        case WizKindForm: return wxString::Format(_("%s Form Resource Wizard"), product);
        case WizKindDbm: return wxString::Format(_("%s DataBase Mode Wizard"), product);
        case WizKindLineMode: return wxString::Format(_("%s Line Mode Wizard"), product);
        default: return wxString::Format(_("%s Wizard"), product);
    }
}

// "DOT3 (1/300 inch)" becomes "DOT3 " and then "DOT3". BeforeFirst returns the whole text when the
// character is absent, so "None" stays as it is.
wxString ChoiceEntryKeyword(const wxString& entry) { return entry.BeforeFirst('(').BeforeFirst(' '); }

wxArrayString CheckDelimiterText(const wxString& text, bool allowControlCodes, const wxArrayString& refused) {
    // Two characters are allowed only as a valid hex delimiter. A text of three or more is too
    // long under either limit.
    const size_t limit = text.length() >= 2 && IsValidHexDelimiter(text, allowControlCodes) ? 2 : 1;
    const bool tooLong = text.length() > limit;
    // Index compares the whole text and minds case, so refusing "a" does not refuse "A".
    const bool refusedText = refused.Index(text) != wxNOT_FOUND;
    wxArrayString messages;
    // An empty text is accepted here too, unless the refused list holds an empty entry.
    if (IsSevenBitText(text) && !refusedText && !tooLong) return messages;
    if (tooLong) messages.Add(wxString::Format(_("'%s' Contains too many characters"), text));
    // Not an else: "ééé" is both too long and outside seven bits, and gets both messages.
    if (!IsSevenBitText(text) || refusedText) messages.Add(wxString::Format(_("'%s' Is an Invalid Character"), text));
    return messages;
}

IdeWizardPage::IdeWizardPage(IdeWizard* wizard, int kind)
    : wxWizardPageSimple(wizard), m_wizard(wizard), m_kind(kind) {
    // Copied once, so the wizard must be non-null and have these members set before it makes its
    // pages; a later change to them is not seen here.
    m_trace = wizard->trace;
    m_help = wizard->help;
    m_config = wizard->config;
    m_project = wizard->project;
    m_projectInfo = wizard->projectInfo;
    m_workFolder = wizard->scratchFolder;
    m_title = WizardPageTitle(kind);
    // A project page leaves the settings pointers null, and the guards in the fill and summary
    // methods rely on that.
    switch (kind) {
        case WizKindForm: m_masterSettings = &wizard->formSettings; break;
        case WizKindDbm:
            m_masterSettings = &wizard->dbmSettings;
            m_dataSettings = &wizard->dbmDataSettings;
            m_fieldNames = &wizard->fieldNames;
            m_firstRecordValues = &wizard->firstRecordValues;
            break;
        case WizKindLineMode:
            m_masterSettings = &wizard->lnmSettings;
            m_dataSettings = &wizard->lnmDataSettings;
            break;
        default: break;
    }
    // Command events rise from a control to its parent, so the page can bind by id before the
    // control exists.
    Bind(wxEVT_CHECKBOX, &IdeWizardPage::OnFolderProjectCheck, this, WizFolderProjectCheckId);
    // The choice and delimiter handlers edit settings blocks: only pages of
    // kinds that have them get them.
    if (m_masterSettings) {
        Bind(wxEVT_CHOICE, &IdeWizardPage::OnDestinationSelect, this, WizDestinationChoiceId);
        Bind(wxEVT_CHOICE, &IdeWizardPage::OnUnitsSelect, this, WizUnitsChoiceId);
        Bind(wxEVT_CHOICE, &IdeWizardPage::OnOrientationSelect, this, WizOrientationChoiceId);
        Bind(wxEVT_CHOICE, &IdeWizardPage::OnDuplexSelect, this, WizDuplexChoiceId);
    }
    // A form page has master but no data settings: it gets the choice and preview handlers but no
    // delimiter check.
    if (m_dataSettings) Bind(wxEVT_TEXT, &IdeWizardPage::OnDelimiterText, this, WizDelimiterEntryId);
    if (m_masterSettings) Bind(wxEVT_BUTTON, &IdeWizardPage::OnPreviewButton, this, WizPreviewButtonId);
    Bind(wxEVT_TEXT, &IdeWizardPage::OnCharsPerLineText, this, WizCharsPerLineEntryId);
    Bind(wxEVT_TEXT, &IdeWizardPage::OnLinesPerPageText, this, WizLinesPerPageEntryId);
    Bind(wxEVT_TEXT, &IdeWizardPage::OnNumPagesText, this, WizNumPagesEntryId);
    Bind(wxEVT_SPIN, &IdeWizardPage::OnCharsPerLineSpin, this, WizCharsPerLineSpinId);
    Bind(wxEVT_SPIN, &IdeWizardPage::OnLinesPerPageSpin, this, WizLinesPerPageSpinId);
    Bind(wxEVT_SPIN, &IdeWizardPage::OnNumPagesSpin, this, WizNumPagesSpinId);
}

IdeWizardPage::~IdeWizardPage() {
    // A child window takes itself off its parent's list when deleted, so the base destructor does
    // not delete these two again. Nothing else may delete them while the slots still point to
    // them.
    delete checkBox;
    delete titleText;
}

void IdeWizardPage::FillUnitsChoice() {
    if (!unitsChoice) return;
    static const char* const entries[] = {"DOT3 (1/300 inch)", "PELS (1/240 inch)", "POINT (1/72 inch)",
                                          "MM (millimeter)",   "CM (centimeter)",   "INCH (inch)"};
    // The count must equal the number of entries, or the loop reads past the array or drops
    // choices. Without master settings only the control shows the default.
    FillKeywordChoice(unitsChoice, entries, 6, m_wizard->templateDefaults.unit,
                      m_masterSettings ? &m_masterSettings->units : nullptr);
    WidenChoice(unitsChoice, 200, 240);
}

void IdeWizardPage::FillOrientationChoice() {
    if (!orientationChoice) return;
    static const char* const entries[] = {"PORT (portrait)", "LAND (landscape)", "IPORT (inverse portrait)",
                                          "ILAND (inverse landscape)"};
    FillKeywordChoice(orientationChoice, entries, 4, m_wizard->templateDefaults.orientation,
                      m_masterSettings ? &m_masterSettings->orientation : nullptr);
    WidenChoice(orientationChoice, 225, 275);
}

void IdeWizardPage::FillDuplexChoice() {
    if (!duplexChoice) return;
    duplexChoice->Clear();
    for (const char* entry : {"None", "Regular Duplex", "Tumble Duplex"}) duplexChoice->Append(wxGetTranslation(entry));
    // No template default is used here: the first entry is selected and stored, so filling again
    // discards an earlier duplex pick.
    duplexChoice->SetSelection(0);
    if (m_masterSettings) m_masterSettings->duplexMode = duplexChoice->GetString(0);
    WidenChoice(duplexChoice, 225, 275);
}

namespace {

void ShowSummaryText(wxTextCtrl* target, const wxString& text) {
    if (!target) return;
    // ChangeValue sends no text event, where SetValue would.
    target->ChangeValue(text);
    target->ShowPosition(0);
}

}  // namespace

void IdeWizardPage::ShowFormSummary() {
    if (m_masterSettings) ShowSummaryText(masterSummaryText, FormSummaryText(*m_masterSettings, m_wizard->createProject));
}

void IdeWizardPage::ShowDBMSampleSummary() {
    // The guard tests for the blocks, not the kind: a line mode page has both and would pass with
    // its own settings.
    if (m_masterSettings && m_dataSettings)
        ShowSummaryText(dataSummaryText, DbmSampleSummaryText(*m_masterSettings, *m_dataSettings, m_wizard->fieldNames));
}

void IdeWizardPage::ShowDBMSubmissionSummary() {
    if (m_masterSettings && m_dataSettings)
        ShowSummaryText(dataSummaryText,
                    DbmSubmissionSummaryText(*m_masterSettings, *m_dataSettings, m_wizard->fieldNames));
}

void IdeWizardPage::ShowLNMSampleSummary() {
    if (m_masterSettings && m_dataSettings)
        ShowSummaryText(dataSummaryText, LineModeSampleSummaryText(*m_masterSettings, *m_dataSettings));
}

void IdeWizardPage::ShowLNMSubmissionSummary() {
    if (m_masterSettings && m_dataSettings)
        ShowSummaryText(dataSummaryText, LineModeSubmissionSummaryText(*m_masterSettings, *m_dataSettings));
}

void IdeWizardPage::OnFolderProjectCheck(wxCommandEvent& event) { m_wizard->createProject = event.IsChecked(); }

// This and the next three handlers use m_masterSettings untested, because the constructor binds
// them only when it is set. Keep that condition if they are bound or called elsewhere.
void IdeWizardPage::OnDestinationSelect(wxCommandEvent& event) { m_masterSettings->formFolder = event.GetString(); }

void IdeWizardPage::OnUnitsSelect(wxCommandEvent& event) { m_masterSettings->units = event.GetString(); }

void IdeWizardPage::OnOrientationSelect(wxCommandEvent& event) { m_masterSettings->orientation = event.GetString(); }

void IdeWizardPage::OnDuplexSelect(wxCommandEvent& event) { m_masterSettings->duplexMode = event.GetString(); }

void IdeWizardPage::OnPreviewButton(wxCommandEvent&) {
    // Shown and closed (or not shown when the form could not be rendered) by now.
    auto* preview = new WizBitmapPreview(m_wizard, m_trace, m_masterSettings->formFilePath);
    // Destroy puts off deleting a dialog until its pending events are handled.
    preview->Destroy();
}

void IdeWizardPage::OnDelimiterText(wxCommandEvent&) {
    if (!delimiterEntry) return;
    bool allowControlCodes = true;
    if (fieldsEntry) {
        long fields = 0;
        // An empty fields entry leaves the count at 0, so control codes are allowed; 1 allows them
        // as well, 2 does not.
        fieldsEntry->GetValue().ToLong(&fields);
        allowControlCodes = fields < 2;
    }
    const wxString text = delimiterEntry->GetValue();
    const wxArrayString messages = CheckDelimiterText(text, allowControlCodes, refusedDelimiters);
    if (messages.empty()) {
        // Clearing the entry is accepted but not remembered, so the last non-empty delimiter
        // remains the one to restore.
        if (!text.empty()) LastAcceptedDelimiter() = text;
        return;
    }
    for (const wxString& message : messages) ShowWizardError(message, _("Invalid Field Delimiter"));
    // Restoring with ChangeValue sends no text event, so this check does not run again on the
    // restored text.
    delimiterEntry->ChangeValue(LastAcceptedDelimiter());
    delimiterEntry->SetInsertionPointEnd();
}

wxString& LastAcceptedNumericText(int field) {
    static wxString texts[5];
    // Slots run from 0 to 4; any other field, such as -1 or 5, shares slot 0 instead of indexing
    // outside the array.
    return texts[field < 0 || field > 4 ? 0 : field];
}

void IdeWizardPage::OnCharsPerLineText(wxCommandEvent&) {
    // The field kind must belong to the entry and spin button passed with it.
    CheckNumericEntryText(WizCharsPerLineField, charsPerLineEntry, charsPerLineSpin);
}

void IdeWizardPage::OnLinesPerPageText(wxCommandEvent&) {
    CheckNumericEntryText(WizLinesPerPageField, linesPerPageEntry, linesPerPageSpin);
}

void IdeWizardPage::OnNumPagesText(wxCommandEvent&) { CheckNumericEntryText(WizNumPagesField, numPagesEntry, numPagesSpin); }

// The spin handlers take the reverse path, with the same entry and spin pairs as the text
// handlers.
void IdeWizardPage::OnCharsPerLineSpin(wxSpinEvent&) { FollowSpinButton(charsPerLineEntry, charsPerLineSpin); }

void IdeWizardPage::OnLinesPerPageSpin(wxSpinEvent&) { FollowSpinButton(linesPerPageEntry, linesPerPageSpin); }

void IdeWizardPage::OnNumPagesSpin(wxSpinEvent&) { FollowSpinButton(numPagesEntry, numPagesSpin); }

}  // namespace zorpwiz
