// The font page of the form, database-mode and line-mode chains: font key,
// point size, colour key and line spacing, with a live sample drawn by the
// wizard's render service. The line spacing is held in dots so that a units
// change on an earlier page converts the value shown here.
#pragma once

#include "stepwise/IdeWizardPage.h"

class wxComboBox;
class wxStaticBitmap;
class wxStaticBox;

namespace zorpwiz {

// The size the line-mode chain preselects: the largest listed size that fits
// one line of the interpreter's default grid on an 11-inch page inside the
// default margins, so the lines of a job made with every default never
// overprint (8 when even that does not fit).
wxString LineModeDefaultFontSize(const TemplateDefaults& defaults);

class WizFontProps : public IdeWizardPage {
public:
    WizFontProps(IdeWizard* wizard, int kind);
    ~WizFontProps() override;

    void FillFontChoice();
    void FillFontSizeList();
    void FillFontColorChoice();
    void InitLineSpacing();
    void InitSampleBitmap();
    void UpdateFontSample();
    void SyncLineSpacingUnits();

    void OnFontSelect(wxCommandEvent& event);
    void OnFontColorSelect(wxCommandEvent& event);
    void OnFontSizeSelect(wxCommandEvent& event);
    void OnFontSizeText(wxCommandEvent& event);
    void OnLineSpacingText(wxCommandEvent& event);
    void OnWizPageChanged(wxWizardEvent& event);
    void OnWizPageChanging(wxWizardEvent& event);

    wxChoice* GetFontChoice() const { return m_fontChoice; }
    wxComboBox* GetSizeCombo() const { return m_sizeCombo; }
    wxChoice* GetColorChoice() const { return m_colorChoice; }
    wxTextCtrl* GetSpacingEntry() const { return m_spacingEntry; }
    wxStaticBitmap* GetSampleBitmap() const { return m_sampleBitmap; }
    wxStaticBox* GetSampleBox() const { return m_sampleBox; }

private:
    wxStaticBitmap* m_sampleBitmap = nullptr;
    wxStaticBox* m_sampleBox = nullptr;
    wxStaticText* m_note = nullptr;
    wxChoice* m_fontChoice = nullptr;
    wxComboBox* m_sizeCombo = nullptr;
    wxChoice* m_colorChoice = nullptr;
    wxTextCtrl* m_spacingEntry = nullptr;
    int m_fontIndex = 0;
    int m_colorIndex = 0;
    wxString m_sizeText;
    wxString m_spacingText;
    int m_spacingDots = 0;
    bool m_spacingModified = false;
    bool m_drawing = false;

    wxDECLARE_EVENT_TABLE();
};

// The last sample the font pages drew, shared by every page of the process.
struct FontSampleMemo {
    int size = -1;
    int kind = -1;
    wxString fontKey;
    wxString colour;
};
FontSampleMemo& LastFontSample();

// The point size a sample of the typed size is drawn at: the text read as a
// decimal number plus 0.4, cut toward zero, held within 1..410. False when no
// sample is due: the size lies past a bound the last sample was drawn at.
bool FontSampleSize(const wxString& sizeText, int lastDrawnSize, int* size);
// The position of the first character a size or spacing entry refuses, or -1.
int RefusedNumberPosition(const wxString& text);
// The check of the font size when the page is left forward: the message (and
// its focus stays) or "" with the size to store.
wxString CheckFontSizeOnLeave(const wxString& text, wxString* stored);
// The same for the line spacing.
wxString CheckLineSpacingOnLeave(const wxString& text);

}  // namespace zorpwiz
