/*
 * Creates the panel behind its abstract type: the C entry point uses a temporary factory, whose
 * Create returns a new XMLPanelImpl.
 */
#include "XMLPanel.h"

#include "trace/TraceLog.h"
#include "XMLPanelImpl.h"

const wxString XMLPanelVersion = "0.0";

// The base takes only log, parent and id; XMLPanelImpl keeps the other arguments itself.
XMLPanel::XMLPanel(TraceLog* log, HelpController*, wxConfigBase*, TextResourceProxy*, wxWindow* parent, int id)
    : MVCPanel(log, parent, id) {}

XMLPanel::~XMLPanel() = default;

XMLPanel* XMLPanelFactory::Create(TraceLog* log, HelpController* help, wxConfigBase* config,
                                  TextResourceProxy* proxy, wxWindow* parent, int id) {
    MethodTrace mt(log, TRACE_METHOD, "XMLPanelFactory::Create()");
    return new XMLPanelImpl(log, help, config, proxy, parent, id);
}

XMLPanel* ZORPXMLPanelCreate(TraceLog* log, HelpController* help, wxConfigBase* config, TextResourceProxy* proxy,
                             wxWindow* parent, int id) {
    return XMLPanelFactory().Create(log, help, config, proxy, parent, id);
}
