/*
 * Hands each edit request to a single TextRightClickHandler, which the constructor makes and loads
 * with the definitions from the configured directories. Edit and EditRange first call Remember,
 * which stores the arguments and resets the result to -1, then let the handler overwrite that
 * result, trace it and return it. Without a handler the -1 stands, which callers read as no
 * change.
 */
#include "ZivudEdezivImpl.h"

#include <wx/config.h>

#include <new>

#include "TextRightClickHandler.h"
#include "colour/ColorCustomLists.h"
#include "trace/TraceLog.h"

ZivudEdezivImpl::ZivudEdezivImpl(TraceLog* trace, HelpController* help, wxConfigBase* config, wxWindow* parent)
    : ZivudEdeziv(trace, help, config, parent),
      m_trace(trace),
      m_help(help),
      m_config(config),
      m_parent(parent),
      m_handler(nullptr) {
    MethodTrace mt(trace, 512, "ZivudEdezivImpl::ZivudEdezivImpl()");
    // A failed allocation leaves the handler null and the component still answers calls, so every
    // use of m_handler has to be guarded.
    m_handler = new (std::nothrow) TextRightClickHandler(parent, trace, config);
    wxString vsDir, qmfDir;
    // Without a configuration, or when a key is missing from it, the directory stays empty;
    // LoadDefinitions is called all the same.
    if (config) {
        config->Read("vsdir", &vsDir);
        config->Read("qmfdir", &qmfDir);
    }
    if (m_handler) m_handler->LoadDefinitions(vsDir, qmfDir);
}

ZivudEdezivImpl::~ZivudEdezivImpl() {
    MethodTrace mt(m_trace, 512, "ZivudEdezivImpl::~ZivudEdezivImpl()");
    delete m_handler;
    ReleaseColorListSwatches();
}

void ZivudEdezivImpl::Remember(wxString* resultText, int popupX, int popupY, int pickX, int pickY,
                               wxString* resourceType, int cursor, wxString* text, wxString* sampleData,
                               wxString* jobInfo, ZORPProject* project, int mode) {
    // Only the addresses of the strings and the project are kept. They belong to the caller and
    // may be gone once the call returns, so these fields must not be dereferenced later.
    m_lastText = resultText;
    m_lastX = popupX;
    m_lastY = popupY;
    m_lastPickX = pickX;
    m_lastPickY = pickY;
    m_lastType = resourceType;
    m_lastCursor = cursor;
    m_lastSource = text;
    m_lastSample = sampleData;
    m_lastJobInfo = jobInfo;
    m_lastProject = project;
    m_lastMode = mode;
    // EditRange relies on this reset: it has no branch of its own for a null handler and would
    // otherwise return the result of the previous request.
    m_lastResult = -1;
}

int ZivudEdezivImpl::Edit(int eolMode, int encoding, int codePage, wxString* resultText, int popupX, int popupY,
                          int pickX, int pickY, wxString* resourceType, int cursor, wxString* text,
                          wxString* sampleData, wxString* jobInfo, wxString* systemText, ZORPProject* project,
                          int mode) {
    MethodTrace mt(m_trace, 512, "ZivudEdezivImpl::Edit()");
    Remember(resultText, popupX, popupY, pickX, pickY, resourceType, cursor, text, sampleData, jobInfo, project, mode);
    if (m_handler) {
        m_lastResult = m_handler->HandleRightClick(resultText, m_parent, m_help, popupX, popupY, pickX, pickY,
                                                   eolMode, encoding, codePage, resourceType, cursor, text,
                                                   sampleData, jobInfo, systemText, project, mode);
    } else if (resultText) {
        // Keeps the promise that a result of -1 comes with an empty text, even if the caller
        // passed in a used string.
        resultText->clear();
    }
    if (m_trace) {
        // A null resultText is traced as an empty string rather than dereferenced.
        const wxString shown = resultText ? *resultText : wxString();
        m_trace->Trace(1, "ZivudEdezivImpl::Edit(), Returning %d, '%s'", m_lastResult, EllipsizeString(shown));
    }
    return m_lastResult;
}

int ZivudEdezivImpl::EditRange(int eolMode, int encoding, int codePage, ZivudEdezivChange* change, int popupX,
                               int popupY, int pickX, int pickY, wxString* resourceType, int cursor, wxString* text,
                               wxString* sampleData, wxString* jobInfo, wxString* systemText, ZORPProject* project,
                               int mode) {
    MethodTrace mt(m_trace, 512, "ZivudEdezivImpl::EditRange()");
    // The range form has no whole result text, so null replaces any pointer remembered from an
    // earlier Edit.
    Remember(nullptr, popupX, popupY, pickX, pickY, resourceType, cursor, text, sampleData, jobInfo, project, mode);
    if (m_handler)
        m_lastResult = m_handler->HandleRightClickRange(change, m_parent, m_help, popupX, popupY, pickX, pickY,
                                                        eolMode, encoding, codePage, resourceType, cursor, text,
                                                        sampleData, jobInfo, systemText, project, mode);
    // The handler fills the change only for a result of 0 or more. For -1 or -2 its fields say
    // nothing about this request, so just the number is traced.
    if (m_trace && change && m_lastResult >= 0)
        m_trace->Trace(1, "ZivudEdezivImpl::EditRange(), Returning %d, %ld characters at %ld replaced by '%s'",
                       m_lastResult, change->removed, change->start, EllipsizeString(change->inserted));
    else if (m_trace)
        m_trace->Trace(1, "ZivudEdezivImpl::EditRange(), Returning %d", m_lastResult);
    return m_lastResult;
}

// The job information is not used here; each edit request brings its own in jobInfo.
void ZivudEdezivImpl::NotifyJobStart(wxString) { MethodTrace mt(m_trace, 512, "ZivudEdezivImpl::NotifyJobStart()"); }
