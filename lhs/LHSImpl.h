// The source-element component.
#pragma once

#include "LHS.h"

class LHSImpl : public LHS {
public:
    LHSImpl(LHSEventHandler* handler, TraceLog* trace, HelpController* help, wxConfigBase* config,
            wxWindow* parent = nullptr, int id = -1, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize, long style = 0);
    ~LHSImpl() override;
    LHSImpl(const LHSImpl&) = delete;
    LHSImpl& operator=(const LHSImpl&) = delete;

    bool NotifyCycleStart() override;
    bool Commit() override;
    bool NotifyCycleEnd() override;
    ArrayOfSourceElement& GetSourceElements() override;

private:
    LHSEventHandler* m_handler;
    TraceLog* m_trace;
    HelpController* m_help;
    wxConfigBase* m_config;
    ArrayOfSourceElement m_sourceElements;
};
