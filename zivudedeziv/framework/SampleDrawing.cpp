// Colour and font samples of the command dialogs. A selection renders its
// sample through the render client into the slot and refreshes the slot's
// square; the square is drawn only by the paint handler of the window the
// slot was registered on (GTK hides a parent's drawing under its children).
#include <wx/bmpbuttn.h>
#include <algorithm>
#include <wx/combobox.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include "CommandText.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "SampleDefinitions.h"
#include "SampleRules.h"
#include "text/ZORPEncodings.h"
#include "keys/ZORPKeyCollections.h"
#include "ipc/ZORPRenderClient.h"
#include "keys/ZORPResourceKeys.h"
#include "ZivudEdezivShared.h"

// Client data is a pointer, so an event carries the address of one of these and ModeOf reads the
// value behind it. They must differ from 0, which stands for an ordinary selection.
int MyDialog::ColorSampleRedraw = 1;
int MyDialog::ColorSampleClear = 2;

namespace {

// Disables the dialog and marks a sample as being drawn while the render
// client waits for the render program.
class RenderGuard {
public:
    RenderGuard(wxWindow* dialog, bool& flag) : m_dialog(dialog), m_flag(flag) {
        m_flag = true;
        m_dialog->Disable();
    }
    // Runs on every way out of the block, so neither an early return nor an exception leaves the
    // dialog disabled or the flag set.
    ~RenderGuard() {
        m_dialog->Enable();
        m_flag = false;
    }
    // A copy would enable the dialog and clear the flag while the first guard is still waiting.
    RenderGuard(const RenderGuard&) = delete;
    RenderGuard& operator=(const RenderGuard&) = delete;

private:
    wxWindow* m_dialog;
    bool& m_flag;
};

// The selected string of a combo box or choice, else its typed value.
wxString ControlValue(wxWindow* control) {
    // A null control falls through both casts and gives an empty text, so results of FindWindow
    // can be passed in unchecked.
    if (auto* combo = dynamic_cast<wxComboBox*>(control)) {
        const int sel = combo->GetSelection();
        return sel != wxNOT_FOUND ? combo->GetString(sel) : combo->GetValue();
    }
    if (auto* choice = dynamic_cast<wxChoice*>(control)) return choice->GetStringSelection();
    return wxString();
}

// Gives combo boxes and choices one common list interface; null for any other control.
wxItemContainer* Items(wxWindow* control) {
    if (auto* combo = dynamic_cast<wxComboBox*>(control)) return combo;
    return dynamic_cast<wxChoice*>(control);
}

int ModeOf(const wxCommandEvent& event) {
    const int* mode = static_cast<const int*>(event.GetClientData());
    return mode ? *mode : 0;
}

// Removes a single slash: "/RED" becomes "RED", and "/" becomes empty.
wxString StripOneSlash(const wxString& s) { return s.StartsWith("/") ? s.Mid(1) : s; }

}  // namespace

void MyDialog::OnColorSelect(wxCommandEvent& event) {
    const int index = FindSampleSlot(event.GetId());
    if (index == wxNOT_FOUND) {
        const wxString text = wxGetTranslation("Unknown ColorCombo ID");
        const wxString title = wxGetTranslation("Unable to Display Color Sample");
        if (m_menu)
            m_menu->ShowMessage(text, title, wxOK | wxCENTRE);
        else
            wxMessageBox(text, title, wxOK | wxCENTRE);
        return;
    }
    ColorSampleSlot& slot = m_samples[index];
    const int mode = ModeOf(event);
    wxWindow* control = FindWindow(slot.colorId);
    wxWindow* surface = slot.window ? slot.window : this;
    // DrawSlot computes its place from the same inputs, so the square refreshed here is the one
    // painted there.
    const SamplePlace place = PlaceSample(slot, m_sampleOriginX, m_sampleOriginY);
    const wxRect square(place.left, place.top, place.visibleWidth, place.visibleHeight);

    if (mode == ColorSampleRedraw) {
        // A redraw paints what the slot holds; it never asks the render
        // program again.
        surface->RefreshRect(square);
        return;
    }
    if (mode == ColorSampleClear) {
        // Only the state changes; a stored bitmap stays in the slot but is no longer drawn.
        slot.shown = ColorSampleSlot::ShowsNothing;
        surface->RefreshRect(square);
        ShowSampleCaption(slot.colorId, wxString(), false, slot.size, place.visibleHeight, true);
        return;
    }
    // A missing or disabled control leaves the slot and its caption as they were.
    if (!control || !control->IsEnabled()) return;

    wxString value = ControlValue(control);
    if (value.StartsWith(">>")) {
        // A separator entry: step off it in the direction the user moved.
        wxItemContainer* items = Items(control);
        const int sel = items ? items->GetSelection() : wxNOT_FOUND;
        if (items && sel != wxNOT_FOUND) {
            // The last selection tells the direction. With a separator at 4, coming from 3 leads
            // to 5 and coming from 6 leads to 3. If that step would leave the list, the opposite
            // one is taken: with 5 entries, 4 leads back to 3.
            int next = sel > m_lastColorSelection ? sel + 1 : sel - 1;
            if (next < 0 || next >= int(items->GetCount())) next = sel > m_lastColorSelection ? sel - 1 : sel + 1;
            if (next >= 0 && next < int(items->GetCount())) {
                items->SetSelection(next);
                value = items->GetString(next);
            }
        }
    }
    // Remembered after the step, so the next move is compared with the entry really selected and
    // not with the separator.
    if (wxItemContainer* items = Items(control)) m_lastColorSelection = items->GetSelection();

    // A companion id of 6399 means that the slot has no pattern control.
    wxString companion = slot.companionId == 6399 ? NoPatternText : ControlValue(FindWindow(slot.companionId));
    const bool gradientArray = IsGradientArray(value);
    bool gradientKey = false;
    if (gradientArray) {
        // A gradient is drawn without a pattern, whatever the companion control says; the same
        // holds for gradient keys below.
        companion = NoPatternText;
    } else {
        // Key lookups want the leading slash, while the comparisons and the sample program take
        // the bare name. "RED" is looked up as "/RED" and then stripped again; a value in
        // parentheses is left unchanged.
        if (!value.StartsWith("(") && value != "/") value.Prepend("/");
        gradientKey = SampleIsGradientColor(m_menu, value);
        if (gradientKey) companion = NoPatternText;
    }
    value = StripOneSlash(value);
    companion = StripOneSlash(companion);

    // Without a menu nothing can be recognised, so every value except a gradient array is unknown.
    const bool unknown = !gradientArray && !(m_menu && (m_menu->IsColorSpec(value) || m_menu->IsColorValue(value) ||
                                                        m_menu->IsGEPName(value)));
    // The fixed words are tested before `unknown`, so HCOLOR and CLIP get their own display even
    // when the menu recognises neither.
    if (value == NoColorText && companion == NoPatternText) {
        slot.shown = ColorSampleSlot::ShowsNothing;
    } else if (value == "HCOLOR") {
        slot.shown = ColorSampleSlot::ShowsHighlight;
    } else if (value == "CLIP") {
        slot.shown = ColorSampleSlot::ShowsClip;
    } else if (unknown) {
        slot.shown = ColorSampleSlot::ShowsNothing;
    } else if (m_menu && m_menu->IsGEPName(value) && !gradientKey) {
        // GEP sample: the key and line width from the definition's last line,
        // else the key collection's key of that name.
        slot.sample.reset();
        const wxString definition = SampleGEPText(m_menu, value);
        int vw = place.visibleWidth, vh = place.visibleHeight;
        GEPKey key;
        if (!definition.empty()) {
            // Trimming first drops the final line break, without which AfterLast would give an
            // empty text. From a last line "/A 2 SETGEP" the name is "/A" and the width 2.
            wxString last = definition;
            last.Trim();
            last = last.AfterLast('\n');
            MyStringTokenizer words(last, " \t\r\n", false);
            wxString name = words.HasMoreTokens() ? words.GetNextToken() : wxString();
            const wxString widthText = words.HasMoreTokens() ? words.GetNextToken() : wxString();
            double width = 0;
            // ToCDouble expects a decimal point whatever the user's locale. A missing or
            // unreadable width becomes 0.
            if (!widthText.ToCDouble(&width)) width = 0;
            LineWidth lineWidth(0, width);
            key = GEPKey(m_renderClient, name, lineWidth);
            // A square that is not taller than wide is rendered one pixel taller than its width:
            // 60 by 20 is requested as 60 by 61.
            if (vw >= vh) vh = vw + 1;
        } else if (m_gepKeys) {
            // The slash stripped above is put back for the lookup.
            m_gepKeys->GetGEPKey("/" + value, &key);
        }
        // The flag keeps an event that arrives during a running render from starting a second one.
        if (!m_sampleBeingDrawn && vw > 0 && vh > 0) {
            RenderGuard guard(this, m_sampleBeingDrawn);
            const wxBitmap drawn = key.Render(vw, vh, definition);
            if (drawn.IsOk()) slot.sample = std::make_unique<wxBitmap>(drawn);
        }
        slot.shown = ColorSampleSlot::ShowsSample;
    } else if (!m_sampleBeingDrawn) {
        // Reached only when no other sample is being drawn; otherwise the slot keeps its state and
        // bitmap.
        RenderGuard guard(this, m_sampleBeingDrawn);
        // The old bitmap goes first, so a failed render leaves the square without a picture and
        // not with that of an earlier colour.
        slot.sample.reset();
        const wxString patternDefinition = SamplePatternText(m_menu, companion);
        const wxString colorDefinition = value.Contains("/V") || value.Contains("/H")
                                             ? SampleColorOperands(m_menu, value)
                                             : SampleColorText(m_menu, value);
        ColorSampleProgram p = MakeColorSampleProgram(value, companion, slot.size, gradientArray || gradientKey,
                                                      NoColorText, NoPatternText, colorDefinition,
                                                      patternDefinition);
        if (m_renderClient && p.width > 0 && p.height > 0) {
            // The unique_ptr owns the returned bitmap: a valid one moves into the slot, an invalid
            // one is deleted here.
            std::unique_ptr<wxBitmap> drawn(m_renderClient->RenderToBitmap(p.program, p.width, p.height));
            if (drawn && drawn->IsOk()) slot.sample = std::move(drawn);
        }
        slot.shown = ColorSampleSlot::ShowsSample;
    }
    surface->RefreshRect(square);
    ShowSampleCaption(slot.colorId, value, unknown, slot.size, place.visibleHeight, false);
}

void MyDialog::ShowSampleCaption(int colorId, const wxString& shown, bool unknown, int size, int visibleHeight,
                                 bool clear) {
    if (!m_sampleCaption) return;
    // Caption and flag are cleared before anything else, so every early return leaves no caption
    // behind.
    m_sampleCaptionShown = false;
    m_sampleCaption->SetLabel(wxString());
    if (clear) return;
    // The two explanations need a sample of at least 40 pixels, both in its nominal size and in
    // its visible height.
    if ((shown == "HCOLOR" || shown == "CLIP") && size >= 40 && visibleHeight >= 40) {
        m_sampleCaption->SetLabel(shown == "HCOLOR" ? wxGetTranslation("Use Printer's Highlight Color")
                                                    : wxGetTranslation("Define Clipping Region"));
        // Laid out again because the new text needs a different size from the empty label.
        if (wxWindow* parent = m_sampleCaption->GetParent()) parent->Layout();
        m_sampleCaptionShown = true;
    }
    wxWindow* control = FindWindow(colorId);
    if (!control) return;
    const wxString value = unknown ? wxString() : shown;
    // The control's tooltip names the kind of value: 6068 holds GEP keys, and elsewhere a value in
    // parentheses is a custom colour. An unknown value leaves just the prefix.
    if (colorId == 6068)
        control->SetToolTip(wxGetTranslation("ZORP GEPKey: ") + value);
    else if (value.Matches("(*)"))
        control->SetToolTip(wxGetTranslation("Custom Color: ") + value);
    else
        control->SetToolTip(wxGetTranslation("ZORP ColorKey: ") + StripOneSlash(value));
}

void MyDialog::PaintColorSamples(wxWindow* window, wxDC& dc) {
    // Bounded by both the registered ids and MaxColorSamples, so extra ids never index past the
    // slots.
    for (size_t i = 0; i < m_sampleIds.size() && i < size_t(MaxColorSamples); ++i) {
        ColorSampleSlot& slot = m_samples[i];
        // A slot without a window of its own belongs to the dialog itself.
        if ((slot.window ? slot.window : this) == window) DrawSlot(slot, dc);
    }
}

void MyDialog::DrawSlot(ColorSampleSlot& slot, wxDC& dc) {
    const SamplePlace place = PlaceSample(slot, m_sampleOriginX, m_sampleOriginY);
    if (place.visibleWidth <= 0 || place.visibleHeight <= 0) return;
    const wxRect square(place.left, place.top, place.visibleWidth, place.visibleHeight);
    wxWindow* surface = slot.window ? slot.window : this;
    switch (slot.shown) {
    case ColorSampleSlot::ShowsHighlight:
    case ColorSampleSlot::ShowsClip:
        // Both are white squares; the pen makes the difference, with a black outline for the
        // clipping region and none visible for the highlight colour.
        dc.SetPen(slot.shown == ColorSampleSlot::ShowsHighlight ? *wxWHITE_PEN : *wxBLACK_PEN);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(square);
        return;
    case ColorSampleSlot::ShowsSample:
        if (slot.sample && slot.sample->IsOk()) {
            // Only the part of the rendering that belongs to the visible square is copied. An
            // empty source is skipped, as GetSubBitmap needs a valid area inside the bitmap.
            const wxRect source = SampleSourceRect(place, slot.size, slot.sample->GetSize());
            if (!source.IsEmpty()) dc.DrawBitmap(slot.sample->GetSubBitmap(source), place.left, place.top, false);
        }
        return;
    case ColorSampleSlot::ShowsNothing:
        // The transparent pen leaves no outline, so filling with the surface's own background
        // makes the square disappear.
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(surface->GetBackgroundColour()));
        dc.DrawRectangle(square);
        return;
    }
}

// Renders a line of text in the chosen font or BAT key and puts it as a picture on the sample
// button. Text, font and colour are settled first, then the rendering is made, and last it is
// fitted into a white picture of the button's size.
void MyDialog::OnFontSampleSelect(wxCommandEvent& event) {
    if (m_sampleBeingDrawn || !m_fontSampleButton) return;
    wxString batName, font, text, textColor;
    auto* combo = dynamic_cast<wxComboBox*>(FindWindow(event.GetId()));
    const wxString chosen = combo ? ControlValue(combo) : event.GetString();
    if (event.GetId() == 6064) {
        const BATSample s = BATSampleFor(chosen);
        batName = s.batName;
        font = s.font;
        text = s.text;
        textColor = s.textColor;
    } else {
        // The font name is the part before the first blank: "ABC 12" gives "/ABC". The font's
        // encoding then selects the sample text.
        font = chosen.BeforeFirst(' ');
        if (!font.StartsWith("/")) font.Prepend("/");
        wxString encoding;
        GetFontEncodingInfo(font, encoding);
        text = ReadFontSampleString(encoding);
        textColor = "/BLACK";
    }
    FontDef def;
    // If the font is not found, `def` stays as constructed and is still used for rendering.
    if (m_fonts) m_fonts->GetFont(font, &def);

    const wxSize button = m_fontSampleButton->GetSize();
    wxBitmap drawn;
    int band = 0;
    {
        // The block ends the guard right after the rendering, so the dialog is enabled again while
        // the picture is put together.
        RenderGuard guard(this, m_sampleBeingDrawn);
        // For "/null" nothing is rendered and the button turns plain white.
        if (batName != "/null" && button.x > 0 && button.y > 0) {
            const wxString batDefinition = SampleBATText(m_menu, batName);
            int height = button.y;
            if (!batDefinition.empty()) {
                band = button.y;
                // With a definition the rendering is made slightly taller than the button is wide,
                // and `band` keeps the button's height for cutting it later. A button of 200 by 40
                // gives a rendering of 200 by 202 and a band of 40.
                height = button.x + 2;
            }
            drawn = def.Render(text, 20, textColor, batName, button.x, height, batDefinition);
        }
    }

    // A bitmap needs a positive size even if the button has none yet.
    const int W = std::max(1, button.x), H = std::max(1, button.y);
    wxBitmap picture(W, H);
    {
        // The inner block destroys the DC before the picture is used, because a bitmap still
        // selected into a memory DC must not be used elsewhere.
        wxMemoryDC dc(picture);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.SetPen(*wxWHITE_PEN);
        dc.DrawRectangle(0, 0, W, H);
        if (drawn.IsOk()) {
            const int bw = drawn.GetWidth(), bh = drawn.GetHeight();
            int x = (W - bw) / 2;
            // A rendering wider than the button starts at its left edge, one pixel in, instead of
            // losing both ends.
            if (x < 0) x = 1;
            const int y = (H - bh) / 2;
            if (y >= 0) {
                dc.DrawBitmap(drawn, x, y, false);
            } else {
                // Taller than the button: with a BAT band, its middle band
                // fills the button; otherwise the top of the rendering shows.
                const int top = band ? -y : 0;
                // For the 200 by 202 rendering on a 40 pixel high button, y is -81, so rows 81 to
                // 120 are shown. Intersect keeps the area inside the bitmap, as GetSubBitmap
                // requires.
                const wxRect source =
                    wxRect(0, top, bw, band ? band : H).Intersect(wxRect(0, 0, bw, bh));
                if (!source.IsEmpty()) dc.DrawBitmap(drawn.GetSubBitmap(source), x, 0, false);
            }
        }
    }
    m_fontSampleButton->SetBitmapLabel(picture);
    m_fontSampleButton->Refresh();
}
