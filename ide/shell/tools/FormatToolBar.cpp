// The format toolbar: its controls, fillers, handlers, the font dialog
// command and the current-settings query; also the Reset and anchor tools of
// the main toolbar.
#include "FormatToolBar.h"

#include "ui/ComboWidth.h"
#include "AutoInsert.h"
#include "keys/FontKeyDialog.h"
#include "FormatBarLists.h"
#include "Frame.h"
#include "IDETrace.h"
#include "ShellIds.h"
#include "keys/ZORPColorLists.h"
#include "ZORPJobAbstractionLayer.h"
#include "keys/ZORPKeyCollections.h"
#include "images/ZORPMaskedBitmap.h"
#include "images/ZORPToolArt.h"

#include "RHS.h"
#include "ZORPView.h"

#include <wx/bmpbuttn.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/laywin.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include <wx/valtext.h>

#include <algorithm>
#include <initializer_list>
#include <memory>

namespace {

const wxSize swatchSize(30, 18);
// Shared by the whole program: set when the first preparation ends and not cleared here
// afterwards.
bool renderServicePrepared = false;

wxBitmap FilledBitmap(const wxSize& size, const wxColour& colour) {
    wxBitmap bitmap(size.x, size.y, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(colour));
    dc.Clear();
    // The bitmap has to be released from the device context before it is handed out, since
    // wxWidgets does not allow other use of a bitmap that is still selected.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// An invalid bitmap leaves the old picture in place. OnGEPKeyCombo relies on this when its key is
// not found.
void SetSwatch(wxBitmapButton* swatch, const wxBitmap& bitmap) {
    if (!swatch || !bitmap.IsOk()) return;
    swatch->SetBitmapLabel(bitmap);
    swatch->Refresh();
}

// New samples take the size of the picture on show, so that the button keeps its size; 30 by 18
// serves until there is one.
wxSize SwatchSize(wxBitmapButton* swatch) {
    if (!swatch) return swatchSize;
    const wxBitmap current = swatch->GetBitmapLabel();
    return current.IsOk() ? current.GetSize() : swatchSize;
}

// An empty text control of fixed width makes the gap, which allows widths such as 2 or 6 pixels
// that a separator does not offer.
void AddSpacer(wxToolBar* bar, int width) {
    bar->AddControl(new wxStaticText(bar, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(width, 20)));
}

// Prefers the selected item's string; the field's value is used when nothing is selected, as with
// a typed size. A null combo gives an empty text.
wxString ComboText(wxComboBox* combo) {
    if (!combo) return wxString();
    const int selection = combo->GetSelection();
    return selection == wxNOT_FOUND ? combo->GetValue() : combo->GetString(selection);
}

wxArrayString ComboItems(wxComboBox* combo) { return combo->GetStrings(); }

// A list measured in characters can be narrower than its longest entry in the
// desktop's font: it widens to show every entry whole.
void WidenToolBarComboForEntries(wxComboBox* combo) { WidenComboForEntries(combo); }

// An index outside the list, such as wxNOT_FOUND, leaves the combo without a selection.
// SetSelection raises no combo box event, so a caller that needs the swatch or tooltip updated
// must call the handler itself.
void FillCombo(wxComboBox* combo, const wxArrayString& items, int selection) {
    combo->Clear();
    if (!items.empty()) combo->Append(items);
    if (selection >= 0 && selection < static_cast<int>(combo->GetCount())) combo->SetSelection(selection);
    WidenToolBarComboForEntries(combo);
}

// Begins the one-time preparation of the render service; true when this call
// began it and must end it.
bool BeginRenderServicePreparation(Frame* frame) {
    // A caller that gets true must reach EndRenderServicePreparation on every way out, early
    // returns included, or the busy state and the activity indicator stay on.
    if (renderServicePrepared) return false;
    IDEApp().SetBusy(true, "Prepping RenderClient...");
    frame->StartActivityIndicator(_("Initializing ZORP Render Service..."), 10);
    return true;
}

void EndRenderServicePreparation(Frame* frame) {
    frame->StopActivityIndicator(" ");
    renderServicePrepared = true;
    IDEApp().SetBusy(false, "Prep RenderClient complete.");
}

}  // namespace

// With a standard size the first entry is selected, not the size itself, so a caller looks for an
// existing entry before it comes here.
void PopulateFontSizeCombobox(wxComboBox* combo, double size) {
    if (!combo) return;
    int selection = 0;
    const wxArrayString items = FontSizeItems(size, &selection);
    FillCombo(combo, items, selection);
}

bool IsRenderServicePrepared() { return renderServicePrepared; }

// Takes both the window's own character width and that of the system's GUI font, since either may
// be the wider. A null window counts as width 0 and leaves the decision to the system font.
ToolBarComboWidths MeasureToolBarComboWidths(wxWindow* window, wxConfigBase* config, ZORPRenderClient* client) {
    wxScreenDC dc;
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    const int systemWidth = dc.GetCharWidth();
    const int windowWidth = window ? window->GetCharWidth() : 0;
    const ColorKeyCollection colors(config, client);
    return ToolBarComboWidthsFor(windowWidth, systemWidth, colors.GetCustomColorKeysIndex() > 0);
}

// The swatches come before the combos, and controls not yet created are left out, so the list can
// be used at any stage of construction.
std::vector<wxWindow*> FormatToolBar::RefreshOrder() const {
    std::vector<wxWindow*> order;
    for (wxWindow* control : std::initializer_list<wxWindow*>{colorSwatch, gepSwatch, batSwatch, fontCombo, sizeCombo,
                                                              colorCombo, batCombo, gepCombo})
        if (control) order.push_back(control);
    return order;
}

// Update paints each control at once instead of waiting for the next paint event, so they appear
// in the order of the list.
void FormatToolBar::RepaintControls() const {
    for (wxWindow* control : RefreshOrder()) {
        control->Refresh(true);
        control->Update();
    }
}

// Creates the controls, then fills the lists, then binds the handlers. The order matters: filling
// the colour list calls OnFontColorCombo, which uses the colour swatch and, with underline on, the
// background combo, its swatch and the graphic swatch. A filler moved up between the controls
// would meet some that do not exist yet.
void Frame::CreateFormatToolBar(const ToolBarComboWidths& widths) {
    m_format.reset(new FormatToolBar);
    FormatToolBar& f = *m_format;
    wxToolBar* bar = new wxToolBar(GetPane(ID_PANE_FORMAT), ID_FORMAT_TOOLBAR, wxDefaultPosition, wxDefaultSize,
                                   wxTB_FLAT | wxTB_HORIZONTAL | wxNO_BORDER);
    f.bar = bar;
    const long comboStyle = wxCB_READONLY | wxCB_DROPDOWN;

    f.fontCombo = new wxComboBox(bar, ID_FONT_COMBO, wxEmptyString, wxDefaultPosition, wxSize(widths.font, -1), 0,
                                 nullptr, comboStyle);
    f.fontCombo->SetToolTip(_("Font"));
    // A fixed-pitch font is needed because FontComboItem lines up the long names by padding with
    // blanks.
    f.fontCombo->SetFont(wxFont(8, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                                wxEmptyString, wxFONTENCODING_ISO8859_1));
    bar->AddControl(f.fontCombo);

    // A size can be typed as well as chosen: the text handler follows it.
    f.sizeCombo = new wxComboBox(bar, ID_SIZE_COMBO, wxEmptyString, wxDefaultPosition, wxSize(widths.size, -1), 0,
                                 nullptr, wxCB_DROPDOWN, wxTextValidator(wxFILTER_NUMERIC));
    f.sizeCombo->SetToolTip(_("Font Size"));
    bar->AddControl(f.sizeCombo);
    AddSpacer(bar, 6);

    f.colorSwatch = new wxBitmapButton(bar, ID_COLOR_SWATCH, FilledBitmap(swatchSize, *wxBLACK), wxDefaultPosition,
                                       wxDefaultSize, wxBORDER_NONE);
    f.colorSwatch->SetToolTip(_("Font Foreground Color (ColorKey)"));
    bar->AddControl(f.colorSwatch);
    AddSpacer(bar, 2);
    f.colorCombo = new wxComboBox(bar, ID_COLOR_COMBO, wxEmptyString, wxDefaultPosition, wxSize(widths.color, -1), 0,
                                  nullptr, comboStyle);
    f.colorCombo->SetToolTip(_("Font Foreground Color (ColorKey)"));
    bar->AddControl(f.colorCombo);
    AddSpacer(bar, 6);

    f.batSwatch = new wxBitmapButton(bar, ID_BAT_SWATCH, FilledBitmap(swatchSize, *wxWHITE), wxDefaultPosition,
                                     wxDefaultSize, wxBORDER_NONE);
    f.batSwatch->SetToolTip(_("Active Font Background Color (BATKey)"));
    bar->AddControl(f.batSwatch);
    AddSpacer(bar, 2);
    f.batCombo = new wxComboBox(bar, ID_BAT_COMBO, wxEmptyString, wxDefaultPosition, wxSize(widths.background, -1), 0,
                                nullptr, comboStyle);
    f.batCombo->SetToolTip(_("Font Background Color (BATKey)"));
    bar->AddControl(f.batCombo);
    AddSpacer(bar, 6);

    // Underline is a check tool because OnFontUnderline reads its new state back from the toolbar;
    // the font tool only starts the dialog.
    for (const auto& tool : {std::make_pair(ID_UNDERLINE, "cmd_underline"), std::make_pair(ID_FONT_DIALOG, "cmd_font")}) {
        const wxString help = tool.first == ID_UNDERLINE ? _("Underline") : _("Font and Effects Preview / Select");
        bar->AddTool(tool.first, wxEmptyString, ZORPToolBundle(tool.second, wxSize(17, 17)), wxNullBitmap,
                     tool.first == ID_UNDERLINE ? wxITEM_CHECK : wxITEM_NORMAL, help, help);
    }
    bar->AddSeparator();
    AddSpacer(bar, 6);
    f.gepSwatch = new wxBitmapButton(bar, ID_GEP_SWATCH, FilledBitmap(swatchSize, *wxBLACK), wxDefaultPosition,
                                     wxDefaultSize, wxBORDER_NONE);
    f.gepSwatch->SetToolTip(_("Graphic Element Property (GEPKey)"));
    bar->AddControl(f.gepSwatch);
    AddSpacer(bar, 2);
    f.gepCombo = new wxComboBox(bar, ID_GEP_COMBO, wxEmptyString, wxDefaultPosition, wxSize(widths.graphicKey, -1), 0,
                                nullptr, comboStyle);
    f.gepCombo->SetToolTip(_("Graphic Element Property (GEPKey)"));
    bar->AddControl(f.gepCombo);
    AddSpacer(bar, 2);

    // The fillers; the size list starts at its fourth entry ("10").
    PopulateFontCombobox();
    // 9999 lies in none of the gaps between standard sizes, so the list gets no extra entry.
    PopulateFontSizeCombobox(f.sizeCombo, 9999.0);
    if (f.sizeCombo->GetCount() > 3) f.sizeCombo->SetSelection(3);
    PopulateColorKeyCombobox();
    BATKeyCollection backgrounds(m_config, m_renderClient.get());
    wxArrayString names;
    for (unsigned int i = 0; i < backgrounds.GetCount(); ++i) names.Add(backgrounds[i].GetName());
    // The keys stand in the collection's order with the first one selected; an empty collection
    // leaves the combo without a selection.
    FillCombo(f.batCombo, names, names.empty() ? -1 : 0);
    PopulateGEPKeyCombobox();
    for (wxComboBox* combo : {f.fontCombo, f.sizeCombo, f.colorCombo, f.batCombo, f.gepCombo})
        if (combo) WidenToolBarComboForEntries(combo);
    bar->Realize();
    // Measured again once the lists are on the screen, in the style they show.
    CallAfter([this] {
        // The toolbar may be gone when this runs, so it is looked up again through the frame
        // instead of keeping the references from above.
        if (!m_format || !m_format->bar) return;
        FormatToolBar& shown = *m_format;
        for (wxComboBox* combo : {shown.fontCombo, shown.sizeCombo, shown.colorCombo, shown.batCombo, shown.gepCombo})
            if (combo) WidenToolBarComboForEntries(combo);
        shown.bar->Realize();
    });

    // Bound after the lists are filled, so that events raised by filling do not reach these
    // handlers. The controls' command events travel up to the frame, where the ids tell them
    // apart.
    Bind(wxEVT_COMBOBOX, &Frame::OnFontNameCombo, this, ID_FONT_COMBO);
    Bind(wxEVT_COMBOBOX, &Frame::OnFontSizeCombo, this, ID_SIZE_COMBO);
    Bind(wxEVT_TEXT, &Frame::OnFontSizeComboText, this, ID_SIZE_COMBO);
    Bind(wxEVT_COMBOBOX, &Frame::OnFontColorCombo, this, ID_COLOR_COMBO);
    Bind(wxEVT_COMBOBOX, &Frame::OnBATkeyCombo, this, ID_BAT_COMBO);
    Bind(wxEVT_COMBOBOX, &Frame::OnGEPKeyCombo, this, ID_GEP_COMBO);
    Bind(wxEVT_TOOL, &Frame::OnFontUnderline, this, ID_UNDERLINE);
    Bind(wxEVT_TOOL, &Frame::OnFontDialog, this, ID_FONT_DIALOG);
    Bind(wxEVT_TOOL, &Frame::OnReset, this, ID_RESET);
    Bind(wxEVT_TOOL, &Frame::OnAnchor, this, ID_ANCHOR);

    // The top pane grows to the toolbar's height where the platform's combos
    // are taller than the pane.
    if (wxSashLayoutWindow* pane = GetPane(ID_PANE_FORMAT))
        pane->SetDefaultSize(wxSize(2000, std::max(28, bar->GetBestSize().y)));
}

// Passes a change on to the RHS unless changeGuard is up. Handlers that call one another raise the
// guard so that one user action is reported once, by the outermost of them. The toolbar must
// exist, since m_format is used without a test.
void Frame::SyncFontAndGraphicProps(int code) {
    if (m_format->changeGuard) return;
    if (RHS* rhs = ZORPIDE().rhs) rhs->DoSyncFontAndGraphicProps(static_cast<ZORP_SYNC_PROPS_TYPE>(code));
}

void Frame::PopulateFontCombobox() {
    MethodTrace mt(ZORPIDE().ideTrace, TRACE_METHOD, "Frame::PopulateFontCombobox()");
    if (!m_format) return;
    wxComboBox* combo = m_format->fontCombo;
    // Read before the list is replaced, as clearing the combo loses its text.
    const wxString remembered = combo->GetCount() ? ComboText(combo) : wxString();
    FontCollection fonts(m_config, m_renderClient.get());
    FontNames names;
    for (unsigned int i = 0; i < fonts.GetCount(); ++i)
        names.emplace_back(fonts[i].GetShortName(), fonts[i].GetLongName());
    const wxString signature = FontListSignature(names);
    // With the same fonts as last time the combo is left alone, including the user's selection.
    if (signature == m_format->fontSignature) return;
    m_format->fontSignature = signature;
    wxArrayString items;
    for (const auto& font : names) items.Add(FontComboItem(font.first, font.second));
    // The first fill selects the first font. Later, a remembered font that has gone gives
    // wxNOT_FOUND, and FillCombo then selects nothing.
    const int selection = remembered.empty() ? 0 : items.Index(remembered);
    FillCombo(combo, items, selection);
}

// Builds the list in two parts: "(none)" with the built-in keys, then each selected colour list
// under a header. It ends by running OnFontColorCombo, so a refill also redraws the swatch and,
// unless the guard is up, reports the colour.
void Frame::PopulateColorKeyCombobox() {
    MethodTrace mt(ZORPIDE().ideTrace, TRACE_METHOD, "Frame::PopulateColorKeyCombobox()");
    if (!m_format) return;
    wxComboBox* combo = m_format->colorCombo;
    const wxString remembered = ComboText(combo);
    combo->Clear();
    ColorKeyCollection colors(m_config, m_renderClient.get());
    wxArrayString items;
    items.Add(_("(none)"));
    const long custom = colors.GetCustomColorKeysIndex();
    // The keys before the custom index are listed directly: with index 40 and 55 keys, the first
    // 40. The rest appear only through the selected lists below. A negative index means that there
    // is no such split, and all keys are listed.
    const unsigned int builtIn = custom >= 0 ? static_cast<unsigned int>(custom) : colors.GetCount();
    for (unsigned int i = 0; i < builtIn && i < colors.GetCount(); ++i) items.Add(colors[i].GetName());
    ColorListCollection lists;
    const wxArrayString selected = lists.GetSelectedListNames();
    for (const wxString& name : selected) {
        ColorList list;
        if (!lists.GetList(name, &list)) continue;
        wxArrayString known;
        // Only names that the key collection knows are kept; the null argument asks whether the
        // key exists without fetching it.
        for (const wxString& color : list.GetList())
            if (colors.GetColorKey(color, nullptr)) known.Add(color);
        if (known.empty()) continue;  // no header without colours
        // StepOverListHeader recognises a header by the leading ">>", so the two must agree.
        items.Add(">>" + name + "<<");
        for (const wxString& color : known) items.Add(color);
    }
    // The remembered colour is kept only when it stands after "/BLACK". As "(none)" is the first
    // item, it gives way to "/BLACK" where that key is listed.
    const int selection = FallbackSelection(items, remembered, "/BLACK");
    FillCombo(combo, items, selection);
    // Set before the handler runs, because an index from the old list would make it judge the
    // direction of movement wrongly.
    m_format->lastColorIndex = combo->GetSelection();
    wxCommandEvent none;
    OnFontColorCombo(none);
}

// Lists the graphic keys first and then the gradient colours, which can be used in their place.
// OnGEPKeyCombo looks names up in the same order. The swatch is not redrawn here.
void Frame::PopulateGEPKeyCombobox() {
    MethodTrace mt(ZORPIDE().ideTrace, TRACE_METHOD, "Frame::PopulateGEPKeyCombobox()");
    if (!m_format) return;
    wxComboBox* combo = m_format->gepCombo;
    const wxString remembered = ComboText(combo);
    GEPKeyCollection keys(m_config, m_renderClient.get());
    wxArrayString items;
    for (unsigned int i = 0; i < keys.GetCount(); ++i) items.Add(keys[i].GetName());
    ColorKeyCollection colors(m_config, m_renderClient.get());
    for (unsigned int i = 0; i < colors.GetCount(); ++i)
        if (colors[i].IsGradientFillColor()) items.Add(colors[i].GetName());
    FillCombo(combo, items, FallbackSelection(items, remembered, "/FBLACK"));
}

void Frame::OnFontNameCombo(wxCommandEvent&) {
    MethodTrace mt(ZORPIDE().ideTrace, TRACE_METHOD, "Frame::OnFontNameCombo()");
    SyncFontAndGraphicProps(ZORP_SYNC_FONT_NAME);
}

// A chosen "11.5" is stored as 11, while OnFontSizeComboText keeps the fraction.
void Frame::OnFontSizeCombo(wxCommandEvent&) {
    MethodTrace mt(ZORPIDE().ideTrace, TRACE_METHOD, "Frame::OnFontSizeCombo()");
    if (!m_format) return;
    // A chosen item counts in whole points.
    m_format->fontSize = static_cast<int>(LeadingCNumber(ComboText(m_format->sizeCombo)));
    SyncFontAndGraphicProps(ZORP_SYNC_FONT_SIZE);
}

// Follows typing without reporting it to the RHS. An empty field, as while a size is being
// retyped, keeps the last size; text that starts with no number stores 0.
void Frame::OnFontSizeComboText(wxCommandEvent&) {
    MethodTrace mt(ZORPIDE().ideTrace, TRACE_METHOD, "Frame::OnFontSizeComboText()");
    if (!m_format) return;
    const wxString text = m_format->sizeCombo->GetValue();
    if (!text.empty()) m_format->fontSize = LeadingCNumber(text);
}

// Moves off a list header, then brings the tooltip, the swatch and the gradient flag into line
// with the colour, and finally reports it. It is also called directly with an empty event, by the
// colour filler and the font dialog command, so it reads everything from the combo and nothing
// from the event.
void Frame::OnFontColorCombo(wxCommandEvent&) {
    MethodTrace mt(ZORPIDE().ideTrace, TRACE_METHOD, "Frame::OnFontColorCombo()");
    if (!m_format) return;
    FormatToolBar& f = *m_format;
    wxComboBox* combo = f.colorCombo;
    int selection = combo->GetSelection();
    // The last index tells whether the user came from above or below the header, so arrow keys
    // pass over it in both directions.
    const int stepped = StepOverListHeader(ComboItems(combo), selection, f.lastColorIndex);
    if (stepped != selection) {
        combo->SetSelection(stepped);
        selection = stepped;
    }
    // Stored after the step, so that the next move is measured from a real entry and not from the
    // header.
    f.lastColorIndex = selection;
    const wxString text = ComboText(combo);
    if (text.StartsWith("(P"))
        combo->SetToolTip(wxString::Format(_("Font Foreground Color %s"), text));
    else
        combo->SetToolTip(_("Font Foreground Color (ColorKey)"));

    bool gradient = false;
    const wxSize size = SwatchSize(f.colorSwatch);
    if (text == _("(none)")) {
        SetSwatch(f.colorSwatch, FilledBitmap(size, *wxWHITE));
    } else {
        ColorKeyCollection colors(m_config, m_renderClient.get());
        ColorKey key;
        // For a name that is empty or not found the swatch keeps its picture and the colour counts
        // as no gradient.
        if (!text.empty() && colors.GetColorKey(text, &key)) {
            SetSwatch(f.colorSwatch, key.Render(size.x, size.y));
            gradient = key.IsGradientFillColor();
            if (m_underline) {
                // The background sample is drawn in this colour.
                const bool guard = f.changeGuard;
                // OnBATkeyCombo would send its own report; the guard holds it back, as the colour
                // is reported below. The former value is restored instead of false because
                // OnFontDialog calls this handler with the guard already up.
                f.changeGuard = true;
                wxCommandEvent none;
                OnBATkeyCombo(none);
                f.changeGuard = guard;
            }
        }
    }
    f.colorIsGradient = gradient;
    // "(none)" is reported as a text colour too; only gradients have a code of their own.
    SyncFontAndGraphicProps(gradient ? ZORP_SYNC_GRADIENT_COLOR : ZORP_SYNC_TEXT_COLOR);
    RequestToolbarRefresh();
}

// Draws the background sample by rendering three blanks in the "/NCR" font with the chosen key
// behind them and scaling the result to the swatch. With underline on, the underline key takes the
// place of the combo's choice. The swatch stays white when the font is not found or the rendering
// gives no usable picture.
void Frame::OnBATkeyCombo(wxCommandEvent&) {
    MethodTrace mt(ZORPIDE().ideTrace, TRACE_METHOD, "Frame::OnBATkeyCombo()");
    if (!m_format) return;
    FormatToolBar& f = *m_format;
    const bool preparing = BeginRenderServicePreparation(this);
    // A call that arrives while a sample is being drawn puts the combo back to the choice being
    // drawn and leaves without a report. It still ends a preparation that it began itself.
    if (f.backgroundRunning) {
        f.batCombo->SetSelection(f.savedBackgroundIndex);
        if (preparing) EndRenderServicePreparation(this);
        return;
    }
    f.backgroundRunning = true;
    f.savedBackgroundIndex = f.batCombo->GetSelection();
    wxString key = m_underline ? wxString("_ide_underline") : ComboText(f.batCombo);
    const wxSize size = SwatchSize(f.gepSwatch);
    // White until a sample is drawn ("(none)" stays white).
    wxBitmap sample = FilledBitmap(size, *wxWHITE);
    if (!key.Contains("(")) {
        FontCollection fonts(m_config, m_renderClient.get());
        FontDef font;
        if (fonts.GetFont("/NCR", &font)) {
            wxString color = ComboText(f.colorCombo);
            // The sample needs a plain colour, so no choice, "(none)" and names that start with
            // "/GR_" are drawn in black.
            if (color.empty() || color == _("(none)") || color.StartsWith("/GR_")) color = "/BLACK";
            wxString blanks = "   ";
            wxBitmap drawn = font.Render(blanks, 14, color, key);
            if (drawn.IsOk() && drawn.GetWidth() > 0 && drawn.GetHeight() > 0)
                sample = wxBitmap(drawn.ConvertToImage().Scale(size.x, size.y));
        }
    }
    SetSwatch(f.batSwatch, sample);
    // Lowered before the report below, so that a call which the report may lead to is not turned
    // away as a repeat.
    f.backgroundRunning = false;
    if (preparing) EndRenderServicePreparation(this);
    SyncFontAndGraphicProps(ZORP_SYNC_UNDERLINE_OR_BACKGROUND);
    RequestToolbarRefresh();
}

// Looks the name up among the graphic keys first and among the gradient colours second, the two
// sources from which PopulateGEPKeyCombobox fills the list.
void Frame::OnGEPKeyCombo(wxCommandEvent&) {
    MethodTrace mt(ZORPIDE().ideTrace, TRACE_METHOD, "Frame::OnGEPKeyCombo()");
    if (!m_format) return;
    FormatToolBar& f = *m_format;
    const bool preparing = BeginRenderServicePreparation(this);
    const wxString name = ComboText(f.gepCombo);
    const wxSize size = SwatchSize(f.gepSwatch);
    // Stays invalid when neither collection knows the name, and SetSwatch then keeps the picture
    // on show.
    wxBitmap sample;
    GEPKeyCollection keys(m_config, m_renderClient.get());
    GEPKey key;
    if (!name.empty() && keys.GetGEPKey(name, &key)) {
        sample = key.Render(size.x, size.y, wxString());
    } else {
        ColorKeyCollection colors(m_config, m_renderClient.get());
        ColorKey color;
        // A colour key that is not a gradient is not accepted here, in keeping with the list.
        if (!name.empty() && colors.GetColorKey(name, &color) && color.IsGradientFillColor())
            sample = color.Render(size.x, size.y);
    }
    SetSwatch(f.gepSwatch, sample);
    if (preparing) EndRenderServicePreparation(this);
    SyncFontAndGraphicProps(ZORP_SYNC_GRAPHIC_KEY);
    RequestToolbarRefresh();
}

void Frame::OnFontUnderline(wxCommandEvent&) {
    MethodTrace mt(ZORPIDE().ideTrace, TRACE_METHOD, "Frame::OnFontUnderline()");
    if (!m_format) return;
    FormatToolBar& f = *m_format;
    IDEApp().SetBusy(true, "OnFontUnderline...");
    // The toolbar has already switched the tool when the event arrives, so its state is the new
    // one. It must be stored before OnBATkeyCombo runs, which picks the key to draw by it.
    m_underline = f.bar->GetToolState(ID_UNDERLINE);
    const bool guard = f.changeGuard;
    // Without the guard the change would be reported twice, once by OnBATkeyCombo and once below.
    f.changeGuard = true;
    wxCommandEvent none;
    OnBATkeyCombo(none);
    f.changeGuard = guard;
    IDEApp().SetBusy(false, "OnFontUnderline... complete.");
    SyncFontAndGraphicProps(ZORP_SYNC_UNDERLINE_OR_BACKGROUND);
    RequestToolbarRefresh();
}

// Opens the font dialog with the toolbar's settings and copies an accepted result back into the
// controls. The guard stays up throughout, so the handlers called on the way only redraw, and one
// report follows at the end. A second command while the dialog is open is ignored.
void Frame::OnFontDialog(wxCommandEvent&) {
    MethodTrace mt(ZORPIDE().ideTrace, TRACE_METHOD, "Frame::OnFontDialog()");
    if (!m_format || m_fontDialogOpen) return;
    FormatToolBar& f = *m_format;
    IDEApp().SetBusy(true, "OnFontDialog...");
    f.changeGuard = true;
    // Running the graphic handler prepares the render service, with its progress display, before
    // the dialog is created with the same client.
    if (!renderServicePrepared) {
        wxCommandEvent none;
        OnGEPKeyCombo(none);
    }
    m_fontDialogOpen = true;
    // The combo's items hold the short and the long name; the dialog takes the first word only,
    // and the search for its result below compares that word again.
    wxString font = FontSettingName(ComboText(f.fontCombo));
    const double size = LeadingCNumber(f.sizeCombo->GetValue());
    f.batCombo->Refresh();

    bool accepted = false;
    {
        FontDialog dialog(m_renderClient.get(), m_config, font, size, m_underline, ComboText(f.colorCombo),
                          ComboText(f.batCombo), this, wxID_ANY, _("Font and Effects"), wxDefaultPosition,
                          wxDefaultSize, wxCAPTION | wxSYSTEM_MENU);
        dialog.ShowModal();
        // A size above 0 marks an accepted dialog; the value returned by ShowModal is not used.
        accepted = dialog.GetSize() > 0;
        if (accepted) {
            int fontItem = wxNOT_FOUND, sizeItem = wxNOT_FOUND;
            for (unsigned int i = 0; i < f.fontCombo->GetCount(); ++i)
                if (FontSettingName(f.fontCombo->GetString(i)) == dialog.GetShortName()) {
                    fontItem = static_cast<int>(i);
                    break;
                }
            // Sizes are compared as numbers, so the way an entry is written does not matter.
            for (unsigned int i = 0; i < f.sizeCombo->GetCount(); ++i)
                if (LeadingCNumber(f.sizeCombo->GetString(i)) == dialog.GetSize()) {
                    sizeItem = static_cast<int>(i);
                    break;
                }
            // The second argument makes the search case-sensitive, since key names that differ
            // only in case are different keys.
            const int colorItem = f.colorCombo->FindString(dialog.GetColorKeyName(), true);
            const int batItem = f.batCombo->FindString(dialog.GetBATKeyName(), true);
            f.fontSize = dialog.GetSize();
            // Has to be set before OnFontColorCombo is called below, which redraws the background
            // sample only with underline on.
            m_underline = dialog.GetUnderline();
            if (fontItem != wxNOT_FOUND) f.fontCombo->SetSelection(fontItem);
            // A size without an entry gets the list rebuilt around it: 11 is put in after 10 and
            // selected. For the other combos a value that is not found leaves the selection as it
            // was.
            if (sizeItem != wxNOT_FOUND)
                f.sizeCombo->SetSelection(sizeItem);
            else
                PopulateFontSizeCombobox(f.sizeCombo, dialog.GetSize());
            if (colorItem != wxNOT_FOUND) f.colorCombo->SetSelection(colorItem);
            if (batItem != wxNOT_FOUND) f.batCombo->SetSelection(batItem);
            f.bar->ToggleTool(ID_UNDERLINE, m_underline);
            wxCommandEvent none;
            OnFontColorCombo(none);
            // Comes after OnFontColorCombo, which may have drawn a sample of its own, and inside
            // the block, while the dialog still exists.
            SetSwatch(f.batSwatch, dialog.GetBATKeyBitmap());
        }
    }
    m_fontDialogOpen = false;
    // Must be lowered before the report that follows, which would otherwise be swallowed.
    f.changeGuard = false;
    IDEApp().SetBusy(false, "OnFontDialog... complete.");
    if (accepted) SyncFontAndGraphicProps(ZORP_SYNC_FONT_DIALOG);
    RequestToolbarRefresh();
}

void Frame::OnReset(wxCommandEvent&) {
    MethodTrace mt(ZORPIDE().ideTrace, TRACE_METHOD, "Frame::OnReset()");
    if (m_layer) m_layer->Reset();
}

// Without a main toolbar the anchors count as switched off. The view is refreshed so that the
// change is drawn.
void Frame::OnAnchor(wxCommandEvent&) {
    MethodTrace mt(ZORPIDE().ideTrace, TRACE_METHOD, "Frame::OnAnchor()");
    RHS* rhs = ZORPIDE().rhs;
    if (!rhs) return;
    wxToolBar* bar = GetToolBar();
    rhs->NotifyShowPSSegmentAnchors(bar && bar->GetToolState(ID_ANCHOR));
    if (m_view) m_view->Refresh();
}

// Returns the settings in the form AutoInsert expects: names without slashes, and the font as its
// short name. Without a toolbar the arguments keep the values they came with.
void Frame::GetCurrentFontAndGraphicsSettings(wxString& font, wxString& size, wxString& color, wxString& background,
                                              wxString& gepKey, bool& underline) {
    if (!m_format) return;
    FormatToolBar& f = *m_format;
    font = SettingText(FontSettingName(ComboText(f.fontCombo)));
    // Taken from the stored size and not from the combo's text, so an emptied field still yields
    // the last size.
    size = SettingText(GetFontSizeText());
    color = SettingText(ComboText(f.colorCombo));
    const wxString bat = ComboText(f.batCombo);
    // An unset background becomes an empty text, whereas an unset colour stays "(none)";
    // AutoInsert tests for exactly these two forms.
    background = bat == _("(none)") ? wxString() : SettingText(bat);
    gepKey = SettingText(ComboText(f.gepCombo));
    underline = m_underline;
}

// 10 stands in for the size while there is no toolbar.
wxString Frame::GetFontSizeText() { return FormatNumber(m_format ? m_format->fontSize : 10.0); }
