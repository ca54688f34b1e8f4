// The IDE's call-back objects for the source-element and page-layout
// components: a proxy per open text resource, the source elements' event
// handler, and the page layout's event handler. Built only when the
// component libraries are linked.
#pragma once


#include "LHS.h"
#include "TextResourceProxy.h"

// Forward declarations are enough, since this header only stores and passes pointers to these
// classes.
class TraceLog;
class ZORPResource;
class ZivudEdeziv;

// Presents one ZORPResource to the source-element component. It is a thin view: reads and writes
// go straight to the resource, and nothing is cached.
class TextResourceProxyImpl : public TextResourceProxy {
public:
    TextResourceProxyImpl(ZORPResource* resource, TraceLog* trace, ZivudEdeziv* zivudEdeziv);
    ~TextResourceProxyImpl() override;

    wxString GetName() override;
    ZORP_RESOURCE_TYPE GetType() override;
    ZORPTokenIterator& GetZORPTokenIterator() override;
    void DoViewSource(long from, long to) override;
    void DoZivudEdezivProps(wxWindow* window, wxPoint& point, long position, const wxString& keyword) override;
    void SetValue(wxString& text) override;
    int GetCharEncoding() override;
    int GetCodePage() override;
    wxWindow* GetWindow() override;
    bool AppIsBusy() override;

private:
    // Borrowed and possibly null; the destructor does not delete it, so the resource must outlive
    // the proxy.
    ZORPResource* m_resource;
    TraceLog* m_trace;
    // When null, the view-source and property requests do nothing.
    ZivudEdeziv* m_zivudEdeziv;
};

// Owns the proxies it hands to the component and deletes them on a refresh or in its destructor.
class LHSEventHandlerImpl : public LHSEventHandler {
public:
    explicit LHSEventHandlerImpl(TraceLog* trace);
    ~LHSEventHandlerImpl() override;

    bool NotifyCycleStart() override;
    bool NotifyCycleEnd() override;
    ArrayOfTextResourceProxy& GetCurrentTextResourceProxies() override;
    void GetCurrentFontAndGraphicsSettings(wxString& fontName, wxString& fontSize, wxString& textColour,
                                           wxString& textBackground, bool& underline, wxString& graphicKey) override;

    // Invalidates every pointer obtained from this handler so far.
    void FlushProxyArray();
    TextResourceProxy* GetTextResourceProxy(const wxString& name);

private:
    TraceLog* m_trace;
    // Filled by GetCurrentTextResourceProxies() and emptied by FlushProxyArray().
    ArrayOfTextResourceProxy m_proxies;
};



#include "RHS.h"

class ZORPJobAbstractionLayer;

// Forwards page-layout events to the job layer or the main frame.
class RHSEventHandlerImpl : public RHSEventHandler {
public:
    RHSEventHandlerImpl(TraceLog* trace, ZORPJobAbstractionLayer* layer);
    ~RHSEventHandlerImpl() override;
    void NotifyCycleRestartRequired(bool previousHotSpotsValid) override;
    void NotifyNumberLogicalPages(int count) override;
    void NotifyInvalidSelection() override;
    void NotifyResourceMarkRequired() override;

private:
    TraceLog* m_trace;
    // Borrowed; may be null, in which case the events meant for it are ignored.
    ZORPJobAbstractionLayer* m_layer;
};

