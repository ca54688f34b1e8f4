/*
 * Gives the program field contents as bytes while the controls show Unicode text, converting on
 * the way in and out. A text field takes its code page from the menu of the dialog that owns it,
 * so the owner is looked up before the first value is set; list boxes convert with code page 0.
 * The text field also handles the clipboard keys itself and opens a menu of variables on a right
 * click. The parameter check reads and writes through the same conversions.
 */
#include "MyTextCtrl.h"

#include "FieldText.h"
#include "MBCSCodePage.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "PopupSeam.h"
#include "VariablesPopup.h"
#include "ZORPEncodings.h"

wxBEGIN_EVENT_TABLE(MyTextCtrl, wxTextCtrl)
    EVT_KEY_DOWN(MyTextCtrl::OnKeyDown)
    EVT_MOUSE_EVENTS(MyTextCtrl::OnMouseEvent)
wxEND_EVENT_TABLE()

namespace {

// The dialog a field belongs to: its parent, or the dialog of the position
// sub-panel it sits on.
MyDialog* FindOwnerDialog(wxWindow* parent, bool* known) {
    *known = false;
    if (!parent) return nullptr;
    // "dialog" and "panel" are the toolkit's default window names: such a parent counts as known
    // but gives no MyDialog.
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
    // Any other parent leaves known false, which later keeps the destructor from touching the
    // clipboard.
    return nullptr;
}

}  // namespace

MyTextCtrl::MyTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                       const wxSize& size, long style, int variableKinds)
    : wxTextCtrl(parent, id, wxString(), pos, size, style, wxDefaultValidator, "text"), m_variableKinds(variableKinds) {
    bool known = false;
    m_ownerDialog = FindOwnerDialog(parent, &known);
    if (m_ownerDialog) m_menu = m_ownerDialog->m_menu;
    m_setUpDone = known;
    m_richStyle = (style & (wxTE_RICH | wxTE_RICH2)) != 0;
    // Set last, because the conversion needs the code page from m_menu; for this reason the base
    // constructor got an empty string.
    SetValue(value);
}

MyTextCtrl::~MyTextCtrl() {
    // Runs only for a rich field with a known parent that has copied or cut something.
    if (m_setUpDone && m_richStyle && m_usedClipboard) SetBogusClipboardEvent();
}

// The leading :: selects the free function; the plain name would mean this method, which takes no
// argument.
long MyTextCtrl::FieldCodePage() const { return ::FieldCodePage(m_menu ? m_menu->m_codePage : 0); }

wxString MyTextCtrl::GetValue() const { return FieldTextToBytes(wxTextCtrl::GetValue(), FieldCodePage()); }

void MyTextCtrl::SetValue(const wxString& value) {
    // ChangeValue sends no text event, so setting a field from code does not look like typing to
    // its handlers.
    ChangeValue(FieldBytesToText(value, FieldCodePage()));
    // Clears the modified mark, so that only later edits count as changes.
    DiscardEdits();
    SetInsertionPoint(0);
}

int MyTextCtrl::CountWideCharsBefore(int n) const {
    const wxString text = wxTextCtrl::GetValue();
    if (text.empty()) return 0;
    if (n >= int(text.length())) n = int(text.length()) - 1;
    int count = 0;
    // For the characters a, U+3042, b and n = 2 the result is 1, as only U+3042 lies above 0xFF.
    for (int i = 0; i < n; ++i)
        if (text[size_t(i)].GetValue() > 0xFF) ++count;
    return count;
}

// The clipboard carries Unicode; the code page is recorded for the editor's
// own paste handling.
void MyTextCtrl::Copy() {
    // Without a selection the recorded code page and m_usedClipboard stay as they are.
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

void MyTextCtrl::OnKeyDown(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    const bool letter = key == 'V' || key == 'X' || key == 'C';
    // Returning without Skip keeps the key from the native control.
    if (letter && event.ControlDown() && event.ShiftDown()) return;  // swallowed
    // Combinations with Alt go on to the control, since AltGr can be reported as Ctrl and Alt
    // together.
    if (letter && event.ControlDown() && !event.AltDown()) {
        if (key == 'V') {
            if (IsEditable()) Paste();
        } else if (key == 'X') {
            Cut();
        } else {
            Copy();
        }
        // No Skip here either, or the native control could carry out the same action a second
        // time.
        return;
    }
    event.Skip();
}

MyListBox::MyListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, int n,
                     const wxString choices[], long style)
    : wxListBox(parent, id, pos, size, 0, nullptr, style) {
    // The choices are appended here because the base constructor cannot reach this class's
    // DoInsertItems, which converts them for display.
    for (int i = 0; i < n; ++i) Append(choices[i]);
}

wxString MyListBox::GetString(unsigned int n) const {
    // Undoes the two steps of SetString in reverse order: text to bytes first, then the display
    // form back to the plain one.
    return FromListDisplayText(FieldTextToBytes(wxListBox::GetString(n), 0));
}

void MyListBox::SetString(unsigned int n, const wxString& s) {
    wxListBox::SetString(n, FieldBytesToText(ToListDisplayText(s), 0));
}

int MyListBox::DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos, void** clientData,
                             wxClientDataType type) {
    wxArrayString shown;
    // One string is added for each item, so the entries of clientData still match by position.
    for (unsigned int i = 0; i < items.GetCount(); ++i) shown.Add(FieldBytesToText(ToListDisplayText(items[i]), 0));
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
    // Climbs through all ancestors, so a field on nested panels finds its dialog too, unlike the
    // lookup in the constructor.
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
    // The handler is on top of the field's event chain only while the popup call runs.
    PushEventHandler(handler);
    ZivudEdezivPopupMenu(this, &root, 50, 0);
    // The argument true deletes the handler as well, so it must stay the topmost one until here.
    PopEventHandler(true);
}

wxString MyMenu::CheckParameterValue(MyTextCtrl* field, wxWindow* label, bool wholeNumber, double minimum,
                                     double maximum) {
    // An empty result means that there is no complaint; a missing field counts as such.
    if (!field) return wxString();
    wxString value = field->GetValue();
    // The message shows the value as the field shows it.
    wxString labelText;
    // GetLabelText leaves out the mnemonic marks, so "&Width" appears in the message as "Width".
    if (auto* control = dynamic_cast<wxControl*>(label))
        labelText = control->GetLabelText();
    else if (label)
        labelText = label->GetLabel();
    wxString message = CheckParameterText(value, labelText, wholeNumber, minimum, maximum);
    // Happens whether or not the check complains, and puts the insertion point back to the start.
    field->SetValue(value);
    if (!message.empty()) {
        // The message quotes the value as bytes; the quoted part is exchanged when the visible
        // text differs.
        const wxString shown = FieldBytesToText(value, m_codePage);
        if (shown != value) message.Replace("'" + value + "'", "'" + shown + "'");
        field->SetFocus();
    }
    return message;
}
