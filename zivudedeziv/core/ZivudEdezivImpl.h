// The ZivudEdeziv behind the factory: keeps the definitions handler for the
// component's life and hands every edit request to it.
#pragma once

#include "ZivudEdeziv.h"

// A forward declaration is enough for the pointer below; the source file includes the full class,
// which it needs for the calls and the delete.
class TextRightClickHandler;

// Owns the handler, while the trace, help, configuration and parent are borrowed and are not
// deleted here.
class ZivudEdezivImpl : public ZivudEdeziv {
public:
    ZivudEdezivImpl(TraceLog* trace, HelpController* help, wxConfigBase* config, wxWindow* parent);
    ~ZivudEdezivImpl() override;
    // A copy would hold the same m_handler, and both destructors would delete it.
    ZivudEdezivImpl(const ZivudEdezivImpl&) = delete;
    ZivudEdezivImpl& operator=(const ZivudEdezivImpl&) = delete;

    int Edit(int eolMode, int encoding, int codePage, wxString* resultText, int popupX, int popupY, int pickX,
             int pickY, wxString* resourceType, int cursor, wxString* text, wxString* sampleData,
             wxString* jobInfo, wxString* systemText, ZORPProject* project, int mode) override;
    int EditRange(int eolMode, int encoding, int codePage, ZivudEdezivChange* change, int popupX, int popupY,
                  int pickX, int pickY, wxString* resourceType, int cursor, wxString* text, wxString* sampleData,
                  wxString* jobInfo, wxString* systemText, ZORPProject* project, int mode) override;
    void NotifyJobStart(wxString jobInfo) override;

    // Null when the handler could not be allocated. It remains owned by this object, so the caller
    // must not delete it.
    TextRightClickHandler* GetHandler() const { return m_handler; }
    // Is -1 before the first request, and again after a request that changed nothing.
    int GetLastResult() const { return m_lastResult; }

private:
    // Keeps the arguments of a call in the m_last fields.
    void Remember(wxString* resultText, int popupX, int popupY, int pickX, int pickY, wxString* resourceType,
                  int cursor, wxString* text, wxString* sampleData, wxString* jobInfo, ZORPProject* project,
                  int mode);

    // Still used in the destructor, so a log that is passed in has to outlive this object.
    TraceLog* m_trace;
    HelpController* m_help;
    wxConfigBase* m_config;
    wxWindow* m_parent;
    TextRightClickHandler* m_handler;
    // This and the other m_last pointers refer to the caller's objects and are good only during
    // the call that set them.
    wxString* m_lastText = nullptr;
    int m_lastX = 0, m_lastY = 0;
    int m_lastPickX = 0, m_lastPickY = 0;
    wxString* m_lastType = nullptr;
    int m_lastCursor = 0;
    wxString* m_lastSource = nullptr;
    wxString* m_lastSample = nullptr;
    wxString* m_lastJobInfo = nullptr;
    ZORPProject* m_lastProject = nullptr;
    int m_lastMode = 0;
    int m_lastResult = -1;
};
