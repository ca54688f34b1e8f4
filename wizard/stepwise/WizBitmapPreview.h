// The form resource preview of the wizard pages: the form rendered on an
// empty page, portrait or landscape.
#pragma once

#include <wx/dialog.h>

class TraceLog;
class wxBitmapButton;
class wxButton;
class wxStaticBox;

namespace zorpwiz {

class IdeWizard;

constexpr int WizPreviewOrientationButtonId = 1077;

class WizBitmapPreview : public wxDialog {
public:
    // Renders the form and, when that worked, shows the dialog modally; returns
    // when the user has closed it.
    WizBitmapPreview(IdeWizard* wizard, TraceLog* trace, const wxString& formPath);

    bool IsLandscape() const { return m_orientation == 1; }
    void OnOrientationButton(wxCommandEvent& event);

private:
    void ApplySize();

    wxBitmapButton* m_preview = nullptr;
    wxButton* m_orientationButton = nullptr;
    wxButton* m_ok = nullptr;
    IdeWizard* m_wizard;
    TraceLog* m_trace;
    wxString m_formPath;
    int m_orientation = 0;  // 0 portrait, 1 landscape
    int m_portraitWidth, m_portraitHeight, m_landscapeWidth, m_landscapeHeight;
    wxStaticBox* m_frame = nullptr;
};

}  // namespace zorpwiz
