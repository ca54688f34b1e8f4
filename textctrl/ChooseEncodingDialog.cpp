// Choose-encoding dialog and command.
#include "ChooseEncodingDialog.h"

#include "TextEditorModel.h"
#include "TextEditorView.h"
#include "text/ZORPCodePages.h"
#include "text/ZORPEncodings.h"
#include "ZORPTextCtrlImpl.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>

// Lets the user pick the encoding a resource is displayed in, shows a preview of each choice, then
// reloads the text and, if asked, writes a matching declaration into it. The two
// ChooseEncodingCommand functions wrap their control in an EncodingCommandHost, and
// RunChooseEncoding does the work through that interface alone. The list rows, gEncodingIndexes
// and gEncodingDeclarations are parallel: one row number selects from all of them. The reload has
// to come before the declaration is written, because WriteDeclaration takes the encoding from the
// model.
wxBEGIN_EVENT_TABLE(wxChooseEncodingDialog, wxDialog)
    EVT_LISTBOX(ID_ENCODING_LIST, wxChooseEncodingDialog::OnEncodingSelected)
    EVT_BUTTON(wxID_OK, wxChooseEncodingDialog::OnOK)
wxEND_EVENT_TABLE()

wxChooseEncodingDialog::wxChooseEncodingDialog(wxTextEditorModel* model, wxWindow* parent,
                                               const wxString& resourceName, const wxString& text, int encoding,
                                               int)
    : wxDialog(parent, wxID_ANY, _("Choose Encoding to Use for Resource Display"), wxDefaultPosition,
               wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER),
      m_model(model),
      m_text(text) {
    // Without the tables no controls are created. RunChooseEncoding checks the same tables before
    // it opens the dialog, since it reads the list afterwards.
    if (gEncodingNames.empty() || gEncodingIndexes.empty()) return;

    m_name = new wxTextCtrl(this, wxID_ANY, resourceName, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    m_list = new wxListBox(this, ID_ENCODING_LIST, wxDefaultPosition, wxSize(-1, 100), 0, nullptr,
                           wxLB_SINGLE | wxLB_NEEDED_SB);
    for (const wxString& name : gEncodingNames) m_list->Append(name);
    // Row 0 stays selected when the current encoding isn't in the table.
    int row = 0;
    for (size_t i = 0; i < gEncodingIndexes.size() && i < gEncodingNames.size(); ++i)
        if (gEncodingIndexes[i] == encoding) {
            row = int(i);
            break;
        }
    m_list->SetSelection(row);
    m_tag = new wxCheckBox(this, wxID_ANY, _("Tag Resource with Encoding Choice"));
    m_preview = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(-1, 300),
                               wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxTE_DONTWRAP | wxHSCROLL);
    m_font = m_preview->GetFont();
    wxCommandEvent dummy;
    // SetSelection sends no event, so the first preview is requested by hand. The list and the
    // preview must both exist by now.
    OnEncodingSelected(dummy);

    wxButton* ok = new wxButton(this, wxID_OK, _("OK"));
    wxButton* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));

    // Labels at the left, the name field and the list beside them; the
    // preview across the dialog; the check box and the buttons below it.
    wxFlexGridSizer* grid = new wxFlexGridSizer(2, 15, 15);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, _("Resource Name:")), 0, wxALIGN_TOP);
    grid->Add(m_name, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, _("Choose Encoding:")), 0, wxALIGN_TOP);
    grid->Add(m_list, 1, wxEXPAND);
    wxBoxSizer* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(m_tag, 0, wxALIGN_TOP);
    // The spacer takes up the free width, which keeps the check box at the left and the buttons at
    // the right.
    bottom->AddStretchSpacer();
    bottom->Add(ok, 0, wxRIGHT, 10);
    bottom->Add(cancel, 0);
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxEXPAND | wxALL, 15);
    top->Add(m_preview, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 15);
    top->Add(bottom, 0, wxEXPAND | wxALL, 15);
    SetSizer(top);
    SetSize(wxSize(700, 600));
    // The minimum is 700 by 600 and the maximum height is 600 with no limit on the width, so the
    // dialog can be resized only sideways.
    SetSizeHints(wxSize(700, 600), wxSize(-1, 600));
    Layout();
    ok->SetDefault();
    m_list->SetFocus();
    m_tag->SetValue(true);
    // Centring comes after the size is set, as it depends on it.
    Centre(wxBOTH);
}

// Converts the text from the selected encoding to the system's code page and fills the preview
// with the result. The original text in m_text is never changed, so each choice starts again from
// the same bytes.
void wxChooseEncodingDialog::OnEncodingSelected(wxCommandEvent&) {
    if (!m_list || !m_preview) return;
    const int row = m_list->GetSelection();
    // With no row selected, or a row beyond the table, index 0 is used.
    const int index = row >= 0 && size_t(row) < gEncodingIndexes.size() ? gEncodingIndexes[size_t(row)] : 0;
    const long source = EncodingIndexToCodePage(index);
    long target = m_model->GetSystemCodePage();
    wxFontEncoding fontEncoding = wxFONTENCODING_DEFAULT;
    // 1252 is shown as itself instead of being converted to the system code page, with a font
    // encoding to go with it.
    if (source == 1252) {
        target = 1252;
        fontEncoding = wxFONTENCODING_ISO8859_1;
    }
    // The position must be read before Clear empties the control. It is applied again after the
    // new text is in, so that the same passage can be compared between encodings.
    const int scroll = m_preview->GetScrollPos(wxVERTICAL);
    m_preview->Clear();
    m_font = wxFont(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wxEmptyString,
                    fontEncoding);
    m_preview->SetFont(m_font);

    wxString shown;
    if (!m_text.empty()) {
        // The buffer's own length: a character beyond one byte is dropped by
        // the conversion and must not make the copy read past its end.
        const wxCharBuffer bytes = m_text.To8BitData();
        // Built with an explicit length, so NUL bytes in the text don't cut it short.
        std::string in(bytes.data(), bytes.length());
        std::string out;
        // Both code pages need a converter name. If one is missing, a notice takes the place of
        // the preview and no message box appears.
        if (!ZORPIconvName(source) || !ZORPIconvName(target)) {
            shown = "\n**** The selected encoding conversion is not supported on this system ****\n";
        } else {
            // A failed conversion is reported but doesn't end the method: unless the row has
            // changed, whatever `out` holds is still shown.
            if (!ZORPConvertBytes(in, source, target, out)) {
                wxMessageDialog box(this, _("Encoding Conversion Failed"),
                                    _("Choose Encoding: Error converting to selected encoding"), wxOK);
                box.ShowModal();
                // Arrow keys typed ahead reach the list while the box comes
                // up: a row chosen meanwhile has shown its own preview.
                if (m_list->GetSelection() != row) return;
            }
            // The preview is a Unicode control: show the target bytes as the
            // system would show them.
            if (!ZORPConvertToUnicode(wxString::From8BitData(out.data(), out.size()), target, shown))
                shown = wxString::From8BitData(out.data(), out.size());
        }
    }
    m_preview->SetValue(shown);
    m_preview->ScrollLines(scroll);
    m_preview->Refresh();
}

// Skip passes the event on to wxDialog, whose own handler closes the dialog with wxID_OK. Without
// it the button would do nothing.
void wxChooseEncodingDialog::OnOK(wxCommandEvent& event) { event.Skip(); }

// ---------------------------------------------------------------------------

namespace {

// What the command needs of the control it serves: the own control's host or
// any ZORPTextCtrl with the text model that holds its encoding state.
class EncodingCommandHost {
public:
    virtual ~EncodingCommandHost() = default;
    virtual wxTextEditorModel* Model() = 0;
    virtual wxString Filename() = 0;
    virtual wxString Value() = 0;
    virtual wxString LineText(long line) = 0;
    virtual bool ReadOnly() = 0;
    virtual wxWindow* Window() = 0;
    virtual void SetValue(const wxString& text) = 0;
    virtual void Insert(long pos, const wxString& text) = 0;
    virtual long XYToPosition(long x, long y) = 0;
    virtual int Message(const wxString& text, const wxString& caption, long style) = 0;
    // Reads the file again in the encoding of the list index, keeping the
    // edits (as EncodingReload).
    virtual bool Reload(int index, const std::function<bool()>& mayDropEdits) = 0;
};

// Serves the own control, whose model does the reload itself. The control is not owned and must
// outlive the command.
class OwnControlHost : public EncodingCommandHost {
public:
    explicit OwnControlHost(TextCtrl* host) : m_host(host) {}
    wxTextEditorModel* Model() override { return m_host->GetModel(); }
    wxString Filename() override { return m_host->GetFilename(); }
    wxString Value() override { return m_host->GetValue(false, false); }
    wxString LineText(long line) override { return m_host->GetLineText(line); }
    bool ReadOnly() override { return m_host->GetModel()->IsReadOnly(); }
    wxWindow* Window() override { return m_host->GetWindow(); }
    void SetValue(const wxString& text) override { m_host->SetValue(text, false); }
    void Insert(long pos, const wxString& text) override {
        // Text goes in at the caret, so an insert moves the caret and doesn't put it back.
        m_host->SetInsertionPoint(pos);
        m_host->WriteText(text);
    }
    long XYToPosition(long x, long y) override { return m_host->XYToPosition(x, y); }
    int Message(const wxString& text, const wxString& caption, long style) override {
        return m_host->ShowMessage(text, caption, style);
    }
    bool Reload(int index, const std::function<bool()>& mayDropEdits) override {
        wxTextEditorModel* model = m_host->GetModel();
        const bool changed = model->ReloadInEncoding(m_host->GetFilename(), index, mayDropEdits);
        // The views are refreshed whether or not the reload changed the encoding.
        model->RefreshAllViews(true);
        return changed;
    }

private:
    TextCtrl* m_host;
};

// Serves any other ZORPTextCtrl. The model passed in holds just the encoding state, so text and
// editability come from the control and the reload is left to the caller's function. After a
// successful reload that function must have set the new encoding in this model, since
// WriteDeclaration reads it from there.
class InterfaceHost : public EncodingCommandHost {
public:
    InterfaceHost(ZORPTextCtrl* control, wxTextEditorModel* model, EncodingReload reload)
        : m_control(control), m_model(model), m_reload(std::move(reload)) {}
    wxTextEditorModel* Model() override { return m_model; }
    wxString Filename() override { return m_control->GetFilename(); }
    wxString Value() override { return m_control->GetValue(false, false); }
    wxString LineText(long line) override { return m_control->GetLineText(line); }
    bool ReadOnly() override { return !m_control->IsEditable(); }
    wxWindow* Window() override { return m_control->GetWindow(); }
    void SetValue(const wxString& text) override { m_control->SetValue(text, false); }
    void Insert(long pos, const wxString& text) override {
        m_control->SetInsertionPoint(pos);
        m_control->WriteText(text);
    }
    long XYToPosition(long x, long y) override { return m_control->XYToPosition(x, y); }
    int Message(const wxString& text, const wxString& caption, long style) override {
        wxWindow* w = m_control->GetWindow();
        // The box belongs to the top-level window, or to none if the control has no window yet.
        wxMessageDialog box(w ? wxGetTopLevelParent(w) : nullptr, text, caption, style);
        return box.ShowModal();
    }
    bool Reload(int index, const std::function<bool()>& mayDropEdits) override {
        return m_reload(index, mayDropEdits);
    }

private:
    ZORPTextCtrl* m_control;
    wxTextEditorModel* m_model;
    EncodingReload m_reload;
};

// Puts the declaration for the model's current encoding into the text. An existing one inside a
// tag is replaced; otherwise it is added to an XML declaration that lacks it, or written as a line
// of its own in other text.
void WriteDeclaration(EncodingCommandHost& host, wxTextEditorModel* model, bool declaresNoEncoding) {
    // If the model's encoding isn't in the table, i stays 0 and the first declaration is used.
    size_t i = 0;
    for (size_t k = 0; k < gEncodingIndexes.size(); ++k)
        if (gEncodingIndexes[k] == model->GetEncodingIndex()) {
            i = k;
            break;
        }
    // The declaration table may be shorter than the index table.
    if (i >= gEncodingDeclarations.size()) return;
    const wxString decl = gEncodingDeclarations[i];
    const int firstQuote = decl.Find('\'');
    // The key is the part before the value: a declaration of the form encoding='X' gives encoding=
    // and so finds an existing one with any value.
    const wxString key = firstQuote == wxNOT_FOUND ? decl : decl.Left(size_t(firstQuote));
    wxString text = host.Value();
    const int p = text.Find(key);
    // This leaves out both "not found" and a hit at 0, which can't have a "<" before it.
    if (p > 0) {
        const size_t pk = size_t(p) + key.length();
        // Looks back for the nearest "<" and forward for the next ">". Having both means that the
        // key is taken to stand inside a tag and not in plain text.
        const int lt = text.Left(size_t(p) + 1).Find('<', true);
        const size_t gt = text.find('>', pk);
        if (lt >= 0 && gt != wxString::npos && size_t(lt) < gt) {
            if (pk < text.length()) {
                // The character after the key serves as the quote, so single and double quotes
                // both work.
                const wxUniChar quote = text[pk];
                const size_t close = text.find(quote, pk + 1);
                if (close != wxString::npos && size_t(p) < close && close < gt) {
                    // The closing quote is included in the replaced length. In <?xml version="1.0"
                    // encoding="A"?> the key is at 20, the opening quote at 29 and the closing one
                    // at 31, so 31 - 20 + 1 = 12 characters go, which is all of encoding="A".
                    text.replace(size_t(p), close - size_t(p) + 1, decl);
                    host.SetValue(text);
                }
            }
            // Also reached when the value couldn't be delimited. The text then stays as it is,
            // rather than gaining a second declaration.
            return;
        }
    }
    if (declaresNoEncoding) {
        // The new attribute goes directly before the closing ?>, with a blank to part it from the
        // version.
        const size_t q = text.find("?>", 1);
        if (q == wxString::npos) return;
        host.Insert(long(q), " " + decl);
        return;
    }
    // The added line ends as the model's line end style says: 1 gives "\n", 3 gives "\r", anything
    // else "\r\n".
    const int style = model->GetLineEndStyle();
    const char* end = style == 1 ? ">\n" : style == 3 ? ">\r" : ">\r\n";
    host.Insert(host.XYToPosition(0, 1), "%%<TESK: " + decl + end);
}

// Returns false when the command can't run at all: no file name, a read-only resource, an unusable
// XML declaration or empty tables. Once the dialog has been shown the result is true, even after
// Cancel or a refused reload.
bool RunChooseEncoding(EncodingCommandHost& host) {
    wxTextEditorModel* model = host.Model();
    const wxString name = host.Filename();
    if (name.empty()) return false;
    const wxString caption = _("Choose Encoding for Resource Display");
    wxString text = host.Value();
    if (host.ReadOnly()) {
        host.Message(_("Cannot choose character encoding for a read-only resource."), caption,
                     wxOK | wxICON_EXCLAMATION | wxCENTRE);
        return false;
    }
    const wxString first = host.LineText(0);
    bool declaresNoEncoding = false;
    // The narrower pattern must come first, because the second one also fits a line that has an
    // encoding. Its branch is empty on purpose: the encoding is already there and WriteDeclaration
    // will find it.
    if (wxMatchWild("<?xml version=* encoding=*?>", first, false)) {
    } else if (wxMatchWild("<?xml version=*?>", first, false)) {
        declaresNoEncoding = true;
    } else if (text.StartsWith("<?xml")) {
        // Reached when the XML declaration doesn't fit on the first line, for instance when it
        // breaks off after the version. There is no known place to write the encoding then.
        host.Message(_("Cannot choose a character encoding for this resource.\n\nPlease consult the appropriate "
                       "XML documentation for information\non specifying a character encoding for an XML file."),
                     caption, wxOK | wxICON_EXCLAMATION | wxCENTRE);
        return false;
    }
    if (gEncodingNames.empty() || gEncodingDeclarations.empty() || gEncodingIndexes.empty()) {
        host.Message(_("The list of supported character encodings is found empty."),
                     _("Choose Encoding for Resource Display Error"), wxOK | wxICON_ERROR | wxCENTRE);
        return false;
    }
    wxWindow* view = host.Window();
    {
        wxChooseEncodingDialog dlg(model, view ? wxGetTopLevelParent(view) : nullptr, name, text,
                                   model->GetEncodingIndex(), int(model->GetCodePage()));
        if (dlg.ShowModal() == wxID_OK) {
            // The dialog is still alive after ShowModal, so its controls can be read here.
            const int row = dlg.GetList()->GetSelection();
            if (row >= 0 && size_t(row) < gEncodingIndexes.size()) {
                const int chosen = gEncodingIndexes[size_t(row)];
                // Edits that no longer fit the text read are never dropped unasked.
                auto mayDropEdits = [&host, &caption] {
                    // No is the default button, so pressing Enter by reflex doesn't lose the
                    // edits.
                    return host.Message(_("Some of your edits no longer fit the text read in this encoding and "
                                          "would be lost.\n\nChange the encoding anyway?"),
                                        caption, wxYES_NO | wxNO_DEFAULT | wxICON_WARNING | wxCENTRE) == wxID_YES;
                };
                // Choosing the current encoding again skips the reload but can still write the
                // declaration. If the reload didn't take place, the command ends here, so that the
                // text isn't tagged with an encoding it was not read in.
                if (chosen != model->GetEncodingIndex() && !host.Reload(chosen, mayDropEdits)) {
                    if (view) view->SetFocus();
                    return true;
                }
            }
            if (dlg.GetTagBox()->GetValue()) WriteDeclaration(host, model, declaresNoEncoding);
        }
    }
    // The inner block has destroyed the dialog by now, and the focus goes back to the text after
    // that.
    if (view) view->SetFocus();
    return true;
}

}  // namespace

// The adapter lives on the stack, which is enough because the command is modal and finishes before
// this returns.
bool ChooseEncodingCommand(TextCtrl* host) {
    OwnControlHost own(host);
    return RunChooseEncoding(own);
}

bool ChooseEncodingCommand(ZORPTextCtrl* control, wxTextEditorModel* model, EncodingReload reload) {
    InterfaceHost other(control, model, std::move(reload));
    return RunChooseEncoding(other);
}
