#include "XMLPanelImpl.h"

#include "ui/MVCPanelPages.h"
#include "TextResourceProxy.h"
#include "trace/TraceLog.h"
#include "XMLTreeCtrl.h"

XMLPanelImpl::XMLPanelImpl(TraceLog* log, HelpController* help, wxConfigBase* config, TextResourceProxy* proxy,
                           wxWindow* parent, int id)
    : XMLPanel(log, help, config, proxy, parent, id),
      m_log(log),
      m_help(help),
      m_config(config),
      m_proxy(proxy),
      m_parent(parent),
      m_tree(nullptr) {
    MethodTrace mt(log, TRACE_METHOD, "XMLPanelImpl::XMLPanelImpl()");
    // The tree builds itself before the pages exist.
    m_tree = new XMLTreeCtrl(log, help, config, proxy, this, wxID_ANY);
    const wxString name = proxy ? proxy->GetName() : wxString();
    MVCPanelAddSourceAndView(*this, proxy ? proxy->GetWindow() : nullptr, name, m_tree);
    m_ready = true;
}

// The tree is a page of this notebook: the notebook destroys it with itself.
XMLPanelImpl::~XMLPanelImpl() = default;

void XMLPanelImpl::NotifyUpdateViewRequired() {
    if (m_ready) m_tree->UpdateTree();
}
