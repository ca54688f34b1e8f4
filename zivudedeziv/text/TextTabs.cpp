// Tab stops (SETTABS): entries, read-back, command text, handlers.
#include "TextTabs.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/stattext.h>

#include "DrawingCoordinates.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "OperandChecks.h"
#include "TextBuilders.h"
#include "text/ZORPPsprintf.h"
#include "ZORPTokenIterator.h"
#include "ZivudEdezivShared.h"

namespace {

// Lenient base-10 reading: optional sign and the leading digits; 0 when the
// text does not begin with a number.
long LeadingNumber(const wxString& text) {
    // Accumulation stops once the value reaches 100000000, so at most nine significant digits are
    // taken and the result stays below 1000000000, which fits a 32-bit long. A sign with no digit
    // after it gives 0.
    size_t i = 0;
    bool negative = false;
    if (i < text.length() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long value = 0;
    for (; i < text.length() && text[i] >= '0' && text[i] <= '9' && value < 100000000; ++i)
        value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

// A string of one character: (x), or (\x) for the characters a string escapes.
bool IsOneCharString(const wxString& text) {
    // The middle character must not be a bracket or backslash: (a) passes here, while a bracket
    // has to come in the four-character escaped form below. An escape of any other character, such
    // as (\n), is refused there.
    if (text.length() == 3) return text[0] == '(' && text[2] == ')' && wxString("()\\").Find(text[1]) == wxNOT_FOUND;
    if (text.length() == 4)
        return text[0] == '(' && text[1] == '\\' && text[3] == ')' && wxString("()\\").Find(text[2]) != wxNOT_FOUND;
    return false;
}

// A leader or alignment character read back: "null", three characters, or
// an escaped one-character string.
bool IsReadBackCharacter(const wxString& text) { return text == "null" || text.length() == 3 || IsOneCharString(text); }

// Fills with blanks up to the column. Text that already reaches the column still gets one blank,
// because SplitTabSpec later separates the fields of the finished line by token.
void PadTo(wxString& text, size_t column) {
    if (text.length() < column)
        text.Pad(column - text.length());
    else
        text << " ";
}

TabStopSlots& Slots(MyDialog& dialog) { return dialog.m_text.tabs; }

// Index 3 is the Append button. It stays enabled even with `all` false, since appending is the one
// action that works on an empty list; the other three need a selected entry.
void EnableButtons(TabStopSlots& s, bool all) {
    for (int i = 0; i < 4; ++i)
        if (s.buttons[i]) s.buttons[i]->Enable(all || i == 3);
}

}  // namespace

// The order matters: a name's index is the alignment number written in the command, so Left is 0,
// Right is 1 and Center is 2. SetTabsCommand and OnTabSelect both turn names back into numbers
// through Index.
const wxArrayString& TabAlignmentNames() {
    static const wxArrayString names = [] {
        wxArrayString n;
        n.Add(_("Left"));
        n.Add(_("Right"));
        n.Add(_("Center"));
        return n;
    }();
    return names;
}

// Serves both text forms, the list text "1 30" and the padded display line "Right ... 30", because
// the amount of blank space between tokens does not matter. Reading a display line relies on each
// alignment name being a single token. Callers pass empty strings, so a missing leader or
// alignment character comes back empty.
void SplitTabSpec(const wxString& text, wxString& alignment, wxString& position, wxString& leader,
                  wxString& alignChar) {
    ZORPTokenIterator it;
    it.SetString(text, OperandMask, nullptr);
    wxString* outs[] = {&alignment, &position, &leader, &alignChar};
    for (wxString* out : outs) {
        if (!it.HasMoreTokensForward(OperandMask)) return;
        *out = ZORPToken(it.GetNextToken(OperandMask)).GetLexeme();
    }
}

// For "1 30 null null" the 1 becomes Right, blanks run to column 25, 30 follows, the first null
// starts at 35 and the second at 41. For "1 30" the line is padded to column 41 and ends there.
wxString FormatTabListEntry(const wxString& listText) {
    wxString a, p, l, c;
    SplitTabSpec(listText, a, p, l, c);
    const long k = LeadingNumber(a);
    // A number outside 0 to 2 has no name and is shown as it stands.
    wxString entry = k >= 0 && k <= 2 ? TabAlignmentNames()[size_t(k)] : a;
    PadTo(entry, 25);
    entry << p;
    PadTo(entry, 35);
    if (l.empty() && c.empty()) {
        if (entry.length() < 41) entry.Pad(41 - entry.length());
        return entry;
    }
    entry << l;
    PadTo(entry, 41);
    entry << c;
    return entry;
}

// Each bad element is replaced by a default rather than refusing the tab stop, so the result can
// go straight into the list. The elements 1.0, 30, null and (.) give "1 30 null (.)"; with
// alignment 0 the same elements give "0 30 null null" and a message. The caller passes two or four
// elements.
wxString CheckTabSpec(EditRequest& request, const wxArrayString& e, wxString& messages) {
    wxString a = e.size() > 0 ? e[0] : wxString("0");
    wxString p = e.size() > 1 ? e[1] : wxString("0");
    wxString collected;  // in the order of the checks; reversed below
    wxArrayString found;
    long whole = 0;
    double number = 0;
    bool ok = ParseWholeNumber(a, &whole);
    // A decimal without a fraction also counts as an alignment: 1.0 is rewritten as 1, while 1.5
    // falls through to the message and becomes 0.
    if (!ok && ParseDecimalNumber(a, &number) && number == double(long(number)) && std::abs(number) < 1e9) {
        whole = long(number);
        a = wxString::Format("%ld", whole);
        ok = true;
    }
    if (!ok || whole < 0 || whole > 2) {
        wxString m;
        psprintf(m,
                 _("The alignment value '%1$s' is invalid. An alignment value must be an integer between 0 and "
                   "%2$d.\nThe default value (0) will be used.\n\n"),
                 a, 2);
        found.Add(m);
        a = "0";
    }
    bool invalid = false;
    // A position may be a number in the 32-bit integer range or the name of a numeric variable,
    // which is kept as the name.
    if (!IsNumericValue(&invalid, p, false, -2147483648.0, 2147483647.0) && !request.IsNumericVariable(p)) {
        wxString m;
        psprintf(m, _("The position value '%s' is invalid.\nThe default value (0) will be used.\n\n"), p);
        found.Add(m);
        p = "0";
    }
    wxString text = a + " " + p;
    if (e.size() == 4) {
        wxString l = e[2], c = e[3];
        // An alignment character belongs to right alignment (1) alone. This runs after the
        // alignment was corrected, so a tab stop whose bad alignment was reset to 0 loses its
        // alignment character too.
        if (a != "1" && c != "null") {
            wxString m;
            psprintf(m,
                     _("If the tab alignment value is not '%1$s',\nthe alignment character must be 'null' or "
                       "unspecified.\nThe value '%2$s' will be ignored.\n\n"),
                     TabAlignmentNames()[1], c);
            found.Add(m);
            c = "null";
        }
        // The leader is checked whatever the alignment. Putting null in place of a bad one keeps
        // the element count at four.
        if (!IsReadBackCharacter(l)) {
            wxString m;
            psprintf(m, _("The leader character value '%1$s' is invalid and will be ignored.\n\n"), l);
            found.Add(m);
            l = "null";
        }
        if (!IsReadBackCharacter(c)) {
            wxString m;
            psprintf(m, _("The alignment character value '%1$s' is invalid and will be ignored.\n\n"), c);
            found.Add(m);
            c = "null";
        }
        text << " " << l << " " << c;
    }
    for (const wxString& m : found) collected.Prepend(m);
    // The caller reads the command from its end to its start, so putting each block in front
    // leaves the messages of the leftmost tab stop on top.
    messages.Prepend(collected);
    return text;
}

// Typing a gives (a), and typing an opening bracket gives (\(). Text of two or more characters
// that is neither null nor a one-character string is refused, and `operand` is then left unset.
bool TabCharacterOperand(const wxString& typed, wxString& operand) {
    if (typed.empty() || typed == "null" || IsOneCharString(typed)) {
        operand = typed;
        return true;
    }
    if (typed.length() == 1) {
        operand = wxString("()\\").Find(typed[0]) != wxNOT_FOUND ? "(\\" + typed + ")" : "(" + typed + ")";
        return true;
    }
    return false;
}

// Walks backward from the keyword through text such as [[0 10] [1 30 null null] 10] SETTABS: first
// the outer closing bracket, then the optional spacing, then the tab stops from last to first,
// until the outer opening bracket. Structural errors refuse the command; bad values are repaired
// or dropped and reported together at the end.
bool ReadSetTabsCommand(EditRequest& r, const wxString& keyword, TabsValues& v) {
    ZORPTokenIterator it;
    it.SetString(r.m_text, OperandMask, nullptr);
    const long at = it.SeekToPosition(unsigned(std::max(0, r.m_keywordPos)));
    // One past the keyword's last character, used later to work out the length of the replaced
    // text. Without a token at that place the keyword position itself is used.
    v.keywordEnd = at >= 0 ? int(it[unsigned(at)].GetEndPos()) + 1 : r.m_keywordPos;
    auto refuse = [&r, &keyword]() {
        r.ShowParamsError(keyword);
        return false;
    };
    if (!it.HasMoreTokensBackward(OperandMask)) return refuse();
    // The token before the keyword must close the outer list; anything else means the operand is
    // not an array written in place.
    if (ZORPToken(it.GetPreviousToken(OperandMask)).GetType() != ZORPToken::RIGHT_BRACKET) return refuse();
    wxString messages;
    v.tabs.clear();
    v.spacing = "10";
    // A list without a spacing ends with a tab stop.
    if (it.HasMoreTokensBackward(OperandMask) &&
        it.LookAheadPreviousToken(OperandMask).GetType() != ZORPToken::RIGHT_BRACKET) {
        // Peeked before GetPreviousOperand moves the iterator, so that the message can still quote
        // the token. When the operand cannot be read, the spacing stays at 10.
        const wxString token = it.LookAheadPreviousToken(OperandMask).GetLexeme();
        wxString spacing;
        if (r.GetPreviousOperand(it, false, spacing))
            v.spacing = spacing;
        else
            messages.Prepend(wxString::Format(_("The 'Default Tab Spacing' value '%s' is invalid."), token) + "\n");
    }
    // Reading backward swaps the roles of the brackets: a closing bracket enters a tab stop and an
    // opening one leaves it. `closed` records that the outer opening bracket was found.
    bool inSpec = false, closed = false;
    wxArrayString elements;
    int start = 0;
    while (it.HasMoreTokensBackward(OperandMask)) {
        const ZORPToken t = it.GetPreviousToken(OperandMask);
        const wxString w = t.GetLexeme();
        // Updated for every token, so when the loop breaks at the outer opening bracket this holds
        // the start of the whole command.
        start = int(t.GetStartPos());
        const unsigned kind = t.GetType();
        if (kind == ZORPToken::LEFT_BRACKET && !inSpec) {
            closed = true;
            break;
        }
        if (kind == ZORPToken::RIGHT_BRACKET) {
            // A second closing bracket inside a tab stop means nesting or a missing opening
            // bracket, and neither can be read.
            if (inSpec) return refuse();
            inSpec = true;
            elements.clear();
        } else if (kind == ZORPToken::LEFT_BRACKET) {
            // Two elements are alignment and position; four add the leader and alignment
            // characters. The tab stop goes in at index 0 because the later ones were read first.
            if (elements.size() == 2 || elements.size() == 4) {
                v.tabs.Insert(CheckTabSpec(r, elements, messages), 0);
            } else {
                wxString spec;
                for (const wxString& e : elements) spec << e << " ";
                wxString m;
                psprintf(m,
                         _("The tab stop [%s] contains an invalid number of elements and will be "
                           "ignored.\n\n"),
                         spec);
                messages.Prepend(m);
            }
            inSpec = false;
        } else if (inSpec) {
            // Inserted at the front to restore source order: null, null, 30, 1 read backward
            // becomes 1, 30, null, null.
            elements.Insert(w, 0);
        } else if (kind == ZORPToken::KEYWORD && PredefinedVariables.Index(w) == wxNOT_FOUND) {
            // A command before the list: its opening bracket is missing.
            return refuse();
        } else {
            messages.Prepend(wxString::Format(
                _("The value '%s' does not appear within a bracketed tab stop and will be ignored.\n\n"),
                w));
        }
    }
    // The tokens ran out before the outer opening bracket. The messages gathered so far are not
    // shown, only the refusal.
    if (!closed) return refuse();
    // The dialog needs at least one entry to select, so an empty list, or one whose tab stops were
    // all dropped, gets alignment 0 at position 0.
    if (v.tabs.empty()) {
        messages.Prepend(_("No tab stops were entered. A default tab stop will be created.\n\n"));
        v.tabs.Add("0 0");
    }
    if (!messages.empty())
        r.ShowMessage(messages.Trim(true), _("Error: SETTABS Command"), wxOK | wxICON_WARNING);
    // Set on success alone; a refusal leaves the request's replace start as it was.
    r.m_replaceStart = start;
    r.CollectRestOfLine();
    return true;
}

// Built from right to left by prepending. One entry "Left 10" with spacing 10 starts as " 10]
// SETTABS", becomes " [0 10] 10] SETTABS", loses its leading blank and ends as "[[0 10] 10]
// SETTABS".
wxString SetTabsCommand(const EditRequest& r, const wxArrayString& entries, const wxString& spacing,
                        const wxString& keyword) {
    const bool longList = entries.size() > 6;
    const bool split = longList && !r.m_lineMode;
    wxString text = " " + spacing + "] " + keyword;
    if (split) text.Prepend(r.m_eol);
    const wxArrayString& names = TabAlignmentNames();
    for (size_t i = entries.size(); i-- > 0;) {
        wxString a, p, l, c;
        SplitTabSpec(entries[i], a, p, l, c);
        const int k = names.Index(a) == wxNOT_FOUND ? 3 : names.Index(a);
        wxString spec = wxString::Format(" [%d %s %s %s", k, p, l, c);
        // An entry without leader and alignment character leaves blanks at the end of the format;
        // trimming them gives [0 10] with exactly two elements.
        spec.Trim(true);
        spec << "]";
        if (split) spec.Prepend(r.m_eol + " ");
        text.Prepend(spec);
    }
    // The split form starts with a line end that must stay, so only the one-line form is trimmed
    // on the left.
    if (!split) text.Trim(false);
    return "[" + text;
}

// An empty result means no tab stop, and the callers stop on it. The result has two or four
// elements, the counts ReadSetTabsCommand accepts: position 10 alone gives "0 10", and with leader
// . it gives "0 10 (.) null".
wxString MakeTabSpecFromFields(MyDialog& dialog) {
    TabStopSlots& s = Slots(dialog);
    if (!dialog.m_menu || !s.position || !ValidateCoordinate(dialog.m_menu, s.positionLabel, s.position))
        return wxString();
    wxString leader;
    if (!TabCharacterOperand(s.leader->GetValue(), leader)) {
        dialog.m_menu->ShowMessage(_("The 'Leading Character' value is invalid."), _("Value Error"),
                                   wxOK | wxICON_WARNING);
        return wxString();
    }
    wxString alignChar;
    // OnTabAlignmentSelect enables this field for right alignment alone. Text left in a disabled
    // field is ignored.
    if (s.alignChar->IsEnabled()) {
        if (!TabCharacterOperand(s.alignChar->GetValue(), alignChar)) {
            dialog.m_menu->ShowMessage(_("The 'Alignment Character' value is invalid."), _("Value Error"),
                                       wxOK | wxICON_WARNING);
            return wxString();
        }
        // Both or neither: a lone one gets null beside it.
        if (leader.empty() != alignChar.empty()) {
            if (leader.empty()) leader = "null";
            if (alignChar.empty()) alignChar = "null";
        }
    } else {
        alignChar = leader.empty() ? wxString() : wxString("null");
    }
    wxString spec = wxString::Format("%d %s %s %s", s.alignment->GetSelection(), s.position->GetValue(), leader,
                                     alignChar);
    return spec.Trim(true);
}

void OnTabAlignmentSelect(MyDialog& dialog) {
    TabStopSlots& s = Slots(dialog);
    const bool right = s.alignment && s.alignment->GetSelection() == 1;
    if (s.alignChar) s.alignChar->Enable(right);
    if (s.alignCharLabel) s.alignCharLabel->Enable(right);
}

// Copies the selected line back into the fields. A line with two elements yields an empty leader
// and alignment character, which clears those fields.
void OnTabSelect(MyDialog& dialog) {
    TabStopSlots& s = Slots(dialog);
    const int at = s.list ? s.list->GetSelection() : wxNOT_FOUND;
    if (at == wxNOT_FOUND) return;
    wxString a, p, l, c;
    SplitTabSpec(s.list->GetString(unsigned(at)), a, p, l, c);
    s.alignment->SetSelection(TabAlignmentNames().Index(a));
    s.position->SetValue(p);
    s.leader->SetValue(l);
    s.alignChar->SetValue(c);
    EnableButtons(s, true);
    // Setting the combo box selection from code sends no event, so the alignment character field
    // must be enabled or disabled here.
    OnTabAlignmentSelect(dialog);
}

void OnTabAppend(MyDialog& dialog) {
    TabStopSlots& s = Slots(dialog);
    const wxString spec = MakeTabSpecFromFields(dialog);
    if (spec.empty()) return;
    // The new entry is selected at once, so Insert, Replace and Delete have a target as soon as
    // they are enabled, even when the list was empty before.
    s.list->SetSelection(s.list->Append(FormatTabListEntry(spec)));
    EnableButtons(s, true);
}

// The new entry goes in front of the selected one and takes over its index, so selecting `at`
// again selects the new entry.
void OnTabInsert(MyDialog& dialog) {
    TabStopSlots& s = Slots(dialog);
    const wxString spec = MakeTabSpecFromFields(dialog);
    const int at = s.list->GetSelection();
    if (spec.empty() || at == wxNOT_FOUND) return;
    s.list->Insert(FormatTabListEntry(spec), unsigned(at));
    s.list->SetSelection(at);
}

void OnTabReplace(MyDialog& dialog) {
    TabStopSlots& s = Slots(dialog);
    const wxString spec = MakeTabSpecFromFields(dialog);
    const int at = s.list->GetSelection();
    if (spec.empty() || at == wxNOT_FOUND) return;
    s.list->SetString(unsigned(at), FormatTabListEntry(spec));
    s.list->SetSelection(at);
}

void OnTabDelete(MyDialog& dialog) {
    TabStopSlots& s = Slots(dialog);
    const int at = s.list->GetSelection();
    if (at == wxNOT_FOUND) return;
    s.list->Delete(unsigned(at));
    const int count = int(s.list->GetCount());
    if (count > 0) {
        // The entry that moved up into the gap is selected, or the new last one: deleting index 2
        // of 3 entries leaves 2 and selects index 1. OnTabSelect is called directly because
        // selecting from code sends no event.
        s.list->SetSelection(std::min(at, count - 1));
        OnTabSelect(dialog);
        return;
    }
    EnableButtons(s, false);
    s.position->SetValue(wxString());
    s.alignment->SetSelection(0);
}

// Without the list or the spacing field there is nothing to check here, so the answer is true. An
// empty list is refused because a written command needs at least one tab stop.
bool MyDialog::ValidateSetTabs() {
    TabStopSlots& s = m_text.tabs;
    if (!m_menu || !s.list || !s.spacing) return true;
    if (s.list->GetCount() == 0) {
        m_menu->ShowMessage(_("At least one tab stop must be present."), _("SETTABS Error"),
                            wxOK | wxICON_ERROR);
        return false;
    }
    return ValidateCoordinate(m_menu, s.spacingLabel, s.spacing);
}

// Action 301 inserts a new command; any other action first reads the existing one. Both paths fill
// `v`, and from there on the dialog works the same way. False means that nothing is to be written.
bool ZORPSetTabsCmd(MyMenu& menu, int action, const wxString& keyword) {
    TabsValues v;
    // The starting list for an insert. For an edit, ReadSetTabsCommand clears it and fills in its
    // own.
    v.tabs.Add("0 0");
    v.keywordEnd = menu.m_keywordPos;
    const bool insert = action == 301;
    if (!insert && !ReadSetTabsCommand(menu, keyword, v)) return false;
    const int a = menu.m_extraWidth;
    const wxString title = wxString::Format(insert ? _("Insert %s Command") : _("Edit %s Command"), keyword);
    MyDialogPtr owner(new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6172, title, wxDefaultPosition,
                                   wxSize(6 * a + 500, 2 * a + 400)));
    MyDialog& dialog = *owner;
    dialog.Centre(wxBOTH);
    TabStopSlots& s = dialog.m_text.tabs;
    const wxSize size = dialog.GetClientSize();
    s.list = new MyListBox(&dialog, 6174, wxPoint(10, 20), wxSize(size.x * 70 / 100, size.y * 40 / 100));
    // A fixed-width font, since the columns of the entries are made with blanks.
    s.list->SetFont(wxFont(9, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    const char* const buttonLabels[] = {"Delete", "Insert", "Replace", "Append"};
    for (int i = 0; i < 4; ++i) {
        // The ids 6175 to 6178 follow the label order, and the Bind calls below and EnableButtons
        // rely on that order.
        s.buttons[i] = new wxButton(&dialog, 6175 + i, wxGetTranslation(buttonLabels[i]));
        s.buttons[i]->Disable();
    }
    auto* alignLabel = new wxStaticText(&dialog, 6399, _("Tab Alignment"));
    s.alignment = new wxComboBox(&dialog, 6173, wxString(), wxDefaultPosition, wxDefaultSize, TabAlignmentNames(),
                                 wxCB_READONLY);
    s.positionLabel = new wxStaticText(&dialog, 6399, _("Tab Position"));
    s.position = new MyTextCtrl(&dialog, 6399, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_RICH,
                                0x100 | 0x10 | 0x20 | 0x1 | 0x2);
    auto* leaderLabel = new wxStaticText(&dialog, 6399, _("Leader Character"));
    s.leader = new MyTextCtrl(&dialog, 6399, wxString(), wxDefaultPosition, wxDefaultSize, 0, 0);
    s.alignCharLabel = new wxStaticText(&dialog, 6399, _("Alignment Character"));
    s.alignChar = new MyTextCtrl(&dialog, 6399, wxString(), wxDefaultPosition, wxDefaultSize, 0, 0);
    s.spacingLabel = new wxStaticText(&dialog, 6399, _("Default Tab Spacing"));
    s.spacing = new MyTextCtrl(&dialog, 6399, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_RICH,
                               0x100 | 0x10 | 0x20 | 0x1 | 0x2);

    for (const wxString& tab : v.tabs) s.list->Append(FormatTabListEntry(tab));
    // The list has an entry on both paths, so index 0 exists. OnTabSelect then fills the fields
    // and enables the buttons.
    s.list->SetSelection(0);
    OnTabSelect(dialog);

    // Positions relative to the list, whose height is known after a layout.
    dialog.Layout();
    const wxRect list = s.list->GetRect();
    const int h = list.height;
    const int buttonWidth = size.x * 25 / 100, fieldWidth = size.x * 30 / 100;
    // Offsets from the top of the list: a list 160 high puts the buttons at 1, 40, 80 and 120.
    const int quarters[] = {1, h / 4, h / 2, 3 * h / 4};
    for (int i = 0; i < 4; ++i) {
        s.buttons[i]->SetSize(list.GetRight() + 1 + 10, list.y + quarters[i], buttonWidth, -1);
    }
    const int labelTop = list.GetBottom() + 1 + 20;
    alignLabel->Move(list.x, labelTop);
    const int fieldTop = labelTop + alignLabel->GetSize().y + 5;
    s.alignment->SetSize(list.x, fieldTop, fieldWidth, -1);
    // Places the right column so that its fields end flush with the right edge of the list.
    const int rightColumn = list.GetRight() + 1 - fieldWidth;
    s.position->SetSize(rightColumn, fieldTop, fieldWidth, -1);
    s.positionLabel->Move(rightColumn, labelTop);
    const int leaderLabelTop = fieldTop + s.alignment->GetSize().y + 10;
    leaderLabel->Move(list.x, leaderLabelTop);
    s.alignCharLabel->Move(rightColumn, leaderLabelTop);
    const int leaderTop = leaderLabelTop + leaderLabel->GetSize().y + 5;
    s.leader->SetSize(list.x, leaderTop, fieldWidth, -1);
    s.alignChar->SetSize(rightColumn, leaderTop, fieldWidth, -1);
    const int spacingLabelTop = leaderTop + s.leader->GetSize().y + 10;
    s.spacingLabel->Move(list.x, spacingLabelTop);
    s.spacing->SetSize(list.x, spacingLabelTop + s.spacingLabel->GetSize().y + 5, fieldWidth, -1);
    s.spacing->SetValue(v.spacing);

    MyDialog* d = &dialog;
    dialog.Bind(wxEVT_COMBOBOX, [d](wxCommandEvent&) { OnTabAlignmentSelect(*d); }, 6173);
    dialog.Bind(wxEVT_LISTBOX, [d](wxCommandEvent&) { OnTabSelect(*d); }, 6174);
    dialog.Bind(wxEVT_BUTTON, [d](wxCommandEvent&) { OnTabDelete(*d); }, 6175);
    dialog.Bind(wxEVT_BUTTON, [d](wxCommandEvent&) { OnTabInsert(*d); }, 6176);
    dialog.Bind(wxEVT_BUTTON, [d](wxCommandEvent&) { OnTabReplace(*d); }, 6177);
    dialog.Bind(wxEVT_BUTTON, [d](wxCommandEvent&) { OnTabAppend(*d); }, 6178);

    if (dialog.ShowModal() != 5100) return false;
    wxArrayString entries;
    for (unsigned i = 0; i < s.list->GetCount(); ++i) entries.Add(s.list->GetString(i));
    const wxString command = SetTabsCommand(menu, entries, s.spacing->GetValue(), keyword);
    // Old length minus new length: a command from 5 to 40 replaced by 30 characters gives 40 - 5 -
    // 30 = 5. The trailing text is added afterwards because it is the same before and after and
    // must not count.
    menu.m_lengthDelta = v.keywordEnd - (menu.m_replaceStart < 0 ? 0 : menu.m_replaceStart) - int(command.length());
    menu.m_commandText = command + menu.m_trailingText;
    return true;
}
