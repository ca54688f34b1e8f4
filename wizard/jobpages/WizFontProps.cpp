#include "WizFontProps.h"

#include "WizDefaultsPages.h"
#include "WizGlobals.h"
#include "WizUnits.h"
#include "WizWidgets.h"
#include "keys/ZORPKeyCollections.h"
#include "keys/ZORPResourceKeys.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/layout.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zorpwiz {

namespace {

enum { FontChoiceId = 1064, FontSizeComboId = 1065, FontColorChoiceId = 1066, LineSpacingEntryId = 1067 };
constexpr long kFontPageLimit = 1000000;
constexpr int kSampleSizeMax = 410;

// Numbers are typed with a point whatever the user's locale.
// A lone sign or point reads as 0.
double FontPageDecimal(const wxString& text) {
    double value = 0;
    if (text.empty() || !text.ToCDouble(&value) || !std::isfinite(value)) return 0;
    return value;
}

// The whole-number reading: the leading sign and digits, clamped.
long long FontPageWhole(const wxString& text) {
    const wxScopedCharBuffer bytes = text.utf8_str();
    long long value = std::strtoll(bytes.data(), nullptr, 10);
    return std::clamp<long long>(value, -100 * kFontPageLimit, 100 * kFontPageLimit);
}

bool FontPageEmptyNumber(const wxString& text) {
    return text.empty() || text == "-." || text == "." || text == "-";
}

// The refusal message of a typed character of the size or spacing entry.
wxString FontPageRefusal(const wxString& text, int pos, bool size) {
    const wxUniChar ch = text[size_t(pos)];
    if (ch == ' ') return size ? _("Font Size contains a blank space") : _("Line Spacing contains a blank space");
    const wxString format = size ? _("Font Size '%1$s' contains invalid character %2$c")
                                 : _("Line Spacing '%1$s' contains invalid character %2$c");
    return wxString::Format(format, text, static_cast<wchar_t>(ch.GetValue()));
}

wxLayoutConstraints* FontPageBelow(wxWindow* left, wxWindow* below, int gap) {
    auto* c = new wxLayoutConstraints;
    c->left.SameAs(left, wxLeft);
    c->top.Below(below, gap);
    c->width.AsIs();
    c->height.AsIs();
    return c;
}

wxLayoutConstraints* FontPageRightOf(wxWindow* label, wxWindow* rightEdge) {
    auto* c = new wxLayoutConstraints;
    c->left.RightOf(label, 1);
    c->centreY.SameAs(label, wxCentreY);
    if (rightEdge)
        c->right.SameAs(rightEdge, wxRight);
    else
        c->width.AsIs();
    c->height.AsIs();
    return c;
}

}  // namespace

FontSampleMemo& LastFontSample() {
    static FontSampleMemo memo;
    return memo;
}

bool FontSampleSize(const wxString& sizeText, int lastDrawnSize, int* size) {
    const double value = std::clamp(FontPageDecimal(sizeText) + 0.4, -1e9, 1e9);
    int n = static_cast<int>(value);
    // Sizes below 1 (zero and negative ones alike) and past the largest
    // sample are drawn at the bound, once.
    if (n < 1) {
        if (lastDrawnSize == 1) return false;
        n = 1;
    } else if (n > kSampleSizeMax) {
        if (lastDrawnSize >= kSampleSizeMax) return false;
        n = kSampleSizeMax;
    }
    *size = n;
    return true;
}

int RefusedNumberPosition(const wxString& text) {
    if (text.StartsWith("+")) return 0;
    if (text.empty() || IsDecimalNumberText(text)) return -1;
    bool point = false;
    for (size_t i = text.StartsWith("-") ? 1 : 0; i < text.length(); ++i) {
        if (wxIsdigit(text[i])) continue;
        if (text[i] == '.' && !point) {
            point = true;
            continue;
        }
        return int(i);
    }
    return -1;
}

wxString CheckFontSizeOnLeave(const wxString& text, wxString* stored) {
    if (FontPageEmptyNumber(text)) return _("Font Size value CANNOT be empty");
    const long long n = FontPageWhole(text);
    const double d = FontPageDecimal(text);
    if (n == 0 && FormatFixed(d, 1) == "0.0") return _("Font Size value CANNOT be zero");
    if (n < -kFontPageLimit)
        return wxString::Format(_("Font Size value is invalid\n (less than %d)"), -int(kFontPageLimit));
    if (n > kFontPageLimit)
        return wxString::Format(_("Font Size value is invalid\n (greater than %d)"), int(kFontPageLimit));
    if (double(n) == d) {
        *stored = wxString::Format("%d", int(n));
    } else {
        // Two decimals, cut after the first.
        wxString fixed = FormatFixed(d, 2);
        *stored = fixed.Left(fixed.Find('.') + 2);
    }
    return wxString();
}

wxString CheckLineSpacingOnLeave(const wxString& text) {
    if (FontPageEmptyNumber(text)) return _("Line Spacing value CANNOT be empty");
    const long long n = FontPageWhole(text);
    if (n < -kFontPageLimit)
        return wxString::Format(_("Line Spacing value is invalid\n(less than %d)"), -int(kFontPageLimit));
    if (n > kFontPageLimit)
        return wxString::Format(_("Line Spacing value is invalid\n(greater than %d)"), int(kFontPageLimit));
    return wxString();
}

// clang-format off
wxBEGIN_EVENT_TABLE(WizFontProps, IdeWizardPage)
    EVT_CHOICE(FontChoiceId, WizFontProps::OnFontSelect)
    EVT_CHOICE(FontColorChoiceId, WizFontProps::OnFontColorSelect)
    EVT_COMBOBOX(FontSizeComboId, WizFontProps::OnFontSizeSelect)
    EVT_TEXT(FontSizeComboId, WizFontProps::OnFontSizeText)
    EVT_TEXT_ENTER(FontSizeComboId, WizFontProps::OnFontSizeText)
    EVT_TEXT(LineSpacingEntryId, WizFontProps::OnLineSpacingText)
    EVT_WIZARD_PAGE_CHANGED(wxID_ANY, WizFontProps::OnWizPageChanged)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, WizFontProps::OnWizPageChanging)
wxEND_EVENT_TABLE()
// clang-format on

WizFontProps::WizFontProps(IdeWizard* wizard, int kind) : IdeWizardPage(wizard, kind) {
    SetAutoLayout(true);
    if (!titleText) titleText = CreatePageTitle(this, GetTitleText());

    const wxFont fixed(9, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wxEmptyString,
                       wxFONTENCODING_ISO8859_1);
    wxFont entryFont(9, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    if (GetWizardGlobals().eastAsianInterface) {
        const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
        entryFont.SetFaceName(gui.GetFaceName());
        entryFont.SetEncoding(gui.GetEncoding());
    }

    wxStaticText* fontLabel = CreateBoldLabel(this, _("Font Name:"));
    fontLabel->SetToolTip(_("Select the font to use in the new ZORP resource or job.\n"));
    m_fontChoice = new wxChoice(this, FontChoiceId);
    m_fontChoice->SetFont(fixed);
    FillFontChoice();
    wxStaticText* sizeLabel = CreateBoldLabel(this, _("Font Size:"));
    sizeLabel->SetToolTip(_("Select the font size to use in the new ZORP resource or job.\nIf the size does not "
                            "appear on the list enter it manually."));
    m_sizeCombo = new wxComboBox(this, FontSizeComboId, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                 wxCB_DROPDOWN | wxTE_PROCESS_ENTER);
    m_sizeCombo->SetFont(entryFont);
    FillFontSizeList();
    wxStaticText* colorLabel = CreateBoldLabel(this, _("Font Color:"));
    colorLabel->SetToolTip(_("Select the font color to use in the new ZORP resource or job.\n"));
    m_colorChoice = new wxChoice(this, FontColorChoiceId);
    m_colorChoice->SetFont(fixed);
    FillFontColorChoice();
    wxStaticText* spacingLabel = CreateBoldLabel(this, _("Line Spacing:"));
    spacingLabel->SetToolTip(_("Enter the line spacing value to use in the new ZORP resource or job.\nLine spacing "
                               "is the amount of blank space between lines of text.\nLine spacing units are based "
                               "on the graphical units selected earlier."));
    m_spacingEntry = new wxTextCtrl(this, LineSpacingEntryId);
    m_spacingEntry->SetFont(entryFont);
    InitLineSpacing();

    // The box before the bitmap it frames, so that it stays behind it.
    const int bitmapId = NextWizardControlId();
    m_sampleBox = new wxStaticBox(this, NextWizardControlId(), _("Sample Font"));
    m_sampleBitmap = new wxStaticBitmap(this, bitmapId, wxNullBitmap);
    const wxString sampleTip = _("View of sample font with selected properties.");
    m_sampleBitmap->SetToolTip(sampleTip);
    m_sampleBox->SetToolTip(sampleTip);
    InitSampleBitmap();
    m_note = new wxStaticText(this, wxID_ANY,
                              _("To change the sample text, invoke the 'Font and Effects' dialog from the "
                                "application toolbar."));

    // Sample on top in its box, the note below it, then the four labelled controls.
    // The box's caption reaches boxTop above the bitmap: the bitmap keeps
    // the box clear of the title.
    const int boxTop = int(1.3 * std::max(1, LargerWizardCharHeight()));
    auto* c = new wxLayoutConstraints;
    c->left.SameAs(titleText, wxLeft, 3);
    c->top.Below(titleText, boxTop + 2);
    c->width.AsIs();
    c->height.AsIs();
    m_sampleBitmap->SetConstraints(c);
    c = new wxLayoutConstraints;
    // Margins move a left or top edge by their sign, a right or bottom edge against it.
    c->left.SameAs(m_sampleBitmap, wxLeft, -3);
    c->right.SameAs(m_sampleBitmap, wxRight, -3);
    c->top.SameAs(m_sampleBitmap, wxTop, -boxTop);
    c->bottom.SameAs(m_sampleBitmap, wxBottom, -3);
    m_sampleBox->SetConstraints(c);
    c = new wxLayoutConstraints;
    c->left.SameAs(titleText, wxLeft);
    c->top.Below(m_sampleBitmap, 5);
    c->width.SameAs(m_sampleBox, wxWidth);
    c->height.AsIs();
    m_note->SetConstraints(c);
    fontLabel->SetConstraints(FontPageBelow(titleText, m_note, 10));
    c = new wxLayoutConstraints;
    c->left.SameAs(fontLabel, wxLeft);
    c->top.Below(fontLabel, 0);
    c->right.SameAs(m_sampleBox, wxRight);
    c->height.AsIs();
    m_fontChoice->SetConstraints(c);
    sizeLabel->SetConstraints(FontPageBelow(fontLabel, m_fontChoice, 10));
    m_sizeCombo->SetConstraints(FontPageRightOf(sizeLabel, nullptr));
    colorLabel->SetConstraints(FontPageBelow(sizeLabel, m_sizeCombo, 10));
    m_colorChoice->SetConstraints(FontPageRightOf(colorLabel, m_sampleBox));
    spacingLabel->SetConstraints(FontPageBelow(colorLabel, m_colorChoice, 10));
    m_spacingEntry->SetConstraints(FontPageRightOf(spacingLabel, nullptr));
    Layout();
    m_note->SetMinSize(wxSize(-1, 2 * m_note->GetCharHeight()));
    m_note->SetSize(-1, -1, -1, 2 * m_note->GetCharHeight(), wxSIZE_USE_EXISTING);
}

// The controls are children of the page: the window tree deletes them.
WizFontProps::~WizFontProps() = default;

void WizFontProps::FillFontChoice() {
    FontCollection* fonts = m_wizard->fonts.get();
    if (!fonts) return;
    int preselect = 0;
    size_t longest = 0;
    for (unsigned i = 0; i < fonts->GetCount(); ++i) {
        FontDef& font = (*fonts)[i];
        const wxString& shortName = font.GetShortName();
        const wxString& longName = font.GetLongName();
        wxString entry;
        if (shortName.empty() || longName.empty())
            entry = shortName.empty() ? longName : shortName;
        else
            entry = wxString::Format("%-14s %s", shortName.Left(12), longName);
        m_fontChoice->Append(entry);
        longest = std::max(longest, entry.length());
        if (shortName == "/NCR" && preselect == 0) preselect = int(i);
    }
    const int minWidth = GetWizardGlobals().largeFontWidth ? 460 : 400;
    m_fontChoice->SetInitialSize(
        wxSize(std::max(minWidth, m_fontChoice->GetCharWidth() * int(longest)), -1));
    if (m_fontChoice->IsEmpty()) return;
    m_fontIndex = preselect;
    m_fontChoice->SetSelection(preselect);
    if (m_masterSettings) m_masterSettings->fontChoice = m_fontChoice->GetString(unsigned(preselect));
}

namespace {

const char* const kFontSizes[] = {"8",  "10", "12", "14",  "16",  "18",  "20",  "24",
                                  "36", "48", "54", "72", "90", "108", "126", "144"};

}  // namespace

wxString LineModeDefaultFontSize(const TemplateDefaults& defaults) {
    const int pageDots = 11 * 300;
    // Margins are held nearest operand first: bottom, right, top, left.
    int marginDots = 0;
    for (size_t i : {size_t(0), size_t(2)})
        if (i < defaults.margins.size())
            marginDots += std::max(0, ConvertToDots(wxString::Format("%d", defaults.margins[i]), defaults.unit));
    const double pitchPoints = double(pageDots - marginDots) / std::max(1, defaults.gridSecond) * 72.0 / 300.0;
    wxString fitting = kFontSizes[0];
    for (const char* size : kFontSizes)
        if (std::atoi(size) <= pitchPoints) fitting = size;
    return fitting;
}

void WizFontProps::FillFontSizeList() {
    for (const char* size : kFontSizes) m_sizeCombo->Append(size);
    m_sizeText = GetKind() == WizKindLineMode ? LineModeDefaultFontSize(m_wizard->templateDefaults) : wxString("24");
    m_sizeCombo->SetStringSelection(m_sizeText);
    if (m_masterSettings) m_masterSettings->fontSize = m_sizeText;
    // 11.5 characters, and no less than the toolkit needs for the longest
    // entry beside its button (which it measures differently before and
    // after the box is first shown: no cap at its best size).
    int widest = 0;
    for (unsigned i = 0; i < m_sizeCombo->GetCount(); ++i)
        widest = std::max(widest, m_sizeCombo->GetTextExtent(m_sizeCombo->GetString(i)).x);
    const int width = int(11.5 * std::max(1, LargerWizardCharWidth()));
    m_sizeCombo->SetInitialSize(wxSize(std::max(width, m_sizeCombo->GetSizeFromTextSize(widest).x), -1));
}

void WizFontProps::FillFontColorChoice() {
    ColorKeyCollection* keys = m_wizard->colorKeys.get();
    if (!keys) return;
    for (unsigned i = 0; i < keys->GetCount(); ++i) {
        ColorKey& key = (*keys)[i];
        // Gradient keys are no text colours.
        if (key.GetColorType() == QZV_COLOR_GRADIENT) continue;
        m_colorChoice->Append(key.GetName());
    }
    const int w = keys->GetCustomColorKeysIndex() > 0 ? 28 : 20;
    m_colorChoice->SetInitialSize(wxSize(std::max(int((w + 1.5) * std::max(1, LargerWizardCharWidth())),
                                                  w * m_colorChoice->GetCharWidth()),
                                         -1));
    if (m_colorChoice->IsEmpty()) return;
    const int black = m_colorChoice->FindString("/BLACK", true);
    m_colorIndex = black == wxNOT_FOUND ? 0 : black;
    m_colorChoice->SetSelection(m_colorIndex);
    if (m_masterSettings) m_masterSettings->fontColor = m_colorChoice->GetString(unsigned(m_colorIndex));
}

void WizFontProps::InitLineSpacing() {
    m_spacingModified = false;
    m_spacingDots = 60;
    m_spacingText = wxString::Format("%d", m_spacingDots);
    if (m_masterSettings) {
        m_masterSettings->lineSpacing = m_spacingText;
        m_masterSettings->lineSpacingUnits = m_masterSettings->units;
    }
    const int width = int(11.5 * std::max(1, LargerWizardCharWidth()));
    const int height = LargerWizardCharHeight() >= 17 ? 26 : 24;
    m_spacingEntry->SetInitialSize(
        wxSize(std::min(width, m_spacingEntry->GetBestSize().x), std::max(height, m_spacingEntry->GetBestSize().y)));
    // As if typed: the spacing counts as the user's from here on.
    m_spacingEntry->SetValue(m_spacingText);
}

void WizFontProps::InitSampleBitmap() {
    const bool tall = LargerWizardCharHeight() > 16 || GetWizardGlobals().largeFontHeight;
    const int width = std::max(20, m_wizard->GetPageSize().x - 20);
    m_sampleBitmap->SetInitialSize(wxSize(width, tall ? 140 : 125));
    m_drawing = false;
    UpdateFontSample();
}

void WizFontProps::UpdateFontSample() {
    if (m_drawing) return;
    m_drawing = true;
    SetBusyCursor(true);
    m_fontIndex = m_fontChoice->GetSelection();
    const wxString fontEntry = m_fontChoice->GetStringSelection();
    const wxString fontKey = fontEntry.BeforeFirst(' ');
    m_colorIndex = m_colorChoice->GetSelection();
    const wxString colour = m_colorChoice->GetStringSelection();
    if (m_masterSettings) {
        if (!fontEntry.empty()) m_masterSettings->fontChoice = fontEntry;
        m_masterSettings->fontSize = m_sizeText;
        if (!colour.empty()) m_masterSettings->fontColor = colour;
    }
    FontSampleMemo& last = LastFontSample();
    int size = 0;
    bool due = FontSampleSize(m_sizeText, last.size, &size);
    if (due && last.kind == GetKind() && last.size == size && last.colour == colour && last.fontKey == fontKey)
        due = false;
    if (due && !fontKey.empty() && m_wizard->RenderFontSample(m_sampleBitmap, fontKey, size, colour, wxString())) {
        last.size = size;
        last.fontKey = fontKey;
        last.colour = colour;
        last.kind = GetKind();
    }
    SetBusyCursor(false);
    m_drawing = false;
}

void WizFontProps::SyncLineSpacingUnits() {
    if (!m_masterSettings) return;
    const wxString held = m_masterSettings->lineSpacingUnits.BeforeFirst(' ');
    const wxString current = m_masterSettings->units.BeforeFirst(' ');
    if (held != current) {
        wxString text;
        ConvertGraphicUnits(m_spacingDots, current, text, false);
        m_spacingText = text;
        // Shown as if typed: the converted text is the last good one.
        m_spacingEntry->SetValue(text);
        m_masterSettings->lineSpacing = text;
        m_masterSettings->lineSpacingUnits = m_masterSettings->units;
    } else if (m_spacingModified && m_spacingEntry->GetValue() != m_spacingText) {
        m_spacingDots = ConvertToDots(m_spacingEntry->GetValue(), held);
    }
}

void WizFontProps::OnFontSelect(wxCommandEvent&) {
    if (m_drawing) {
        m_fontChoice->SetSelection(m_fontIndex);
        return;
    }
    UpdateFontSample();
}

void WizFontProps::OnFontColorSelect(wxCommandEvent&) {
    if (m_drawing) {
        m_colorChoice->SetSelection(m_colorIndex);
        return;
    }
    UpdateFontSample();
    const wxString name = m_colorChoice->GetStringSelection();
    m_colorChoice->SetToolTip(name.Contains("PANTONE") ? name : wxString());
}

void WizFontProps::OnFontSizeSelect(wxCommandEvent&) {
    if (m_drawing) {
        if (m_masterSettings) m_sizeText = m_masterSettings->fontSize;
        m_sizeCombo->SetStringSelection(m_sizeText);
        return;
    }
    m_sizeText = m_sizeCombo->GetStringSelection();
    UpdateFontSample();
}

void WizFontProps::OnFontSizeText(wxCommandEvent&) {
    const wxString text = m_sizeCombo->GetValue();
    const int refused = RefusedNumberPosition(text);
    if (refused >= 0) {
        ShowWizardError(FontPageRefusal(text, refused, true), _("Invalid Font Size"));
        m_sizeCombo->ChangeValue(m_sizeText);
        m_sizeCombo->SetInsertionPoint(std::min<long>(refused, long(m_sizeText.length())));
        return;
    }
    if (m_drawing) {
        if (m_masterSettings) m_sizeText = m_masterSettings->fontSize;
        m_sizeCombo->ChangeValue(m_sizeText);
        return;
    }
    m_sizeText = text;
    if (m_masterSettings) m_masterSettings->fontSize = m_sizeText;
    if (!text.empty() && FontPageWhole(text) != 0) UpdateFontSample();
}

void WizFontProps::OnLineSpacingText(wxCommandEvent&) {
    static wxString lastGoodSpacing;  // shared by every font page of the process
    const wxString text = m_spacingEntry->GetValue();
    const int refused = RefusedNumberPosition(text);
    if (refused < 0) {
        m_spacingModified = true;
        lastGoodSpacing = text;
        if (m_masterSettings) m_masterSettings->lineSpacing = text;
        return;
    }
    ShowWizardError(FontPageRefusal(text, refused, false), _("Invalid Line Spacing"));
    m_spacingEntry->ChangeValue(lastGoodSpacing);
    m_spacingEntry->SetInsertionPoint(std::min<long>(refused, long(lastGoodSpacing.length())));
}

void WizFontProps::OnWizPageChanged(wxWizardEvent& event) {
    event.Skip();
    if (event.GetPage() == this && event.GetDirection()) SyncLineSpacingUnits();
}

void WizFontProps::OnWizPageChanging(wxWizardEvent& event) {
    event.Skip();
    if (event.GetPage() != this) return;
    if (!event.GetDirection()) {
        SyncLineSpacingUnits();
        return;
    }
    wxString size;
    const wxString sizeError = CheckFontSizeOnLeave(m_sizeCombo->GetValue(), &size);
    if (!sizeError.empty()) {
        ShowWizardError(sizeError, _("Invalid Font Size"));
        m_sizeCombo->SetFocus();
        event.Veto();
        return;
    }
    const wxString spacing = m_spacingEntry->GetValue();
    const wxString spacingError = CheckLineSpacingOnLeave(spacing);
    if (!spacingError.empty()) {
        ShowWizardError(spacingError, _("Invalid Line Spacing"));
        m_spacingEntry->SetFocus();
        m_spacingEntry->SelectAll();
        event.Veto();
        return;
    }
    if (!m_masterSettings) return;
    m_masterSettings->fontSize = size;
    m_masterSettings->lineSpacing = spacing;
    // Without a font list the writers still need a font the library knows.
    if (m_masterSettings->fontChoice.empty()) m_masterSettings->fontChoice = WizPageDefaults::fontChoice;
    if (m_masterSettings->fontColor.empty()) m_masterSettings->fontColor = WizPageDefaults::fontColor;
}

}  // namespace zorpwiz
