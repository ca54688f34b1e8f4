// The DDG sample chooser of the parameters dialog: pictures of sample
// charts, one cell per DDG code; a pick writes the code back.
#include <wx/busyinfo.h>
#include <wx/checkbox.h>
#include <wx/confbase.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/filefn.h>
#include <wx/layout.h>
#include <wx/log.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "MyWindow.h"
#include "ZivudEdezivShared.h"

namespace {

// Sets the number of slots, the highest page number in the file names and the count below which
// the user is warned.
const int kSamplePages = 15;

// Loads page1.bmp to page15.bmp into their slots (null where a file is
// missing or broken), so every page keeps its place.
int LoadSampleImages(const wxString& folder) {
    // The vector holds plain pointers, so the old images must be freed before assign overwrites
    // them.
    for (wxImage* image : SampleImages) delete image;
    SampleImages.assign(kSamplePages, nullptr);
    int loaded = 0;
    wxLogNull quiet;  // a missing or corrupt file is reported once below
    for (int n = 1; n <= kSamplePages; ++n) {
        const wxString path = folder + "/" + wxString::Format("page%d.bmp", n);
        // The slot stays null: without page3.bmp, index 2 is null and page 4 still sits at index
        // 3.
        if (!wxFileExists(path)) continue;
        auto image = std::make_unique<wxImage>();
        // The image passes to the vector only after a good load; otherwise the unique_ptr frees it
        // at the end of the round.
        if (image->LoadFile(path, wxBITMAP_TYPE_BMP) && image->IsOk()) {
            SampleImages[size_t(n - 1)] = image.release();
            ++loaded;
        }
    }
    if (!loaded) {
        SampleImages.clear();
    }
    return loaded;
}

// Counts the filled slots, as the size of the vector is 15 even when pages are missing.
int CountSampleImages() {
    return int(std::count_if(SampleImages.begin(), SampleImages.end(), [](wxImage* i) { return i != nullptr; }));
}

// A whole number read from the start of a text (after blanks and a sign);
// 0 when it does not begin with one.
int DDGSampleChooserLeadingNumber(const wxString& text) {
    const wxScopedCharBuffer bytes = text.utf8_str();
    const long value = std::strtol(bytes.data(), nullptr, 10);
    // A long can be wider than an int, so the value is clamped before the cast: 3000000000 becomes
    // 2147483647. The lower limit is written as a subtraction because 2147483648 does not fit a
    // 32-bit long.
    return int(std::max<long>(std::min<long>(value, 0x7fffffffL), -0x7fffffffL - 1));
}

}  // namespace

void MyDialog::OnDDGSamplesButton(wxCommandEvent&) {
    if (!m_menu) return;
    MyMenu& menu = *m_menu;
    // The pages are read on the first press and then shared by later ones. A partial set is not
    // read again, but its warning appears each time; after a complete failure the next press tries
    // again.
    if (CountSampleImages() == 0) {
        wxString folder;
        if (menu.m_config) menu.m_config->Read("sme_loc_ddg_bitmaps", &folder);
        // The notice lasts until the end of this block, so it is gone before a message box opens.
        wxBusyInfo busy(wxGetTranslation("Loading DDG samples, please wait..."));
        LoadSampleImages(folder);
    }
    const int loaded = CountSampleImages();
    if (loaded == 0)
        menu.ShowMessage("Unable to load any of the DDG Sample images.", "DDG Sample Images Load Error",
                         wxOK | wxICON_ERROR | wxCENTRE);
    else if (loaded < kSamplePages)
        menu.ShowMessage("Unable to load all the DDG Sample images.", "DDG Sample Images Load Warning",
                         wxOK | wxICON_EXCLAMATION | wxCENTRE);

    MyDialogPtr chooser(new MyDialog(&menu, "DDG Parameters", wxString(), menu.m_parent, 6140,
                                     wxGetTranslation("Select a DDG Sample"), wxDefaultPosition,
                                     wxSize(750 + 2 * menu.m_extraWidth, 525 + 2 * menu.m_extraHeight)));
    chooser->Centre(wxBOTH);
    auto* label = new wxStaticText(chooser.get(), 6399, wxGetTranslation("DDG Code"));
    chooser->m_mainText = new MyTextCtrl(chooser.get(), 6399, wxString(), wxDefaultPosition, wxDefaultSize,
                                         wxTE_READONLY, 0);
    const wxString types[] = {wxGetTranslation("Bar"), wxGetTranslation("Curve"), wxGetTranslation("Pie"),
                              wxGetTranslation("Pareto"), wxGetTranslation("Radar")};
    auto* radio = new wxRadioBox(chooser.get(), 6141, wxGetTranslation("Chart Type"), wxDefaultPosition,
                                 wxDefaultSize, 5, types, 1, wxRA_SPECIFY_ROWS);
    // The remembered type is used only if it is one of the five buttons, 0 to 4; otherwise the box
    // keeps its default choice.
    if (menu.m_lastChartType >= 0 && menu.m_lastChartType < 5) radio->SetSelection(menu.m_lastChartType);
    chooser->m_radioBoxes[0] = radio;
    auto* window = new MyWindow(chooser.get(), 6399, wxDefaultPosition, wxDefaultSize,
                                wxHSCROLL | wxVSCROLL | wxBORDER_SIMPLE);
    // OnChartTypeSelect finds the label and the window through this record, so both must be set
    // before it is called below; without the window it returns at once.
    chooser->m_record.ddgCodeLabel = label;
    chooser->m_record.sampleWindow = window;

    // Each control needs a constraints object of its own, since the window takes ownership of it.
    // The radio box hangs below the picture window, the label stands to its right and the code
    // field to the right of the label.
    auto* c = new wxLayoutConstraints;
    c->top.SameAs(chooser.get(), wxTop, 15);
    c->centreX.SameAs(chooser.get(), wxCentreX);
    c->width.PercentOf(chooser.get(), wxWidth, 95);
    c->height.PercentOf(chooser.get(), wxHeight, 75);
    window->SetConstraints(c);
    c = new wxLayoutConstraints;
    c->left.SameAs(chooser.get(), wxLeft, 25);
    c->top.Below(window, 10);
    c->width.AsIs();
    c->height.AsIs();
    radio->SetConstraints(c);
    c = new wxLayoutConstraints;
    c->left.RightOf(radio, 25);
    c->bottom.SameAs(radio, wxBottom, 13);
    c->width.AsIs();
    c->height.AsIs();
    label->SetConstraints(c);
    c = new wxLayoutConstraints;
    c->left.RightOf(label, 15);
    c->bottom.SameAs(label, wxBottom, -5);
    c->width.Absolute(50);
    c->height.AsIs();
    chooser->m_mainText->SetConstraints(c);
    chooser->Layout();

    MyTextCtrl* codeField = m_record.ddgCodeField;
    wxString start = codeField ? codeField->GetValue() : wxString();
    // An empty field starts the chooser at code 0, both in the text shown and in the code to
    // highlight.
    if (start.empty()) start = "0";
    chooser->m_mainText->SetValue(start);
    window->m_currentCode = DDGSampleChooserLeadingNumber(start);
    wxCommandEvent empty;
    // Fills the picture window for the preselected type before the dialog shows. The handler
    // ignores its event, so an empty one will do.
    chooser->OnChartTypeSelect(empty);

    Disable();
    if (chooser->ShowModal() == 5100) {
        // OnChartTypeSelect disables this field for a type without sample pages. The code and the
        // check box of this dialog then stay as they were, while the chart type is still
        // remembered.
        if (chooser->m_mainText->IsEnabled()) {
            // The cast gives null when the window is not found or is not a check box, and the tick
            // is then skipped.
            if (auto* use = dynamic_cast<wxCheckBox*>(FindWindow(6226))) use->SetValue(true);
            if (codeField) {
                codeField->SetValue(chooser->m_mainTextValue);
                codeField->Enable();
            }
        }
        menu.m_lastChartType = chooser->m_radioSelections[0];
    }
    Enable();
    SetFocus();
}

void MyDialog::OnChartTypeSelect(wxCommandEvent&) {
    MyWindow* window = m_record.sampleWindow;
    if (!window) return;
    const int type = m_radioBoxes[0] ? m_radioBoxes[0]->GetSelection() : 0;
    const ChartSamples samples = ChartSamplesFor(type);
    window->m_cells.clear();
    // The window gets addresses of cells, not copies, so the source vector must not grow or shrink
    // while the window uses them.
    for (const SampleCell& cell : *samples.cells) window->m_cells.push_back(&cell);
    window->m_codes = samples.codes;
    const bool any = samples.pages > 0;
    if (m_record.ddgCodeLabel) m_record.ddgCodeLabel->Enable(any);
    if (m_mainText) m_mainText->Enable(any);

    // Clearing the old highlight first means that a type without the current code shows no mark
    // and scrolls to the top left corner.
    window->m_highlightOn = false;
    window->m_highlight = SampleCell{0, 0, 0, 0};
    // Codes and cells are paired by index, and the code list ends with -1. With codes 10, 11, 12,
    // -1 and current code 12, the loop stops at i = 2 and highlights the third cell.
    for (size_t i = 0; samples.codes[i] != -1 && i < window->m_cells.size(); ++i)
        if (samples.codes[i] == window->m_currentCode) {
            window->m_highlight = *window->m_cells[i];
            window->m_highlightOn = true;
            break;
        }
    // One scroll unit is 20 pixels, so 45 units make the area 900 pixels wide. The range has to be
    // set before Scroll, which moves within it.
    window->SetScrollbars(20, 20, 45, DDGScrollUnitsHigh(samples.pages), 0, 0);
    window->Refresh(true);
    // Turns pixels into scroll units, rounding down so that the cell's edge stays in view: a left
    // edge at 450 gives unit 22, which is pixel 440.
    window->Scroll(window->m_highlight.left / 20, window->m_highlight.top / 20);
}
