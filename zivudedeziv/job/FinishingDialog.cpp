// The finishing dialog: a feature list and the chosen feature's options; the
// option last chosen per feature comes back when the feature does.
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/stattext.h>

#include "DrawingCommands.h"
#include "FinishingCommand.h"
#include "JobBuilders.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "OperandChecks.h"
#include "ZORPTokenIterator.h"

namespace {

// One feature with the options it offers beyond ON and OFF; an empty list, as for Offset, leaves
// just those two.
struct FeatureRow {
    const char* name;
    std::initializer_list<const char*> options;
};

const FeatureRow kFeatures[] = {
    {"Staple",
     {"SinglePortrait", "SingleLandscape", "DualLandscape", "RightPortrait", "RightLandscape", "RightDualPortrait",
      "DualPortrait", "DualBottomPortrait", "DualLandscapeLeft", "DualLandscapeRight", "DualPortraitLeft",
      "DualPortraitRight", "1UpLeft", "1UpRight", "2Left", "Center"}},
    {"Offset", {}},
    {"Bind", {"LeftPortrait", "RightPortrait"}},
    {"Fold", {"CFold", "ZFold", "Zfold2", "TriFold2I", "TriFold2O", "HalfFoldI", "HalfFoldO", "GateFoldI", "GateFoldO"}},
    {"MakeBooklet", {"BookletFold", "BookletSaddleStitch"}},
    {"Punch",
     {"Left:Two", "Left:Three", "Left:Four", "Top:Two", "Top:Three", "Top:Four", "Right:Two", "Right:Three",
      "Right:Four"}}};

// Refills the option list for the selected feature and selects the option
// remembered for it ("ON" when none is).
void RefillFinishingOptions(MyDialog& d) {
    // Both slots must already hold the two combo boxes, as the pointers are cast and used without
    // a check. The command function fills them before it binds the events.
    auto* names = static_cast<wxComboBox*>(d.m_job.controls[0]);
    auto* options = static_cast<wxComboBox*>(d.m_job.controls[1]);
    options->Clear();
    const wxString feature = names->GetValue();
    options->Append(FinishingOptions(feature));
    wxString remembered;
    // Without a selected feature or a remembered option, entry 0 is chosen, which FinishingOptions
    // makes "ON".
    if (names->GetSelection() == wxNOT_FOUND || !RememberedFinishingOption(d.m_job.rememberedOptions, feature, remembered)) {
        options->SetSelection(0);
        return;
    }
    // The search is case-sensitive. A remembered option that the feature does not list is
    // appended, so an unusual option from an edited command survives a change of feature and back,
    // although Clear() has just emptied the list.
    int at = options->FindString(remembered, true);
    if (at == wxNOT_FOUND) at = options->Append(remembered);
    options->SetSelection(at);
}

// Stores the current pair under the feature's name. It must run while the option list still
// belongs to the selected feature, or the option would be filed under the wrong one.
void RememberChosenOption(MyDialog& d) {
    auto* names = static_cast<wxComboBox*>(d.m_job.controls[0]);
    auto* options = static_cast<wxComboBox*>(d.m_job.controls[1]);
    RememberFinishingOption(d.m_job.rememberedOptions, names->GetValue(), options->GetValue());
}

// Appends the text when the list lacks it, and selects it.
void SelectOrAppend(wxComboBox* list, const wxString& text) {
    // Lets a read-only list show a name or option from the edited command that it does not offer.
    int at = list->FindString(text, true);
    if (at == wxNOT_FOUND) at = list->Append(text);
    list->SetSelection(at);
}

}  // namespace

wxArrayString FinishingFeatureNames() {
    wxArrayString names;
    for (const FeatureRow& row : kFeatures) names.Add(row.name);
    return names;
}

// An unknown feature gets ON and OFF alone. These two stay in front, because the refill relies on
// entry 0 being "ON".
wxArrayString FinishingOptions(const wxString& feature) {
    wxArrayString options;
    options.Add("ON");
    options.Add("OFF");
    for (const FeatureRow& row : kFeatures)
        if (feature == row.name)
            for (const char* o : row.options) options.Add(o);
    return options;
}

// The option is left untouched when nothing is found. Entries are split at the first comma, so an
// option may contain commas but a feature name may not.
bool RememberedFinishingOption(const wxArrayString& remembered, const wxString& feature, wxString& option) {
    bool found = false;
    for (const wxString& entry : remembered) {
        if (entry.BeforeFirst(',') != feature) continue;
        option = entry.AfterFirst(',');
        found = true;
    }
    return found;
}

// Replacing the entry in place keeps one entry per feature as long as the list is changed only
// through here.
void RememberFinishingOption(wxArrayString& remembered, const wxString& feature, const wxString& option) {
    for (wxString& entry : remembered) {
        if (entry.BeforeFirst(',') == feature) {
            entry = feature + "," + option;
            return;
        }
    }
    remembered.Add(feature + "," + option);
}

// Walks backward from the keyword, so the option is met before the feature. The values are
// assigned only after all checks have passed; a refused read leaves them and the replace position
// as they were.
bool ReadFinishingCommand(EditRequest& r, const wxString& keyword, FinishingValues& v) {
    ZORPTokenIterator it;
    it.SetString(r.m_text, OperandMask, nullptr);
    // The position is clamped first, since a negative one would become a huge unsigned number.
    if (it.SeekToPosition(unsigned(std::max(0, r.m_keywordPos))) < 0 || !it.HasMoreTokensBackward(OperandMask)) {
        r.ShowNotEnoughParamsError(keyword);
        return false;
    }
    const ZORPToken option = it.GetPreviousToken(OperandMask);
    if (option.GetType() != ZORPToken::STRING && option.GetType() != ZORPToken::LITERAL) {
        r.ShowParamsError(keyword);
        return false;
    }
    if (!it.HasMoreTokensBackward(OperandMask)) {
        r.ShowNotEnoughParamsError(keyword);
        return false;
    }
    const ZORPToken feature = it.GetPreviousToken(OperandMask);
    // The feature must be a literal name, while the option above may also be a string.
    if (feature.GetType() != ZORPToken::LITERAL) {
        r.ShowParamsError(keyword);
        return false;
    }
    v.feature = feature.GetLexeme();
    if (v.feature.StartsWith("/")) v.feature.Remove(0, 1);
    v.option = option.GetLexeme();
    // Strips either spelling down to the bare option: "(SinglePortrait)" gives "SinglePortrait"
    // and "/ON" gives "ON". WriteFinishingCommand puts the marks back.
    if (v.option.StartsWith("(")) v.option.Remove(0, 1);
    if (v.option.EndsWith(")")) v.option.RemoveLast();
    if (v.option.StartsWith("/")) v.option.Remove(0, 1);
    // Replacement starts at the feature, the first of the two operands in the source.
    r.m_replaceStart = int(feature.GetStartPos());
    r.m_trailingText.clear();
    r.CollectRestOfLine();
    return true;
}

wxString WriteFinishingCommand(const FinishingValues& v) {
    // The comparison is case-sensitive. Offset with "ON" gives "/Offset /ON SETFINISHING", Staple
    // with "Center" gives "/Staple (Center) SETFINISHING", and a lower-case "on" would be written
    // as a string.
    const bool onOff = v.option == "ON" || v.option == "OFF";
    return "/" + v.feature + " " + (onOff ? "/" + v.option : "(" + v.option + ")") + " SETFINISHING";
}

// Action 301 inserts, starting from the default Staple and SinglePortrait; other actions read the
// command first. False means a refused read, already reported to the user, or a dialog that was
// not accepted.
bool ZORPSetFinishingCmd(MyMenu& menu, int action, const wxString& keyword) {
    const bool insert = action == 301;
    FinishingValues v;
    if (!insert && !ReadFinishingCommand(menu, keyword, v)) return false;

    MyDialog* dialog = new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6399,
                                    insert ? _("Insert a SETFINISHING Command") : _("Edit a SETFINISHING Command"),
                                    wxDefaultPosition, wxSize(3 * menu.m_extraWidth + 380, 200));
    const MyDialogPtr owner(dialog);
    auto* nameLabel = new wxStaticText(dialog, 6399, _("Feature Name"));
    auto* names = new wxComboBox(dialog, 6397, wxString(), wxDefaultPosition, wxDefaultSize, FinishingFeatureNames(),
                                 wxCB_READONLY);
    menu.PlaceControlBelow(dialog, dialog, wxTop, nameLabel, names, 50, 20, 0, 0, 80);
    auto* optionLabel = new wxStaticText(dialog, 6399, _("Feature Option"));
    auto* options = new wxComboBox(dialog, 6398, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                   wxCB_READONLY);
    menu.PlaceControlBelow(dialog, names, wxBottom, optionLabel, options, 50, 20, 0, 0, 80);
    dialog->m_job.controls[0] = names;
    dialog->m_job.controls[1] = options;
    dialog->m_job.rememberedOptions.Clear();
    // A new feature refills the options, and a new option is remembered at once, so no extra step
    // is needed when the user leaves a feature.
    names->Bind(wxEVT_COMBOBOX, [dialog](wxCommandEvent&) { RefillFinishingOptions(*dialog); });
    options->Bind(wxEVT_COMBOBOX, [dialog](wxCommandEvent&) { RememberChosenOption(*dialog); });

    SelectOrAppend(names, v.feature);
    // Selecting from code sends no event, so the refill is called directly. Nothing is remembered
    // yet, so it selects "ON" at first.
    RefillFinishingOptions(*dialog);
    SelectOrAppend(options, v.option);
    // Records the opening option and then refills from it. For a new command this stores
    // "Staple,SinglePortrait", and the second refill selects that option at index 2, behind ON and
    // OFF.
    RememberChosenOption(*dialog);
    RefillFinishingOptions(*dialog);
    dialog->SetAutoLayout(true);
    dialog->Layout();
    if (dialog->ShowModal() != 5100) return false;

    v.feature = names->GetValue();
    v.option = options->GetValue();
    const wxString command = WriteFinishingCommand(v);
    menu.m_commandText = command;
    if (!insert) {
        // The cursor offset is worked out from the bare command, before the rest of the line is
        // appended. An insertion replaces nothing and has no trailing text to add.
        SetCommandCursorBackOff(menu, menu.m_replaceStart, command);
        menu.m_commandText << menu.m_trailingText;
    }
    return true;
}
