// Modal dialog to pick a graphic-element (GEP) key by name, with a sample of
// the key drawn by the render service. An empty GetName after ShowModal means
// the user cancelled.
#pragma once

#include <wx/bitmap.h>
#include <wx/dialog.h>

class wxBitmapButton;
class wxButton;
class wxComboBox;
class wxConfigBase;
class wxStaticBox;
class wxStaticText;
class GEPKeyCollection;
class ZORPRenderClient;

class GEPKeyDialog : public wxDialog {
public:
    enum { ID_OK = 800, ID_CANCEL = 801, ID_GEP_COMBO = 802 };

    GEPKeyDialog(ZORPRenderClient* client, wxConfigBase* config, wxString& name, wxWindow* parent, int id,
                 const wxString& title, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(330, 160),
                 long style = wxDEFAULT_DIALOG_STYLE);
    ~GEPKeyDialog() override;

    wxString GetName() const override { return m_resultName; }
    wxBitmap GetGEPKeyBitmap();

    wxComboBox* GetCombo() const { return m_combo; }

private:
    void Init(const wxString& name);
    void LoadGEPKeys();
    void ShowSample();
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnGEPKeyCombo(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    ZORPRenderClient* m_client;
    wxConfigBase* m_config;
    GEPKeyCollection* m_keys;
    wxStaticText* m_label = nullptr;
    wxComboBox* m_combo = nullptr;
    wxBitmapButton* m_sample = nullptr;
    wxStaticBox* m_frame = nullptr;
    wxButton* m_cancel = nullptr;
    wxButton* m_ok = nullptr;
    bool m_accepted = false;
    bool m_busy = false;
    int m_remembered = 0;
    wxString m_resultName;
};
