/*
 * Holds the shared core of the command dialogs: the button row, the OK check, the registry of
 * colour samples, and the help, key and paint handlers. The event table sends control events to
 * handlers by numeric id, and the dialog's own id later selects its validator and its help topic.
 * OK first copies radio box selections into members, then checks the fields, and only a passed
 * check lets the toolkit close the dialog. Colour samples are registered with AddColorSample,
 * rendered through OnColorSelect, and drawn by PaintColorSamples from the paint handlers of the
 * dialog, its panels and its scrolled windows. The menu object supplies the key and font
 * collections and may be null.
 */
#include "MyDialog.h"

#include <wx/bitmap.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/layout.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

#include "ui/HelpController.h"
#include "OperandChecks.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "keys/ZORPKeyCollections.h"
#include "text/ZORPUnits.h"
#include "ZivudEdezivShared.h"
#include "MyTextCtrlCodePage.h"

// Several controls can share one handler, which then has to tell them apart by the event's id, as
// OnMappedComboSelect does. Cancel (5101) has no entry here: as the escape id it is handled by
// wxDialog itself. A control created with an id that has no entry raises its events without
// reaching these handlers.
wxBEGIN_EVENT_TABLE(MyDialog, wxDialog)
    EVT_BUTTON(5100, MyDialog::OnOKButton)
    EVT_BUTTON(5009, MyDialog::OnHelpButton)
    EVT_CHAR_HOOK(MyDialog::OnCharHook)
    EVT_PAINT(MyDialog::OnPaint)
    EVT_COMBOBOX(6042, MyDialog::OnColorSelect)
    EVT_COMBOBOX(6043, MyDialog::OnColorSelect)
    EVT_COMBOBOX(6044, MyDialog::OnColorSelect)
    EVT_COMBOBOX(6045, MyDialog::OnColorSelect)
    EVT_COMBOBOX(6046, MyDialog::OnColorSelect)
    EVT_COMBOBOX(6047, MyDialog::OnColorSelect)
    EVT_COMBOBOX(6048, MyDialog::OnColorSelect)
    EVT_COMBOBOX(6050, MyDialog::OnColorSelect)
    EVT_COMBOBOX(6068, MyDialog::OnColorSelect)
    EVT_COMBOBOX(6350, MyDialog::OnColorSelect)
    EVT_COMBOBOX(6351, MyDialog::OnColorSelect)
    EVT_COMBOBOX(6352, MyDialog::OnColorSelect)
    EVT_CHOICE(6394, MyDialog::OnColorSelect)
    EVT_CHOICE(6395, MyDialog::OnColorSelect)
    EVT_COMBOBOX(6062, MyDialog::OnFontSampleSelect)
    EVT_COMBOBOX(6064, MyDialog::OnFontSampleSelect)
    EVT_COMBOBOX(6051, MyDialog::OnMappedComboSelect)
    EVT_COMBOBOX(6052, MyDialog::OnMappedComboSelect)
    EVT_COMBOBOX(6309, MyDialog::OnMappedComboSelect)
    EVT_COMBOBOX(6310, MyDialog::OnMappedComboSelect)
    EVT_COMBOBOX(6311, MyDialog::OnMappedComboSelect)
    EVT_COMBOBOX(6312, MyDialog::OnMappedComboSelect)
    EVT_COMBOBOX(6313, MyDialog::OnMappedComboSelect)
    EVT_COMBOBOX(6314, MyDialog::OnMappedComboSelect)
    EVT_CHECKBOX(6114, MyDialog::OnPrevCheck)
    EVT_CHECKBOX(6012, MyDialog::OnRotateParameterCheck)
    EVT_CHECKBOX(6014, MyDialog::OnPositionParameterCheck)
    EVT_CHECKBOX(6015, MyDialog::OnXYCoordsCheck)
    EVT_CHECKBOX(6005, MyDialog::OnPlaneNumberCheck)
    EVT_CHECKBOX(6006, MyDialog::OnCopiesSelectionCheck)
    EVT_CHECKBOX(6318, MyDialog::OnBackSideFormCheck)
    EVT_CHECKBOX(6007, MyDialog::OnEndFlagCheck)
    EVT_CHECKBOX(6008, MyDialog::OnEndFlagCheck)
    EVT_CHECKBOX(6009, MyDialog::OnStartStopPageCheck)
    EVT_CHECKBOX(6021, MyDialog::OnRoundedCornersCheck)
    EVT_CHECKBOX(6022, MyDialog::OnMultipleBoxesCheck)
    EVT_RADIOBOX(6023, MyDialog::OnBoxCircleSelect)
    EVT_CHECKBOX(6316, MyDialog::OnKeywordVariantCheck)
    EVT_CHECKBOX(6319, MyDialog::OnKeywordVariantCheck)
    EVT_COMBOBOX(6317, MyDialog::OnKeywordComboSelect)
    EVT_COMBOBOX(6071, MyDialog::OnKeywordComboSelect)
    EVT_BUTTON(6024, MyDialog::OnBrowseButton)
    EVT_BUTTON(6025, MyDialog::OnBrowseButton)
    EVT_BUTTON(6026, MyDialog::OnBrowseButton)
    EVT_BUTTON(6027, MyDialog::OnBrowseButton)
    EVT_BUTTON(6028, MyDialog::OnBrowseButton)
    EVT_BUTTON(6029, MyDialog::OnBrowseButton)
    EVT_BUTTON(6034, MyDialog::OnViewFileButton)
    EVT_BUTTON(6035, MyDialog::OnViewFileButton)
    EVT_BUTTON(6032, MyDialog::OnPreviewButton)
    EVT_BUTTON(6033, MyDialog::OnPreviewButton)
    EVT_BUTTON(6036, MyDialog::OnPreviewNextButton)
    EVT_BUTTON(6037, MyDialog::OnPreviewPreviousButton)
    EVT_BUTTON(6135, MyDialog::OnDDGSamplesButton)
    EVT_BUTTON(6221, MyDialog::OnApplyRPEButton)
    EVT_BUTTON(6222, MyDialog::OnSelectDataField)
    EVT_TREE_SEL_CHANGING(100, MyDialog::ConfirmSaveRPEItem)
    EVT_RADIOBOX(6141, MyDialog::OnChartTypeSelect)
    EVT_RADIOBOX(6110, MyDialog::OnAlignmentSelect)
    EVT_RADIOBOX(6116, MyDialog::OnAlignmentSelect)
    EVT_RADIOBOX(6117, MyDialog::OnAlignmentSelect)
    EVT_CHECKBOX(6019, MyDialog::OnTextInBoxCheck)
    EVT_CHECKBOX(6020, MyDialog::OnColumnWidthCheck)
    EVT_CHECKBOX(6111, MyDialog::OnRecposFieldCheck)
    EVT_CHECKBOX(6112, MyDialog::OnRecposFieldCheck)
    EVT_CHECKBOX(6113, MyDialog::OnLineNumberCheck)
    EVT_CHECKBOX(6115, MyDialog::OnRecordCheck)
    EVT_CHECKBOX(6004, MyDialog::OnHeightWidthCheck)
    EVT_RADIOBOX(6017, MyDialog::OnFontTypeSelect)
    EVT_CHECKBOX(5999, MyDialog::OnImageOptionCheck)
    EVT_CHECKBOX(6000, MyDialog::OnCallAlignmentCheck)
    EVT_CHECKBOX(6011, MyDialog::OnScaleFactorCheck)
    EVT_CHECKBOX(6013, MyDialog::OnRotationCheck)
    EVT_CHECKBOX(6016, MyDialog::OnResourceCachingCheck)
    EVT_CHECKBOX(6018, MyDialog::OnFitInBoxCheck)
    EVT_RADIOBOX(6010, MyDialog::OnEncapsulationSelect)
    EVT_TEXT(6393, MyDialog::OnCallFileText)
    EVT_TEXT(6392, MyDialog::OnFormNameText)
    EVT_CHECKBOX(6038, MyDialog::OnTwoJDTsCheck)
    EVT_RADIOBUTTON(6039, MyDialog::OnSkipTypeSelect)
    EVT_RADIOBUTTON(6040, MyDialog::OnSkipTypeSelect)
    EVT_RADIOBUTTON(6041, MyDialog::OnSkipTypeSelect)
wxEND_EVENT_TABLE()

namespace {

// Pixel distances of the button row. The default width is the limit of 47 plus the padding of 15
// used in the constructor, so the two width rules meet without a jump.
const int kButtonGap = 10;
const int kButtonBottom = 5;
const int kDefaultButtonWidth = 62;

}  // namespace

MyDialog::MyDialog(MyMenu* menu, const wxString& keyword, const wxString& description, wxWindow* parent,
                   wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size, long style,
                   const wxString& name)
    : wxDialog(parent, id, title, pos, size, style, name),
      m_description(description),
      m_keyword(keyword),
      m_menu(menu) {
    // Text fields find their dialog by this name.
    SetName("MyDialog");
    // Without a menu these pointers keep their null initializers, so code using them has to test
    // first, as ValidateColorPattern does with m_colorKeys.
    if (menu) {
        m_renderClient = menu->m_renderClient;
        m_fonts = menu->m_fonts;
        m_colorKeys = menu->m_colorKeys;
        m_gepKeys = menu->m_gepKeys;
    }
    AdjustDialogFontParameters(this);

    m_okButton = new wxButton(this, 5100, wxGetTranslation("OK"));
    m_helpButton = new wxButton(this, 5009, wxGetTranslation("Help"));
    m_cancelButton = new wxButton(this, 5101, wxGetTranslation("Cancel"));
    // The buttons carry their own ids instead of wxID_OK and wxID_CANCEL, so wxDialog has to be
    // told which ones close it. The affirmative id is what makes the skipped event in OnOKButton
    // end the dialog.
    SetEscapeId(5101);
    SetAffirmativeId(5100);
    // Enter in a one-line field presses OK, as Escape presses Cancel.
    m_okButton->SetDefault();

    // OK and Help are measured in the parent's font when there is a parent, Cancel in the dialog's
    // own. The widest label sets one width for all three buttons.
    const wxWindow* measure = parent ? parent : this;
    int widest = 0;
    for (wxButton* b : {m_okButton, m_helpButton}) widest = std::max(widest, measure->GetTextExtent(b->GetLabel()).x);
    widest = std::max(widest, GetTextExtent(m_cancelButton->GetLabel()).x);
    // A widest label of 47 pixels or less gives 62; one of 48 gives 63, and one of 80 gives 95.
    const int width = widest > 47 ? widest + 15 : kDefaultButtonWidth;

    // The row is built from the right: Cancel hangs on the dialog's edge, Help on Cancel, and OK
    // on Help. With a width of 62 the right edges lie 10, 82 and 154 pixels from the dialog's
    // right edge. Each window owns the constraints handed to it, so nothing is deleted here.
    auto* c = new wxLayoutConstraints;
    c->right.SameAs(this, wxRight, kButtonGap);
    c->bottom.SameAs(this, wxBottom, kButtonBottom);
    c->width.Absolute(width);
    c->height.AsIs();
    m_cancelButton->SetConstraints(c);
    c = new wxLayoutConstraints;
    c->right.LeftOf(m_cancelButton, kButtonGap);
    c->bottom.SameAs(this, wxBottom, kButtonBottom);
    c->width.Absolute(width);
    c->height.AsIs();
    m_helpButton->SetConstraints(c);
    c = new wxLayoutConstraints;
    c->right.LeftOf(m_helpButton, kButtonGap);
    c->bottom.SameAs(this, wxBottom, kButtonBottom);
    c->width.Absolute(width);
    c->height.AsIs();
    m_okButton->SetConstraints(c);

    // Auto layout applies the constraints again whenever the dialog is resized, which keeps the
    // buttons in the bottom right corner; the Layout call below places them for the first time.
    SetAutoLayout(true);
    m_sampleCaptionShown = false;
    Layout();
}

// Defined here because the sample slots own wxBitmap objects through unique_ptr, and deleting
// those needs the full type, which the header only forward declares.
MyDialog::~MyDialog() = default;

// Copies the selections into members before the checks run, so they are updated even when the
// dialog then stays open. Exactly one branch applies: boxes 0 to 3 together, else box 4, else box
// 0 along with the main text. With boxes 0 and 4 but no box 1, for example, only selection 4 is
// stored. The validator is not run when the code page check fails, and without Skip the toolkit
// never sees the click.
void MyDialog::OnOKButton(wxCommandEvent& event) {
    if (m_radioBoxes[0] && m_radioBoxes[1] && m_radioBoxes[2] && m_radioBoxes[3]) {
        for (int i = 0; i < 4; ++i) m_radioSelections[i] = m_radioBoxes[i]->GetSelection();
    } else if (m_radioBoxes[4]) {
        m_radioSelections[4] = m_radioBoxes[4]->GetSelection();
    } else if (m_radioBoxes[0]) {
        m_radioSelections[0] = m_radioBoxes[0]->GetSelection();
        if (m_mainText) m_mainTextValue = m_mainText->GetValue();
    }
    // The toolkit's own OK ends the dialog (EndDialog), also under a modal hook.
    if (CheckFieldsCodePage(this) && RunValidator()) event.Skip();
}

bool MyDialog::RunValidator() {
    const int id = GetId();
    switch (id) {
    case 6049: case 6055: case 6058: case 6205: case 6209: return ValidateColorPattern(id);
    case 6053: return ValidateIndexAlign();
    case 6054: return ValidateSetFont();
    case 6057: case 6060: return ValidateIndexColor();
    case 6069: return ValidateGraphicPicker();
    case 6072: return ValidateDrawBox();
    case 6073: return ValidateDrawPolygon();
    case 6080: return ValidateShowString();
    case 6081: case 6082: return ValidateSetParams();
    case 6083: return ValidateDrawChart();
    case 6085: return ValidateSetVar();
    case 6098: return ValidateSetLKF();
    case 6104: return ValidateSetSkip();
    case 6157: return ValidatePDF417();
    case 6158: return ValidateFillOMR();
    case 6159: return ValidateMaxiCode();
    case 6160: return ValidateDataMatrix();
    case 6161: return ValidateQRCode();
    case 6162: return ValidateUSPS4CB();
    case 6163: return ValidateOMRInit();
    case 6164: return ValidateDrawPath();
    case 6172: return ValidateSetTabs();
    case 6179: return ValidateSHPath();
    case 6180: return ValidateIndexLSP();
    case 6181: return ValidateDefineLayout();
    case 6199: return ValidateSetPIF();
    case 6200: return ValidateBookmark();
    case 6201: return ValidatePDFDest();
    case 6203: return ValidatePDFInfo();
    case 6204: return ValidateSetPBrk();
    // Both checks must pass; the name is not checked once the definition has been refused.
    case 6206: case 6208: return ValidateInlineDefinition(id) && ValidateResourceName(id);
    case 6207: return ValidateResourceName(id);
    case 6210: return ValidateSetPageNumber();
    case 6211: return ValidateAccLog();
    case 6213: case 6214: case 6215: case 6216: case 6217: case 6218: case 6219: return ValidateResourceName(id);
    case 6220: return ValidateSetProject();
    // The result is not used here, nor for 6390 below: these calls run for their effects and do
    // not hold the dialog open.
    case 6224: ConfirmSaveRPEItem(); return true;
    case 6338: return ValidateSetCol();
    case 6358: return ValidateSetGEP();
    case 6365: return ValidateSetDate();
    case 6368: return ValidateCutMark();
    case 6390: ValidateCustomColorLists(); return true;
    case 6396: return ValidateZSort();
    default: return true;
    }
}

// Finds its controls by id, so it serves each dialog that uses 6042 for the colour and 6052 for
// the pattern. A missing colour box counts as empty text, a missing pattern box as no pattern.
bool MyDialog::ValidateColorPattern(int dialogId) {
    auto* color = dynamic_cast<wxComboBox*>(FindWindow(6042));
    auto* pattern = dynamic_cast<wxComboBox*>(FindWindow(6052));
    const wxString colorText = color ? color->GetValue() : wxString();
    const wxString patternText = pattern ? pattern->GetValue() : NoPatternText;
    const wxString title = wxGetTranslation("Color/Pattern Error");
    bool gradient = false;
    if (m_colorKeys && !colorText.empty()) {
        ColorKey key;
        // Keys are looked up with a leading slash, so RED and /RED both ask for /RED. The key is
        // examined only if the lookup succeeds; an unknown colour therefore counts as not a
        // gradient.
        const wxString name = colorText.StartsWith("/") ? colorText : "/" + colorText;
        gradient = m_colorKeys->GetColorKey(name, &key) && key.IsGradientFillColor();
    }
    // Returns false so that each check can report and refuse in one statement.
    auto refuse = [&](const char* text) {
        if (m_menu)
            m_menu->ShowMessage(wxGetTranslation(text), title, wxOK | wxICON_ERROR);
        else
            wxMessageBox(wxGetTranslation(text), title, wxOK | wxICON_ERROR);
        return false;
    };
    if (gradient && patternText != NoPatternText) return refuse("A pattern cannot be specified for a gradient color.");
    // The flag lifts this rule for dialog 6049 alone; the other ids sent here need a colour or a
    // pattern whatever its value.
    if (colorText == NoColorText && patternText == NoPatternText && !(dialogId == 6049 && m_allowNoColorPattern))
        return refuse("Must specify a Color or a Pattern.");
    return true;
}

// The result indexes both m_sampleIds and m_samples, which run in parallel: the id at position i
// belongs to the slot at position i. An unregistered id gives wxNOT_FOUND.
int MyDialog::FindSampleSlot(int colorId) const { return m_sampleIds.Index(colorId); }

bool MyDialog::AddColorSample(int colorId, int companionId, int left, int top, int size, wxWindow* anchor,
                              wxWindow* parent, int clipLeft, int clipRight, int offsetX, int clipTop,
                              int clipBottom, int offsetY) {
    int index = FindSampleSlot(colorId);
    // A known id reuses its slot, even when all ten are taken. A new id is appended, and its
    // position becomes the slot number, which keeps the two arrays in step. An eleventh id is
    // turned away before anything has changed.
    if (index == wxNOT_FOUND) {
        if (m_sampleIds.size() >= size_t(MaxColorSamples)) return false;
        m_sampleIds.Add(colorId);
        index = int(m_sampleIds.size()) - 1;
    }
    ColorSampleSlot& slot = m_samples[index];
    slot.colorId = colorId;
    slot.companionId = companionId;
    slot.left = left;
    slot.top = top;
    slot.size = size;
    slot.clipLeft = clipLeft;
    slot.clipRight = clipRight;
    slot.clipTop = clipTop;
    slot.clipBottom = clipBottom;
    slot.offsetX = offsetX;
    slot.offsetY = offsetY;
    // A bitmap left from an earlier registration would belong to the old geometry, so it is
    // dropped and the slot shows nothing until the next rendering.
    slot.sample.reset();
    // Paint handlers pass their own window to PaintColorSamples, so this must be the window whose
    // coordinates left and top refer to; null stands for the dialog itself.
    slot.window = parent ? parent : this;
    slot.shown = ColorSampleSlot::ShowsNothing;

    // One caption serves the latest sample; a second would lie unused over the
    // first's rows.
    // It stands beside the anchor, among the anchor's siblings (a caption on
    // the dialog would lie hidden under a scrolled area holding the anchor).
    wxWindow* captionParent = anchor && anchor->GetParent() ? anchor->GetParent() : slot.window;
    if (!m_sampleCaption || m_sampleCaption->GetParent() != captionParent)
        m_sampleCaption = new wxStaticText(captionParent, 6399, wxString());
    // Large samples, from 40 pixels, get a caption to the right of the square: left 200 and size
    // 60 put it at 270, 100 pixels wide plus the menu's extra width. Smaller ones get a 2 by 2
    // stub beside the anchor. Setting the new constraints replaces those of the previous sample.
    auto* c = new wxLayoutConstraints;
    if (size >= 40) {
        c->left.Absolute(left + size + 10);
        c->top.SameAs(anchor, wxTop);
        c->width.Absolute((m_menu ? m_menu->m_extraWidth : 0) + 100);
        c->height.Absolute(size);
    } else {
        c->left.RightOf(anchor, 1);
        c->top.SameAs(anchor, wxTop);
        c->width.Absolute(2);
        c->height.Absolute(2);
    }
    m_sampleCaption->SetConstraints(c);
    // A stub never shows text: hidden, it takes no room among the anchor's
    // siblings (a parent laid out by a sizer leaves it where it was made).
    m_sampleCaption->Show(size >= 40);
    return true;
}

// Chooses the manual and topic by dialog id, and does nothing without a help controller. Dialogs
// other than 6082 and 6140 look up their command keyword in the reference manual.
void MyDialog::OnHelpButton(wxCommandEvent&) {
    // The process's working directory stays as it is.
    HelpController* help = CurrentHelpController;
    if (!help) return;
    if (GetId() == 6082) {
        // In dialog 6082 the topic follows the page on view: the first page leads to the user's
        // guide, the others to the reference manual, as does a dialog with no book among its
        // direct children.
        wxBookCtrlBase* book = nullptr;
        for (wxWindow* child : GetChildren())
            if ((book = dynamic_cast<wxBookCtrlBase*>(child))) break;
        if (book && book->GetSelection() == 0)
            help->SearchUsersGuide(wxGetTranslation("DDG Parameters"));
        else
            help->SearchReferenceManual(wxGetTranslation("Format Parameters"));
        return;
    }
    if (GetId() == 6140) {
        help->SearchUsersGuide(wxGetTranslation("DDG Parameters"));
        return;
    }
    help->SearchReferenceManual(m_keyword);
}

// Sees keys before the focused control does. In an editable text field F9 inserts the character «
// and F10 inserts », and returning without Skip keeps the key from having its usual effect as
// well. Other keys, and these two in other controls, are passed on.
void MyDialog::OnCharHook(wxKeyEvent& event) {
    wxWindow* focus = wxWindow::FindFocus();
    if (!focus) return;
    auto* field = dynamic_cast<wxTextCtrl*>(focus);
    // "text" is the name wxTextCtrl gets by default, so a field created under another name does
    // not take part.
    if (field && focus->GetName() == "text" && field->IsEditable()) {
        if (event.GetKeyCode() == WXK_F9) {
            field->WriteText(wxString(wxUniChar(0xAB)));
            return;
        }
        if (event.GetKeyCode() == WXK_F10) {
            field->WriteText(wxString(wxUniChar(0xBB)));
            return;
        }
    }
    event.Skip();
}

// The message is cleared first, so no text from an earlier check survives; without a menu the
// answer is false with an empty message.
bool MyDialog::CheckStringValue(wxString& value, wxString& fieldName, wxString& message) {
    message.clear();
    return m_menu && m_menu->CheckStringValue(value, fieldName, message);
}

// The leading :: is needed because this member hides the free function of the same name. Code page
// 0 is passed when there is no menu.
wxString MyDialog::CheckBalancedBrackets(const wxString& value, const wxString& fieldName) const {
    // The value is in the request's code page, so it is split in that one.
    return ::CheckBalancedBrackets(value, fieldName, m_menu ? m_menu->m_codePage : 0);
}

// Child windows receive their own paint events, which the dialog's handler does not see, so both
// window classes need a table of their own that leads back to the dialog.
wxBEGIN_EVENT_TABLE(MyPanel, wxPanel)
    EVT_PAINT(MyPanel::OnPaint)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(ScrolledColorSampleWindow, wxScrolledWindow)
    EVT_PAINT(ScrolledColorSampleWindow::OnPaint)
wxEND_EVENT_TABLE()

void MyDialog::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    PaintColorSamples(this, dc);
}

// Reuses the caller's event for each registered sample, marking redraw mode by the address of
// ColorSampleRedraw. Afterwards the event holds the last sample's id and that marker, so callers
// should not rely on its earlier contents.
void MyDialog::RedrawColorSamples(wxCommandEvent& event) {
    for (size_t i = 0; i < m_sampleIds.size(); ++i) {
        event.SetId(m_sampleIds[i]);
        event.SetClientData(&ColorSampleRedraw);
        OnColorSelect(event);
    }
}

// Turns a change in a companion box into a selection of its colour control. If colour 6042 was
// registered with companion 6052, an event from 6052 goes on as one from 6042. The loop must stop
// there, since the event no longer carries the id being searched for. An id that matches no slot
// has no effect.
void MyDialog::OnMappedComboSelect(wxCommandEvent& event) {
    for (size_t i = 0; i < m_sampleIds.size(); ++i) {
        if (m_samples[i].companionId != event.GetId()) continue;
        event.SetId(m_samples[i].colorId);
        OnColorSelect(event);
        return;
    }
}

void MyPanel::OnPaint(wxPaintEvent&) {
    // Created even when there is no owner: a paint handler must construct a wxPaintDC, or on
    // Windows the area stays invalid and paint events keep coming.
    wxPaintDC dc(this);
    if (m_owner) m_owner->PaintColorSamples(this, dc);
}

void ScrolledColorSampleWindow::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (m_owner) {
        // Gives the place of the unscrolled origin in the window, for example (0, -30) after
        // scrolling down 30 pixels. The DC itself is not shifted, so the offset has to be stored
        // in the dialog before the samples are painted.
        const wxPoint origin = CalcScrolledPosition(wxPoint(0, 0));
        m_owner->m_sampleOriginX = origin.x;
        m_owner->m_sampleOriginY = origin.y;
        m_owner->PaintColorSamples(this, dc);
    }
}
