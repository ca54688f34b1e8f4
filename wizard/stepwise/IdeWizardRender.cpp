// The step-by-step wizard's rendering services: font samples, form previews
// and the form command of the job writers.
#include "IdeWizard.h"

#include "MBCSPath.h"
#include "WizGlobals.h"
#include "WizTextTests.h"
#include "text/ZORPEncodings.h"
#include "files/ZORPFileUtil.h"
#include "keys/ZORPKeyCollections.h"
#include "ipc/ZORPRenderClient.h"
#include "keys/ZORPResourceKeys.h"

#include <wx/bmpbuttn.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/statbmp.h>
#include <wx/utils.h>

#include <memory>

namespace zorpwiz {

namespace {

// Begins the busy cursor and ends it, and hides the busy message, on every way out.
class WizardBusy {
public:
    explicit WizardBusy(IdeWizard* wizard) : m_wizard(wizard) { SetBusyCursor(true); }
    // Calls the wizard, which therefore has to outlive this object.
    ~WizardBusy() {
        SetBusyCursor(false);
        m_wizard->ShowBusyMessage(wxString());
    }
    // A copy's destructor would end the busy cursor once more than it was begun.
    WizardBusy(const WizardBusy&) = delete;
    WizardBusy& operator=(const WizardBusy&) = delete;

private:
    IdeWizard* m_wizard;
};

}  // namespace

wxString FormPreviewJob(const wxString& formPath, bool usesFShow) {
    // A folder path command names folders with their final "/", in an
    // array: the run-time's SETFPATH refuses a lone string.
    wxString os = MBCS_PathOnly(formPath);
    if (!os.EndsWith("/")) os += "/";
    const wxString folder = OSdirPath2PSdirPath(os, true);
    const wxString name = MBCS_FileNameFromPath(formPath, true);
    // For folder F and name N this gives "[(F)] SETFPATH (N) SETFORM", with CACHE before SETFORM
    // for a form that is not FSHOW. Both formats must take folder and name in this order.
    const wxString command = wxString::Format(
        usesFShow ? "[(%s)] SETFPATH (%s) SETFORM" : "[(%s)] SETFPATH (%s) CACHE SETFORM", folder, name);
    return "%! \nQMF \n" + command + " \n()SHL \nPAGEBRK \n%%EOF%%\n";
}

bool IdeWizard::RenderFontSample(wxStaticBitmap* target, const wxString& fontName, double size,
                                 const wxString& colour, const wxString& extra) {
    // Each failure returns before SetBitmap, so on false the target keeps its old picture.
    if (!fonts || !target) return false;
    FontDef font;
    if (!fonts->GetFont(fontName, &font)) return false;
    wxString encoding;
    GetFontEncodingInfo(fontName, encoding);
    wxString sample = ReadFontSampleString(encoding);
    const wxSize area = target->GetSize();
    wxBitmap composed(area.x, area.y);
    if (!composed.IsOk()) return false;
    wxBitmap rendered;
    // Up to three tries, stopping at the first usable bitmap. The cast drops fractions: 10.5
    // renders as 10.
    for (int attempt = 0; attempt < 3 && !rendered.IsOk(); ++attempt)
        rendered = font.Render(sample, int(size), colour, extra, area.x, area.y, wxString());
    if (!rendered.IsOk()) return false;
    {
        // The block ends both memory DCs before SetBitmap, so the bitmap is no longer selected
        // into one when the target gets it.
        wxMemoryDC dc(composed);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.SetPen(*wxWHITE_PEN);
        dc.DrawRectangle(0, 0, area.x, area.y);
        int x = (area.x - rendered.GetWidth()) / 2;
        // A sample wider than the target starts at 1 and loses its right end.
        if (x < 0) x = 1;
        // Division truncates toward zero, so a sample one pixel too tall gives 0 and still counts
        // as fitting.
        int y = (area.y - rendered.GetHeight()) / 2;
        int sourceY = 0;
        if (y < 0) {
            // A sample taller than the target: its top 8 rows above the
            // glyphs are left out. Only the bitmap's own rows are copied.
            sourceY = std::min(8, rendered.GetHeight());
            // Size 24 puts the copy at y 8; from size 42 on, y is negative and the top is clipped.
            y = 20 - int(size) / 2;
        }
        wxMemoryDC source(rendered);
        dc.Blit(x, y, rendered.GetWidth(), rendered.GetHeight() - sourceY, &source, 0, sourceY);
    }
    target->SetBitmap(composed);
    target->Refresh();
    return true;
}

bool IdeWizard::RenderFormPreview(wxBitmapButton* target, const wxString& formPath, bool landscape) {
    std::unique_ptr<wxBitmap> rendered;
    {
        // The inner block ends the busy state before the error box below opens.
        WizardBusy busy(this);
        ShowBusyMessage(_("Please wait..."));
        wxMilliSleep(10);
        wxString job = FormPreviewJob(formPath, IsFShowFormFile(formPath));
        // The unique_ptr owns the returned bitmap and frees it on every way out. Landscape swaps
        // width and height; without a render client the pointer stays null and the error box
        // follows.
        if (renderClient) rendered.reset(renderClient->RenderToZBitmap(job, 0.5, landscape ? 842 : 612, landscape ? 612 : 842));
        if (rendered && rendered->IsOk() && target) {
            const wxSize area = target->GetSize();
            wxBitmap page(area.x, area.y);
            if (page.IsOk()) {
                wxMemoryDC dc(page);
                dc.SetBrush(*wxLIGHT_GREY_BRUSH);
                dc.SetPen(*wxLIGHT_GREY_PEN);
                dc.DrawRectangle(0, 0, area.x, area.y);
                dc.DrawBitmap(*rendered, 1, 1);
                // Releases the page from the DC before the button takes it.
                dc.SelectObject(wxNullBitmap);
                target->SetBitmapLabel(page);
                target->Refresh();
                return true;
            }
        }
    }
    // Reached when there is no client, no usable rendering, no target or no page bitmap.
    wxMessageDialog box(nullptr, _("Unable to Render Resource File"), _("Preview Rendering Error"),
                        wxOK | wxICON_ERROR | wxCENTRE);
    box.ShowModal();
    return false;
}

bool IdeWizard::CheckFormFSHOW(const wxString& formPath) {
    WizardBusy busy(this);
    const wxULongLong bytes = wxFileName::GetSize(formPath);
    // An unreadable file reports wxInvalidSize, a huge number that would otherwise pass as a large
    // file. Exactly 51200 bytes shows no message.
    if (bytes != wxInvalidSize && bytes > 51200) {
        ShowBusyMessage(_("Please wait..."));
        wxMilliSleep(1000);
    }
    // Evaluated before busy is destroyed, so the cursor stays busy during the test.
    return IsFShowFormFile(formPath);
}

wxString IdeWizard::MakeSetFormCommand(const wxString& formPath) {
    const wxString name = MBCS_FileNameFromPath(formPath, true);
    // Gives the name alone, without the SETFPATH of FormPreviewJob. The check can pause for a
    // second on a large file.
    return wxString::Format(CheckFormFSHOW(formPath) ? "(%s) SETFORM" : "(%s) CACHE SETFORM", name);
}

}  // namespace zorpwiz
