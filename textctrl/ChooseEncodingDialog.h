// The choose-encoding command and its dialog: pick the encoding a resource
// is read in, preview it, reload, and optionally tag the text with it.
#pragma once

#include <wx/dialog.h>
#include <wx/font.h>

#include <functional>

class wxCheckBox;
class wxListBox;
class wxTextCtrl;
class wxTextEditorModel;
class TextCtrl;
class ZORPTextCtrl;

enum { ID_ENCODING_LIST = 5999 };

class wxChooseEncodingDialog : public wxDialog {
public:
    wxChooseEncodingDialog(wxTextEditorModel* model, wxWindow* parent, const wxString& resourceName,
                           const wxString& text, int encoding, int codePage);
    void OnEncodingSelected(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    wxListBox* GetList() const { return m_list; }
    wxCheckBox* GetTagBox() const { return m_tag; }
    wxTextCtrl* GetPreview() const { return m_preview; }
    wxTextCtrl* GetNameField() const { return m_name; }
    const wxFont& GetPreviewFont() const { return m_font; }

private:
    wxTextEditorModel* m_model;
    wxString m_text;
    wxCheckBox* m_tag = nullptr;
    wxListBox* m_list = nullptr;
    wxTextCtrl* m_preview = nullptr;
    wxTextCtrl* m_name = nullptr;
    wxFont m_font;
    wxDECLARE_EVENT_TABLE();
};

// Ctrl+E and the control's ChooseEncoding: true when the dialog was shown.
bool ChooseEncodingCommand(TextCtrl* host);
// Reads the file again in the encoding of the list index, keeping the edits;
// when some no longer fit, mayDropEdits decides (false: nothing changes).
// True when the encoding was changed.
using EncodingReload = std::function<bool(int index, const std::function<bool()>& mayDropEdits)>;
// The same command for another ZORPTextCtrl: model holds its encoding state
// (list index, line ends); reload reads its file again in the chosen index.
bool ChooseEncodingCommand(ZORPTextCtrl* control, wxTextEditorModel* model, EncodingReload reload);
