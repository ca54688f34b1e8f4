/*
 * Supplies the panel's base class and the two ways to create a panel. The exported C function goes
 * through a temporary factory, whose Create returns a KWBPanelImpl as a KWBPanel, so callers need
 * not know the concrete class.
 */
#include "KWBPanel.h"

#include "KWBPanelImpl.h"
#include "trace/TraceLog.h"

const wxString KWBPanelVersion = "0.0";

KWBPanel::KWBPanel(TraceLog* log, HelpController*, wxConfigBase*, TextResourceProxy*, wxWindow* parent, int id)
    : MVCPanel(log, parent, id) {}

KWBPanel::~KWBPanel() = default;

KWBPanel* KWBPanelFactory::Create(TraceLog* log, HelpController* help, wxConfigBase* config,
                                  TextResourceProxy* proxy, wxWindow* parent, int id) {
    MethodTrace mt(log, TRACE_METHOD, "KWBPanelFactory::Create()");
    return new KWBPanelImpl(log, help, config, proxy, parent, id);
}

KWBPanel* ZORPKWBPanelCreate(TraceLog* log, HelpController* help, wxConfigBase* config, TextResourceProxy* proxy,
                             wxWindow* parent, int id) {
    return KWBPanelFactory().Create(log, help, config, proxy, parent, id);
}
