// Asks for the page size at which a resource is accelerated (cached
// pre-rendered) and, for an EPS resource of known size, whether it is a form.
#pragma once

#include "ZORPJobAbstractionLayer.h"

#include <wx/dialog.h>

class wxCheckBox;
class wxComboBox;
class wxConfigBase;
class wxStaticText;
class wxTextCtrl;
class HelpController;

// The standard media: name, width and height in points; "Custom" follows them.
struct AccelerateMedia {
    const char* name;
    int width;
    int height;
};
extern const AccelerateMedia AccelerateMediaSizes[39];
enum { ACCELERATE_CUSTOM_MEDIA = 39 };

// The first medium whose width and height each differ by less than 5 points;
// ACCELERATE_CUSTOM_MEDIA when none does.
int FindAccelerateMedia(double width, double height);

// Factor from points to the dialog's unit index (POINT, DOT3, PELS, CM, MM, INCH).
double AccelerateUnitFactor(int unit);

class AccelerateDialog : public wxDialog {
public:
    enum { ID_OK = 690, ID_HELP = 691, ID_CANCEL = 692, ID_FORM = 693, ID_MEDIA = 694, ID_UNIT = 695 };

    AccelerateDialog(int resourceType, bool sizeKnown, int width, int height, int resolution, HelpController* help,
                     wxConfigBase* config, wxWindow* parent, wxWindowID id, const wxString& title,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxCAPTION | wxTAB_TRAVERSAL);

    // Results.
    bool IsOK() const { return m_ok; }
    double GetWidthPoints() const { return m_width; }
    double GetHeightPoints() const { return m_height; }
    bool IsForm() const { return m_form; }

    wxComboBox* GetMediaCombo() const { return m_media; }
    wxComboBox* GetUnitCombo() const { return m_unit; }
    wxTextCtrl* GetWidthField() const { return m_widthField; }
    wxTextCtrl* GetHeightField() const { return m_heightField; }
    wxCheckBox* GetFormBox() const { return m_formBox; }

private:
    void CreateControls();
    void Fill(bool sizeKnown);
    void EnableDimensions(bool enable);
    void ShowSize();
    void ReadFields(int unit);

    void OnMedia(wxCommandEvent& event);
    void OnUnit(wxCommandEvent& event);
    void OnForm(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);

    int m_type;
    double m_width;
    double m_height;
    int m_resolution;
    HelpController* m_help;
    wxConfigBase* m_config;
    int m_unitShown = 0;
    bool m_form = true;
    bool m_ok = false;
    bool m_initialising = true;

    wxStaticText* m_mediaLabel = nullptr;
    wxComboBox* m_media = nullptr;
    wxStaticText* m_dimensionsLabel = nullptr;
    wxTextCtrl* m_widthField = nullptr;
    wxStaticText* m_times = nullptr;
    wxTextCtrl* m_heightField = nullptr;
    wxComboBox* m_unit = nullptr;
    wxCheckBox* m_formBox = nullptr;
};

// The job layer's acceleration question through this dialog (not shown for
// an image, whose size is its own and which is never a form).
bool AskAccelerationParameters(AccelerationQuestion& question);
