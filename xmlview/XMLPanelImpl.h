/*
 * Joins the panel to its element tree and passes update notices on to it.
 */
#pragma once

#include "XMLPanel.h"

class XMLTreeCtrl;

class XMLPanelImpl : public XMLPanel {
public:
    XMLPanelImpl(TraceLog* log, HelpController* help, wxConfigBase* config, TextResourceProxy* proxy,
                 wxWindow* parent, int id);
    ~XMLPanelImpl() override;

    // Rebuilds the tree once the panel is ready.
    void NotifyUpdateViewRequired() override;
    XMLTreeCtrl* GetTree() { return m_tree; }

private:
    TraceLog* m_log;
    HelpController* m_help;
    wxConfigBase* m_config;
    TextResourceProxy* m_proxy;
    wxWindow* m_parent;
    XMLTreeCtrl* m_tree;
    // Turns true as the constructor's last step; a notice that comes earlier is ignored, as m_tree
    // may still be null.
    bool m_ready = false;
};
