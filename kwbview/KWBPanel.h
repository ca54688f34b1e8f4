// The job-ticket panel: one KWB ticket as its source editor (model page) and as
// a tree of its commands grouped by kind (view page).
#pragma once

#include "ui/MVCPanel.h"

#include <wx/string.h>

class HelpController;
class TextResourceProxy;
class TraceLog;
class wxConfigBase;

class KWBPanel : public MVCPanel {
public:
    ~KWBPanel() override;
    void NotifyUpdateViewRequired() override {}

protected:
    KWBPanel(TraceLog* log, HelpController* help, wxConfigBase* config, TextResourceProxy* proxy, wxWindow* parent,
             int id);
};

class KWBPanelFactory {
public:
    KWBPanelFactory() = default;
    KWBPanelFactory(const KWBPanelFactory&) = default;
    KWBPanelFactory& operator=(const KWBPanelFactory&) = default;
    virtual ~KWBPanelFactory() = default;

    // The caller owns the panel (a child window of parent).
    virtual KWBPanel* Create(TraceLog* log, HelpController* help, wxConfigBase* config, TextResourceProxy* proxy,
                             wxWindow* parent, int id);
};

extern const wxString KWBPanelVersion;

// The factory's Create as a plain C name, for a program that loads the
// library when such a panel is first needed (dlsym).
extern "C" KWBPanel* ZORPKWBPanelCreate(TraceLog* log, HelpController* help, wxConfigBase* config,
                                        TextResourceProxy* proxy, wxWindow* parent, int id);
