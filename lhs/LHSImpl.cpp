#include "LHSImpl.h"

#include "TraceLog.h"

LHSImpl::LHSImpl(LHSEventHandler* handler, TraceLog* trace, HelpController* help, wxConfigBase* config,
                 wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : LHS(parent, id, pos, size, style), m_handler(handler), m_trace(trace), m_help(help), m_config(config) {}

LHSImpl::~LHSImpl() { NotifyCycleEnd(); }

bool LHSImpl::NotifyCycleStart() { return true; }

bool LHSImpl::Commit() { return true; }

bool LHSImpl::NotifyCycleEnd() {
    for (size_t i = 0; i < m_sourceElements.GetCount(); ++i) delete m_sourceElements[i];
    m_sourceElements.Clear();
    return true;
}

ArrayOfSourceElement& LHSImpl::GetSourceElements() { return m_sourceElements; }

LHS* LHSFactory::Create(LHSEventHandler* handler, TraceLog* trace, HelpController* help, wxConfigBase* config,
                        wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
    MethodTrace mt(trace, 512, "LHSFactory::Create()");
    return new LHSImpl(handler, trace, help, config, parent, id, pos, size, style);
}

wxString ZORPSourceElementTypeToString(ZORP_SOURCE_ELEMENT_TYPE) { return "NOT"; }
