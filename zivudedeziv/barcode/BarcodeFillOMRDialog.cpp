// The OMR fill dialog: the response string, the parameter array edited
// through the parameter dialog, and the move in front.
#include <wx/button.h>
#include <wx/intl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "BarcodeBuilders.h"
#include "BarcodeFillOMR.h"
#include "MOVESubPanel.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "ParamsBuilders.h"

namespace {

// "Edit...": the parameter dialog on the array; "[]" stands for none.
void EditFillOMRParameters(MyMenu& menu, MyTextCtrl& parameters) {
    wxString text = parameters.GetValue();
    if (text.empty()) text = "[]";
    // The nested dialog keeps the command start of this one.
    const int start = menu.m_replaceStart;
    const wxString saved = menu.m_commandText;
    const bool ok = ZORPSetParamsCmd(menu, 302, text + " FILLOMR");
    wxString result = menu.m_commandText;
    menu.m_replaceStart = start;
    menu.m_commandText = saved;
    if (!ok) return;
    if (result == "[]") result.clear();
    parameters.SetValue(result);
}

}  // namespace

bool ZORPFillOMRCmd(MyMenu& menu, int action, const wxString& keyword) {
    const bool edit = action != 301;
    FillOMRSettings s;
    s.move.x = wxString::Format("%d", menu.m_pickX);
    s.move.y = wxString::Format("%d", menu.m_pickY);
    if (edit && !ReadFillOMRCommand(menu, keyword, s)) return false;

    const wxString title = wxString::Format(edit ? _("Edit %s Command") : _("Insert %s Command"), keyword);
    const int W = 5 * (menu.m_extraWidth + 100);
    MyDialog* d = new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6158, title, wxDefaultPosition,
                               wxSize(W, menu.m_extraHeight + 470));
    const MyDialogPtr owner(d);
    d->CentreOnParent(wxBOTH);
    const int X = 125 + menu.m_extraWidth;
    // The label comes first: the validator finds it as the field's previous sibling.
    new wxStaticText(d, 6399, _("Response String"), wxPoint(16, 50));
    auto* response = new MyTextCtrl(d, 6399, edit ? s.response : wxString("()"), wxPoint(X, 20),
                                    wxSize(W * 65 / 100, 80), wxTE_MULTILINE, 0x144);
    auto* parameters = new MyTextCtrl(d, 6399, s.parameters, wxPoint(16, 134), wxSize(W * 65 / 100, 72),
                                      wxTE_MULTILINE | wxTE_READONLY, 0);
    auto* editButton = new wxButton(d, 6325, _("Edit..."), wxPoint(16 + W * 65 / 100 + 6, 134));
    auto* parametersFrame = new wxStaticBox(d, 6399, _("FILLOMR Parameters"), wxPoint(10, 112), wxSize(W - 20, 106));
    d->m_barcode.controls[0] = response;
    d->m_barcode.controls[1] = parameters;
    editButton->Bind(wxEVT_BUTTON, [&menu, parameters](wxCommandEvent&) { EditFillOMRParameters(menu, *parameters); });
    // The position rows start below the parameters' frame, not inside it.
    d->m_positionPanel = new MOVESubPanel(d, parametersFrame, false, s.move.gep, 20, s.move.x, s.move.y, s.move.moveH,
                                          s.move.moveHR, s.move.moveTo, 23, 10, 0);
    new wxStaticText(d, 6399,
                     _("Characters in the response String are case specific and must be contained in the map "
                       "string (/OMRMap)."),
                     wxPoint(W * 4 / 100, 380), wxSize(W * 92 / 100, 48), wxALIGN_CENTRE_HORIZONTAL);
    d->Layout();

    if (d->ShowModal() != 5100) return false;
    WriteFillOMRCommand(menu, s, response->GetValue(), parameters->GetValue(), d->m_positionPanel->GetMoveText(), edit);
    return true;
}
