// The menu of one edit request: the popup menu of commands (its event table
// routes the command ids to the dispatch, which runs the command-dialog
// builders of the families' tables, BuilderTable.h), the dialogs' layout
// helpers, and (through EditRequest) the request's state and result.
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

private:
    // Runs the builder of that name (or the test stand-in for it).
    bool RunBuilder(const char* builder, int action, const wxString& keyword, int definition = -1,
                    bool textFlowAllowed = false);
    bool RunEditAction(bool& operandEdit);
    bool RunInsertAction(int id);

    wxDECLARE_EVENT_TABLE();
};
