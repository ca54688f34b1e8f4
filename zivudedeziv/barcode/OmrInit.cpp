// The OMRINIT dialog: the mark codes a mailer reads from the pages.
#include "OmrInit.h"

#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include "BarcodeBuilders.h"
#include "DrawingCommands.h"
#include "MarkingDialogCommon.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "OperandChecks.h"
#include "text/ZORPPsprintf.h"
#include "ZORPTokenIterator.h"

namespace {

// The limits are doubles so that the full 32-bit range of the annexes fits. The name stays
// untranslated here and goes through wxGetTranslation when a message is built.
struct CountRule {
    const char* name;
    double minimum, maximum;
};
// In reading order: the annexes stand last.
const CountRule kCounts[3] = {
    {"Annexes", -2147483648.0, 2147483647.0}, {"Fold Count", 0, 255}, {"Feed Count", 0, 255}};

// The sign needs a test of its own because the range tests let it through: "+5" lies within 0 to
// 255, and the annexes' range admits "-3".
bool IsSigned(const wxString& text) { return text.StartsWith("+") || text.StartsWith("-"); }

// The format is the untranslated text, looked up here; its numbered arguments let a translation
// change their order.
wxString Line(const char* format, const wxString& name, const wxString& value) {
    wxString line;
    psprintf(line, wxGetTranslation(format), name, value);
    return line;
}

}  // namespace

// The operands stand in front of the keyword, so the reading goes backward from it: "/F 1 2 3
// OMRINIT" gives annexes 3, fold 2, feed 1 and then the plex. A refusal can come midway, with some
// values already set, so the caller must drop them on false.
bool ReadOMRInitCommand(EditRequest& r, const wxString& keyword, OMRInitValues& v) {
    ZORPTokenIterator it;
    it.SetString(r.m_text, OperandMask, nullptr);
    auto notEnough = [&]() {
        r.ShowNotEnoughParamsError(keyword);
        return false;
    };
    // The clamp keeps a negative position from turning into a huge unsigned one.
    if (it.SeekToPosition(unsigned(std::max(0, r.m_keywordPos))) < 0) return notEnough();
    // Same order as kCounts, since one index serves both.
    wxString* slots[3] = {&v.annexes, &v.fold, &v.feed};
    wxArrayString problems;
    int firstCount = r.m_keywordPos;
    for (int i = 0; i < 3; ++i) {
        if (!it.HasMoreTokensBackward(OperandMask)) return notEnough();
        wxString text;
        const bool operand = r.GetPreviousOperand(it, true, text);
        *slots[i] = text;
        // After the loop this is the start of the leftmost count, the feed count, where the
        // replaced span begins if no plex is found.
        firstCount = ReadTokenStart(it);
        const wxString name = wxGetTranslation(kCounts[i].name);
        bool invalid = false;
        // One problem at most per operand: its kind is tested first, then the sign, then the
        // range. A fold count of "-1" is therefore reported as signed and not as out of range.
        if (!operand)
            problems.Add(Line("The '%1$s' value '%2$s' is invalid.", name, text));
        else if (IsSigned(text))
            problems.Add(Line("The '%1$s' value '%2$s' must be unsigned.", name, text));
        else if (IsNumericValue(&invalid, text, true, kCounts[i].minimum, kCounts[i].maximum) && invalid)
            problems.Add(Line("The '%1$s' value '%2$s' is invalid.", name, text));
    }
    // A fourth token must exist, whatever it is. Its absence refuses the command, while a token
    // that is no literal only brings a warning.
    if (!it.HasMoreTokensBackward(OperandMask)) return notEnough();
    const ZORPToken plex = it.GetPreviousToken(OperandMask);
    v.plex = "/F";
    if (plex.GetType() != ZORPToken::LITERAL) {
        // The token belongs to the command before: the span starts at the counts.
        problems.Add(wxString(_("The 'Plex' value is missing; /F will be used.")));
        r.m_replaceStart = firstCount;
    } else {
        // A literal is part of the span even when its name is wrong, so the rewritten command
        // replaces it with the plex chosen in the dialog.
        r.m_replaceStart = int(plex.GetStartPos());
        // The comparison is exact: "/f" is reported and /F stays.
        if (plex.GetLexeme() == "/F" || plex.GetLexeme() == "/B")
            v.plex = plex.GetLexeme();
        else {
            wxString line;
            psprintf(line, wxGetTranslation("The 'Plex' value '%s' is invalid and will be ignored."),
                     plex.GetLexeme());
            problems.Add(line);
        }
    }
    // Problems were found annexes first; the box lists them in that order.
    ShowReadProblems(r, problems);
    r.m_trailingText.clear();
    r.CollectRestOfLine();
    return true;
}

// The counts are written in the reverse of the reading order: feed 1, fold 2 and annexes 3 become
// "/F 1 2 3 OMRINIT". Nothing is checked here.
wxString WriteOMRInitCommand(const OMRInitValues& v, const wxString& keyword) {
    return v.plex + " " + v.feed + " " + v.fold + " " + v.annexes + " " + keyword;
}

// An insert (301) starts from the defaults of OMRInitValues; any other action reads the command
// first and gives up before a window exists if that is refused. True means that the dialog was
// confirmed and the result is set.
bool ZORPOMRInitCmd(MyMenu& menu, int action, const wxString& keyword) {
    OMRInitValues v;
    menu.m_trailingText.clear();
    if (action != 301 && !ReadOMRInitCommand(menu, keyword, v)) return false;
    const wxSize size((menu.m_extraWidth + 80) * 5, int(menu.m_extraHeight * 1.5 + 300));
    MyDialogPtr owner(new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6163, MarkingDialogTitle(action, keyword),
                                   wxDefaultPosition, size));
    MyDialog* d = owner.get();
    d->CentreOnParent(wxBOTH);
    // The controls are kept in the dialog's slots because ValidateOMRInit finds them there.
    MarkingDialogSlots& s = d->m_marking;
    wxArrayString entries;
    entries.Add("/F " + _("(front)"));
    entries.Add("/B " + _("(back)"));
    auto* plex = new wxComboBox(d, 6399, wxString(), wxDefaultPosition, wxDefaultSize, entries, wxCB_READONLY);
    plex->SetSelection(v.plex == "/B" ? 1 : 0);
    s.controls[0] = plex;
    s.labels[0] = new wxStaticText(d, 6399, _("Plex"));
    wxWindow* anchor = AddMarkingRow(menu, d, d, s.labels[0], plex, wxString());
    // From here on the counts stand in command order, feed first, unlike in kCounts. The labels,
    // the values, the fields read back below and the limits in ValidateOMRInit all share this
    // order.
    const char* const labels[3] = {"Feed Count (0-255)", "Fold Count (0-255)", "Annexes (0-nnn...)"};
    const wxString values[3] = {v.feed, v.fold, v.annexes};
    for (int i = 0; i < 3; ++i) {
        // Label 0 belongs to the plex, so field i has label i + 1.
        s.labels[i + 1] = new wxStaticText(d, 6399, wxGetTranslation(labels[i]));
        s.fields[i] = new MyTextCtrl(d, 6399, wxString(), wxDefaultPosition, wxDefaultSize, 0x8000, 0x111);
        s.fields[i]->SetValue(values[i]);
        anchor = AddMarkingRow(menu, d, anchor, s.labels[i + 1], s.fields[i], wxString());
    }
    d->SetAutoLayout(true);
    d->Layout();
    d->CentreOnParent(wxBOTH);
    if (d->ShowModal() != 5100) return false;
    OMRInitValues out;
    // Cuts "/B (back)" at its first blank to "/B". Only the part behind the blank is translated,
    // so this works in any language.
    out.plex = plex->GetValue().BeforeFirst(' ');
    wxString* fields[3] = {&out.feed, &out.fold, &out.annexes};
    for (int i = 0; i < 3; ++i) *fields[i] = wxString(s.fields[i]->GetValue()).Trim(true).Trim(false);
    SetMarkingResult(menu, WriteOMRInitCommand(out, keyword), keyword);
    return true;
}

// Stops at the first bad field, names it and puts the focus there. The third field stands for all
// three, so they must be created together.
bool MyDialog::ValidateOMRInit() {
    MarkingDialogSlots& s = m_marking;
    if (!m_menu || !s.fields[2]) return true;
    const wxString caption = _("Invalid Parameter Data");
    const double minimum[3] = {0, 0, -2147483648.0};
    const double maximum[3] = {255, 255, 2147483647.0};
    for (int i = 0; i < 3; ++i) {
        MyTextCtrl* field = s.fields[i];
        wxString message = m_menu->CheckParameterValue(field, s.labels[i + 1], true, minimum[i], maximum[i]);
        const wxString value = field->GetValue();
        // Asked only when the range check had nothing to say, so a field gets a single message.
        if (message.empty() && IsSigned(value))
            psprintf(message, wxGetTranslation("The '%1$s' value '%2$s' must be unsigned.\n"),
                     s.labels[i + 1]->GetLabel(), value);
        if (message.empty()) continue;
        m_menu->ShowMessage(message, caption, wxOK | wxICON_ERROR);
        field->SetFocus();
        return false;
    }
    return true;
}
