// The GEP key or colour and pattern picker: read-back, lists, OK check,
// result text and the dialog "Select a GEPkey or Color/Pattern".
#include "ColorGraphicPicker.h"

#include <wx/combobox.h>
#include <wx/stattext.h>

#include "ColorBuilders.h"
#include "ColorHelpers.h"
#include "ColorKeyPicker.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "keys/ZORPKeyCollections.h"
#include "keys/ZORPResourceKeys.h"
#include "ZORPTokenIterator.h"

namespace {

const int kMask = ZORPToken::SIGNIFICANT_TYPES;
// The array index is the flow index of a GraphicOperand: 0 none, 1 TPATH, 2 ITCLIP, 3 OTCLIP.
// FlowEntries lists its rows in the same order, so a change in one needs the same change in the
// other.
const char* const kQualifiers[] = {"", "TPATH", "ITCLIP", "OTCLIP"};

// The word counts with or without one leading "/", and the comparison is case-sensitive: "/TPATH"
// and "TPATH" match, "tpath" does not.
bool IsQualifier(const wxString& word) {
    const wxString w = word.StartsWith("/") ? word.Mid(1) : word;
    return w == "TPATH" || w == "ITCLIP" || w == "OTCLIP";
}

wxString WithoutSlash(const wxString& name) { return name.StartsWith("/") ? name.Mid(1) : name; }

// The labels are translated, so a row's position alone carries its meaning: the selection goes to
// WriteGraphicOperand as an index into kQualifiers.
wxArrayString FlowEntries() {
    wxArrayString entries;
    entries.Add(_("None"));
    entries.Add(_("Text On Path"));
    entries.Add(_("Text Inside Shape"));
    entries.Add(_("Text Outside Shape"));
    return entries;
}

}  // namespace

// Works in three steps: the first keyword from m_keywordPos on decides lineKeysOnly, the tokens
// around the cursor give the operand's extent, and GetTextFlowQualifier splits that text into
// colour, pattern and flags. On a line without tokens the text stays empty and bracket stays
// false.
GraphicOperand ReadGraphicOperand(EditRequest& request, bool textFlowAllowed) {
    GraphicOperand op;
    {
        ZORPTokenIterator it;
        it.SetString(request.m_text, kMask, nullptr);
        // A negative position is raised to 0 first, since the unsigned conversion would turn it
        // into a huge offset.
        it.SeekToPosition(unsigned(std::max(0, request.m_keywordPos)));
        while (it.HasMoreTokensForward(kMask)) {
            const ZORPToken tok = it.GetNextToken(kMask);
            if (tok.GetType() != ZORPToken::KEYWORD) continue;
            // The first keyword found settles the flag and ends the scan, so a MOVEH further on
            // has no effect.
            op.lineKeysOnly = tok.GetLexeme() == "MOVEH" || tok.GetLexeme() == "MOVEHR";
            break;
        }
    }
    const std::vector<LineToken> tokens = SignificantLineTokens(request.m_line);
    const int n = int(tokens.size());
    const int wordColumn = request.m_column - request.m_stepBack;
    int cur = -1;
    // Takes the first token that ends at or after the word column; end is the column of the
    // token's last character. With tokens at 0-4 and 6-9, column 5 falls in the gap and gives the
    // second one.
    for (int i = 0; i < n && cur < 0; ++i)
        if (tokens[size_t(i)].end >= wordColumn) cur = i;
    // A column past the last token falls back to that token. With n at 0 this leaves -1, which the
    // test below skips.
    if (cur < 0) cur = n - 1;
    int first = cur, last = cur;
    if (cur >= 0) {
        int close = -1;
        // Two tokens ahead are enough for a colour and pattern pair: in "[RED HATCH]" the "]" is
        // two tokens after RED and one after HATCH.
        for (int i = cur + 1; i <= cur + 2 && i < n && close < 0; ++i)
            if (tokens[size_t(i)].type == ZORPToken::RIGHT_BRACKET) close = i;
        // In "[[RED HATCH] TPATH]" the bracket found from RED is the inner one. When a qualifier
        // and another "]" follow, the operand reaches two tokens further. With the cursor on the
        // qualifier itself, the outer bracket is already the one found. The test on close + 2
        // keeps both lookups inside the vector.
        if (close >= 0 && !IsQualifier(tokens[size_t(cur)].text) && close + 2 < n &&
            IsQualifier(tokens[size_t(close) + 1].text) && tokens[size_t(close) + 2].type == ZORPToken::RIGHT_BRACKET)
            close += 2;
        int open = -1;
        // Walks back to the bracket that matches close. For "[[RED HATCH] TPATH]" the depth goes 1
        // at the last "]", 2 at the inner "]", 1 at the inner "[" and 0 at the outer "[", which
        // becomes open. With close at -1 the loop does not run.
        for (int j = close, depth = 0; j >= 0; --j) {
            if (tokens[size_t(j)].type == ZORPToken::RIGHT_BRACKET) ++depth;
            if (tokens[size_t(j)].type == ZORPToken::LEFT_BRACKET && --depth == 0) {
                open = j;
                break;
            }
        }
        // Without a matching pair the operand stays the single token at the cursor, and the
        // replace counts stay 0.
        if (close >= 0 && open >= 0) {
            first = open;
            last = close;
            op.bracket = true;
            // before and after split the operand at the cursor, so their sum is its length. With
            // the operand at columns 10 to 25 and the cursor at 14, before is 4 and after is 12,
            // together 16 characters.
            op.before = request.m_column - tokens[size_t(open)].start;
            op.after = tokens[size_t(close)].end + 1 - request.m_column;
        }
        op.text = request.m_line.Mid(size_t(tokens[size_t(first)].start),
                                     size_t(tokens[size_t(last)].end - tokens[size_t(first)].start + 1));
    }
    GetTextFlowQualifier(request, op.text, op.color, op.pattern, op.flags);
    op.color = WithoutSlash(op.color);
    op.pattern = WithoutSlash(op.pattern);
    // When several flow flags are set, text on path wins over inside, and inside over outside.
    op.flowIndex = (op.flags & ColorFlagTextOnPath) ? 1 : (op.flags & ColorFlagTextInside) ? 2
                   : (op.flags & ColorFlagTextOutside) ? 3 : 0;
    if (op.flowIndex && !textFlowAllowed) {
        request.ShowMessage(wxString::Format(_("The %s qualifier is not valid for this command and will be ignored."),
                                             kQualifiers[op.flowIndex]),
                            _("Error in Parameters"), wxOK | wxICON_EXCLAMATION);
        // The flow index alone is dropped; op.flags keeps its bits, so code that needs the
        // permitted qualifier must read flowIndex.
        op.flowIndex = 0;
    }
    return op;
}

// The names in the list have no leading "/", but the key lookup needs one. With lineKeysOnly a
// name is left out when there is no key collection, when the lookup fails or when the line width
// is below 1.
wxArrayString GraphicPickerKeys(EditRequest& request, bool lineKeysOnly) {
    wxArrayString keys;
    for (const wxString& name : NameListLines(request.m_gepNames)) {
        if (lineKeysOnly) {
            GEPKey key;
            if (!request.m_gepKeys || !request.m_gepKeys->GetGEPKey("/" + name, &key) ||
                key.GetLineWidth().GetWidth() < 1)
                continue;
        }
        keys.Add(name);
    }
    return keys;
}

// RED with HATCH gives "[RED HATCH]", and flow index 1 wraps that into "[[RED HATCH] TPATH]", the
// nested form ReadGraphicOperand recognises. RED alone with index 1 gives "[RED TPATH]".
wxString WriteGraphicOperand(bool gepKey, const wxString& key, const wxString& color, const wxString& pattern,
                             int flowIndex) {
    // An index outside 1 to 3, such as the -1 of a list without a selection, counts as no
    // qualifier.
    const wxString q = flowIndex > 0 && flowIndex < 4 ? kQualifiers[flowIndex] : "";
    wxString element;
    if (gepKey) {
        element = key;
    } else {
        const bool hasColor = color != NoColorName(), hasPattern = pattern != NoPatternName();
        if (hasColor && hasPattern) {
            element = "[" + color + " " + pattern + "]";
        } else if (hasColor) {
            element = color;
        } else if (hasPattern) {
            element = pattern;
        } else {
            // A qualifier may stand alone as the operand, so it goes out without brackets. With no
            // flow either, the result is empty.
            return q;
        }
    }
    return q.empty() ? element : "[" + element + " " + q + "]";
}

wxString CheckGraphicChoice(EditRequest& request, int colorType, const wxString& key, const wxString& color,
                            const wxString& pattern, bool flowEnabled, int flowIndex) {
    // A key filtered out of the list leaves the GEP key empty: nothing to write.
    if (colorType == 0) return key.empty() ? _("Must specify a GEPkey.") : wxString();
    // A type other than 0 or 1, such as -1 for no selection, passes unchecked.
    if (colorType != 1) return wxString();
    if (color == NoColorName() && pattern == NoPatternName()) {
        if (!flowEnabled) return _("Must specify a Color or Pattern.");
        if (flowIndex <= 0) return _("Must specify a Color, Pattern, or Text Flow.");
    }
    // A gradient is refused together with a pattern, but passes alone or with a flow qualifier.
    if (color != NoColorName() && pattern != NoPatternName() && IsGradientColor(request, color))
        return _("A pattern cannot be specified for a gradient color.");
    return wxString();
}

// Gathers the controls and leaves the decision to CheckGraphicChoice. The flow list comes from
// slot 0 because its id 6399 is shared with the row labels and cannot find it.
bool MyDialog::ValidateGraphicPicker() {
    auto* type = dynamic_cast<wxComboBox*>(FindWindow(6070));
    auto* key = dynamic_cast<wxComboBox*>(FindWindow(6068));
    auto* color = dynamic_cast<wxComboBox*>(FindWindow(6042));
    auto* pattern = dynamic_cast<wxComboBox*>(FindWindow(6052));
    auto* flow = dynamic_cast<wxComboBox*>(m_text.controls[0]);
    // A dialog that lacks one of these controls is not held back.
    if (!m_menu || !type || !key || !color || !pattern) return true;
    const wxString message = CheckGraphicChoice(*m_menu, type->GetSelection(), key->GetValue(), color->GetValue(),
                                                pattern->GetValue(),
                                                flow && flow->IsEnabled(), flow ? flow->GetSelection() : 0);
    if (message.empty()) return true;
    m_menu->ShowMessage(message, _("Color Selection Error"), wxOK | wxICON_EXCLAMATION);
    return false;
}

// Reads the operand, fills the lists from it, runs the dialog and puts the new operand text in
// m_commandText. A result other than 5100 returns false and leaves m_commandText and the replace
// counts as they were.
bool ZORPSelectGEPColorCmd(MyMenu& menu, int, bool textFlowAllowed) {
    const GraphicOperand op = ReadGraphicOperand(menu, textFlowAllowed);
    const int a = menu.m_extraWidth;
    MyDialogPtr owner(new MyDialog(&menu, wxString(), wxString(), menu.m_parent, 6069,
                                   _("Select a GEPkey or Color/Pattern"), wxDefaultPosition, wxSize(370 + 2 * a, 240)));
    MyDialog& dialog = *owner;
    // The label column's share of the dialog width in whole percent: with no extra width, 130 *
    // 100 / 370 gives 35.
    const int width = (130 + a) * 100 / (370 + 2 * a);
    wxArrayString types;
    types.Add(_("GEPkey"));
    types.Add(_("Color/Pattern"));
    // Each row hangs below the combo passed as above, and the first hangs from the dialog's top
    // edge, so the rows must be created from top to bottom.
    auto row = [&](wxWindow* above, const wxString& label, int id, const wxArrayString& items, int gap) {
        auto* text = new wxStaticText(&dialog, 6399, label);
        auto* combo = new wxComboBox(&dialog, id, wxString(), wxDefaultPosition, wxDefaultSize, items, wxCB_READONLY);
        menu.PlaceControl(&dialog, above ? above : &dialog, above ? wxBottom : wxTop, text, combo, width, gap, 0, 0);
        return combo;
    };
    wxComboBox* type = row(nullptr, _("Color Type"), 6070, types, 10);
    wxComboBox* keys = row(type, _("GEPkey"), 6068, GraphicPickerKeys(menu, op.lineKeysOnly), 15);
    wxComboBox* colors = row(keys, _("Color"), 6042, NameListLines(menu.m_colorNames), 15);
    wxComboBox* patterns = row(colors, _("Pattern"), 6052, NameListLines(menu.m_patternNames), 5);
    wxComboBox* flow = row(patterns, _("Text Flow"), 6399, FlowEntries(), 15);
    // ValidateGraphicPicker finds the flow list through this slot, so it must be set before the
    // dialog is shown.
    dialog.m_text.controls[0] = flow;
    flow->SetSelection(op.flowIndex);

    const bool gep = (op.flags & ColorFlagGEPKey) != 0;
    type->SetSelection(gep ? 0 : 1);
    // Searches with case. A colour that is not in the list is appended and so survives the edit; a
    // missing key or pattern leaves its list as it is.
    auto selectOr = [](wxComboBox* combo, const wxString& entry, bool append) {
        int at = combo->FindString(entry, true);
        if (at == wxNOT_FOUND && append) at = combo->Append(entry);
        if (at != wxNOT_FOUND) combo->SetSelection(at);
    };
    if (gep) {
        selectOr(keys, op.color, false);
        // The group not in use starts on its first entry, so a change of type finds a selection
        // there.
        if (colors->GetCount()) colors->SetSelection(0);
        if (patterns->GetCount()) patterns->SetSelection(0);
    } else {
        if (op.color == NoColorName() && colors->GetCount())
            colors->SetSelection(0);
        else
            selectOr(colors, op.color, true);
        if (op.pattern == NoPatternName() && patterns->GetCount())
            patterns->SetSelection(0);
        else
            selectOr(patterns, op.pattern, false);
        if (keys->GetCount()) keys->SetSelection(0);
    }
    dialog.SetAutoLayout(true);
    dialog.Layout();
    if (!textFlowAllowed) {
        flow->Disable();
        if (wxWindow* label = FindControlLabel(flow)) label->Disable();
    }
    // The samples are placed by the key list's rectangle, so it is read after Layout() has run.
    // Both samples get the same place beside that list.
    const wxRect keyRect = keys->GetRect();
    dialog.AddColorSample(6042, 6052, keyRect.GetRight() + 10, keyRect.GetTop(), 55, keys, nullptr, -1, -1, 0, -1, -1,
                          0);
    dialog.AddColorSample(6068, 6399, keyRect.GetRight() + 10, keyRect.GetTop(), 55, keys, nullptr, -1, -1, 0, -1,
                          -1, 0);
    type->Bind(wxEVT_COMBOBOX, [&dialog](wxCommandEvent&) { OnColorTypeSelect(dialog); });
    // SetSelection sends no wxEVT_COMBOBOX, so the handler is called once by hand to match the
    // controls to the initial type.
    OnColorTypeSelect(dialog);

    if (dialog.ShowModal() != 5100) return false;
    // A disabled flow list counts as index 0, so a command that does not allow text flow gets no
    // qualifier.
    menu.m_commandText = WriteGraphicOperand(type->GetSelection() == 0, keys->GetValue(), colors->GetValue(),
                                             patterns->GetValue(), flow->IsEnabled() ? flow->GetSelection() : 0);
    // For a bracketed operand the counts must cover the text from "[" to "]". For a single token
    // the menu's own counts stay in force.
    if (op.bracket) {
        menu.m_cursorInWord = op.before;
        menu.m_wordAfterCursor = op.after;
    }
    return true;
}
