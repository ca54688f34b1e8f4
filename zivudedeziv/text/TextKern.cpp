// The kerning dialog (SETKERN, INDEXKERN).
#include "TextKern.h"

#include <wx/combobox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "TextBuilders.h"

namespace {

// Reads a kerning command back from the cursor's line, offers its values in a dialog and builds
// the text that replaces it. ZORPSetKernCmd drives this: it starts from the keyword's defaults
// and, unless the action is 301, has ReadKernCommand overwrite them. The resulting KernValues fill
// the controls first and later serve KernCommand as fallback for empty or unusable entries. Combo
// entries hold value and description in one string, so KernEntryValue cuts out the value both when
// an entry is matched and when the command is built. With INDEXKERN an index name goes in front of
// the bracket.
bool IsIndexKern(const wxString& keyword) { return keyword == "INDEXKERN"; }

// An optional sign followed by digits only.
bool IsIntegerText(const wxString& text) {
    // The sign is skipped before the length test, so a lone "-" is refused just like an empty
    // text. "+2" passes, while "1.5" fails at the point.
    size_t i = (text.StartsWith("+") || text.StartsWith("-")) ? 1 : 0;
    if (i >= text.length()) return false;
    for (; i < text.length(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

wxArrayString Entries(std::initializer_list<const char*> entries) {
    wxArrayString list;
    for (const char* e : entries) list.Add(e);
    return list;
}

}  // namespace

KernValues DefaultKernValues(const wxString& keyword) {
    KernValues v;
    if (IsIndexKern(keyword)) v.index = "/K1";
    return v;
}

wxArrayString PairWiseKernPresets() {
    return Entries({" 0     Disable", "null   Keep current", ".5     Looser", " 1     Regular", " 1.5   Tight",
                    " 2     Tighter"});
}

wxArrayString TrackKernPresets() {
    return Entries({" 0     Disable", "null   Keep current", "-3     Tightest", "-2     Tighter", "-1     Tight",
                    " 1     Loose", " 2     Looser", " 3     Loosest"});
}

bool ReadKernCommand(EditRequest& request, const wxString& keyword, KernValues& v) {
    v.line = request.m_line;
    wxArrayString t;
    const int n = request.ParseCommandOperands(v.line, t, true);
    const bool indexed = IsIndexKern(keyword);
    // Counted from the end, the keyword is 1, "]" 2, the degree 3, the track value 4, the
    // pair-wise value 5, "[" 6 and the index name 7. This test has to come before at(), which does
    // no range check of its own.
    if (n < (indexed ? 7 : 6)) {
        request.ShowParamsNotOnSameLineError(keyword);
        return false;
    }
    auto at = [&t, n](int back) { return t[size_t(n - back)]; };
    if (at(2) != "]" || at(6) != "[") {
        request.ShowParamsError(keyword);
        return false;
    }
    v.degree = at(3);
    v.track = at(4);
    v.pairWise = at(5);
    if (indexed) v.index = at(7);
    v.prefix.clear();
    // The first argument is the position of the last token in front of the command. "/K1 [ 1 -1 0
    // ] INDEXKERN" has 7 tokens, so 7 - 8 = -1 and nothing is left for the prefix.
    request.AppendStrings(n - (indexed ? 8 : 7), v.prefix, t);
    return true;
}

wxString KernEntryValue(const wxString& text) {
    wxString value = text;
    // Leading blanks must go first, or the cut at the first blank would return an empty text: "
    // 1.5   Tight" becomes "1.5".
    value.Trim(false);
    return value.BeforeFirst(' ');
}

bool SelectComboValue(wxComboBox* combo, const wxString& value) {
    bool found = false;
    int at = wxNOT_FOUND;
    for (unsigned i = 0; i < combo->GetCount() && !found; ++i) {
        if (KernEntryValue(combo->GetString(i)) == value) {
            at = int(i);
            found = true;
        }
    }
    // A value without a preset, such as "0.7", gets an entry of its own, so opening the dialog
    // does not change what was read.
    if (!found) at = combo->Append(value);
    combo->SetSelection(at);
    combo->SetSelection(0, 1);
    return found;
}

// With " 1.5   Tight", an empty track text and degree "2.5", and with track "-1" and degree "0"
// read before, SETKERN yields "[1.5 -1 0] SETKERN". The degree falls back because it has to be an
// integer or "null".
wxString KernCommand(const KernValues& read, const wxString& keyword, const wxString& pairWise,
                     const wxString& track, const wxString& degree, const wxString& index) {
    auto chosen = [](const wxString& typed, const wxString& fallback) {
        const wxString value = KernEntryValue(typed);
        return value.empty() ? fallback : value;
    };
    const wxString degreeValue = KernEntryValue(degree);
    wxString command = "[" + chosen(pairWise, read.pairWise) + " " + chosen(track, read.track) + " " +
                       (IsIntegerText(degreeValue) || degreeValue == "null" ? degreeValue : read.degree) + "] ";
    if (IsIndexKern(keyword)) {
        // The slash is added when it was not typed, so "K2" becomes "/K2".
        wxString name = index.empty() ? read.index : index;
        if (!name.StartsWith("/")) name.Prepend("/");
        command = name + " " + command;
    }
    return read.prefix + command + keyword;
}

bool ZORPSetKernCmd(MyMenu& menu, int action, const wxString& keyword) {
    KernValues v = DefaultKernValues(keyword);
    v.line = menu.m_line;
    if (action != 301 && !ReadKernCommand(menu, keyword, v)) return false;
    const bool indexed = IsIndexKern(keyword);
    const int a = menu.m_extraWidth;
    const wxString title = wxString::Format(action == 301 ? _("Insert %s Command") : _("Edit %s Command"), keyword);
    MyDialogPtr owner(new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6399, title, wxDefaultPosition,
                                   wxSize(4 * a + 475, a + 260 + (indexed ? 35 : 0))));
    MyDialog& dialog = *owner;
    dialog.Centre(wxBOTH);

    wxWindow* above = &dialog;
    MyTextCtrl* index = nullptr;
    if (indexed) {
        index = new MyTextCtrl(&dialog, 6399, wxString(), wxDefaultPosition, wxDefaultSize, 0, 0);
        index->SetValue(v.index);
        dialog.m_text.controls[2] = index;
        auto* label = new wxStaticText(&dialog, 6399, _("Kern Index"));
        menu.PlaceControl(&dialog, &dialog, wxTop, label, index, a + 15, 20, 0, 20);
        above = index;
    }
    const wxFont listFont(9, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    const struct {
        const char* label;
        const char* tip;
        wxArrayString presets;
        const wxString* value;
    } rows[] = {
        {"Pair-wise Kerning", "Enable pair-wise kerning.\nRecommended value is 1 (may be a real number).",
         PairWiseKernPresets(), &v.pairWise},
        {"Generic Track Kerning",
         "Enable generic track kerning.\nRecommended value range is -3 to +3 (may be a real number).",
         TrackKernPresets(), &v.track},
        {"Track Kerning Degree", "Enable track kerning degree.\nCommon value range is from -3 to +3 (must be an integer).",
         TrackKernPresets(), &v.degree},
    };
    wxComboBox* combos[3] = {};
    for (size_t i = 0; i < 3; ++i) {
        auto* label = new wxStaticText(&dialog, 6399, wxGetTranslation(rows[i].label));
        auto* combo = new MyComboBox(&dialog, 6399, wxString());
        combo->Append(rows[i].presets);
        combo->SetFont(listFont);
        SelectComboValue(combo, *rows[i].value);
        label->SetToolTip(wxGetTranslation(rows[i].tip));
        menu.PlaceControlBelow(&dialog, above, above == &dialog ? wxTop : wxBottom, label, combo, a / 4 + 40, 25, 0, 20,
                               80);
        combos[i] = combo;
        above = combo;
    }
    dialog.SetAutoLayout(true);
    dialog.Layout();
    // The box is sized from the placed combos, so this has to follow Layout(). With a first top of
    // 50 and a last bottom of 140 it starts at 28 and is 127 high.
    const wxRect first = combos[0]->GetRect(), last = combos[2]->GetRect();
    new wxStaticBox(&dialog, 6399, _("Select or Enter Values"), wxPoint(5, first.GetTop() - 22),
                    wxSize(dialog.GetClientSize().x - 10, last.GetBottom() + 15 - (first.GetTop() - 22)));
    combos[2]->SetFocus();

    if (dialog.ShowModal() != 5100) return false;
    const wxString command = KernCommand(v, keyword, combos[0]->GetValue(), combos[1]->GetValue(),
                                         combos[2]->GetValue(), index ? index->GetValue() : wxString());
    // Old length from the operands column on, minus the new length: a line of 40 characters,
    // column 10 and a command of 25 give 5. A longer command gives a negative number.
    menu.m_lengthDelta = int(v.line.length()) - menu.m_operandsColumn - int(command.length());
    menu.m_commandText = command + menu.m_trailingText;
    return true;
}
