// The text field of the command dialogs. Its value is a byte string in the
// edit request's code page (else the system's); it shows Unicode, with the
// guillemets outside strings and comments as U+00AB and U+00BB. Positions and
// lengths count the field's characters.
#pragma once

#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

class MyDialog;
class MyMenu;

// Line helpers of a field's text (characters; a line break is LF, CR or
// CR LF): the line and column of a position (false at or past the end), the
// position of a column of a line (-1 when the text ends before the line; the
// column is not checked against the line), a line's length (-1 likewise).
bool FieldPositionToXY(const wxString& text, long pos, long* x, long* y);
long FieldXYToPosition(const wxString& text, long x, long y);
int FieldLineLength(const wxString& text, long y);

// The code page of the source that the command dialog holding `window`
// edits; 0 (the system's) outside a command dialog. For the plain fields
// and lists of a dialog, which show its byte strings converted with it.
long DialogCodePage(const wxWindow* window);

class MyTextCtrl : public wxTextCtrl {
public:
    MyTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = 0, int variableKinds = 0);
    ~MyTextCtrl() override;

    // The value as bytes in the field's code page, and back.
    wxString GetValue() const override;
    void SetValue(const wxString& value) override;

    // Characters above U+00FF among the first n characters.
    int CountWideCharsBefore(int n) const;

    // Line helpers on the shown text, in characters.
    long XYToPosition(long x, long y) const override;
    bool PositionToXY(long pos, long* x, long* y) const override;
    int GetLineLength(long lineNo) const override;

    void Copy() override;
    void Cut() override;
    // Inserts the clipboard's Unicode text as it is, over the selection.
    void Paste() override;

    long FieldCodePage() const;
    int GetVariableKinds() const { return m_variableKinds; }
    void SetVariableKinds(int kinds) { m_variableKinds = kinds; }
    MyMenu* GetMenu() const { return m_menu; }
    MyDialog* GetOwnerDialog() const { return m_ownerDialog; }

    // A right-button press opens the variables popup of the field's kinds.
    void OnMouseEvent(wxMouseEvent& event);

private:
    void OnKeyDown(wxKeyEvent& event);
    void OnPasteEvent(wxClipboardTextEvent& event);

    bool m_setUpDone = false;
    MyMenu* m_menu = nullptr;
    MyDialog* m_ownerDialog = nullptr;
    int m_variableKinds = 0;
    bool m_usedClipboard = false;
    bool m_richStyle = false;

    wxDECLARE_EVENT_TABLE();
};

// A list box whose items are ZORP byte strings, shown converted with the
// code page of the source its dialog edits.
class MyListBox : public wxListBox {
public:
    MyListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, int n = 0, const wxString choices[] = nullptr, long style = 0);

    wxString GetString(unsigned int n) const override;
    void SetString(unsigned int n, const wxString& s) override;

protected:
    int DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos, void** clientData,
                      wxClientDataType type) override;

private:
    long m_codePage = 0;  // of the source the dialog edits (0: the system's)
};

// A plain combo box of the kerning dialog.
class MyComboBox : public wxComboBox {
public:
    MyComboBox(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, int n = 0, const wxString choices[] = nullptr, long style = 0);
};
