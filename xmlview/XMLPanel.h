// The XML panel: one XML resource as its source editor (model page) and as a
// read-only tree of its elements (view page).
#pragma once

#include "ui/MVCPanel.h"

#include <wx/string.h>

class HelpController;
class TextResourceProxy;
class TraceLog;
class wxConfigBase;

class XMLPanel : public MVCPanel {
public:
    ~XMLPanel() override;
    void NotifyUpdateViewRequired() override {}

protected:
    XMLPanel(TraceLog* log, HelpController* help, wxConfigBase* config, TextResourceProxy* proxy, wxWindow* parent,
             int id);
};

class XMLPanelFactory {
public:
    XMLPanelFactory() = default;
    XMLPanelFactory(const XMLPanelFactory&) = default;
    XMLPanelFactory& operator=(const XMLPanelFactory&) = default;
    virtual ~XMLPanelFactory() = default;

    // The caller owns the panel (a child window of parent).
    virtual XMLPanel* Create(TraceLog* log, HelpController* help, wxConfigBase* config, TextResourceProxy* proxy,
                             wxWindow* parent, int id);
};

extern const wxString XMLPanelVersion;

// The factory's Create as a plain C name, for a program that loads the
// library when such a panel is first needed (dlsym).
extern "C" XMLPanel* ZORPXMLPanelCreate(TraceLog* log, HelpController* help, wxConfigBase* config,
                                        TextResourceProxy* proxy, wxWindow* parent, int id);
