/*
 * Builds the two-page panel and passes update notices on to its command tree. The constructor
 * creates the tree, adds the source and tree pages, and only then sets m_ready and fills the tree.
 */
#include "KWBPanelImpl.h"

#include "KWBTreeCtrl.h"
#include "ui/MVCPanelPages.h"
#include "TextResourceProxy.h"
#include "trace/TraceLog.h"

KWBPanelImpl::KWBPanelImpl(TraceLog* log, HelpController* help, wxConfigBase* config, TextResourceProxy* proxy,
                           wxWindow* parent, int id)
    : KWBPanel(log, help, config, proxy, parent, id),
      m_log(log),
      m_help(help),
      m_config(config),
      m_proxy(proxy),
      m_parent(parent),
      m_tree(nullptr) {
    MethodTrace mt(log, TRACE_METHOD, "KWBPanelImpl::KWBPanelImpl()");
    m_tree = new KWBTreeCtrl(log, help, config, proxy, this, wxID_ANY);
    const wxString name = proxy ? proxy->GetName() : wxString();
    MVCPanelAddSourceAndView(*this, proxy ? proxy->GetWindow() : nullptr, name, m_tree);
    // Notices that arrive while the pages are being added are ignored; the UpdateTree call below
    // makes up for them.
    m_ready = true;
    m_tree->UpdateTree();
}

// The tree is a page of this notebook: the notebook destroys it with itself.
KWBPanelImpl::~KWBPanelImpl() = default;

void KWBPanelImpl::NotifyUpdateViewRequired() {
    if (m_ready) m_tree->UpdateTree();
}
