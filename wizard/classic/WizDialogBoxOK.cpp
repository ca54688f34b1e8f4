// The classic dialog's OK button: the fields in a fixed order, the first
// problem reported with the focus on its control, then the overwrite questions.
#include "WizDialogBox.h"

#include "MBCSPath.h"
#include "MyWizard.h"
#include "trace/TraceLog.h"
#include "WizFiles.h"
#include "WizWidgets.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

namespace zorpwiz {

namespace {

// The message texts that vary with the wizard kind, stored untranslated. OnOK translates each one
// at the moment it is shown.
struct ClassicKindTexts {
    const char* masterMissing;
    const char* masterTitle;
    const char* newName;
    const char* newNameTitle;
    const char* folderMissing;
    const char* folderBlank;
    const char* overwrite;
};

// The tables are static, so the returned reference stays valid after the call. A kind other than
// form or line mode gets the DBM texts.
const ClassicKindTexts& KindTexts(int kind) {
    static const ClassicKindTexts form = {
        "Selected Form file NOT available", "Invalid Form File", "New Form filename NOT available",
        "Invalid New Form File", "Directory location for Form file does NOT exist",
        "Directory name for Form file contains a blank space", "Overwrite Existing Form file?"};
    static const ClassicKindTexts dbm = {
        "Selected Master file NOT available", "Invalid Master File", "New Master filename NOT available",
        "Invalid New Master File", "Directory location for Master file does NOT exist",
        "Directory name for Master file contains a blank space", "Overwrite Existing DBM file?"};
    static const ClassicKindTexts jdt = {
        "Selected JDT file NOT available", "Invalid JDT File", "New JDT filename NOT available",
        "Invalid New JDT File", "Directory location for JDT file does NOT exist",
        "Directory name for JDT file contains a blank space", "Overwrite Existing JDT file?"};
    return kind == WIZ_KIND_FORM ? form : kind == WIZ_KIND_LINE_MODE ? jdt : dbm;
}

// The focus is set after the message because the box takes it while open. The result is false in
// every case, so a check can return this call directly.
bool RefuseAt(wxWindow* control, const wxString& message, const wxString& title) {
    ShowWizardError(message, title);
    if (control) control->SetFocus();
    return false;
}


// The invalid text ends with a line break because the permitted range is appended to it.
struct ClassicNumberTexts {
    const char* empty;
    const char* zero;
    const char* invalid;
    const char* title;
};

// A field the current dialog does not have counts as valid, which lets OnOK list every check
// without testing for the kind. An empty text, a zero and a value outside the range each get their
// own message.
bool CheckOkNumber(wxTextCtrl* field, wxSpinButton* spin, const ClassicNumberTexts& t) {
    if (!field) return true;
    const wxString text = field->GetValue();
    if (text.empty()) return RefuseAt(field, wxGetTranslation(t.empty), wxGetTranslation(t.title));
    long n = 0;
    size_t digits = 0;
    while (digits < text.length() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    // Only the leading digits are read, so "12ab" counts as 12. With no leading digit, as in "abc"
    // or "-5", n is 0 and the zero message appears.
    text.Left(digits).ToLong(&n);
    if (n == 0) return RefuseAt(field, wxGetTranslation(t.zero), wxGetTranslation(t.title));
    // The limits come from the spin button; without one, a non-zero number passes unchecked.
    if (spin) {
        const unsigned short value = static_cast<unsigned short>(n);
        const unsigned short low = static_cast<unsigned short>(spin->GetMin());
        const unsigned short high = static_cast<unsigned short>(spin->GetMax());
        if (value < low || value > high)
            return RefuseAt(field,
                            wxGetTranslation(t.invalid) + wxString::Format(_("Valid Range: (%d ... %d)"), int(low),
                                                                           int(high)),
                            wxGetTranslation(t.title));
    }
    return true;
}

// Any answer other than Yes, including closing the box, counts as a refusal.
bool AskOverwrite(wxWindow* parent, const wxString& question) {
    wxMessageDialog box(parent, question, _("File Name Already Exists"), wxYES_NO | wxICON_EXCLAMATION | wxCENTRE);
    return box.ShowModal() == wxID_YES;
}

}  // namespace

// Checks run from the files through names, folders and delimiter to the numbers, and the first
// failure returns with the dialog still open. The two target paths are put together along the way
// and used only for the overwrite questions at the end.
void WizDialogBox::OnOK(wxCommandEvent& /*event*/) {
    MethodTrace methodTrace(trace, 512, "MyDialog::OnOK()");
    const int kind = OwnerKind();
    const ClassicKindTexts& texts = KindTexts(kind);
    wxString newMasterPath, newDataPath;
    const wxString none = NoFileEntry();
    // Every control is tested for null first, since a control that is absent simply has nothing to
    // check.
    if (dataCombo && (dataCombo->GetValue().empty() || dataCombo->GetValue().Contains(none))) {
        RefuseAt(dataCombo, _("Selected Data file NOT available"), _("Invalid Data File"));
        return;
    }
    if (masterCombo && (masterCombo->GetValue().empty() || masterCombo->GetValue().Contains(none))) {
        RefuseAt(masterCombo, wxGetTranslation(texts.masterMissing), wxGetTranslation(texts.masterTitle));
        return;
    }
    if (newMasterNameText && !NamesAFile(newMasterNameText->GetValue())) {
        RefuseAt(newMasterNameText, wxGetTranslation(texts.newName), wxGetTranslation(texts.newNameTitle));
        return;
    }
    if (newDataNameText && !NamesAFile(newDataNameText->GetValue())) {
        RefuseAt(newDataNameText, _("New Data filename NOT available"), _("Invalid New Data File"));
        return;
    }
    if (folderListChoice) {
        const wxString folder = folderListChoice->GetStringSelection();
        if (folder.empty() || !wxFileName::DirExists(folder)) {
            RefuseAt(folderListChoice, wxGetTranslation(texts.folderMissing), _("Invalid New Directory Location"));
            return;
        }
        // Blanks are refused in this folder only; the data location below is tested just for
        // existence.
        if (folder.Contains(" ")) {
            RefuseAt(folderListChoice, wxGetTranslation(texts.folderBlank), _("Invalid New Directory Location"));
            return;
        }
        // Without a name field the path is only the folder. FileExists is false for a directory,
        // so no overwrite question follows from it.
        newMasterPath = MBCS_JoinPath(folder, newMasterNameText ? newMasterNameText->GetValue() : wxString());
    }
    if (locationChoice) {
        const wxString folder = locationChoice->GetStringSelection();
        if (folder.empty() || !wxFileName::DirExists(folder)) {
            RefuseAt(locationChoice, _("Directory location for Data file does NOT exist"),
                     _("Invalid New Directory Location"));
            return;
        }
        newDataPath = MBCS_JoinPath(folder, newDataNameText ? newDataNameText->GetValue() : wxString());
    }
    if (delimiterText && delimiterText->GetValue().empty()) {
        RefuseAt(delimiterText, _("Field Delimiter CANNOT be empty"), _("Invalid Field Delimiter"));
        return;
    }
    static const ClassicNumberTexts records = {"Data Records value CANNOT be empty", "Data Records value CANNOT be zero",
                                               "Data Records value is invalid.\n", "Invalid Number of Data Records"};
    static const ClassicNumberTexts buffer = {"Record Buffer Size CANNOT be empty", "Record Buffer Size CANNOT be zero",
                                              "Record Buffer Size value is invalid.\n", "Invalid Record Buffer Size"};
    static const ClassicNumberTexts chars = {"Characters Per Line value CANNOT be empty",
                                             "Characters Per Line value CANNOT be zero",
                                             "Characters Per Line value is invalid.\n",
                                             "Invalid Number of Characters Per Line"};
    static const ClassicNumberTexts lines = {"Lines Per Page value CANNOT be empty", "Lines Per Page value CANNOT be zero",
                                             "Lines Per Page value is invalid.\n", "Invalid Number of Lines Per Page"};
    static const ClassicNumberTexts pages = {"Number of Pages value CANNOT be empty",
                                             "Number of Pages value CANNOT be zero",
                                             "Number of Pages value is invalid.\n", "Invalid Number of Pages"};
    // The || stops at the first failure, so the user sees one message and the focus stays on that
    // field.
    if (!CheckOkNumber(recordsText, recordsSpin, records) || !CheckOkNumber(bufferSizeText, bufferSizeSpin, buffer))
        return;
    // The characters-per-line fields are checked as a pair, and only when both are present. The
    // lines-per-page fields follow the same rule.
    if (dataCharsText && jdtCharsText &&
        (!CheckOkNumber(dataCharsText, dataCharsSpin, chars) || !CheckOkNumber(jdtCharsText, jdtCharsSpin, chars)))
        return;
    if (dataLinesText && jdtLinesText &&
        (!CheckOkNumber(dataLinesText, dataLinesSpin, lines) || !CheckOkNumber(jdtLinesText, jdtLinesSpin, lines)))
        return;
    if (!CheckOkNumber(pagesText, pagesSpin, pages)) return;
    // The data question is left out for forms, and both questions are left out when selectFolder
    // is set.
    const bool askData = kind != WIZ_KIND_FORM && !selectFolder;
    const bool askMaster = !selectFolder;
    // Both answers start as yes, so a question that is not asked never holds the dialog back.
    bool dataYes = true, masterYes = true;
    if (askData && !newDataPath.empty() && wxFileName::FileExists(newDataPath))
        dataYes = AskOverwrite(this, _("Overwrite Existing Data file?"));
    // Writing back to the file already named in the master settings needs no confirmation. The
    // owner test has to come before the comparison that reads through it, so without an owner the
    // question is skipped.
    if (askMaster && !newMasterPath.empty() && owner && newMasterPath != owner->masterSettings.fileName &&
        wxFileName::FileExists(newMasterPath))
        masterYes = AskOverwrite(this, wxGetTranslation(texts.overwrite));
    // Both questions may have been asked by now, as a No for the data file does not suppress the
    // one for the master. The dialog closes only if neither was refused.
    if (dataYes && masterYes) {
        FinishClassicDialog(this, wxID_OK);
        return;
    }
    // After a refusal the focus goes to the name that has to change. If both were refused, the
    // data name comes first.
    if (!dataYes) {
        if (newDataNameText) newDataNameText->SetFocus();
    } else if (newMasterNameText) {
        newMasterNameText->SetFocus();
    }
}

}  // namespace zorpwiz
