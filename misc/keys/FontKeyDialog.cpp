/*
 * Lets the user pick a font with its size, colour, and either underline or a background, and shows
 * a rendered sample of the choice. The constructor builds the controls, fills the lists, presets
 * them and then acts as though the font had just been clicked. The selection handlers end in
 * ShowSample, which copies the choice into the m_result fields and redraws the sample and the
 * swatches; while m_busy is set they put the remembered state back instead. Sample texts are kept
 * per font encoding in m_store as bytes in the font's code page, while the text field shows
 * Unicode. OK writes these texts out, and closing without OK clears the results.
 */
#include "FontKeyDialog.h"

#include <algorithm>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>
#include <wx/valtext.h>

#include <cstdlib>
#include <locale>
#include <sstream>
#include <string>

#include "MBCSCodePage.h"
#include "ZORPCodePages.h"
#include "ZORPColorLists.h"
#include "ZORPEncodings.h"
#include "ZORPKeyCollections.h"
#include "ui/CancelOnEscape.h"
#include "ui/FrameCaption.h"

namespace {

// These sizes also set the size of later renderings, because ShowSample reads width and height
// back from the bitmap a button currently shows.
constexpr int kSwatchWidth = 30, kSwatchHeight = 18;
constexpr int kSampleWidth = 375, kSampleHeight = 155;

// One-colour placeholder that gives a bitmap button its size before anything has been rendered.
wxBitmap Filled(int w, int h, const wxColour& colour) {
    wxImage img(w, h);
    img.SetRGB(wxRect(0, 0, w, h), colour.Red(), colour.Green(), colour.Blue());
    return wxBitmap(img);
}

// Decimal number from the start of the text (C locale); 0 when none.
double LeadingNumber(const wxString& text) {
    // A new stream takes the global locale, which may expect a decimal comma, so the classic one
    // is set explicitly. Reading stops at the first character that cannot belong to the number:
    // "12.5" gives 12.5, "12,5" gives 12.
    std::istringstream in(std::string(text.Strip(wxString::both).utf8_str()));
    in.imbue(std::locale::classic());
    double v = 0;
    if (!(in >> v)) return 0;
    return v;
}

// In strtok mode a run of blanks counts as one separator and yields no empty words, so padded
// columns split cleanly. A blank line gives an empty array, and callers have to check the count
// before indexing.
wxArrayString Words(const wxString& line) { return wxStringTokenize(line, " \t\r\n", wxTOKEN_STRTOK); }

// A code page not listed here counts as single-byte, which turns off the sample text conversion in
// ConvertText.
bool IsMultiByteCodePage(long cp) {
    switch (cp) {
    case 932: case 936: case 949: case 950: case 1361: case 51932: case 51936: case 51949: case 54936:
    case 65001:
        return true;
    default:
        return false;
    }
}

}  // namespace

// Returns 0 when the system code page is not multi-byte, and ConvertText takes that as a sign to
// leave text alone. System code page 932 gives 932, while 1252 gives 0.
int FontDialog::ProcessCodePage() {
    const long cp = MBCS_GetSystemCodePage();
    return IsMultiByteCodePage(cp) ? int(cp) : 0;
}

// The position argument is ignored: the window is created at (0, 0) and centred at the end. The
// client and the configuration are only borrowed, whereas the four collections made here belong to
// the dialog and are deleted in its destructor.
FontDialog::FontDialog(ZORPRenderClient* client, wxConfigBase* config, wxString& fontName, double size,
                       bool underline, wxString colorName, wxString batName, wxWindow* parent, int id,
                       const wxString& title, const wxPoint&, const wxSize& size_, long style)
    : wxDialog(parent, id, title, wxPoint(0, 0), size_, style), m_client(client), m_config(config) {
    m_fonts = new FontCollection(m_config, m_client);
    m_colors = new ColorKeyCollection(m_config, m_client);
    m_colorLists = new ColorListCollection();
    m_bats = new BATKeyCollection(m_config, m_client);

    // The fixed-pitch face makes the space-padded columns of LoadFonts line up.
    wxFont listFont(8, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wxEmptyString,
                    wxFONTENCODING_ISO8859_1);

    // The outer size is set first because the layout below is computed from the client width that
    // results from it.
    SetSize(735, 450);
    const int W = GetClientSize().x;

    m_fontLine = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxPoint(15, 15), wxSize(460, -1),
                                wxTE_READONLY | wxTE_PROCESS_ENTER);
    m_fontLine->SetFont(listFont);
    // GetBottom is the last row inside the rectangle, so 1 is added to get the first free row. The
    // same +1 recurs throughout the layout.
    const int lineBottom = m_fontLine->GetRect().GetBottom() + 1;
    m_fontList = new wxListBox(this, ID_FONT_LIST, wxPoint(15, lineBottom + 5), wxSize(460, 150), 0, nullptr,
                               wxLB_SINGLE);
    m_fontList->SetFont(listFont);
    const int listTop = lineBottom + 5, listBottom = listTop + 150;
    // wxTE_PROCESS_ENTER delivers Enter to OnSizeEnter; without it the key would press the default
    // button, OK.
    m_sizeField = new wxTextCtrl(this, ID_SIZE_TEXT, wxEmptyString, wxPoint(480, 15), wxSize(W - 15 - 480, -1),
                                 wxTE_PROCESS_ENTER, wxTextValidator(wxFILTER_NUMERIC));
    m_sizeList = new wxListBox(this, ID_SIZE_LIST, wxPoint(480, listTop), wxSize(W - 15 - 480, 150), 0, nullptr,
                               wxLB_SINGLE);

    m_sampleLabel = new wxStaticText(this, wxID_ANY, _("Sample Text:"), wxPoint(15, listBottom + 25));
    const wxRect label = m_sampleLabel->GetRect();
    m_sampleText = new wxTextCtrl(this, ID_SAMPLE_TEXT, wxEmptyString, wxPoint(label.GetRight() + 6, 0),
                                  wxSize(W - 15 - (label.GetRight() + 6), -1), wxTE_RICH2);
    // The field's height is known only once it exists, so it is created at row 0 and then centred
    // on the label. With a label at y 200 and height 16 and a field 24 high, the field goes to 200
    // + 8 - 12 = 196.
    m_sampleText->Move(label.GetRight() + 6, label.y + label.height / 2 - m_sampleText->GetSize().y / 2);
    const int textBottom = m_sampleText->GetRect().GetBottom() + 1;

    // The frames first, so that the controls inside them stay on top.
    m_effectsFrame = new wxStaticBox(this, wxID_ANY, _("Effects"), wxPoint(15, textBottom + 15), wxSize(300, 160));
    m_sampleFrame = new wxStaticBox(this, wxID_ANY, _("Font Sample"), wxPoint(320, textBottom + 15),
                                    wxSize(385, 175));

    m_underline = new wxCheckBox(this, ID_UNDERLINE, _("&Underline"), wxPoint(25, label.GetBottom() + 1 + 45),
                                 wxSize(280, -1));
    m_colorLabel = new wxStaticText(this, wxID_ANY, _("Color:"),
                                    wxPoint(25, m_underline->GetRect().GetBottom() + 1 + 10), wxSize(280, -1));
    m_colorSwatch = new wxBitmapButton(this, wxID_ANY, Filled(kSwatchWidth, kSwatchHeight, *wxBLACK),
                                       wxPoint(25, m_colorLabel->GetRect().GetBottom() + 1 + 5));
    m_colorSwatch->SetToolTip(_("Font Foreground Color (ColorKey)"));
    const wxRect cs = m_colorSwatch->GetRect();
    // The width is chosen so that the combo box ends at x 305, 10 pixels inside the effects frame,
    // which spans 15 to 315.
    m_colorCombo = new wxComboBox(this, ID_COLOR_COMBO, wxEmptyString, wxPoint(cs.GetRight() + 6, cs.y - 1),
                                  wxSize(305 - (cs.GetRight() + 6), -1), 0, nullptr, wxCB_DROPDOWN | wxCB_READONLY);
    m_batLabel = new wxStaticText(this, wxID_ANY, _("Background:"), wxPoint(25, cs.GetBottom() + 1 + 10),
                                  wxSize(280, -1));
    m_batSwatch = new wxBitmapButton(this, wxID_ANY, Filled(kSwatchWidth, kSwatchHeight, *wxBLACK),
                                     wxPoint(25, m_batLabel->GetRect().GetBottom() + 1 + 5));
    m_batSwatch->SetToolTip(_("Font Background Color (BATKey)"));
    const wxRect bs = m_batSwatch->GetRect();
    m_batCombo = new wxComboBox(this, ID_BAT_COMBO, wxEmptyString, wxPoint(bs.GetRight() + 6, bs.y - 1),
                                wxSize(305 - (bs.GetRight() + 6), -1), 0, nullptr, wxCB_DROPDOWN | wxCB_READONLY);
    m_batCombo->SetToolTip(_("Font Background Color (BATKey)"));
    // below the sample frame's caption
    m_sampleButton = new wxBitmapButton(this, wxID_ANY, Filled(kSampleWidth, kSampleHeight, *wxWHITE),
                                        wxPoint(m_colorCombo->GetRect().GetRight() + 1 + 20,
                                                textBottom + 15 + std::max(15, FrameCaptionHeight(m_sampleFrame) + 3)));

    // The frames grow around what they hold: the toolkit's controls are
    // taller, and its bitmap buttons wider, than the fixed sizes allow for.
    const int framesTop = textBottom + 15;
    // The swatch button can be taller than the combo box beside it, so the union of both decides
    // how far down the frame has to reach.
    const wxRect lastEffect = m_batCombo->GetRect().Union(m_batSwatch->GetRect());
    m_effectsFrame->SetSize(15, framesTop, 300, std::max(160, lastEffect.GetBottom() + 1 + 12 - framesTop));
    const wxRect sample = m_sampleButton->GetRect();
    m_sampleFrame->SetSize(320, framesTop, std::max(385, sample.GetRight() + 1 + 10 - 320),
                           std::max(175, sample.GetBottom() + 1 + 12 - framesTop));
    const int framesBottom =
        std::max(m_effectsFrame->GetRect().GetBottom(), m_sampleFrame->GetRect().GetBottom()) + 1;
    const int width = std::max(W, m_sampleFrame->GetRect().GetRight() + 1 + 15);

    const int buttonsTop = framesBottom + 10;
    m_cancelButton = new wxButton(this, ID_CANCEL, _("Cancel"), wxPoint(width - 15 - 75, buttonsTop), wxSize(75, -1));
    m_okButton = new wxButton(this, ID_OK, _("&OK"), wxPoint(width - 15 - 75 - 5 - 75, buttonsTop), wxSize(75, -1));
    m_okButton->SetDefault();

    // SetSize takes the outer size while the layout is in client coordinates, so the border and
    // caption are measured and added to both dimensions.
    const wxSize decoration = wxWindow::GetSize() - GetClientSize();
    const int needed = m_okButton->GetRect().GetBottom() + 1 + 15 + decoration.y;
    SetSize(width + decoration.x, needed > 450 ? needed : 450);

    Bind(wxEVT_BUTTON, &FontDialog::OnOK, this, ID_OK);
    Bind(wxEVT_BUTTON, &FontDialog::OnCancel, this, ID_CANCEL);
    PressCancelOnEscape(*this, ID_CANCEL);
    Bind(wxEVT_LISTBOX, &FontDialog::OnNameList, this, ID_FONT_LIST);
    Bind(wxEVT_LISTBOX, &FontDialog::OnSizeList, this, ID_SIZE_LIST);
    Bind(wxEVT_COMBOBOX, &FontDialog::OnColorCombo, this, ID_COLOR_COMBO);
    Bind(wxEVT_COMBOBOX, &FontDialog::OnBATKeyCombo, this, ID_BAT_COMBO);
    Bind(wxEVT_CHECKBOX, &FontDialog::OnUnderlineCheckbox, this, ID_UNDERLINE);
    Bind(wxEVT_TEXT_ENTER, &FontDialog::OnSizeEnter, this, ID_SIZE_TEXT);
    Bind(wxEVT_TEXT, &FontDialog::OnTextSampleEnter, this, ID_SAMPLE_TEXT);
    Bind(wxEVT_CLOSE_WINDOW, &FontDialog::OnClose, this);
    Bind(wxEVT_INIT_DIALOG, &FontDialog::OnInitDialog, this);

    // The lists have to be filled before Init, which selects entries by position. OnNameList then
    // needs the selection Init made; it loads the sample text and draws the first sample. It
    // ignores its event, so an empty one will do.
    LoadFonts();
    LoadSizes();
    LoadColors();
    LoadBATKeys();
    Init(fontName, size, colorName, underline, batName);
    wxCommandEvent empty;
    OnNameList(empty);
    m_fontList->SetFocus();
    CentreOnScreen(wxBOTH);
}

FontDialog::~FontDialog() {
    delete m_fonts;
    delete m_colors;
    delete m_colorLists;
    delete m_bats;
}

// Both getters return what the swatch shows now: the last picture ShowSample set, or the black
// placeholder if it has set none.
wxBitmap FontDialog::GetColorKeyBitmap() { return m_colorSwatch->GetBitmapLabel(); }
wxBitmap FontDialog::GetBATKeyBitmap() { return m_batSwatch->GetBitmapLabel(); }

// Adds one line per font in collection order, so a list position equals the index in m_fonts. Init
// relies on this; sorting the list or skipping a font would select the wrong one.
void FontDialog::LoadFonts() {
    for (unsigned i = 0; i < m_fonts->GetCount(); ++i) {
        FontDef& f = (*m_fonts)[i];
        const wxString& name = f.GetShortName();
        const wxString& longName = f.GetLongName();
        wxString line;
        // The short name is padded so that the long name starts at a fixed column: a name of 3
        // characters gets 11 blanks of padding and one separator, which puts the long name at
        // offset 15.
        if (name.empty()) line = longName;
        else if (longName.empty()) line = name;
        else line = name.Left(12).Pad(14 - std::min<size_t>(12, name.length())) + " " + longName;
        m_fontList->Append(line);
    }
}

// Entries must be whole numbers, since ShowSample compares them with the current size through
// ToLong.
void FontDialog::LoadSizes() {
    for (const char* s : {"4", "6", "8", "10", "12", "14", "18", "24", "36", "54", "72", "90", "108", "126", "144"})
        m_sizeList->Append(s);
}

void FontDialog::LoadColors() {
    unsigned n = m_colors->GetCount();
    // Keys from the custom index onwards are left out; -1 means there is no such index. With 100
    // keys and custom index 80, only positions 0 to 79 are considered.
    if (m_colors->GetCustomColorKeysIndex() != -1) n = unsigned(m_colors->GetCustomColorKeysIndex());
    // Gradient colours are skipped, so combo positions can differ from indices in m_colors. Look
    // colours up by name, as Init does.
    for (unsigned i = 0; i < n && i < m_colors->GetCount(); ++i)
        if (!(*m_colors)[i].IsGradientFillColor()) m_colorCombo->Append((*m_colors)[i].GetName());
    const wxArrayString selected = m_colorLists->GetSelectedListNames();
    for (const wxString& listName : selected) {
        ColorList list;
        if (!m_colorLists->GetList(listName, &list)) continue;
        // The heading goes in before it is known whether the list has a usable colour. If no entry
        // resolves to a key, nothing was appended after it, so deleting the last item removes just
        // this heading.
        m_colorCombo->Append(">>" + listName + "<<");
        bool any = false;
        for (const wxString& entry : list.GetList()) {
            ColorKey key;
            if (m_colors->GetColorKey(entry, &key) && !key.GetName().empty()) {
                m_colorCombo->Append(entry);
                any = true;
            }
        }
        if (!any) m_colorCombo->Delete(m_colorCombo->GetCount() - 1);
    }
}

// As with the fonts, combo position and index in m_bats must stay equal for Init.
void FontDialog::LoadBATKeys() {
    for (unsigned i = 0; i < m_bats->GetCount(); ++i) m_batCombo->Append((*m_bats)[i].GetName());
}

// A font, colour or background name that is not found falls back to the first entry. Empty lists
// are left without a selection.
void FontDialog::Init(const wxString& fontName, double size, const wxString& colorName, bool underline,
                      const wxString& batName) {
    int fontPos = 0;
    for (unsigned i = 0; i < m_fonts->GetCount(); ++i)
        if ((*m_fonts)[i].GetShortName() == fontName) {
            fontPos = int(i);
            break;
        }
    // Writes a decimal point whatever the locale, which is the form LeadingNumber reads: 12
    // becomes "12.00".
    m_sizeField->ChangeValue(wxString::FromCDouble(size, 2));
    int colorPos = m_colorCombo->FindString(colorName, true);
    if (colorPos == wxNOT_FOUND) colorPos = 0;
    int batPos = 0;
    if (!batName.empty())
        for (unsigned i = 0; i < m_bats->GetCount(); ++i)
            if ((*m_bats)[i].GetName() == batName) {
                batPos = int(i);
                break;
            }
    if (m_fontList->GetCount() > 0) m_fontList->SetSelection(fontPos);
    // Only a starting point: the first ShowSample moves the selection to the entry that equals the
    // size in the field, or clears it when there is none.
    m_sizeList->SetSelection(0);
    if (m_colorCombo->GetCount() > 0) m_colorCombo->SetSelection(colorPos);
    // OnColorCombo compares the next selection with this to tell which way the user moved.
    m_previousColor = colorPos;
    m_underline->SetValue(underline);
    if (m_batCombo->GetCount() > 0) m_batCombo->SetSelection(batPos);
    SetColorComboToolTip();
}

// The tip depends on the selected entry, so this has to run again after the selection changes;
// Init and OnColorCombo both do so.
void FontDialog::SetColorComboToolTip() {
    const wxString entry = m_colorCombo->GetStringSelection();
    m_colorCombo->SetToolTip(entry.Contains("PANTONE") ? entry : _("Font Foreground Color (ColorKey)"));
}

// Either output pointer may be null when the caller does not need that value.
void FontDialog::FontEncoding(const wxString& key, wxString* name, int* codePage) {
    wxString encoding;
    const int index = GetFontEncodingInfo(key, encoding);
    if (name) *name = encoding;
    if (codePage) *codePage = GetSpecifiedCodePage(index);
}

// The sample text field holds Unicode; the dialog keeps its text as bytes in
// the system code page.
wxString FontDialog::FieldBytes() {
    // The result holds one character per byte, not readable text. It must be decoded by
    // SetFieldBytes or converted by ConvertText before it is shown or rendered in another code
    // page.
    wxString bytes;
    const long cp = MBCS_GetSystemCodePage();
    if (!ZORPConvertFromUnicode(m_sampleText->GetValue(), cp, bytes))
        bytes = wxString::From8BitData(m_sampleText->GetValue().mb_str(wxConvISO8859_1));
    return bytes;
}

// Counterpart of FieldBytes. Bytes that cannot be decoded in the system code page are shown as ISO
// 8859-1, one character per byte.
void FontDialog::SetFieldBytes(const wxString& bytes) {
    wxString text;
    if (!ZORPConvertToUnicode(bytes, MBCS_GetSystemCodePage(), text)) {
        const wxScopedCharBuffer raw = bytes.To8BitData();
        text = wxString(raw.data(), wxConvISO8859_1, raw.length());
    }
    // ChangeValue sends no wxEVT_TEXT. SetValue would run OnTextSampleEnter, which would store the
    // text and draw a sample of its own.
    m_sampleText->ChangeValue(text);
}

// Keeps one entry per encoding by replacing an existing one. The encoding ends at the first colon,
// so the text may contain colons but the encoding name must not: "X:a:b" splits into "X" and
// "a:b".
void FontDialog::StoreText(const wxString& encoding, const wxString& text) {
    const wxString entry = encoding + ":" + text;
    for (wxString& e : m_store)
        if (e.BeforeFirst(':') == encoding) {
            e = entry;
            return;
        }
    m_store.push_back(entry);
}

// Takes and returns bytes held one per character. Text passes through unchanged when it is empty,
// when both code pages are equal, or when the system code page is not multi-byte.
wxString FontDialog::ConvertText(wxString text, int from, int to) {
    if (text.empty()) return text;
    if (ProcessCodePage() == 0 || from == to) return text;
    const wxScopedCharBuffer in = text.To8BitData();
    std::string out;
    // Characters the target cannot hold become '?'; undecodable input stays as it was.
    if (!ZORPConvertBytes(std::string(in.data(), in.length()), from, to, out)) return text;
    return wxString::From8BitData(out.data(), out.size());
}

// Reads the whole state from the controls, so a handler must update them before calling it. The
// results are written on each run, not just on OK; OnClose takes them back if the dialog was not
// accepted.
void FontDialog::ShowSample() {
    if (m_busy) return;
    m_busy = true;

    const wxString line = m_fontList->GetStringSelection();
    const wxString sizeText = m_sizeField->GetValue();
    m_fontLine->ChangeValue(line);
    m_sizeField->ChangeValue(sizeText);

    // Handlers that run while m_busy is set restore the controls from these values, so that the
    // controls keep matching the sample being drawn.
    m_rememberedFont = m_fontList->GetSelection();
    m_rememberedSize = m_sizeList->GetSelection();
    m_rememberedColor = m_colorCombo->GetSelection();
    m_rememberedUnderline = m_underline->GetValue();
    m_rememberedBat = m_batCombo->GetSelection();

    const wxArrayString words = Words(line);
    // With nothing selected there are no words, and both strings stay empty instead of indexing
    // past the array.
    const wxString key = words.GetCount() > 0 ? words[0] : wxString();
    const wxString longName = words.GetCount() > 1 ? words[1] : wxString();
    const wxString colorName = m_colorCombo->GetStringSelection();
    const wxString batName = m_batCombo->GetStringSelection();
    m_batCombo->Enable(!m_underline->GetValue());

    // The size is held within 4 to 512, and the field is rewritten only when its number lies
    // outside. "600" becomes 512; text without a number reads as 0 and becomes 4.
    double size = LeadingNumber(sizeText);
    if (size < 4) {
        size = 4;
        m_sizeField->ChangeValue("4");
    }
    if (size > 512) {
        size = 512;
        m_sizeField->ChangeValue("512");
    }
    // The old selection is dropped first, so that a size without an entry leaves none selected.
    // "12.00" selects "12", while 12.5 selects nothing.
    if (m_rememberedSize != wxNOT_FOUND) m_sizeList->Deselect(m_rememberedSize);
    for (unsigned i = 0; i < m_sizeList->GetCount(); ++i) {
        long v = 0;
        if (m_sizeList->GetString(i).ToLong(&v) && double(v) == size) {
            m_sizeList->SetSelection(int(i));
            break;
        }
    }

    m_resultName = key;
    m_resultLongName = longName;
    m_resultColor = colorName;
    m_resultUnderline = m_underline->GetValue();
    m_resultSize = size;
    m_resultBat = batName;

    // The previous values have to be saved before they are overwritten below, because the test for
    // redrawing the background swatch compares against them.
    const wxString previousBackground = m_lastBackground;
    const wxString previousColor = m_lastColor;
    wxString background;
    // Underline takes the place of a background: it is passed to the renderer as a background with
    // this special name, and the background combo is disabled meanwhile.
    if (m_underline->GetValue()) background = "_ide_underline";
    else if (batName != _("(none)")) background = batName;
    m_lastBackground = background;
    m_lastColor = colorName;

    FontDef font;
    if (m_fonts->GetFont(key, &font)) {
        int codePage = 0;
        FontEncoding(key, nullptr, &codePage);
        // The field's text goes from Unicode to system code page bytes and then to the code page
        // of the selected font, which is the form handed to Render.
        m_currentText = FieldBytes();
        wxString text = ConvertText(m_currentText, ProcessCodePage(), codePage);
        const wxBitmap current = m_sampleButton->GetBitmapLabel();
        const int w = current.IsOk() ? current.GetWidth() : kSampleWidth;
        const int h = current.IsOk() ? current.GetHeight() : kSampleHeight;
        // The sample is drawn at the whole-number part of the size, though m_resultSize keeps the
        // fraction: 12.5 is shown at 12 and returned as 12.5.
        const wxBitmap drawn = font.Render(text, int(size), colorName, background, w, h, wxString());
        // The drawing is pasted onto a white canvas of the button's size, so a failed or smaller
        // rendering leaves white and the button keeps its size.
        wxImage img(w, h);
        img.SetRGB(wxRect(0, 0, w, h), 255, 255, 255);
        if (drawn.IsOk()) {
            wxImage src = drawn.ConvertToImage();
            if (src.HasAlpha()) src.ClearAlpha();
            img.Paste(src, 0, 0);
        }
        m_sampleButton->SetBitmapLabel(wxBitmap(img));
        m_sampleButton->Refresh();
        ++m_samplesDrawn;
    }

    ColorKey color;
    if (m_colors->GetColorKey(colorName, &color)) {
        const wxBitmap current = m_colorSwatch->GetBitmapLabel();
        const wxBitmap swatch = color.Render(current.GetWidth(), current.GetHeight());
        // A failed rendering leaves the previous swatch in place.
        if (swatch.IsOk()) m_colorSwatch->SetBitmapLabel(swatch);
        m_colorSwatch->Refresh();
    }

    FontDef ncr;
    // The swatch is redrawn when there is no background, when the background changed, or when
    // underline is on and the colour changed. Switching from one colour to another over an
    // unchanged background skips the rendering; with underline on it does not.
    if (m_fonts->GetFont("/NCR", &ncr) &&
        (background.empty() || background != previousBackground ||
         (m_underline->GetValue() && colorName != previousColor))) {
        wxImage img(kSwatchWidth, kSwatchHeight);
        if (background.empty()) {
            img.SetRGB(wxRect(0, 0, kSwatchWidth, kSwatchHeight), 255, 255, 255);
        } else {
            // Blanks put no glyphs over the background, so the swatch shows the background alone.
            // No size is passed to Render here, so the result is scaled to the swatch.
            wxString blanks = "   ";
            const wxBitmap drawn = ncr.Render(blanks, 14, colorName, background);
            if (drawn.IsOk()) img = drawn.ConvertToImage().Scale(kSwatchWidth, kSwatchHeight);
        }
        m_batSwatch->SetBitmapLabel(wxBitmap(img));
        m_batSwatch->Refresh();
        ++m_backgroundsDrawn;
    }
    m_busy = false;
}

void FontDialog::OnNameList(wxCommandEvent&) {
    if (m_busy) {
        if (m_rememberedFont >= 0 && unsigned(m_rememberedFont) < m_fontList->GetCount())
            m_fontList->SetSelection(m_rememberedFont);
        return;
    }
    const wxArrayString words = Words(m_fontList->GetStringSelection());
    m_resultName = words.GetCount() > 0 ? words[0] : wxString();
    wxString encoding;
    int codePage = 0;
    FontEncoding(m_resultName, &encoding, &codePage);
    wxString text;
    bool found = false;
    // A text already read or edited for this encoding is used again, so fonts that share an
    // encoding share their sample text. Only the first use of an encoding reads the saved string.
    for (const wxString& e : m_store)
        if (e.BeforeFirst(':') == encoding) {
            text = e.AfterFirst(':');
            found = true;
            break;
        }
    if (!found) {
        text = ReadFontSampleString(encoding);
        m_store.push_back(encoding + ":" + text);
    }
    // Stored texts are in the font's code page, while the field helpers work with system code page
    // bytes.
    m_currentText = ConvertText(text, codePage, ProcessCodePage());
    SetFieldBytes(m_currentText);
    ShowSample();
}

void FontDialog::OnSizeList(wxCommandEvent&) {
    if (m_busy) {
        if (m_rememberedSize >= 0 && unsigned(m_rememberedSize) < m_sizeList->GetCount())
            m_sizeList->SetSelection(m_rememberedSize);
        return;
    }
    // ShowSample takes the size from the field, not from the list, so the chosen entry has to be
    // copied there first.
    m_sizeField->ChangeValue(m_sizeList->GetStringSelection());
    ShowSample();
}

void FontDialog::OnColorCombo(wxCommandEvent&) {
    if (m_busy) {
        if (m_rememberedColor >= 0 && unsigned(m_rememberedColor) < m_colorCombo->GetCount())
            m_colorCombo->SetSelection(m_rememberedColor);
        return;
    }
    int p = m_colorCombo->GetSelection();
    // List headings cannot stay chosen, so the selection moves one further in the direction of
    // travel. With a heading at 20, coming from 19 leads to 21 and coming from 21 leads to 19.
    // LoadColors removes headings without entries, so a step down lands on a colour.
    if (p >= 0 && m_colorCombo->GetString(unsigned(p)).StartsWith(">>")) {
        p = p > m_previousColor ? p + 1 : p - 1;
        if (p < 0) p = 0;
        if (unsigned(p) >= m_colorCombo->GetCount()) p = int(m_colorCombo->GetCount()) - 1;
        m_colorCombo->SetSelection(p);
    }
    // Stored after the correction, so that the next move is measured from the entry really
    // selected.
    m_previousColor = p;
    ShowSample();
    SetColorComboToolTip();
}

void FontDialog::OnBATKeyCombo(wxCommandEvent&) {
    if (m_busy) {
        if (m_rememberedBat >= 0 && unsigned(m_rememberedBat) < m_batCombo->GetCount())
            m_batCombo->SetSelection(m_rememberedBat);
        return;
    }
    ShowSample();
}

void FontDialog::OnUnderlineCheckbox(wxCommandEvent&) {
    if (m_busy) {
        m_underline->SetValue(m_rememberedUnderline);
        return;
    }
    ShowSample();
}

// A typed size reaches the sample only on Enter; OnOK reads the field again for a number typed
// without it.
void FontDialog::OnSizeEnter(wxCommandEvent&) {
    if (m_busy) {
        m_sizeField->ChangeValue(m_sizeList->GetStringSelection());
        return;
    }
    ShowSample();
}

// Runs on each change of the text, not on Enter. The edited text is stored in the font's code page
// at once, so it is still there when the user returns to a font of this encoding.
void FontDialog::OnTextSampleEnter(wxCommandEvent&) {
    if (m_busy) {
        SetFieldBytes(m_currentText);
        return;
    }
    m_currentText = FieldBytes();
    wxString encoding;
    int codePage = 0;
    FontEncoding(m_resultName, &encoding, &codePage);
    StoreText(encoding, ConvertText(m_currentText, ProcessCodePage(), codePage));
    ShowSample();
}

void FontDialog::OnOK(wxCommandEvent&) {
    // Must be set before Close, whose handler OnClose would otherwise clear the results.
    m_accepted = true;
    // Repeats the limits of ShowSample, because the field may hold a number that ShowSample has
    // not read yet.
    double size = LeadingNumber(m_sizeField->GetValue());
    if (size < 4) size = 4;
    if (size > 512) size = 512;
    m_resultSize = size;
    // Sample texts are saved only here, so edits are dropped on Cancel. Texts that were merely
    // read are written back too.
    for (const wxString& e : m_store) WriteFontSampleString(e.BeforeFirst(':'), e.AfterFirst(':'));
    Close(true);
}

void FontDialog::OnCancel(wxCommandEvent&) { Close(true); }

// Reached from OK, Cancel and the window's close box alike. Without acceptance the caller finds
// empty names and size 0.
void FontDialog::OnClose(wxCloseEvent& event) {
    if (!m_accepted) {
        m_resultName.clear();
        m_resultLongName.clear();
        m_resultColor.clear();
        m_resultBat.clear();
        m_resultUnderline = false;
        m_resultSize = 0.0;
    }
    // Passes the event on to the dialog's own close handling; without this the window would stay
    // open.
    event.Skip();
}

// Because the event is not skipped, the default handling, which transfers validator data into the
// controls, does not run. The constructor has already set the values.
void FontDialog::OnInitDialog(wxInitDialogEvent&) {}
