/*
 * Creates the text control behind the factory interface and turns running out of memory into a
 * null result; any other exception goes on to the caller.
 */
#include "ZORPTextCtrlFactory.h"

#include "ZORPTextCtrlImpl.h"

#include <new>

ZORPTextCtrl* ZORPTextCtrlFactory_QRN::Create(ZORPTextCtrlEventHandler* handler, TraceLog* trace,
                                              HelpController* help, wxConfigBase* config, wxWindow* parent, int id,
                                              const wxString& value, const wxPoint& pos, const wxSize& size, long) {
    try {
        return new ZORPTextCtrlImpl(handler, trace, help, config, parent, id, value, pos, size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
