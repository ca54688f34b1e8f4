/*
 * Declares the concrete job-ticket panel, which keeps a pointer to its command tree and rebuilds
 * that tree on notice, with m_ready holding back notices during construction.
 */
#pragma once

#include "KWBPanel.h"

class KWBTreeCtrl;

class KWBPanelImpl : public KWBPanel {
public:
    KWBPanelImpl(TraceLog* log, HelpController* help, wxConfigBase* config, TextResourceProxy* proxy,
                 wxWindow* parent, int id);
    ~KWBPanelImpl() override;

    // Rebuilds the tree once the panel is ready.
    void NotifyUpdateViewRequired() override;
    KWBTreeCtrl* GetTree() { return m_tree; }

private:
    TraceLog* m_log;
    HelpController* m_help;
    wxConfigBase* m_config;
    TextResourceProxy* m_proxy;
    wxWindow* m_parent;
    KWBTreeCtrl* m_tree;
    bool m_ready = false;
};
