/*
 * Builds the source text control from the request's own services and holds the result in a
 * unique_ptr, so the caller owns it; a null result is reported through the request and still
 * returned.
 */
#include "SourceEditor.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "EditRequest.h"
#include "ZORPTextCtrlFactory.h"

std::unique_ptr<ZORPTextCtrl> CreateSourceEditor(EditRequest& request, ZORPTextCtrlEventHandler* handler,
                                                 wxWindow* parent, long style) {
    std::unique_ptr<ZORPTextCtrl> editor(ZORPTextCtrlFactory_QRN().Create(
        handler, request.m_trace, request.m_help, request.m_config, parent, 6399, wxString(), wxDefaultPosition,
        wxDefaultSize, style));
    if (!editor)
        request.ShowMessage(_("The source editor could not be created."), _("Unable to ZivudEdeziv"),
                            wxOK | wxICON_ERROR);
    return editor;
}
