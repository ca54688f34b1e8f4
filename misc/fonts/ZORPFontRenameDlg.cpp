// Font key dialog of the PostScript font import.
#include "ZORPFontRenameDlg.h"

#include "ZORPFileUtil.h"
#include "ZORPToken.h"
#include "ZORPTokenIterator.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/layout.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

// The key messages, refreshed from the catalogue at each construction.
wxString g_msg[13];

// The code below uses fixed indexes, and index 0 stays unused, so a message must keep its place.
// The texts are empty until a dialog has been constructed.
void LoadFontKeyMessages() {
    g_msg[1] = _("Invalid Font Key Name");
    g_msg[2] = _("The key name can not be empty.");
    g_msg[3] = _("Key name must be at least 2 characters long.");
    g_msg[4] = _("Key name '%1$s' is already defined in this list.");
    g_msg[5] = _("Key name '%1$s' is already defined in %2$s.");
    g_msg[6] = _("The key name can not contain the '%1$c' character.");
    g_msg[7] = _("The key name can not contain the 'space' character.");
    g_msg[8] = _("The key name must be no more than %1$d characters long");
    g_msg[9] = _("The first character of the key name must be a '/'.");
    g_msg[10] = _("The second character of the key name must be alphabetic.");
    g_msg[11] = _("A '/' can only appear as the first character of the key name.");
    g_msg[12] = _("This key already exists in %1$s from a previous font import.\n\n"
                  "The font can be imported again, but the existing key name must be used.");
}

// Fills the numbered placeholders of the key messages.
wxString Fill(wxString text, const wxString& first, const wxString& second = wxString()) {
    // A placeholder that the text lacks changes nothing, so one function serves all the messages:
    // message 8 filled with 11 reads "no more than 11 characters long".
    text.Replace("%1$s", first);
    text.Replace("%1$c", first);
    text.Replace("%1$d", first);
    text.Replace("%2$s", second);
    return text;
}

void ShowKeyError(const wxString& message) {
    wxMessageBox(message, g_msg[1], wxOK | wxICON_ERROR | wxCENTRE);
}

bool IsAsciiLetter(wxUniChar c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(wxUniChar c) { return c >= '0' && c <= '9'; }

wxString UpperAscii(const wxString& s) {
    wxString r(s);
    for (auto it = r.begin(); it != r.end(); ++it)
        if (*it >= 'a' && *it <= 'z')
            *it = wxUniChar((*it).GetValue() - ('a' - 'A'));
    return r;
}

// Significant tokens of each line of a font list.
template <typename F> void ForEachListLine(const wxString& listText, F f) {
    // Calls f once for each line that has at least one such token, so f may read tokens[0] without
    // a test. f returns false to stop the scan. The pointers lead into kept, which lives just for
    // that call, so f must copy what it wants to keep.
    wxString line;
    auto flush = [&]() {
        if (line.empty())
            return true;
        ZORPTokenIterator it(line, ZORPToken::SIGNIFICANT_TYPES);
        // Copies: the iterator's tokens are read in place, not kept.
        std::vector<ZORPToken> kept;
        for (const ZORPToken& t : it.GetTokens())
            if (t.GetType() & static_cast<unsigned int>(ZORPToken::SIGNIFICANT_TYPES))
                kept.push_back(t);
        std::vector<const ZORPToken*> tokens;
        for (const ZORPToken& t : kept)
            tokens.push_back(&t);
        line.clear();
        return tokens.empty() ? true : f(tokens);
    };
    // CR LF ends the line at CR and meets an empty one at LF, which flush skips.
    for (wxUniChar c : listText) {
        if (c == '\r' || c == '\n') {
            if (!flush())
                return;
        } else {
            line += c;
        }
    }
    flush();
}

} // namespace

// Takes the first token of each line as its key if it is a literal; other lines add nothing. Order
// and duplicates are kept.
wxArrayString ZORPFontListKeys(const wxString& listText) {
    wxArrayString keys;
    ForEachListLine(listText, [&](const std::vector<const ZORPToken*>& tokens) {
        if (tokens[0]->GetType() == ZORPToken::LITERAL)
            keys.Add(tokens[0]->GetLexeme());
        return true;
    });
    return keys;
}

wxString ZORPFontListKeyOf(const wxString& listText, const wxString& fontName) {
    wxString key;
    // The font name holds one byte per character, so it is compared as bytes, with the slash in
    // front. For Foo, the line /RFAA0001 /Foo gives /RFAA0001; the first match wins, and no match
    // gives an empty string.
    const std::string wanted = "/" + std::string(fontName.To8BitData().data(), fontName.To8BitData().length());
    ForEachListLine(listText, [&](const std::vector<const ZORPToken*>& tokens) {
        if (tokens[0]->GetType() != ZORPToken::LITERAL)
            return true;
        for (size_t i = 1; i < tokens.size(); ++i) {
            if (tokens[i]->GetType() == ZORPToken::LITERAL && tokens[i]->GetLexemeBytes() == wanted) {
                key = tokens[0]->GetLexeme();
                return false;
            }
        }
        return true;
    });
    return key;
}

wxBEGIN_EVENT_TABLE(MoroFontRenameDlg, wxDialog)
    EVT_CHAR_HOOK(MoroFontRenameDlg::OnCharHook)
    EVT_TEXT(MoroFontRenameDlg::ID_KEY_TEXT, MoroFontRenameDlg::OnKeyTextChanged)
    EVT_LISTBOX(MoroFontRenameDlg::ID_KEY_LIST, MoroFontRenameDlg::OnListSelect)
    EVT_LISTBOX(MoroFontRenameDlg::ID_FONT_NAME_LIST, MoroFontRenameDlg::OnListSelect)
    EVT_BUTTON(MoroFontRenameDlg::ID_RESET, MoroFontRenameDlg::OnReset)
    EVT_BUTTON(wxID_OK, MoroFontRenameDlg::OnOK)
    EVT_BUTTON(wxID_CANCEL, MoroFontRenameDlg::OnCancel)
    EVT_CLOSE(MoroFontRenameDlg::OnClose)
wxEND_EVENT_TABLE()

MoroFontRenameDlg::MoroFontRenameDlg(wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                                     const wxSize& size, long style, const wxString& name)
    : wxDialog(parent, id, title, pos, size, style, name), m_current(-1) {
    // m_current is the row whose key the text field shows, -1 until the first selection.
    SetAutoLayout(true);
    LoadFontKeyMessages();

    m_keyLabel = new wxStaticText(this, wxID_ANY, _("Font Resource Names"));
    m_keyList = new wxListBox(this, ID_KEY_LIST, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE);
    m_fontNameLabel = new wxStaticText(this, wxID_ANY, _("PostScript Font Names"));
    m_fontNameList = new wxListBox(this, ID_FONT_NAME_LIST, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE);
    m_newKeyLabel = new wxStaticText(this, wxID_ANY, _("New Font Resource Name"));
    m_keyText = new wxTextCtrl(this, ID_KEY_TEXT, wxEmptyString);
    m_resetButton = new wxButton(this, ID_RESET, _("Reset"));
    m_okButton = new wxButton(this, wxID_OK, _("OK"));
    m_cancelButton = new wxButton(this, wxID_CANCEL, _("Cancel"));

    // One width for the three buttons, from the widest label in the parent's font.
    wxWindow* measure = parent ? parent : static_cast<wxWindow*>(this);
    int widest = 0;
    for (wxButton* b : {m_resetButton, m_okButton, m_cancelButton})
        widest = std::max(widest, measure->GetTextExtent(b->GetLabel()).x);
    // A widest label of 60 gives 75; up to 35 the width stays 50, which is what 35 + 15 gives too.
    const int buttonWidth = widest > 35 ? widest + 15 : 50;

    // Each window takes over the constraints object passed to it, so c gets a new one each time.
    // The windows depend on each other: the second list copies the size of the first, and the text
    // field sits below the first.
    auto* c = new wxLayoutConstraints;
    c->left.SameAs(this, wxLeft, 20);
    c->top.SameAs(this, wxTop, 18);
    c->width.AsIs();
    c->height.AsIs();
    m_keyLabel->SetConstraints(c);

    c = new wxLayoutConstraints;
    c->top.Below(m_keyLabel, 10);
    c->left.SameAs(m_keyLabel, wxLeft);
    c->width.PercentOf(this, wxWidth, 45);
    c->height.PercentOf(this, wxHeight, 60);
    m_keyList->SetConstraints(c);

    c = new wxLayoutConstraints;
    c->left.RightOf(m_keyList, 10);
    c->top.SameAs(m_keyLabel, wxTop);
    c->width.AsIs();
    c->height.AsIs();
    m_fontNameLabel->SetConstraints(c);

    c = new wxLayoutConstraints;
    c->top.Below(m_fontNameLabel, 10);
    c->left.SameAs(m_fontNameLabel, wxLeft);
    c->width.SameAs(m_keyList, wxWidth);
    c->height.SameAs(m_keyList, wxHeight);
    m_fontNameList->SetConstraints(c);

    c = new wxLayoutConstraints;
    c->top.Below(m_keyList, 10);
    c->left.SameAs(m_keyLabel, wxLeft);
    c->width.AsIs();
    c->height.AsIs();
    m_newKeyLabel->SetConstraints(c);

    c = new wxLayoutConstraints;
    c->top.Below(m_newKeyLabel, 10);
    c->left.SameAs(m_keyLabel, wxLeft);
    c->width.SameAs(m_keyList, wxWidth);
    c->height.AsIs();
    m_keyText->SetConstraints(c);

    // The button row is built from the right edge: Cancel first, then OK and Reset, each placed
    // left of the one before.
    c = new wxLayoutConstraints;
    c->right.SameAs(this, wxRight, 10);
    c->bottom.SameAs(this, wxBottom, 5);
    c->width.Absolute(buttonWidth);
    c->height.AsIs();
    m_cancelButton->SetConstraints(c);

    c = new wxLayoutConstraints;
    c->right.LeftOf(m_cancelButton, 10);
    c->bottom.SameAs(this, wxBottom, 5);
    c->width.Absolute(buttonWidth);
    c->height.AsIs();
    m_okButton->SetConstraints(c);

    c = new wxLayoutConstraints;
    c->right.LeftOf(m_okButton, 10);
    c->bottom.SameAs(this, wxBottom, 5);
    c->width.Absolute(buttonWidth);
    c->height.AsIs();
    m_resetButton->SetConstraints(c);

    SetTitle(_("Import PostScript Fonts"));
    Layout();
}

MoroFontRenameDlg::~MoroFontRenameDlg() = default;

void MoroFontRenameDlg::SetField(const wxString& value) {
    // Values set here are no user edits: the change handler must ignore them.
    m_keyText->ChangeValue(value);
    // Clears the modified flag, which OnKeyTextChanged tests before anything else.
    m_keyText->DiscardEdits();
}

// EndModal is valid only while the dialog runs modally; otherwise the result is stored for
// GetReturnCode.
void MoroFontRenameDlg::Finish(int result) {
    if (IsModal())
        EndModal(result);
    else
        SetReturnCode(result);
}

// m_keyStates has one character per row, in list order; t marks a key taken from the font list. A
// row past its end counts as a fresh key.
bool MoroFontRenameDlg::IsReusedKeyRow(int row) const {
    return row >= 0 && static_cast<size_t>(row) < m_keyStates.length() && m_keyStates[row] == 't';
}

// SetSelection sends no event, so OnListSelect can call this without being run again.
void MoroFontRenameDlg::SelectRow(int row) {
    m_keyList->SetSelection(row);
    if (row < static_cast<int>(m_fontNameList->GetCount()))
        m_fontNameList->SetSelection(row);
}

void MoroFontRenameDlg::OnListSelect(wxCommandEvent& event) {
    wxListBox* source = event.GetId() == ID_FONT_NAME_LIST ? m_fontNameList : m_keyList;
    const int row = source->GetSelection();
    if (row == wxNOT_FOUND || row >= static_cast<int>(m_keyList->GetCount()))
        return;
    // A row cannot be left while its key is bad. If row 2 is current and row 5 is clicked, a
    // failed check puts the selection back on 2 in both lists and the focus in the text field.
    if (m_current != -1 && m_current != row && !ValidateKeyAt(m_current)) {
        SelectRow(m_current);
        m_keyText->SetFocus();
        return;
    }
    m_current = row;
    SelectRow(row);
    SetField(m_keyList->GetString(row));
    // Scrolls both lists alike: rows 0 to 8 show from the top, and row 12 puts row 4 first, so
    // that it is the ninth line.
    const int first = row < 9 ? 0 : row - 8;
    m_keyList->SetFirstItem(first);
    if (first < static_cast<int>(m_fontNameList->GetCount()))
        m_fontNameList->SetFirstItem(first);
}

void MoroFontRenameDlg::OnCharHook(wxKeyEvent& event) {
    // Enter confirms the key and goes to the next row instead of closing the dialog, and on the
    // last row it stays there. Other keys pass on through Skip.
    if (event.GetKeyCode() != WXK_RETURN && event.GetKeyCode() != WXK_NUMPAD_ENTER) {
        event.Skip();
        return;
    }
    const int sel = m_keyList->GetSelection();
    if (sel == wxNOT_FOUND || !ValidateKeyAt(sel))
        return;
    const int next = std::min(sel + 1, static_cast<int>(m_keyList->GetCount()) - 1);
    m_keyList->SetSelection(next);
    wxCommandEvent select(wxEVT_LISTBOX, ID_KEY_LIST);
    select.SetEventObject(m_keyList);
    OnListSelect(select);
}

void MoroFontRenameDlg::OnKeyTextChanged(wxCommandEvent&) {
    // An accepted edit goes straight to the selected list row, so the list, not the field, holds
    // the keys that ValidateKeyAt and the caller read. A rejected edit puts the stored key back.
    if (!m_keyText->IsModified())
        return;
    const int sel = m_keyList->GetSelection();
    if (sel == wxNOT_FOUND)
        return;
    const wxString v = m_keyText->GetValue();
    const wxString stored = m_keyList->GetString(sel);
    if (IsReusedKeyRow(sel)) {
        ShowKeyError(Fill(g_msg[12], m_fontListPath));
        SetField(stored);
        return;
    }
    // The limit of 11 counts the slash: /RFAA000123 passes, /RFAA0001234 does not.
    if (v.length() >= 12) {
        // The caret is read before SetField resets it. One step back allows for the character just
        // refused, and the result is held within the restored text.
        const long where = m_keyText->GetInsertionPoint();
        ShowKeyError(Fill(g_msg[8], "11"));
        SetField(stored);
        m_keyText->SetInsertionPoint(std::max(0L, std::min(where - 1, m_keyText->GetLastPosition())));
        return;
    }
    // Partial keys must get through while the user types: an empty field and a lone / raise no
    // fault here, and ValidateKeyAt refuses them when the row is left.
    long faultPos = -1;
    wxString fault;
    wxString upper(v);
    if (!v.empty() && v[0] != '/') {
        faultPos = 0;
        fault = g_msg[9];
    }
    for (size_t i = 1; i < v.length(); ++i) {
        const wxUniChar c = v[i];
        if (i == 1) {
            if (!IsAsciiLetter(c)) {
                faultPos = 1;
                fault = g_msg[10];
                break;
            }
            continue;
        }
        if (IsAsciiLetter(c) || IsAsciiDigit(c))
            continue;
        faultPos = static_cast<long>(i);
        if (c == ' ')
            fault = g_msg[7];
        else if (c == '/')
            fault = g_msg[11];
        else
            fault = Fill(g_msg[6], wxString(c));
    }
    if (faultPos < 0) {
        // The list gets the key in capitals while the field keeps the typed case: /rf1 is stored
        // as /RF1.
        m_keyList->SetString(sel, UpperAscii(upper));
        return;
    }
    ShowKeyError(fault);
    SetField(stored);
    m_keyText->SetInsertionPoint(std::min(faultPos, m_keyText->GetLastPosition()));
}

// Checks the stored key of a row and shows the fault, if there is one. Callers pass the row whose
// key the text field shows, because a duplicate key is wiped from both the row and the field.
bool MoroFontRenameDlg::ValidateKeyAt(int row) {
    if (row < 0 || row >= static_cast<int>(m_keyList->GetCount()))
        return false;
    const wxString k = m_keyList->GetString(row);
    wxString fault;
    bool clear = false;
    if (k.empty())
        fault = g_msg[2];
    else if (k.length() < 2)
        fault = g_msg[3];
    if (fault.empty()) {
        for (unsigned int i = 0; i < m_keyList->GetCount(); ++i) {
            if (static_cast<int>(i) != row && m_keyList->GetString(i) == k) {
                fault = Fill(g_msg[4], k);
                clear = true;
                break;
            }
        }
    }
    // A reused key comes from the font list, so the check against that file would refuse it.
    if (fault.empty() && IsReusedKeyRow(row))
        return true;
    if (fault.empty()) {
        // The file is read at each call, so keys added to it while the dialog is open are seen.
        // The comparison is case-sensitive.
        wxString text;
        GetFileContents(m_fontListPath, &text, 0);
        if (!text.empty() && ZORPFontListKeys(text).Index(k, true) != wxNOT_FOUND) {
            fault = Fill(g_msg[5], k, m_fontListPath);
            clear = true;
        }
    }
    if (fault.empty())
        return true;
    // The row is left empty, which fails the next check as well, so the user must enter a new key
    // before moving on.
    if (clear) {
        m_keyList->SetString(row, wxEmptyString);
        SetField(wxEmptyString);
    }
    ShowKeyError(fault);
    return false;
}

void MoroFontRenameDlg::OnReset(wxCommandEvent&) {
    const int answer = wxMessageBox(_("Do you really want to revert to the default font key values?"),
                                    _("Verify Reset"), wxYES_NO | wxICON_QUESTION);
    if (answer == wxNO)
        return;
    // m_originalKeys holds the keys as they were first offered, in row order. A row past its end
    // keeps its current key.
    for (unsigned int i = 0; i < m_keyList->GetCount() && i < m_originalKeys.size(); ++i)
        m_keyList->SetString(i, m_originalKeys[i]);
    const int sel = m_keyList->GetSelection();
    if (sel != wxNOT_FOUND)
        SetField(m_keyList->GetString(sel));
}

// Only the selected row is checked here; rows edited earlier were checked when the selection left
// them.
void MoroFontRenameDlg::OnOK(wxCommandEvent&) {
    const int sel = m_keyList->GetSelection();
    if (sel != wxNOT_FOUND && !ValidateKeyAt(sel))
        return;
    Finish(wxID_OK);
}

void MoroFontRenameDlg::OnCancel(wxCommandEvent&) { Finish(wxID_CANCEL); }

// Closing the window counts as Cancel, on which TransferPSFonts copies nothing.
void MoroFontRenameDlg::OnClose(wxCloseEvent& event) {
    Finish(wxID_CANCEL);
    event.Skip();
}
