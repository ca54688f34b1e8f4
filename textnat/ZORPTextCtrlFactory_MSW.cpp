/*
 * Makes the native control behind the factory interface, turning failed allocation into a null
 * result.
 */
#include "ZORPTextCtrlFactory_MSW.h"

#include "NativeTextCtrl.h"

#include <new>

ZORPTextCtrl* ZORPTextCtrlFactory_MSW::Create(ZORPTextCtrlEventHandler* handler, TraceLog* trace,
                                              HelpController* help, wxConfigBase* config, wxWindow* parent, int id,
                                              const wxString& value, const wxPoint& pos, const wxSize& size,
                                              long style) {
    try {
        // Only std::bad_alloc becomes null; another exception thrown by the constructor passes on
        // to the caller.
        return new NativeTextCtrl(handler, trace, help, config, parent, id, value, pos, size, style);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
