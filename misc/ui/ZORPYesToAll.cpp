// Yes / Yes to All / No / Cancel question and the resource-cache message list.
#include "ZORPYesToAll.h"

#include "ZORPFileUtil.h"
#include "ZORPUnits.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/layout.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>

// These handlers don't skip the event, so wxDialog's own button handling can't end the dialog with
// a button id such as wxID_YES: callers get wxYES, wxOK, wxNO or wxCANCEL.
wxBEGIN_EVENT_TABLE(YesToAllMsgBox, wxDialog)
    EVT_BUTTON(wxID_YES, YesToAllMsgBox::OnYes)
    EVT_BUTTON(wxID_OK, YesToAllMsgBox::OnYesToAll)
    EVT_BUTTON(wxID_NO, YesToAllMsgBox::OnNo)
    EVT_BUTTON(wxID_CANCEL, YesToAllMsgBox::OnCancel)
wxEND_EVENT_TABLE()

YesToAllMsgBox::YesToAllMsgBox(const wxString& message, const wxString& caption, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU) {
    SetAutoLayout(true);
    SetTitle(caption);

    // Smaller type when the fonts measured so far are already large.
    const ZORPFontSettings before = GetFontSettingVars();
    // The wider of the two fonts decides: widths 7 and 8 give 9 points, 7 and 7 give 10.
    const int pointSize = std::max(before.windowCharWidth, before.systemCharWidth) > 7 ? 9 : 10;
    wxFont font(pointSize, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false,
                wxNORMAL_FONT->GetFaceName(), wxNORMAL_FONT->GetEncoding());
    SetFont(font);

    // Comes after SetFont, and before the sizes below are read, so that they follow the font the
    // dialog now has.
    InitFontSettingVars(this);
    const ZORPFontSettings fs = GetFontSettingVars();
    const int extraWidth = 6 * fs.windowCharWidth;
    const int dialogHeight =
        std::max(fs.windowCharHeight, fs.systemCharHeight) > 16 ? MinCharHeight() * 7 : MinCharHeight() * 8;
    const int minButtonWidth = MinButtonWidth();
    const int minButtonHeight = MinButtonHeight();

    const wxBitmap question = wxArtProvider::GetBitmap(wxART_QUESTION, wxART_MESSAGE_BOX);
    m_icon = new wxStaticBitmap(this, wxID_ANY, question);
    const int iw = question.IsOk() ? question.GetWidth() : 0;
    auto* ic = new wxLayoutConstraints;
    ic->top.SameAs(this, wxTop, 10);
    ic->left.SameAs(this, wxLeft, 10);
    ic->width.AsIs();
    ic->height.AsIs();
    m_icon->SetConstraints(ic);

    m_message = new wxStaticText(this, wxID_ANY, message);
    int messageWidth = 0;
    {
        wxClientDC dc(m_message);
        dc.SetFont(m_message->GetFont());
        wxCoord w = 0, h = 0;
        dc.GetMultiLineTextExtent(message, &w, &h);
        // The widest line counts. As this serves as a width for the whole dialog, the 15 extra
        // characters have to cover the icon, the gap after it and the margins: 10 + 32 + 32 + 10 =
        // 84 pixels for an icon 32 wide.
        messageWidth = w + 15 * m_message->GetCharWidth();
    }

    int labelWidth = 0;
    // Keeps the widest translated label, so that the four buttons can share one width.
    auto makeButton = [&](wxWindowID id, const wxString& label) {
        auto* b = new wxButton(this, id, label);
        labelWidth = std::max(labelWidth, b->GetTextExtent(label).x);
        return b;
    };
    m_yes = makeButton(wxID_YES, _("Yes"));
    m_yesToAll = makeButton(wxID_OK, _("Yes to All"));
    m_no = makeButton(wxID_NO, _("No"));
    m_cancel = makeButton(wxID_CANCEL, _("Cancel"));

    // A widest label of 70 pixels with characters 8 wide gives 70 + 48 = 118, unless the minimum
    // is larger.
    const int buttonWidth = std::max(labelWidth + extraWidth, minButtonWidth);
    const int buttonHeight = static_cast<int>(fs.windowCharHeight * 0.1 + minButtonHeight);

    auto* mc = new wxLayoutConstraints;
    // The gap after the icon is as wide as the icon itself. The message fills the space down to
    // the buttons, whose own constraints may be set later because nothing is solved before Layout.
    mc->left.SameAs(m_icon, wxRight, iw);
    mc->top.SameAs(this, wxTop, 20);
    mc->right.SameAs(this, wxRight, 10);
    mc->bottom.SameAs(m_yes, wxTop, 10);
    m_message->SetConstraints(mc);

    wxWindow* previous = nullptr;
    for (wxButton* b : {m_yes, m_yesToAll, m_no, m_cancel}) {
        auto* c = new wxLayoutConstraints;
        // The first button lines up with the message's left edge; the others follow 15 pixels
        // apart.
        if (previous)
            c->left.SameAs(previous, wxRight, 15);
        else
            c->left.SameAs(m_icon, wxRight, iw);
        c->bottom.SameAs(this, wxBottom, 10);
        c->width.Absolute(buttonWidth);
        c->height.Absolute(buttonHeight);
        b->SetConstraints(c);
        previous = b;
    }

    // With an icon 32 wide and buttons of 100 the row ends at 10 + 64 + 400 + 45 = 519, and the
    // width of 554 leaves 35 pixels to its right.
    const int dialogWidth = std::max(messageWidth, 2 * iw + 4 * buttonWidth + 90);
    SetSize(wxDefaultCoord, wxDefaultCoord, dialogWidth, dialogHeight, wxSIZE_USE_EXISTING);
    // Enter answers Yes to All.
    m_yesToAll->SetDefault();
    Centre(wxBOTH);
}

YesToAllMsgBox::~YesToAllMsgBox() = default;

void YesToAllMsgBox::Finish(int result) {
    if (IsModal())
        EndModal(result);
    else
        SetReturnCode(result);
}

void YesToAllMsgBox::OnYes(wxCommandEvent&) { Finish(wxYES); }
void YesToAllMsgBox::OnYesToAll(wxCommandEvent&) { Finish(wxOK); }
void YesToAllMsgBox::OnNo(wxCommandEvent&) { Finish(wxNO); }
void YesToAllMsgBox::OnCancel(wxCommandEvent&) { Finish(wxCANCEL); }

int MultipleYesMsgBox(const wxString& message, const wxString& caption, wxWindow* parent) {
    YesToAllMsgBox box(message, caption, parent);
    // Solves the constraints at the final size before the dialog is shown.
    box.Layout();
    RingMessageBell(wxICON_QUESTION);
    return box.ShowModal();
}

namespace {
wxArrayString& CacheMessages() {
    static wxArrayString messages;
    return messages;
}
} // namespace

void EmptyResourceCacheMsgList() { CacheMessages().Clear(); }

bool ExistsInResourceCacheMsgList(const wxString& message) {
    // The match is exact, including case.
    return CacheMessages().Index(message, true) != wxNOT_FOUND;
}

// Duplicates are kept: a message added twice is still found after one removal, which takes out
// only the first match.
void AddToResourceCacheMsgList(const wxString& message) { CacheMessages().Add(message); }

void RemoveFromResourceCacheMsgList(const wxString& message) {
    const int i = CacheMessages().Index(message, true);
    if (i != wxNOT_FOUND)
        CacheMessages().RemoveAt(static_cast<size_t>(i));
}
