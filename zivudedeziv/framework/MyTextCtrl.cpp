#include "MyTextCtrl.h"

#include <wx/clipbrd.h>
#include <wx/scrolwin.h>

#include "FieldText.h"
#include "MBCSCodePage.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "PopupSeam.h"
#include "VariablesPopup.h"
#include "text/ZORPEncodings.h"

wxBEGIN_EVENT_TABLE(MyTextCtrl, wxTextCtrl)
    EVT_KEY_DOWN(MyTextCtrl::OnKeyDown)
    EVT_TEXT_PASTE(wxID_ANY, MyTextCtrl::OnPasteEvent)
    EVT_MOUSE_EVENTS(MyTextCtrl::OnMouseEvent)
wxEND_EVENT_TABLE()

namespace {

// The dialog a field belongs to: its parent, or the dialog of the position
// sub-panel it sits on.
MyDialog* FindOwnerDialog(wxWindow* parent, bool* known) {
    *known = false;
    if (!parent) return nullptr;
    // The scrolled area a tall dialog lays its controls out on is part of
    // the dialog: its fields convert with the edited source's code page like
    // the others.
    if (dynamic_cast<wxScrolledWindow*>(parent)) {
        if (auto* dialog = dynamic_cast<MyDialog*>(parent->GetParent())) {
            *known = true;
            return dialog;
        }
    }
    const wxString name = parent->GetName();
    if (name == "dialog" || name == "panel") {
        *known = true;
        return nullptr;
    }
    if (name == "MyDialog") {
        *known = true;
        return dynamic_cast<MyDialog*>(parent);
    }
    if (name == "MoveSubPanel") {
        *known = true;
        return dynamic_cast<MyDialog*>(parent->GetParent());
    }
    return nullptr;
}

}  // namespace

long DialogCodePage(const wxWindow* window) {
    for (const wxWindow* w = window; w; w = w->GetParent()) {
        if (auto* dialog = dynamic_cast<const MyDialog*>(w)) return dialog->m_menu ? dialog->m_menu->m_codePage : 0;
        if (w->IsTopLevel()) break;
    }
    return 0;
}

MyTextCtrl::MyTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                       const wxSize& size, long style, int variableKinds)
    : wxTextCtrl(parent, id, wxString(), pos, size, style, wxDefaultValidator, "text"), m_variableKinds(variableKinds) {
    bool known = false;
    m_ownerDialog = FindOwnerDialog(parent, &known);
    if (m_ownerDialog) m_menu = m_ownerDialog->m_menu;
    m_setUpDone = known;
    m_richStyle = (style & (wxTE_RICH | wxTE_RICH2)) != 0;
    SetValue(value);
}

MyTextCtrl::~MyTextCtrl() {
    if (m_setUpDone && m_richStyle && m_usedClipboard) SetBogusClipboardEvent();
}

// A field on a notebook page has no menu of its own: its dialog's source
// gives the code page all the same.
long MyTextCtrl::FieldCodePage() const {
    return ::FieldCodePage(m_menu ? m_menu->m_codePage : DialogCodePage(GetParent()));
}

wxString MyTextCtrl::GetValue() const { return FieldTextToBytes(wxTextCtrl::GetValue(), FieldCodePage()); }

void MyTextCtrl::SetValue(const wxString& value) {
    ChangeValue(FieldBytesToText(value, FieldCodePage()));
    DiscardEdits();
    SetInsertionPoint(0);
}

int MyTextCtrl::CountWideCharsBefore(int n) const {
    const wxString text = wxTextCtrl::GetValue();
    if (text.empty()) return 0;
    if (n >= int(text.length())) n = int(text.length()) - 1;
    int count = 0;
    for (int i = 0; i < n; ++i)
        if (text[size_t(i)].GetValue() > 0xFF) ++count;
    return count;
}

// The clipboard carries Unicode; the code page is recorded for the editor's
// own paste handling.
void MyTextCtrl::Copy() {
    if (!CanCopy()) return;
    SetClipboardCodePage(int(FieldCodePage()));
    m_usedClipboard = true;
    wxTextCtrl::Copy();
}

void MyTextCtrl::Cut() {
    if (!CanCut()) return;
    SetClipboardCodePage(int(FieldCodePage()));
    m_usedClipboard = true;
    wxTextCtrl::Cut();
}

void MyTextCtrl::Paste() {
    if (!IsEditable() || !CanPaste()) return;
    wxString text;
    {
        wxClipboardLocker lock;
        if (!lock || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) return;
        wxTextDataObject data;
        if (!wxTheClipboard->GetData(data)) return;
        text = data.GetText();
    }
    // The field shows Unicode and GetValue converts it to the code page,
    // so the pasted text goes in as it is.
    WriteText(text);
}

void MyTextCtrl::OnPasteEvent(wxClipboardTextEvent&) {
    // The toolkit's own paste (its key binding, its context menu) goes the
    // field's way too.
    Paste();
}

namespace {

// Index after the line break at i (LF, CR or CR LF), or i when none starts there.
size_t SkipBreak(const wxString& text, size_t i) {
    if (i >= text.length()) return i;
    const wxUniChar c = text[i];
    if (c == '\r') return i + 1 < text.length() && text[i + 1] == '\n' ? i + 2 : i + 1;
    if (c == '\n') return i + 1;
    return i;
}

// Start of line y, or npos when the text ends before it.
size_t LineStart(const wxString& text, long y) {
    if (y < 0) return wxString::npos;
    size_t i = 0;
    for (long line = 0; line < y; ++line) {
        while (i < text.length() && text[i] != '\n' && text[i] != '\r') ++i;
        if (i >= text.length()) return wxString::npos;
        i = SkipBreak(text, i);
    }
    return i < text.length() ? i : wxString::npos;
}

}  // namespace

bool FieldPositionToXY(const wxString& text, long pos, long* x, long* y) {
    if (pos < 0 || size_t(pos) >= text.length()) return false;
    long line = 0;
    size_t lineStart = 0;
    for (size_t i = 0; i < size_t(pos);) {
        const size_t next = SkipBreak(text, i);
        if (next == i) {
            ++i;
            continue;
        }
        ++line;
        lineStart = next;
        i = next;
    }
    if (lineStart > size_t(pos)) {
        // pos is the LF of a CR LF pair: it belongs to the line the CR ends.
        --line;
        lineStart = 0;
        for (size_t i = size_t(pos) - 1; i > 0; --i)
            if (text[i - 1] == '\n' || text[i - 1] == '\r') {
                lineStart = i;
                break;
            }
    }
    if (x) *x = long(pos) - long(lineStart);
    if (y) *y = line;
    return true;
}

long FieldXYToPosition(const wxString& text, long x, long y) {
    const size_t start = LineStart(text, y);
    return start == wxString::npos ? -1 : long(start) + x;
}

int FieldLineLength(const wxString& text, long y) {
    const size_t start = LineStart(text, y);
    if (start == wxString::npos) return -1;
    size_t end = start;
    while (end < text.length() && text[end] != '\n' && text[end] != '\r') ++end;
    return int(end - start);
}

long MyTextCtrl::XYToPosition(long x, long y) const { return FieldXYToPosition(wxTextCtrl::GetValue(), x, y); }

bool MyTextCtrl::PositionToXY(long pos, long* x, long* y) const {
    return FieldPositionToXY(wxTextCtrl::GetValue(), pos, x, y);
}

int MyTextCtrl::GetLineLength(long lineNo) const { return FieldLineLength(wxTextCtrl::GetValue(), lineNo); }

void MyTextCtrl::OnKeyDown(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    const bool letter = key == 'V' || key == 'X' || key == 'C';
    if (letter && event.ControlDown() && event.ShiftDown()) return;  // swallowed
    if (letter && event.ControlDown() && !event.AltDown()) {
        if (key == 'V') {
            if (IsEditable()) Paste();
        } else if (key == 'X') {
            Cut();
        } else {
            Copy();
        }
        return;
    }
    event.Skip();
}

MyListBox::MyListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, int n,
                     const wxString choices[], long style)
    : wxListBox(parent, id, pos, size, 0, nullptr, style), m_codePage(DialogCodePage(parent)) {
    for (int i = 0; i < n; ++i) Append(choices[i]);
}

wxString MyListBox::GetString(unsigned int n) const {
    return FromListDisplayText(FieldTextToBytes(wxListBox::GetString(n), m_codePage));
}

void MyListBox::SetString(unsigned int n, const wxString& s) {
    wxListBox::SetString(n, FieldBytesToText(ToListDisplayText(s), m_codePage));
}

int MyListBox::DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos, void** clientData,
                             wxClientDataType type) {
    wxArrayString shown;
    for (unsigned int i = 0; i < items.GetCount(); ++i)
        shown.Add(FieldBytesToText(ToListDisplayText(items[i]), m_codePage));
    return wxListBox::DoInsertItems(wxArrayStringsAdapter(shown), pos, clientData, type);
}

MyComboBox::MyComboBox(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                       const wxSize& size, int n, const wxString choices[], long style)
    : wxComboBox(parent, id, value, pos, size, n, choices, style) {}

void MyTextCtrl::OnMouseEvent(wxMouseEvent& event) {
    if (event.GetEventType() != wxEVT_RIGHT_DOWN) {
        event.Skip();
        return;
    }
    MyDialog* dialog = nullptr;
    for (wxWindow* w = GetParent(); w && !dialog; w = w->GetParent())
        if (w->GetName() == "MyDialog") dialog = dynamic_cast<MyDialog*>(w);
    if (!dialog || !dialog->m_menu) {
        event.Skip();
        return;
    }
    MyMenu& request = *dialog->m_menu;
    request.m_popupField = this;
    wxMenu root;
    VariableNames names;
    BuildVariablesMenu(request, m_variableKinds, root, names);
    auto* handler = new VarMenuEvtHandler(&request, std::move(names));
    PushEventHandler(handler);
    ZivudEdezivPopupMenu(this, &root, 50, 0);
    PopEventHandler(true);
}

wxString MyMenu::CheckParameterValue(MyTextCtrl* field, wxWindow* label, bool wholeNumber, double minimum,
                                     double maximum) {
    if (!field) return wxString();
    wxString value = field->GetValue();
    // The message shows the value as the field shows it.
    wxString labelText;
    if (auto* control = dynamic_cast<wxControl*>(label))
        labelText = control->GetLabelText();
    else if (label)
        labelText = label->GetLabel();
    wxString message = CheckParameterText(value, labelText, wholeNumber, minimum, maximum);
    field->SetValue(value);
    if (!message.empty()) {
        const wxString shown = FieldBytesToText(value, m_codePage);
        if (shown != value) message.Replace("'" + value + "'", "'" + shown + "'");
        field->SetFocus();
    }
    return message;
}
