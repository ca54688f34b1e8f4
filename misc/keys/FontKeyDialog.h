// Modal dialog for the text attributes of ZORP source: font key, size,
// underline, colour key and background (BAT) key, with a sample drawn by the
// render service and swatches of the colour and the background. The sample
// text is kept per font encoding and saved at OK. GetSize() of 0 after
// ShowModal means the user cancelled.
#pragma once

#include <wx/bitmap.h>
#include <wx/dialog.h>

#include <vector>

class wxBitmapButton;
class wxButton;
class wxCheckBox;
class wxComboBox;
class wxConfigBase;
class wxListBox;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;
class BATKeyCollection;
class ColorKeyCollection;
class ColorListCollection;
class FontCollection;
class ZORPRenderClient;

class FontDialog : public wxDialog {
public:
    enum {
        ID_OK = 800,
        ID_CANCEL = 801,
        ID_FONT_LIST = 802,
        ID_SIZE_LIST = 803,
        ID_SAMPLE_TEXT = 804,
        ID_COLOR_COMBO = 805,
        ID_BAT_COMBO = 806,
        ID_UNDERLINE = 807,
        ID_SIZE_TEXT = 808
    };

    FontDialog(ZORPRenderClient* client, wxConfigBase* config, wxString& fontName, double size, bool underline,
               wxString colorName, wxString batName, wxWindow* parent, int id, const wxString& title,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size_ = wxDefaultSize,
               long style = wxDEFAULT_DIALOG_STYLE);
    ~FontDialog() override;

    wxString GetShortName() const { return m_resultName; }
    wxString GetLongName() const { return m_resultLongName; }
    double GetSize() const { return m_resultSize; }
    bool GetUnderline() const { return m_resultUnderline; }
    wxString GetColorKeyName() const { return m_resultColor; }
    wxString GetBATKeyName() const { return m_resultBat; }
    wxBitmap GetColorKeyBitmap();
    wxBitmap GetBATKeyBitmap();

    // Code-page conversion of a byte string; unchanged when the process code
    // page is single-byte (0), the code pages are equal or no converter exists.
    wxString ConvertText(wxString text, int from, int to);
    // The process code page as the dialog sees it: 0 for a single-byte one.
    static int ProcessCodePage();

    // Controls, for tests and callers that place the dialog.
    wxListBox* GetFontList() const { return m_fontList; }
    wxListBox* GetSizeList() const { return m_sizeList; }
    wxTextCtrl* GetSizeField() const { return m_sizeField; }
    wxTextCtrl* GetSampleTextField() const { return m_sampleText; }
    wxComboBox* GetColorCombo() const { return m_colorCombo; }
    wxComboBox* GetBATCombo() const { return m_batCombo; }
    wxCheckBox* GetUnderlineBox() const { return m_underline; }
    wxBitmapButton* GetSampleButton() const { return m_sampleButton; }
    int GetSampleCount() const { return m_samplesDrawn; }
    int GetBackgroundSwatchCount() const { return m_backgroundsDrawn; }
    const std::vector<wxString>& GetSampleTextStore() const { return m_store; }

private:
    void Init(const wxString& fontName, double size, const wxString& colorName, bool underline,
              const wxString& batName);
    void LoadFonts();
    void LoadSizes();
    void LoadColors();
    void LoadBATKeys();
    void SetColorComboToolTip();
    void ShowSample();
    void FontEncoding(const wxString& key, wxString* name, int* codePage);
    wxString FieldBytes();
    void SetFieldBytes(const wxString& bytes);
    void StoreText(const wxString& encoding, const wxString& text);

    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnNameList(wxCommandEvent& event);
    void OnSizeList(wxCommandEvent& event);
    void OnColorCombo(wxCommandEvent& event);
    void OnBATKeyCombo(wxCommandEvent& event);
    void OnUnderlineCheckbox(wxCommandEvent& event);
    void OnSizeEnter(wxCommandEvent& event);
    void OnTextSampleEnter(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnInitDialog(wxInitDialogEvent& event);

    ZORPRenderClient* m_client;
    wxConfigBase* m_config;
    FontCollection* m_fonts = nullptr;
    ColorKeyCollection* m_colors = nullptr;
    ColorListCollection* m_colorLists = nullptr;
    BATKeyCollection* m_bats = nullptr;

    wxTextCtrl* m_fontLine = nullptr;
    wxListBox* m_fontList = nullptr;
    wxTextCtrl* m_sizeField = nullptr;
    wxListBox* m_sizeList = nullptr;
    wxStaticText* m_sampleLabel = nullptr;
    wxTextCtrl* m_sampleText = nullptr;
    wxCheckBox* m_underline = nullptr;
    wxStaticText* m_colorLabel = nullptr;
    wxBitmapButton* m_colorSwatch = nullptr;
    wxComboBox* m_colorCombo = nullptr;
    wxStaticText* m_batLabel = nullptr;
    wxBitmapButton* m_batSwatch = nullptr;
    wxComboBox* m_batCombo = nullptr;
    wxBitmapButton* m_sampleButton = nullptr;
    wxStaticBox* m_effectsFrame = nullptr;
    wxStaticBox* m_sampleFrame = nullptr;
    wxButton* m_cancelButton = nullptr;
    wxButton* m_okButton = nullptr;

    bool m_accepted = false;
    bool m_busy = false;
    int m_rememberedFont = 0;
    int m_rememberedSize = 0;
    int m_rememberedColor = 0;
    int m_rememberedBat = 0;
    bool m_rememberedUnderline = false;
    int m_previousColor = 0;

    wxString m_resultName;
    wxString m_resultLongName;
    wxString m_resultColor;
    wxString m_resultBat;
    bool m_resultUnderline = false;
    double m_resultSize = 0.0;
    wxString m_lastBackground;
    wxString m_lastColor;

    std::vector<wxString> m_store;
    wxString m_currentText;  // byte string in the process code page
    int m_samplesDrawn = 0;
    int m_backgroundsDrawn = 0;
};
