// The source-element component: its interface, its factory and the call-back
// interface the IDE implements.
#pragma once

#include "SourceElement.h"
#include "TextResourceProxy.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxConfigBase;
class wxWindow;
class TraceLog;
class HelpController;

// "7.0.1".
extern const wxString LHSVersion;

class LHS {
public:
    // The window arguments are accepted and not used.
    LHS(wxWindow* parent = nullptr, int id = -1, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = 0);
    LHS(const LHS& other);
    LHS& operator=(const LHS& other);
    virtual ~LHS();

    // Asks the handler for the open text resources and builds the elements.
    virtual bool NotifyCycleStart() = 0;
    // Writes the queued edits of every resource back through its proxy.
    virtual bool Commit() = 0;
    // Deletes the elements of the cycle.
    virtual bool NotifyCycleEnd() = 0;
    // The component's own array; valid until the next cycle end.
    virtual ArrayOfSourceElement& GetSourceElements() = 0;
};

class LHSEventHandler {
public:
    LHSEventHandler();
    LHSEventHandler(const LHSEventHandler& other);
    LHSEventHandler& operator=(const LHSEventHandler& other);
    virtual ~LHSEventHandler();

    virtual bool NotifyCycleStart();  // true
    virtual bool NotifyCycleEnd();    // true
    // Stays owned by the handler; the proxies are valid until the next call.
    virtual ArrayOfTextResourceProxy& GetCurrentTextResourceProxies() = 0;
    // The format toolbar's font name, font size, text colour key, text
    // background key, underline toggle and graphic-element key.
    virtual void GetCurrentFontAndGraphicsSettings(wxString& fontName, wxString& fontSize, wxString& textColour,
                                                   wxString& textBackground, bool& underline,
                                                   wxString& graphicKey) = 0;
};

class LHSFactory {
public:
    LHSFactory();
    LHSFactory(const LHSFactory& other);
    LHSFactory& operator=(const LHSFactory& other);
    virtual ~LHSFactory();

    // A new component the caller owns; id, pos, size and style have no effect.
    virtual LHS* Create(LHSEventHandler* handler, TraceLog* trace, HelpController* help, wxConfigBase* config,
                        wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);
};
