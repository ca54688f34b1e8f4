// The one dialog class behind every command dialog: a builder creates it with
// the dialog id of its command, places its controls, shows it modally and
// reads it. OK goes through the validator of the dialog id.
#pragma once

#include <wx/dialog.h>
#include <wx/dynarray.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>

#include <memory>

#include "barcode/BarcodeDialogSlots.h"
#include "job/CallDialogSlots.h"
#include "DialogRows.h"
#include "drawing/DrawingDialogSlots.h"
#include "job/JobDialogSlots.h"
#include "job/MarkingDialogSlots.h"
#include "page/PageDialogSlots.h"
#include "rpe/RecordDialogSlots.h"
#include "rpe/RpeDialogSlots.h"
#include "text/TextDialogSlots.h"

class ColorKeyCollection;
class FontCollection;
class GEPKeyCollection;
class MOVESubPanel;
class MyMenu;
class MyTextCtrl;
class ZORPRenderClient;
class MyTreeCtrl;
class wxBitmap;
class wxBitmapButton;
class wxButton;
class wxComboBox;
class wxTextCtrl;
class wxDC;
class wxTreeEvent;
class wxTreeItemId;
class wxRadioBox;
class wxStaticText;

// One colour control that shows a sample; clip bounds of -1 are none.
struct ColorSampleSlot {
    int colorId = 0;
    int companionId = 6399;
    int left = 0, top = 0, size = 0;
    int clipLeft = -1, clipRight = -1, clipTop = -1, clipBottom = -1;
    int offsetX = 0, offsetY = 0;
    std::unique_ptr<wxBitmap> sample;
    // The window the slot was registered on; its paint draws the sample.
    wxWindow* window = nullptr;
    // What the slot's paint shows.
    enum Shown { ShowsNothing, ShowsSample, ShowsHighlight, ShowsClip };
    Shown shown = ShowsNothing;
};

class MyDialog : public wxDialog {
public:
    enum { MaxColorSamples = 10 };

    MyDialog(MyMenu* menu, const wxString& keyword, const wxString& description, wxWindow* parent, wxWindowID id,
             const wxString& title, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
             long style = wxCAPTION | wxTAB_TRAVERSAL | wxSYSTEM_MENU, const wxString& name = "dialogBox");
    ~MyDialog() override;

    // Widens the dialog for its controls' text first (WidenForText).
    int ShowModal() override;
    // Lists and fields sized as a share of the dialog's width can come out
    // narrower than their text (long entries, translations, large fonts): the
    // dialog grows until each shows its whole text, within the display.
    void WidenForText();
    // Moves the OK, Help and Cancel buttons down (the dialog grows) when the
    // controls above reach them.
    void LowerButtonsBelowControls();
    // Widens the dialog until no control reaches past its parent's right edge.
    void GrowToEncloseControls();
    // Moves rows down that reach into the row above them (rows placed at
    // fixed offsets for shorter controls than the toolkit draws); frames
    // around them and the dialog grow.
    void SeparateOverlappingRows();

    // ---- OK flow
    void OnOKButton(wxCommandEvent& event);
    // Runs the validator of the dialog id; true when the id has none.
    bool RunValidator();
    bool ValidateColorPattern(int dialogId);
    // String checks of the validators: an operand expression that ends with
    // a keyword, and balanced brackets in the request's code page.
    bool CheckStringValue(wxString& value, wxString& fieldName, wxString& message);
    wxString CheckBalancedBrackets(const wxString& value, const wxString& fieldName) const;

    // ---- colour samples: registers (or replaces) the slot of a colour
    // control; false when ten other controls hold the slots already.
    bool AddColorSample(int colorId, int companionId, int left, int top, int size, wxWindow* anchor,
                        wxWindow* parent, int clipLeft, int clipRight, int offsetX, int clipTop, int clipBottom,
                        int offsetY);
    int FindSampleSlot(int colorId) const;

    // ---- dialog-wide handlers
    void OnHelpButton(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnPaint(wxPaintEvent& event);
    // Draws every registered colour sample again (redraw mode).
    void RedrawColorSamples(wxCommandEvent& event);
    // Draws the sample whose companion control sent the event.
    void OnMappedComboSelect(wxCommandEvent& event);
    // Draws the colour sample of the control the event names. Without client
    // data a selection renders anew into the slot and refreshes its square;
    // ColorSampleRedraw paints what the slot holds (paint handlers only);
    // ColorSampleClear erases the square.
    void OnColorSelect(wxCommandEvent& event);
    static int ColorSampleRedraw;
    static int ColorSampleClear;
    // Renders the sample of the font (6062) or BAT-key (6064) combo box into
    // the font-sample button.
    void OnFontSampleSelect(wxCommandEvent& event);
    // Paints the samples registered on `window` with `dc` (its paint DC).
    void PaintColorSamples(wxWindow* window, wxDC& dc);
    // Colour controls seen by OnColorSelect, for tests and redraws.
    int m_lastColorSelection = -1;

    // ---- enable-state handlers (a builder calls some once after creating
    // its controls, with an empty event)
    void OnPrevCheck(wxCommandEvent& event);
    void OnRotateParameterCheck(wxCommandEvent& event);
    void OnPositionParameterCheck(wxCommandEvent& event);
    void OnXYCoordsCheck(wxCommandEvent& event);
    void OnPlaneNumberCheck(wxCommandEvent& event);
    void OnCopiesSelectionCheck(wxCommandEvent& event);
    void OnBackSideFormCheck(wxCommandEvent& event);
    void OnEndFlagCheck(wxCommandEvent& event);
    void OnStartStopPageCheck(wxCommandEvent& event);
    void OnRoundedCornersCheck(wxCommandEvent& event);
    void OnMultipleBoxesCheck(wxCommandEvent& event);
    void OnBoxCircleSelect(wxCommandEvent& event);
    void OnKeywordVariantCheck(wxCommandEvent& event);
    void OnKeywordComboSelect(wxCommandEvent& event);
    // Record/page criteria dialog
    void OnRecposFieldCheck(wxCommandEvent& event);
    void OnLineNumberCheck(wxCommandEvent& event);
    void OnRecordCheck(wxCommandEvent& event);
    // SETFONT, INDEXFONT
    void OnFontTypeSelect(wxCommandEvent& event);
    void OnHeightWidthCheck(wxCommandEvent& event);
    // ICALL, SCALL, FCALL
    void OnImageOptionCheck(wxCommandEvent& event);
    void OnScaleFactorCheck(wxCommandEvent& event);
    void OnCallAlignmentCheck(wxCommandEvent& event);
    void OnRotationCheck(wxCommandEvent& event);
    void OnFitInBoxCheck(wxCommandEvent& event);
    void OnResourceCachingCheck(wxCommandEvent& event);
    void OnCallFileText(wxCommandEvent& event);
    void OnEncapsulationSelect(wxCommandEvent& event);
    // Show-string dialog: command type, print position and text alignment
    // set the keyword (shown in the title) and the controls it allows.
    void OnAlignmentSelect(wxCommandEvent& event);
    void UpdateWidthOptions(int commandType);
    void OnColumnWidthCheck(wxCommandEvent& event);
    void OnTextInBoxCheck(wxCommandEvent& event);
    // SETFORM, SETBFORM
    void OnFormNameText(wxCommandEvent& event);
    // Start modes, LMSKIP
    void OnTwoJDTsCheck(wxCommandEvent& event);
    void OnSkipTypeSelect(wxCommandEvent& event);
    // Whether the check box of the id exists and is checked.
    bool IsChecked(int id) const;

    // ---- resource files: Browse (6024-6029), View File (6034, 6035),
    // Preview (6032, 6033) and the preview window's Next and Previous.
    void OnBrowseButton(wxCommandEvent& event);
    void OnViewFileButton(wxCommandEvent& event);
    void OnPreviewButton(wxCommandEvent& event);
    void OnPreviewNextButton(wxCommandEvent& event);
    void OnPreviewPreviousButton(wxCommandEvent& event);
    bool RenderResourcePreview(const wxString& item, int dialogId);

    // ---- DDG sample chooser: button 6135 of the parameters dialog opens it;
    // its chart-type radio box 6141 shows that type's samples.
    void OnDDGSamplesButton(wxCommandEvent& event);
    void OnChartTypeSelect(wxCommandEvent& event);

    // ---- RPE item dialog: the selected line's parts written back into its
    // tree item (false when the colour/pattern refusal was closed with OK),
    // Recpos and Reclen from a selection of the sample data, the change test
    // and the snapshot that guard a selection change.
    bool OnApplyRPELine(wxCommandEvent& event);
    void OnApplyRPEButton(wxCommandEvent& event);
    void OnSelectDataField(wxCommandEvent& event);
    bool IsRPELineChanged();
    void SnapshotRPELine();
    MyTextCtrl* m_alignField = nullptr;
    MyTextCtrl* m_rotateField = nullptr;
    MyTextCtrl* m_xinitField = nullptr;
    MyTextCtrl* m_xdispField = nullptr;
    MyTextCtrl* m_yinitField = nullptr;
    MyTextCtrl* m_ydispField = nullptr;
    MyTextCtrl* m_recposField = nullptr;
    MyTextCtrl* m_reclenField = nullptr;
    wxComboBox* m_fontCombo = nullptr;
    wxComboBox* m_colorCombo = nullptr;
    wxComboBox* m_patternCombo = nullptr;
    wxTextCtrl* m_rpeLineTextField = nullptr;
    wxString m_savedRPEFields[11];
    wxString m_savedRPELineText;
    MyTextCtrl* m_sampleDataField = nullptr;
    wxString m_sampleDataText;
    MyTextCtrl* m_clipStageField = nullptr;
    int m_selectionOffset = 0, m_selectionLength = 0, m_selectionColumn = 0, m_selectionLine = 0;
    bool m_pccMode = false;

    // ---- RPE item dialog: the text of `first`, its later siblings and,
    // depth first, all their descendants, each followed by a line break.
    void ReadRPEItemList(const wxTreeItemId& first, wxString& out);

    // ---- validators of the command dialogs (false keeps the dialog open)
    // Text, colour and variable dialogs
    bool ValidateIndexAlign();
    bool ValidateSetFont();
    bool ValidateIndexColor();
    bool ValidateGraphicPicker();
    bool ValidateSetVar();
    bool ValidateSetTabs();
    bool ValidateIndexLSP();
    bool ValidateCustomColorLists();
    bool ValidateSetCol();
    bool ValidateSetGEP();
    bool ValidateSetDate();
    // Text placement and drawing dialogs
    bool ValidateDrawBox();
    bool ValidateDrawPolygon();
    bool ValidateShowString();
    bool ValidateDrawChart();
    bool ValidateDrawPath();
    bool ValidateSHPath();
    bool ValidateCutMark();
    // Barcode and PDF dialogs
    bool ValidatePDF417();
    bool ValidateFillOMR();
    bool ValidateMaxiCode();
    bool ValidateDataMatrix();
    bool ValidateQRCode();
    bool ValidateUSPS4CB();
    bool ValidateOMRInit();
    bool ValidateSetPIF();
    bool ValidateBookmark();
    bool ValidatePDFDest();
    bool ValidatePDFInfo();
    // Page, form and job dialogs
    bool ValidateSetLKF();
    bool ValidateSetSkip();
    bool ValidateDefineLayout();
    bool ValidateSetPBrk();
    bool ValidateInlineDefinition(int dialogId);
    bool ValidateResourceName(int dialogId);
    bool ValidateSetPageNumber();
    bool ValidateAccLog();
    bool ValidateSetProject();
    bool ValidateZSort();
    // Parameter, record and XML-processing dialogs
    bool ValidateSetParams();
    bool ConfirmSaveRPEItem();
    // The RPE tree's guard before its selection moves: offers to apply the
    // changed line and vetoes the move when the apply was refused.
    void ConfirmSaveRPEItem(wxTreeEvent& event);

    // ---- members
    wxButton* m_okButton = nullptr;
    wxButton* m_cancelButton = nullptr;
    wxButton* m_helpButton = nullptr;
    wxString m_description;
    wxString m_keyword;
    MyTextCtrl* m_mainText = nullptr;
    wxStaticText* m_sampleCaption = nullptr;
    wxBitmapButton* m_fontSampleButton = nullptr;
    MyTreeCtrl* m_rpeTree = nullptr;
    wxFont m_dialogFont;
    wxRadioBox* m_radioBoxes[5] = {};
    MyMenu* m_menu = nullptr;
    int m_radioSelections[5] = {};
    int m_sampleOriginX = 0, m_sampleOriginY = 0;
    wxArrayInt m_sampleIds;
    ColorSampleSlot m_samples[MaxColorSamples];
    bool m_sampleBeingDrawn = false;
    bool m_sampleCaptionShown = false;
    bool m_allowNoColorPattern = false;
    MOVESubPanel* m_positionPanel = nullptr;
    wxString m_mainTextValue;
    GEPKeyCollection* m_gepKeys = nullptr;
    ZORPRenderClient* m_renderClient = nullptr;
    FontCollection* m_fonts = nullptr;
    ColorKeyCollection* m_colorKeys = nullptr;

    TextDialogSlots m_text;
    DrawingDialogSlots m_drawing;
    BarcodeDialogSlots m_barcode;
    PageDialogSlots m_page;
    RecordDialogSlots m_record;
    MarkingDialogSlots m_marking;
    CallDialogSlots m_call;
    JobDialogSlots m_job;
    RpeDialogSlots m_rpe;
    DialogRows m_rows;

private:
    void DrawSlot(ColorSampleSlot& slot, wxDC& dc);
    void ShowSampleCaption(int colorId, const wxString& shown, bool unknown, int size, int visibleHeight, bool clear);

    wxDECLARE_EVENT_TABLE();
};

// Builders own their dialog for one call: it is destroyed once read, so
// hidden dialogs do not pile up under the parent window.
struct MyDialogDestroyer {
    void operator()(wxDialog* dialog) const {
        if (dialog) dialog->Destroy();
    }
};
using MyDialogPtr = std::unique_ptr<MyDialog, MyDialogDestroyer>;

// A panel of a command dialog whose paint redraws the dialog's samples.
class MyPanel : public wxPanel {
public:
    MyPanel(MyDialog* owner, wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL)
        : wxPanel(parent, id, pos, size, style), m_owner(owner) {}
    void OnPaint(wxPaintEvent& event);

private:
    MyDialog* m_owner;
    wxDECLARE_EVENT_TABLE();
};

// The scrolled window that carries colour samples: its scroll offset becomes
// the dialog's sample origin.
class ScrolledColorSampleWindow : public wxScrolledWindow {
public:
    ScrolledColorSampleWindow(MyDialog* owner, wxWindow* parent, wxWindowID id = wxID_ANY,
                              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize)
        : wxScrolledWindow(parent, id, pos, size), m_owner(owner) {}
    void OnPaint(wxPaintEvent& event);

private:
    MyDialog* m_owner;
    wxDECLARE_EVENT_TABLE();
};
