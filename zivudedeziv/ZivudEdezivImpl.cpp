/*
 * Implements the editor interface with calls that are traced but change no text. The constructor
 * hands its pointers to the base class and keeps copies; the destructor frees none of them.
 */
#include "ZivudEdezivImpl.h"

#include "TraceLog.h"

ZivudEdezivImpl::ZivudEdezivImpl(TraceLog* trace, HelpController* help, wxConfigBase* config, wxWindow* parent)
    : ZivudEdeziv(trace, help, config, parent),
      m_trace(trace),
      m_help(help),
      m_config(config),
      m_parent(parent),
      m_handler(nullptr) {
    MethodTrace mt(trace, 512, "ZivudEdezivImpl::ZivudEdezivImpl()");
}

ZivudEdezivImpl::~ZivudEdezivImpl() { MethodTrace mt(m_trace, 512, "ZivudEdezivImpl::~ZivudEdezivImpl()"); }

int ZivudEdezivImpl::Edit(int, int, int, wxString* resultText, int, int, int, int, wxString*, int, wxString*,
                          wxString*, wxString*, wxString*, ZORPProject*, int) {
    MethodTrace mt(m_trace, 512, "ZivudEdezivImpl::Edit()");
    // A caller that passes a result string gets it back empty, together with -1, which
    // m_lastResult also keeps.
    if (resultText) resultText->clear();
    m_lastResult = -1;
    return m_lastResult;
}

void ZivudEdezivImpl::NotifyJobStart(wxString) { MethodTrace mt(m_trace, 512, "ZivudEdezivImpl::NotifyJobStart()"); }
