/*
 * Lets the user pick a GEP key from a combo box and shows a rendered sample of it. The constructor
 * places the controls, fills the combo, selects the key passed in and runs the combo handler once.
 * ShowSample takes the result name from the selection and draws the sample in the same pass.
 * OnClose clears that name unless OnOK came first.
 */
#include "GEPKeyDialog.h"

#include <algorithm>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "ZORPKeyCollections.h"
#include "ui/CancelOnEscape.h"
#include "ui/FrameCaption.h"

namespace {

constexpr int kGepSampleWidth = 65, kGepSampleHeight = 55;

wxBitmap GepFilled(int w, int h, const wxColour& colour) {
    wxImage img(w, h);
    img.SetRGB(wxRect(0, 0, w, h), colour.Red(), colour.Green(), colour.Blue());
    return wxBitmap(img);
}

}  // namespace

GEPKeyDialog::GEPKeyDialog(ZORPRenderClient* client, wxConfigBase* config, wxString& name, wxWindow* parent, int id,
                           const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style), m_client(client), m_config(config) {
    m_keys = new GEPKeyCollection(m_config, m_client);

    m_label = new wxStaticText(this, wxID_ANY, "GEPKey:", wxPoint(15, 30), wxSize(135, -1));
    const int labelBottom = 30 + m_label->GetSize().y;
    m_combo = new wxComboBox(this, ID_GEP_COMBO, wxEmptyString, wxPoint(15, labelBottom + 5), wxSize(135, -1));
    const int comboRight = 15 + 135;
    // The sample below its frame's caption, the frame grown around it.
    m_frame = new wxStaticBox(this, wxID_ANY, "Sample", wxPoint(comboRight + 10, 15), wxSize(75, 75));
    // A caption 20 pixels high gives 15 + max(15, 23) = 38; one of 12 or less keeps the top at 30.
    const int sampleTop = 15 + std::max(15, FrameCaptionHeight(m_frame) + 3);
    m_sample = new wxBitmapButton(this, wxID_ANY, GepFilled(kGepSampleWidth, kGepSampleHeight, *wxWHITE),
                                  wxPoint(comboRight + 15, sampleTop), wxSize(kGepSampleWidth, kGepSampleHeight));
    const wxRect sample = m_sample->GetRect();
    // GetRight and GetBottom give the last pixel inside the button, hence the + 1; the 5 is the
    // margin. A sample at (165, 30) of 65 by 55 gives just the minimum of 75 by 75.
    m_frame->SetSize(comboRight + 10, 15, std::max(75, sample.GetRight() + 1 + 5 - (comboRight + 10)),
                     std::max(75, sample.GetBottom() + 1 + 5 - 15));
    const int buttonsTop = m_frame->GetRect().GetBottom() + 1 + 10;
    const int clientWidth = GetClientSize().x;
    m_cancel = new wxButton(this, ID_CANCEL, "Cancel", wxPoint(clientWidth - 15 - 75, buttonsTop), wxSize(75, -1));
    m_ok = new wxButton(this, ID_OK, "&OK", wxPoint(clientWidth - 15 - 75 - 5 - 75, buttonsTop), wxSize(75, -1));
    m_ok->SetDefault();

    Bind(wxEVT_BUTTON, &GEPKeyDialog::OnOK, this, ID_OK);
    Bind(wxEVT_BUTTON, &GEPKeyDialog::OnCancel, this, ID_CANCEL);
    PressCancelOnEscape(*this, ID_CANCEL);
    Bind(wxEVT_COMBOBOX, &GEPKeyDialog::OnGEPKeyCombo, this, ID_GEP_COMBO);
    Bind(wxEVT_CLOSE_WINDOW, &GEPKeyDialog::OnClose, this);

    // The combo must be filled before Init can select in it. SetSelection sends no event, so the
    // handler is called by hand; without it, OK on an untouched dialog would return an empty name.
    LoadGEPKeys();
    Init(name);
    wxCommandEvent empty;
    OnGEPKeyCombo(empty);
    m_combo->SetFocus();
    CentreOnParent(wxBOTH);
}

GEPKeyDialog::~GEPKeyDialog() { delete m_keys; }

wxBitmap GEPKeyDialog::GetGEPKeyBitmap() { return m_sample->GetBitmapLabel(); }

void GEPKeyDialog::LoadGEPKeys() {
    for (unsigned i = 0; i < m_keys->GetCount(); ++i) m_combo->Append((*m_keys)[i].GetName());
}

// An unknown name falls back to position 0. An index in m_keys serves as combo position because
// LoadGEPKeys appends in the same order.
void GEPKeyDialog::Init(const wxString& name) {
    int pos = 0;
    for (unsigned i = 0; i < m_keys->GetCount(); ++i)
        if ((*m_keys)[i].GetName() == name) {
            pos = int(i);
            break;
        }
    if (m_combo->GetCount() > 0) m_combo->SetSelection(pos);
}

void GEPKeyDialog::ShowSample() {
    if (m_busy) return;
    m_busy = true;
    const int sel = m_combo->GetSelection();
    m_resultName = sel >= 0 ? m_combo->GetString(unsigned(sel)) : wxString();
    m_remembered = sel;
    GEPKey key;
    if (m_keys->GetGEPKey(m_resultName, &key)) {
        const wxBitmap current = m_sample->GetBitmapLabel();
        const int w = current.IsOk() ? current.GetWidth() : kGepSampleWidth;
        const int h = current.IsOk() ? current.GetHeight() : kGepSampleHeight;
        const wxBitmap drawn = key.Render(w, h, wxString());
        wxImage img(w, h);
        // The grey shows wherever the render does not cover it, and alone when the render failed.
        img.SetRGB(wxRect(0, 0, w, h), 192, 192, 192);
        if (drawn.IsOk()) {
            wxImage src = drawn.ConvertToImage();
            if (src.HasAlpha()) src.ClearAlpha();
            img.Paste(src, 0, 0);
        }
        m_sample->SetBitmapLabel(wxBitmap(img));
        m_sample->Refresh();
    }
    m_busy = false;
}

void GEPKeyDialog::OnGEPKeyCombo(wxCommandEvent&) {
    // A choice made while a sample is being drawn is undone, so that the combo keeps showing the
    // key being drawn.
    if (m_busy) {
        if (m_remembered >= 0 && unsigned(m_remembered) < m_combo->GetCount()) m_combo->SetSelection(m_remembered);
        return;
    }
    ShowSample();
}

void GEPKeyDialog::OnOK(wxCommandEvent&) {
    // Must be set before Close, because OnClose clears the name otherwise.
    m_accepted = true;
    Close(true);
}

void GEPKeyDialog::OnCancel(wxCommandEvent&) { Close(true); }

void GEPKeyDialog::OnClose(wxCloseEvent& event) {
    if (!m_accepted) m_resultName.clear();
    event.Skip();
}
