// The menu of one edit request: the popup menu of commands (its event table
// routes the command ids to the dispatch), the host of every command-dialog
// builder, and (through EditRequest) the request's state and result.
#pragma once

#include <wx/layout.h>
#include <wx/menu.h>

#include <functional>

#include "EditRequest.h"

class MyDialog;
class MyTextCtrl;
struct MenuContext;

class MyMenu : public wxMenu, public EditRequest {
public:
    // The request of one edit; `window` is only measured (character size).
    MyMenu(wxWindow* window, TextRightClickHandler* handler);
    // A bare menu: every field empty; copies nothing from a handler.
    MyMenu(const wxString& title, long style);
    ~MyMenu() override;

    // Builds the command menu on this menu from the context of the request.
    void BuildCommandMenu(const MenuContext& context);

    // The dispatch of the command ids (100-233, 244-247).
    void OnMenu(wxCommandEvent& event);

    // Which builder a call goes to, for the test seam below.
    struct BuilderCall {
        const char* builder;  // e.g. "ZORPSetFontCmd"
        int action;
        wxString keyword;
        int definition;        // ZORPListedKeywordCmd's row, else -1
        bool textFlowAllowed;  // ZORPSelectGEPColorCmd
    };
    // Tests stand in for the builders: while a stand-in is set, every
    // builder call goes to it instead (it may write the result fields).
    using BuilderStandIn = std::function<bool(MyMenu& request, const BuilderCall& call)>;
    static void SetBuilderStandIn(BuilderStandIn standIn);

    // Every keyword a command dialog can be opened for (the insert and edit
    // tables); a dialog's Help button looks its keyword up in the reference.
    static wxArrayString DialogKeywords();

    // ---- builders of the command dialogs (true when confirmed and the
    // result fields are written; false when cancelled or nothing to edit)
    // Text, colour and variable dialogs: colours
    bool ZORPSetColCmd(int action, const wxString& keyword);
    bool ZORPSetGEPCmd(int action, const wxString& keyword);
    bool ZORPIndexColorCmd(int action, const wxString& keyword);
    void ZORPCustomColorListsCmd();
    bool ZORPSelectGEPColorCmd(int action, bool textFlowAllowed);
    bool ZORPSelectColorKeyCmd(int action);
    bool ZORPSelectBATKeyCmd(int action);
    // Text, colour and variable dialogs: text and variables
    bool ZORPSetVarCmd(int action, const wxString& keyword);
    bool ZORPStoreVarCmd(int action, const wxString& keyword);
    bool ZORPSetDateCmd(int action, const wxString& keyword);
    bool ZORPIndexLSPCmd(int action, const wxString& keyword);
    bool ZORPIndexAlignCmd(int action, const wxString& keyword);
    bool ZORPSetTabsCmd(int action, const wxString& keyword);
    bool ZORPSetFontCmd(int action, const wxString& keyword);
    bool ZORPSetKernCmd(int action, const wxString& keyword);
    bool ZORPLMSkipCmd(int action);
    bool ZORPSelectFontCmd(int action);
    bool ZORPSelectFontIndexCmd(int action);
    bool ZORPSelectSystemVariableCmd(int action);
    // Text placement and drawing dialogs
    bool ZORPDrawChartCmd(int action, const wxString& keyword);
    bool ZORPCutMarkCmd(int action, const wxString& keyword);
    bool ZORPSHPathCmd(int action, const wxString& keyword);
    bool ZORPDrawPathCmd(int action, const wxString& keyword);
    bool ZORPShowStringCmd(int action, const wxString& keyword);
    bool ZORPSHGlyphCmd(int action, const wxString& keyword);
    bool ZORPMoveCmd(int action, const wxString& keyword);
    bool ZORPDrawBoxCmd(int action, const wxString& keyword);
    bool ZORPDrawPolCmd(int action);
    // Barcode and PDF dialogs
    bool ZORPPDF417Cmd(int action, const wxString& keyword);
    bool ZORPFillOMRCmd(int action, const wxString& keyword);
    bool ZORPMaxiCodeCmd(int action, const wxString& keyword);
    bool ZORPDataMatrixCmd(int action, const wxString& keyword);
    bool ZORPQRCodeCmd(int action, const wxString& keyword);
    bool ZORPUSPS4CBCmd(int action, const wxString& keyword);
    bool ZORPOMRInitCmd(int action, const wxString& keyword);
    bool ZORPSetPIFCmd(int action, const wxString& keyword);
    bool ZORPBookmarkCmd(int action, const wxString& keyword);
    bool ZORPPDFDestCmd(int action, const wxString& keyword);
    bool ZORPPDFOpenCmd(int action, const wxString& keyword);
    bool ZORPPDFInfoCmd(int action, const wxString& keyword);
    // Page, form and job dialogs
    bool ZORPSetLKFCmd(int action, const wxString& keyword);
    bool ZORPSetMediaCmd(int action, const wxString& keyword);
    bool ZORPSetSkipCmd(int action, const wxString& keyword);
    bool ZORPAccLogCmd(int action, const wxString& keyword);
    bool ZORPSetPBrkCmd(int action, const wxString& keyword);
    bool ZORPZSortCmd(int action);
    bool ZORPDefineLayoutCmd(int action, const wxString& keyword);
    bool ZORPSetPageDefCmd(int action);
    bool ZORPStartModeCmd(int action, const wxString& keyword);
    bool ZORPSetFinishingCmd(int action, const wxString& keyword);
    bool ZORPNoDialogCmd(int action, const wxString& keyword);
    bool ZORPListedKeywordCmd(int action, const wxString& keyword, int definition);
    bool ZORPKeywordOnlyCmd(int action, const wxString& keyword);
    bool ZORPOneValueCmd(int action, const wxString& keyword, const wxString& commandText, wxWindow* parent);
    bool ZORPSetFrameCmd(int action, const wxString& keyword);
    bool ZORPSetFormCmd(int action, const wxString& keyword);
    bool ZORPRunCmd(int action, const wxString& keyword);
    bool ZORPSetPageNumberCmd(int action);
    bool ZORPSetZebraCmd(int action);
    bool ZORPImageCallCmd(int action, const wxString& keyword);
    // Parameter, record and XML-processing dialogs
    bool ZORPSetParamsCmd(int action, wxString keyword);
    bool ZORPGetFieldCmd(int action, const wxString& keyword);
    bool ZORPRPEItemCmd(int action, const wxString& keyword);
    bool ZORPXPDItemCmd(int action, const wxString& keyword);
    // Yinit and Ydisp of an RPE entry line and their positions; what cannot
    // be read stays as it was.
    void GetRPEYinitYdisp(const wxString& line, wxString& yinit, wxString& ydisp, int* yinitPos, int* ydispPos);
    // The resource properties dialog
    bool ZORPResourcePropertiesCmd(const wxString& name, const wxString& type);

    // ---- layout helpers of the command dialogs (constraints only; the
    // builder lays the dialog out when every control is placed)
    void PlaceControl(MyDialog* dialog, wxWindow* sibling, wxEdge siblingEdge, wxWindow* label, wxWindow* control,
                      int widthPercent, int topMargin, int labelOffset, int controlOffset);
    void PlaceControlBelow(MyDialog* dialog, wxWindow* sibling, wxEdge siblingEdge, wxWindow* label,
                           wxWindow* control, int widthPercent, int topMargin, int labelOffset, int controlOffset,
                           int tallHeight);
    void PlaceControlBeside(MyDialog* dialog, wxWindow* neighbour, wxEdge neighbourEdge, wxWindow* control,
                            int widthPercent, int topMargin);
    void PlaceControlAbove(wxWindow* below, wxWindow* control);

    // Checks one entry field: trims its value in place and returns the
    // message line for a bad value (empty when acceptable); the focus moves
    // to the field when there is a message.
    wxString CheckParameterValue(MyTextCtrl* field, wxWindow* label, bool wholeNumber, double minimum,
                                 double maximum);

    enum class Builder;

private:
    bool RunBuilder(Builder builder, int action, const wxString& keyword, int definition = -1,
                    bool textFlowAllowed = false);
    bool RunEditAction(bool& operandEdit);
    bool RunInsertAction(int id);

    wxDECLARE_EVENT_TABLE();
};
