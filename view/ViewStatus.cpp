/*
 * Builds the preview's status bar, lays its controls out in rows and carries requests between them
 * and the owning view. The controls are children of the bar itself, so its event table gets their
 * events; the handlers turn them into Notify requests to the owner, or pass them to the spinner
 * and the media combo. In the other direction, DoStatusBarUpdates, NotifyZoomChange and the Toggle
 * methods show the current state. The constructor makes the controls in display order and
 * LayOutControls records them once; CalcSize then arranges them again for the owner's width. Menus
 * are made on first use, so their state is kept or asked for separately.
 */
#include "ViewStatus.h"

#include "CustomMediaDialog.h"
#include "MediaSizeComboPopup.h"
#include "MediaSizes.h"
#include "PreviewLogic.h"
#include "Spinner.h"
#include "trace/TraceLog.h"
#include "ViewImages.h"
#include "images/ZORPImages.h"
#include "ZORPViewImpl.h"

#include <algorithm>
#include <climits>

#include <wx/bmpbuttn.h>
#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <algorithm>
#include <climits>
#include <vector>

using namespace zorpview;

// ---------------------------------------------------------------------------
// ComboPopup

ComboPopup::ComboPopup(wxWindow* parent, ZORPViewImpl* owner, int, const wxString& text, int x,
                       std::function<void(wxMenu*)> fillMenu)
    : m_fillMenu(std::move(fillMenu)), m_parent(parent), m_owner(owner) {
    // The wxPanel base is default constructed, without a parent, so this object is not in the
    // parent's list of children. The text field and the button are, and the parent destroys them.
    MethodTrace method(m_owner->GetTrace(), TRACE_METHOD, "ComboPopup::ComboPopup()");
    RegisterViewImages();
    m_text = new wxTextCtrl(parent, ID_TEXT, text, wxPoint(x, 0), wxSize(45, -1), wxTE_PROCESS_ENTER);
    // The field's 45 pixels and the 15 of the arrow picture make up the 60 that GetWidth returns.
    m_buttonX = x + 45;
    wxBitmap plain = ZORPGetBitmap("cmd_combo_popup");
    m_button = new wxBitmapButton(parent, ID_BUTTON, plain, wxPoint(m_buttonX, 2), wxDefaultSize, 0);
    m_button->SetBitmapFocus(plain);
    m_button->SetBitmapDisabled(ZORPGetBitmap("cmd_combo_popup_disabled"));
    m_button->SetBitmapPressed(ZORPGetBitmap("cmd_combo_popup_selected"));
}

ComboPopup::~ComboPopup() {
    MethodTrace method(m_owner->GetTrace(), TRACE_METHOD, "ComboPopup::~ComboPopup()");
    // A popup menu stays with whoever made it, so it is deleted here; the pointer is null if the
    // menu was never opened.
    delete m_menu;
}

wxMenu* ComboPopup::GetMenu() {
    // Any call makes the menu, so code that only wants to refresh an existing one must ask HasMenu
    // first. The pointer is set before the fill function runs, so a call from inside it gets the
    // same menu.
    if (!m_menu) {
        m_menu = new wxMenu;
        if (m_fillMenu) m_fillMenu(m_menu);
    }
    return m_menu;
}

void ComboPopup::UpdateComboPopup(bool enable) {
    MethodTrace method(m_owner->GetTrace(), TRACE_METHOD, "ComboPopup::UpdateComboPopup()");
    m_button->Enable(enable);
    m_text->Enable(enable);
}

// ---------------------------------------------------------------------------
// ViewStatus

wxBEGIN_EVENT_TABLE(ViewStatus, wxStatusBar)
    EVT_TEXT_ENTER(ComboPopup::ID_TEXT, ViewStatus::OnZoomTextEnter)
    EVT_BUTTON(ComboPopup::ID_BUTTON, ViewStatus::OnZoomComboButton)
    EVT_MENU_RANGE(ID_ZOOM_MAX, ID_ZOOM_FIT_WIDTH, ViewStatus::OnZoomMenuSelect)
    EVT_BUTTON(Spinner::ID_FIRST, ViewStatus::OnSpinFirstButton)
    EVT_BUTTON(Spinner::ID_LEFT, ViewStatus::OnSpinLeftButton)
    EVT_BUTTON(Spinner::ID_RIGHT, ViewStatus::OnSpinRightButton)
    EVT_BUTTON(Spinner::ID_LAST, ViewStatus::OnSpinLastButton)
    EVT_TEXT_ENTER(Spinner::ID_TEXT, ViewStatus::OnSpinEdit)
    EVT_BUTTON(MediaSizeComboPopup::ID_BUTTON, ViewStatus::OnMediaComboButton)
    EVT_MENU_RANGE(ID_MEDIA_FIRST, ID_MEDIA_LAST, ViewStatus::OnMediaSizeMenuSelect)
wxEND_EVENT_TABLE()

namespace {

// An id of 0 marks a separator, so a real entry needs another value. With translate set, the label
// is a catalogue key that is looked up when the menu is filled.
struct ZoomItem {
    int id;
    const char* label;
    bool translate;
};

// The order here is the order in the menu. A new id must also lie in the range of the event table,
// or choosing it does nothing. The mnemonic of 150% is its 0 because 100% already uses the 1, and
// PrepareZoomMenu replaces the "x" of the maximum before the menu opens.
const ZoomItem kZoomItems[] = {
    {ID_ZOOM_50, "&50%", false},
    {ID_ZOOM_75, "&75%", false},
    {ID_ZOOM_100, "&100%", false},
    {ID_ZOOM_150, "15&0%", false},
    {ID_ZOOM_200, "&200%", false},
    {ID_ZOOM_MAX, wxTRANSLATE("&Maximum (x%)"), true},
    {0, nullptr, false},  // separator
    {ID_ZOOM_FIT_ACTUAL, wxTRANSLATE("&Actual Size"), true},
    {ID_ZOOM_FIT_WINDOW, wxTRANSLATE("&Fit in Window"), true},
    {ID_ZOOM_FIT_WIDTH, wxTRANSLATE("Fit &Width"), true},
};

// Sets the text only when it differs (no text event, no flicker).
void ViewStatusShowText(wxTextCtrl* text, const wxString& value) {
    if (text->GetValue() != value) text->ChangeValue(value);
}

}  // namespace

ViewStatus::ViewStatus(ZORPViewImpl* owner, wxWindowID id)
    : wxStatusBar(owner, id, 0, wxEmptyString), m_owner(owner) {
    MethodTrace method(m_owner->GetTrace(), TRACE_METHOD, "ViewStatus::ViewStatus()");
    // A single field of variable width leaves the whole bar as the background for the controls.
    SetFieldsCount(1);
    int widths[1] = {-1};
    SetStatusWidths(1, widths);
    RegisterViewImages();

    int x = 0;
    // The menus are made when first dropped down.
    m_zoomCombo = new ComboPopup(this, owner, wxID_ANY, ZoomText(m_owner->NotifyGetZoomRequest()), x,
                                 [this](wxMenu* menu) { FillZoomMenu(menu); });
    // The validator filters what the user types; text set by the program does not pass through it.
    m_zoomCombo->GetText()->SetValidator(wxTextValidator(wxFILTER_NUMERIC));
    x += ComboPopup::GetWidth();

    // A separator begins each group after the first (the rows break there).
    const wxBitmap separator = ZORPGetBitmap("cmd_separator");
    // Adds a separator and moves x on by the 5 pixels of its picture. The list lets LayOutControls
    // tell separators from the other bitmap buttons.
    auto addSeparator = [this, &separator, &x] {
        m_separators.push_back(new wxBitmapButton(this, wxID_ANY, separator, wxPoint(x, 2), wxDefaultSize, 0));
        x += 5;
    };
    addSeparator();

    // The panel itself is parked at 5000, the position by which LayOutControls recognises windows
    // to hide; x is passed separately for its controls.
    m_spinner = new Spinner(this, owner, wxID_ANY, wxPoint(5000, 0), x, wxDefaultValidator);
    x += m_spinner->GetWidth();

    addSeparator();

    m_mediaCombo = new MediaSizeComboPopup(this, owner, wxID_ANY, wxGetTranslation("Executive (7.25 x 10.50 in.)"),
                                           wxPoint(5000, 0), x, [this](wxMenu* menu) { FillMediaMenu(menu); });
    x += m_mediaCombo->GetWidth();

    addSeparator();

    // The samples are only measured, to give each field its width, and the fields start empty. The
    // side is measured in the user's language because the word's length depends on it.
    const struct {
        int id;
        wxString sample;
        wxTextCtrl** field;
    } fields[] = {
        {ID_MEDIA_SPEC1, "  AnArbitraryString  ", &m_spec1},
        {ID_SIDE, "     " + wxGetTranslation("FRONT") + "     ", &m_side},
        {ID_MEDIA_SPEC2, "  AnotherArbitraryString  ", &m_spec2},
    };
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    for (const auto& f : fields) {
        const int w = dc.GetTextExtent(f.sample).x;
        *f.field = new wxTextCtrl(this, f.id, wxEmptyString, wxPoint(x, 0), wxSize(w, -1), wxTE_READONLY);
        x += w;
    }

    // This must come after the last control is made, since the layout works on the children that
    // exist by then.
    LayOutControls();
}

void ViewStatus::FillZoomMenu(wxMenu* menu) {
    for (const ZoomItem& item : kZoomItems) {
        if (!item.id) {
            menu->AppendSeparator();
            continue;
        }
        // Only the entries are made here; PrepareZoomMenu sets what is enabled or checked before
        // each opening.
        menu->AppendCheckItem(item.id, item.translate ? wxGetTranslation(item.label) : wxString(item.label));
    }
}

void ViewStatus::FillMediaMenu(wxMenu* menu) {
    for (int i = 0; i < MEDIA_SIZE_COUNT; ++i) {
        menu->AppendCheckItem(ID_MEDIA_FIRST + i, wxGetTranslation(GetMediaSizeEntry(i).menuLabel));
        // A size chosen before the menu existed was only remembered, so its check is set now.
        if (i == m_mediaChecked) menu->Check(ID_MEDIA_FIRST + i, true);
        if (MediaSeparatorFollows(i)) menu->AppendSeparator();
    }
}

// The positions above count in the pictures' pixels; GTK's buttons and text
// fields are wider and taller. The controls go side by side in the order they
// were made, each at its real size, each text field wide enough for the text
// it was measured for, centred in the height of the tallest. The parked
// helper panels (far right) are hidden.
void ViewStatus::LayOutControls() {
    m_row.clear();
    // The first group begins at 0 without a separator. Each later one begins at the index of its
    // separator: after the zoom field and button that index is 2.
    m_groupStarts.assign(1, 0);
    for (wxWindow* child : GetChildren()) {
        if (child->GetPosition().x >= 5000) {
            child->Hide();
            continue;
        }
        // The current width is taken as the width of the text, and the room for borders is added
        // to it. A second run would therefore widen the fields again, so this method is for the
        // constructor only.
        if (auto* text = dynamic_cast<wxTextCtrl*>(child))
            text->SetSize(text->GetSizeFromTextSize(text->GetSize().x));
        if (!m_row.empty() && std::find(m_separators.begin(), m_separators.end(), child) != m_separators.end())
            m_groupStarts.push_back(m_row.size());
        m_row.push_back(child);
    }
    m_rowHeight = 0;
    for (wxWindow* child : m_row) m_rowHeight = std::max(m_rowHeight, child->GetSize().y);
    // With no limit on the width everything lands in one row, which gives the height to start with
    // until CalcSize knows the real width.
    m_neededHeight = ArrangeRows(INT_MAX);
    SetMinHeight(m_neededHeight);
    SetSize(wxSize(-1, std::max(GetSize().y, m_neededHeight)));
}

int ViewStatus::ArrangeRows(int width) {
    // Groups go from left to right, and one that does not fit moves down whole. With a width of
    // 300, rows of 30 and groups of 100, 150 and 120, the first two end at 250; the third would
    // reach 370, so it starts a second row and the result is 60.
    int x = 0, y = 0;
    for (size_t g = 0; g < m_groupStarts.size(); ++g) {
        const size_t from = m_groupStarts[g], to = g + 1 < m_groupStarts.size() ? m_groupStarts[g + 1] : m_row.size();
        int groupWidth = 0;
        for (size_t i = from; i < to; ++i) groupWidth += m_row[i]->GetSize().x;
        // a group that begins a row leaves its separator out
        const bool wraps = x > 0 && x + groupWidth > width;
        if (wraps) {
            x = 0;
            y += m_rowHeight;
        }
        for (size_t i = from; i < to; ++i) {
            wxWindow* child = m_row[i];
            const bool separator = i == from && g > 0;
            // Shown or hidden on every pass, because a separator dropped at one width is needed
            // again at another.
            child->Show(!(separator && x == 0));
            if (separator && x == 0) continue;
            // A group wider than a row breaks before a text field (a field
            // keeps the buttons that follow it).
            if (x > 0 && x + child->GetSize().x > width && dynamic_cast<wxTextCtrl*>(child)) {
                x = 0;
                y += m_rowHeight;
            }
            // Centres the control in its row: one 20 high in a row of 30 is placed 5 lower.
            child->Move(x, y + (m_rowHeight - child->GetSize().y) / 2);
            x += child->GetSize().x;
        }
    }
    return y + m_rowHeight;
}

ViewStatus::~ViewStatus() {
    MethodTrace method(m_owner->GetTrace(), TRACE_METHOD, "ViewStatus::~ViewStatus()");
    // The zoom combo is no child window of the bar, so the toolkit does not destroy it with the
    // others.
    delete m_zoomCombo;
}

wxTextCtrl* ViewStatus::GetField(int id) const {
    switch (id) {
    case ID_MEDIA_SPEC1: return m_spec1;
    case ID_SIDE: return m_side;
    case ID_MEDIA_SPEC2: return m_spec2;
    // Any other id gives null, which the caller has to expect.
    default: return nullptr;
    }
}

void ViewStatus::DoStatusBarUpdates(bool interpreterBusy, bool systemBusy, bool viewLocked) {
    MethodTrace method(m_owner->GetTrace(), TRACE_METHOD, "ViewStatus::DoStatusBarUpdates()");
    const bool enable = !interpreterBusy && !systemBusy && !viewLocked;
    m_zoomCombo->UpdateComboPopup(enable);
    m_spinner->UpdateSpinControls(enable);
    m_mediaCombo->UpdateMediaSizeComboPopup(enable);
    m_spec1->Enable(enable);
    m_side->Enable(enable);
    m_spec2->Enable(enable);
    // While the controls are off the fields are blank, and the owner is not asked for media or
    // side.
    if (!enable) {
        ViewStatusShowText(m_spec1, wxEmptyString);
        ViewStatusShowText(m_side, wxEmptyString);
        ViewStatusShowText(m_spec2, wxEmptyString);
        return;
    }
    const wxString spec = m_owner->NotifyGetMediaSpecRequest();
    // The text is split at the first bar: "A|B" puts A in the first field and B in the second.
    // Without a bar both are blank.
    const int bar = spec.Find('|');
    ViewStatusShowText(m_spec1, bar == wxNOT_FOUND ? wxString() : spec.Left(bar));
    ViewStatusShowText(m_spec2, bar == wxNOT_FOUND ? wxString() : spec.Mid(bar + 1));
    ViewStatusShowText(m_side, m_owner->NotifyGetSideRequest());
}

void ViewStatus::CalcSize(wxSizeEvent& event) {
    MethodTrace method(m_owner->GetTrace(), event, "ViewStatus::CalcSize()");
    const wxSize owner = m_owner->GetClientSize();
    const wxPoint pos = GetPosition();
    // A narrow preview gets a bar of two or more rows, not controls cut off.
    m_neededHeight = ArrangeRows(owner.x);
    SetMinHeight(m_neededHeight);
    const int ch = m_neededHeight;
    SetSize(pos.x, pos.y, owner.x, ch);
    Move(pos.x, owner.y - ch);
}

void ViewStatus::NotifyZoomChange(double zoom) {
    MethodTrace method(m_owner->GetTrace(), TRACE_METHOD, "ViewStatus::NotifyZoomChange()");
    ViewStatusShowText(m_zoomCombo->GetText(), ZoomText(zoom));
}

void ViewStatus::ToggleZoomMenuChecks() {
    MethodTrace method(m_owner->GetTrace(), TRACE_METHOD, "ViewStatus::ToggleZoomMenuChecks()");
    if (!m_zoomCombo->HasMenu()) return;  // checked as it drops down
    // Zoom and maximum are passed on as the owner gives them, while the enabling test in
    // PrepareZoomMenu takes them times 100. Keep the two units apart.
    const double zoom = m_owner->NotifyGetZoomRequest(), max = m_owner->NotifyGetMaxZoomRequest();
    const int fit = m_owner->NotifyGetFitModeRequest();
    for (const ZoomItem& item : kZoomItems)
        if (item.id) m_zoomCombo->GetMenu()->Check(item.id, IsZoomMenuItemChecked(item.id, zoom, max, fit));
}

void ViewStatus::PrepareZoomMenu() {
    wxMenu* menu = m_zoomCombo->GetMenu();
    const int min = int(m_owner->NotifyGetMinZoomRequest() * 100);
    // The conversion cuts off the fraction, so the menu never offers more than the real maximum:
    // 4.567 is shown as 456%.
    const int max = int(m_owner->NotifyGetMaxZoomRequest() * 100);
    for (const ZoomItem& item : kZoomItems)
        if (item.id) menu->Enable(item.id, IsZoomMenuItemEnabled(item.id, min, max));
    menu->SetLabel(ID_ZOOM_MAX, wxString::Format(wxGetTranslation("&Maximum (%d%%)"), max));
    // The menu was made at the top of this method, so the checks are really set and not skipped.
    ToggleZoomMenuChecks();
}

void ViewStatus::OnZoomComboButton(wxCommandEvent& event) {
    MethodTrace method(m_owner->GetTrace(), event, "ViewStatus::OnZoomComboButton()");
    wxMenu* menu = m_zoomCombo->GetMenu();
    const int n = int(menu->GetMenuItemCount());
    PrepareZoomMenu();
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    const int h = dc.GetTextExtent("M").y;
    // An estimate of the menu's height from its entries, separators included. Ten entries with
    // text 16 high give 176, so the menu opens at 72 - 88 = -16, above the top of the bar.
    const int menuHeight = int(n * h * 1.1);
    PopupMenu(menu, m_zoomCombo->GetButtonX(), 72 - menuHeight / 2);
}

void ViewStatus::OnZoomMenuSelect(wxCommandEvent& event) {
    MethodTrace method(m_owner->GetTrace(), event, "ViewStatus::OnZoomMenuSelect()");
    const int id = event.GetId();
    // A result of 0 means that the entry has no fixed percentage, and the tests below decide.
    if (int percent = ZoomMenuPercent(id)) {
        m_owner->NotifyZoomChangeRequest(percent);
    } else if (id == ID_ZOOM_MAX) {
        // The maximum is asked for again and cut off in the same way as in the label, so the
        // request matches the number shown as long as the limit has not changed.
        m_owner->NotifyZoomChangeRequest(int(m_owner->NotifyGetMaxZoomRequest() * 100));
    } else if (id == ID_ZOOM_FIT_WINDOW) {
        m_owner->NotifyZoomModeChangeRequest(FIT_WINDOW);
    } else if (id == ID_ZOOM_FIT_ACTUAL) {
        m_owner->NotifyZoomModeChangeRequest(FIT_ACTUAL);
    } else if (id == ID_ZOOM_FIT_WIDTH) {
        m_owner->NotifyZoomModeChangeRequest(FIT_WIDTH);
    }
}

void ViewStatus::OnZoomTextEnter(wxCommandEvent& event) {
    MethodTrace method(m_owner->GetTrace(), event, "ViewStatus::OnZoomTextEnter()");
    // Starts at 0 so that the request has a defined value even if the parser stores nothing.
    double percent = 0;
    ParseLeadingNumber(m_zoomCombo->GetText()->GetValue(), &percent);
    m_owner->NotifyZoomChangeRequest(percent);
}

void ViewStatus::OnSpinFirstButton(wxCommandEvent& event) {
    MethodTrace method(m_owner->GetTrace(), event, "ViewStatus::OnSpinFirstButton()");
    m_spinner->OnSpinFirst(event);
}

void ViewStatus::OnSpinLeftButton(wxCommandEvent& event) {
    MethodTrace method(m_owner->GetTrace(), event, "ViewStatus::OnSpinLeftButton()");
    m_spinner->OnSpinLeft(event);
}

void ViewStatus::OnSpinRightButton(wxCommandEvent& event) {
    MethodTrace method(m_owner->GetTrace(), event, "ViewStatus::OnSpinRightButton()");
    m_spinner->OnSpinRight(event);
}

void ViewStatus::OnSpinLastButton(wxCommandEvent& event) {
    MethodTrace method(m_owner->GetTrace(), event, "ViewStatus::OnSpinLastButton()");
    m_spinner->OnSpinLast(event);
}

void ViewStatus::OnSpinEdit(wxCommandEvent& event) {
    MethodTrace method(m_owner->GetTrace(), event, "ViewStatus::OnSpinEdit()");
    m_spinner->OnSpinEdit(event);
}

void ViewStatus::OnMediaComboButton(wxCommandEvent& event) {
    MethodTrace method(m_owner->GetTrace(), event, "ViewStatus::OnMediaComboButton()");
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    const int h = dc.GetTextExtent("M").y;
    // Opens one text line above the bar. Nothing has to be prepared here, since the check is kept
    // up to date by FillMediaMenu and ToggleMediaSizeMenuCheck.
    PopupMenu(m_mediaCombo->GetMenu(), m_mediaCombo->GetButtonX(), -h);
}

void ViewStatus::OnMediaSizeMenuSelect(wxCommandEvent& event) {
    MethodTrace method(m_owner->GetTrace(), event, "ViewStatus::OnMediaSizeMenuSelect()");
    // Reverses the numbering of FillMediaMenu, where the entry with index 3 has the id
    // ID_MEDIA_FIRST + 3.
    const int index = event.GetId() - ID_MEDIA_FIRST;
    if (index < 0 || index >= MEDIA_SIZE_COUNT) return;
    // Entries before the custom one are requested by index, with 0 for both dimensions. The custom
    // entry asks for them first, and a cancelled dialog sends no request.
    if (index < MEDIA_CUSTOM_INDEX) {
        m_mediaCombo->NotifyMediaSizeChangeRequest(index, 0, 0);
        return;
    }
    CustomMediaDialog dialog(m_owner, wxGetTranslation("Custom Media"), wxDefaultPosition, wxSize(425, 225),
                             wxCAPTION, "CustomMediaDialog");
    if (dialog.ShowModal() == wxID_OK)
        m_mediaCombo->NotifyMediaSizeChangeRequest(MEDIA_CUSTOM_INDEX, dialog.GetWidth(), dialog.GetHeight());
}

void ViewStatus::ToggleMediaSizeMenuCheck(int index) {
    MethodTrace method(m_owner->GetTrace(), TRACE_METHOD, "ViewStatus::ToggleMediaSizeMenuCheck()");
    // Stored before the test below, so that a menu made later still gets the right check.
    m_mediaChecked = index;
    if (!m_mediaCombo->HasMenu()) return;
    wxMenu* menu = m_mediaCombo->GetMenu();
    // These are independent check items, so the others have to be cleared one by one; an index
    // outside the list, such as the initial -1, leaves none checked.
    for (int i = 0; i < MEDIA_SIZE_COUNT; ++i) menu->Check(ID_MEDIA_FIRST + i, i == index);
}
