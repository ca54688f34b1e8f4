/*
 * Shows a rendered form in a modal dialog that flips between portrait and landscape. The
 * constructor does the whole run, from building the controls to waiting in ShowModal, so its
 * caller only has to destroy the dialog. m_orientation drives ApplySize, and the wizard then
 * paints the form at the preview's current size, so sizing has to come before each rendering.
 */
#include "WizBitmapPreview.h"

#include "IdeWizard.h"
#include "WizGlobals.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/intl.h>
#include <wx/statbox.h>

namespace zorpwiz {

WizBitmapPreview::WizBitmapPreview(IdeWizard* wizard, TraceLog* trace, const wxString& formPath)
    : wxDialog(wizard, NextWizardControlId(), _("Form Resource Preview"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION),
      m_wizard(wizard),
      m_trace(trace),
      m_formPath(formPath) {
    const int ch = wizard ? wizard->GetCharHeight() : GetCharHeight();
    m_portraitWidth = 333;
    m_portraitHeight = 456 + 4 * ch;
    m_landscapeWidth = 448;
    m_landscapeHeight = 341 + 4 * ch;
    m_frame = new wxStaticBox(this, wxID_ANY, wxString());
    m_preview = new wxBitmapButton(this, wxID_ANY, wxBitmap(1, 1));
    // Disabled, so the button only displays the picture and takes no clicks.
    m_preview->Disable();
    m_ok = new wxButton(this, wxID_OK, _("OK"));
    m_orientationButton = new wxButton(this, WizPreviewOrientationButtonId, _("Landscape"));
    // wxDialog handles wxID_OK itself, so only this button needs a handler.
    Bind(wxEVT_BUTTON, &WizBitmapPreview::OnOrientationButton, this, WizPreviewOrientationButtonId);
    ApplySize();
    // On failure the dialog is never shown, but the object still exists and needs destroying.
    if (!wizard || !wizard->RenderFormPreview(m_preview, m_formPath, false)) return;
    m_orientation = 0;
    CentreOnScreen(wxBOTH);
    ShowModal();
}

// Dialog, preview, frame and buttons for the orientation shown.
void WizBitmapPreview::ApplySize() {
    const int ch = m_wizard ? m_wizard->GetCharHeight() : GetCharHeight();
    const wxSize size = m_orientation == 1 ? wxSize(m_landscapeWidth, m_landscapeHeight)
                                           : wxSize(m_portraitWidth, m_portraitHeight);
    SetSize(size);
    const wxSize client = GetClientSize();
    // The 4 * ch cancels out against the dialog height, so the preview is 315 by 430 in portrait
    // and 430 by 315 in landscape for any character height.
    const wxSize previewSize(size.x - 18, size.y - (4 * ch + 26));
    m_preview->SetSize(6, 6, previewSize.x, previewSize.y);
    m_frame->SetSize(6 - 2, 6 - ch / 2, previewSize.x + 4, previewSize.y + ch / 2 + 2);
    const wxSize okSize = m_ok->GetSize();
    const int buttonTop = client.y - 10 - okSize.y;
    m_ok->Move(client.x / 2, buttonTop);
    m_orientationButton->Move(client.x / 2 - 5 - m_orientationButton->GetSize().x, buttonTop);
}

void WizBitmapPreview::OnOrientationButton(wxCommandEvent&) {
    const bool toLandscape = m_orientation == 0;
    m_orientation = toLandscape ? 1 : 0;
    // The label names the orientation the next click will give.
    m_orientationButton->SetLabel(toLandscape ? _("Portrait") : _("Landscape"));
    ApplySize();
    const wxSize area = m_preview->GetSize();
    // At least 1 by 1, since a bitmap without area is not valid to draw on.
    wxBitmap grey(area.x > 0 ? area.x : 1, area.y > 0 ? area.y : 1);
    {
        wxMemoryDC dc(grey);
        dc.SetBrush(*wxLIGHT_GREY_BRUSH);
        dc.SetPen(*wxLIGHT_GREY_PEN);
        dc.DrawRectangle(0, 0, grey.GetWidth(), grey.GetHeight());
    }
    m_preview->SetBitmapLabel(grey);
    CentreOnScreen(wxBOTH);
    Layout();
    // The result is not used: after a failed rendering the dialog stays open with the grey page.
    if (m_wizard) m_wizard->RenderFormPreview(m_preview, m_formPath, toLandscape);
}

}  // namespace zorpwiz
