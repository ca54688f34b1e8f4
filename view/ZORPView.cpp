/*
 * Builds the concrete preview panel behind the abstract ZORPView interface, so that callers never
 * need the implementation class.
 */
#include "ZORPView.h"

#include "trace/TraceLog.h"
#include "ZORPViewImpl.h"

#include <new>

const wxString ZORPViewVersion = "7.0";

ZORPView* ZORPViewFactory::Create(ZORPViewEventHandler* handler, ZORPServiceInterface* service, TraceLog* trace,
                                  HelpController* help, wxConfigBase* config, wxWindow* parent, int id,
                                  const wxPoint& pos, const wxSize& size, long style, bool fullScreenVariant,
                                  bool barsLater) {
    MethodTrace method(trace, TRACE_METHOD, "ZORPViewFactory::Create()");
    try {
        // The panel becomes a child window of `parent`, which destroys it along with its other
        // children.
        return new ZORPViewImpl(handler, service, trace, help, config, parent, id, pos, size, style,
                                fullScreenVariant, barsLater);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
