/*
 * Passes requests from the source-element and page-layout components on to the IDE's text
 * resources, job layer and main frame. GetCurrentTextResourceProxies() asks the job layer for the
 * current text resources and wraps each in a proxy that the handler owns; GetTextResourceProxy()
 * searches that same list, so it finds nothing until the list has been filled. A proxy borrows its
 * resource and answers with a neutral value when it has none. The page-layout handler keeps no
 * state beyond its trace and layer pointers.
 */
#include "ComponentAdapters.h"

#include "IDEServices.h"
#include "trace/TraceLog.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPResource.h"
#include "ui/ZORPTextCtrl.h"
#include "ZORPTextCtrlEventHandlerImpl.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/window.h>


TextResourceProxyImpl::TextResourceProxyImpl(ZORPResource* resource, TraceLog* trace, ZivudEdeziv* zivudEdeziv)
    : m_resource(resource), m_trace(trace), m_zivudEdeziv(zivudEdeziv) {
    // A null resource is accepted, so the trace shows an empty name rather than calling through
    // the pointer.
    MethodTrace mt(m_trace, TRACE_METHOD, "TextResourceProxyImpl::TextResourceProxyImpl() [resourceName: %s]",
                   resource ? resource->GetName() : wxString());
}

TextResourceProxyImpl::~TextResourceProxyImpl() {
    MethodTrace mt(m_trace, TRACE_METHOD, "TextResourceProxyImpl::~TextResourceProxyImpl()");
}

wxString TextResourceProxyImpl::GetName() {
    return m_resource ? m_resource->GetName() : wxString();
}

ZORP_RESOURCE_TYPE TextResourceProxyImpl::GetType() {
    return m_resource ? static_cast<ZORP_RESOURCE_TYPE>(m_resource->GetType()) : ZORP_RESOURCE_UNRECOGNIZED;
}

// The result is a reference, so even a proxy without a resource must have an object to return;
// LHSEmptyTokenIterator() supplies it.
ZORPTokenIterator& TextResourceProxyImpl::GetZORPTokenIterator() {
    return m_resource ? m_resource->GetTokenIterator() : LHSEmptyTokenIterator();
}

void TextResourceProxyImpl::DoViewSource(long from, long to) {
    MethodTrace mt(m_trace, TRACE_METHOD, "TextResourceProxyImpl::DoViewSource() [%ld, %ld]", from, to);
    // Everything below needs the text control, so the request is dropped before the frame is told
    // that a source view starts.
    if (!m_resource || !m_zivudEdeziv || !m_resource->GetTextCtrl()) return;
    IDEFrame().NotifyViewSourceStart();
    if (JobNotebook* notebook = ZORPIDE().notebook) {
        // The notebook's view-source mode is on only while the page is being selected, and is
        // switched off again before the focus moves.
        notebook->SetViewSource(true);
        notebook->SetSelectionByName(m_resource->GetName());
        notebook->SetViewSource(false);
    }
    if (wxWindow* window = m_resource->GetTextCtrl()->GetWindow()) window->SetFocus();
    // The last position is inclusive for the caller, hence the added one: a request for 10 to 14
    // calls SetSelection(10, 15).
    m_resource->GetTextCtrl()->SetSelection(from, to + 1);
}

void TextResourceProxyImpl::DoZivudEdezivProps(wxWindow* window, wxPoint& point, long position,
                                               const wxString& keyword) {
    MethodTrace mt(m_trace, TRACE_METHOD, "TextResourceProxyImpl::DoZivudEdezivProps()");
    if (!m_resource || !m_zivudEdeziv || !m_resource->GetTextCtrl()) return;
    // A read-only text ends here with a message, before the begin mark is set, so no mark is left
    // without its end.
    if (!m_resource->GetTextCtrl()->IsEditable()) {
        ZORPShowReadOnlyZivudEdezivMessage();
        return;
    }
    // The point arrives relative to the given window; without a window it is used unchanged, as a
    // screen position.
    wxPoint screen = window ? window->ClientToScreen(point) : point;
    ZORPJobAbstractionLayer* layer = ZORPIDE().jobLayer;
    // The begin and end marks enclose the edit for all text resources, not just this one. Keep
    // them paired around any step added here.
    if (layer) layer->MarkBeginAllTextResources();
    m_resource->DoZivudEdeziv(position, screen, true, keyword);
    if (layer) layer->MarkEndAllTextResources();
}

void TextResourceProxyImpl::SetValue(wxString& text) {
    if (m_resource) m_resource->SetValue(text);
}

// Returns -1 when there is no resource, as GetCodePage() does.
int TextResourceProxyImpl::GetCharEncoding() {
    return m_resource ? m_resource->m_charEncoding : -1;
}

int TextResourceProxyImpl::GetCodePage() {
    return m_resource ? m_resource->m_codePage : -1;
}

wxWindow* TextResourceProxyImpl::GetWindow() {
    return m_resource && m_resource->GetTextCtrl() ? m_resource->GetTextCtrl()->GetWindow() : nullptr;
}

bool TextResourceProxyImpl::AppIsBusy() {
    return IDEApp().IsBusy();
}

LHSEventHandlerImpl::LHSEventHandlerImpl(TraceLog* trace) : m_trace(trace) {
    MethodTrace mt(m_trace, TRACE_METHOD, "LHSEventHandlerImpl::LHSEventHandlerImpl()");
}

LHSEventHandlerImpl::~LHSEventHandlerImpl() {
    MethodTrace mt(m_trace, TRACE_METHOD, "LHSEventHandlerImpl::~LHSEventHandlerImpl()");
    FlushProxyArray();
}

// Start and end of a cycle need no work here: both methods only trace and return true.
bool LHSEventHandlerImpl::NotifyCycleStart() {
    MethodTrace mt(m_trace, TRACE_METHOD, "LHSEventHandlerImpl::NotifyCycleStart()");
    return true;
}

bool LHSEventHandlerImpl::NotifyCycleEnd() {
    MethodTrace mt(m_trace, TRACE_METHOD, "LHSEventHandlerImpl::NotifyCycleEnd()");
    return true;
}

void LHSEventHandlerImpl::FlushProxyArray() {
    MethodTrace mt(m_trace, TRACE_METHOD, "LHSEventHandlerImpl::FlushProxyArray()");
    // The array holds plain pointers, so each proxy is deleted by hand; clearing it afterwards
    // keeps GetTextResourceProxy() from meeting deleted ones. The resources themselves are left
    // alone.
    for (TextResourceProxy* proxy : m_proxies) delete proxy;
    m_proxies.Clear();
}

ArrayOfTextResourceProxy& LHSEventHandlerImpl::GetCurrentTextResourceProxies() {
    MethodTrace mt(m_trace, TRACE_METHOD, "LHSEventHandlerImpl::GetCurrentTextResourceProxies()");
    // Each call rebuilds the list, which deletes the proxies handed out before. Callers must not
    // keep a proxy, or rely on the contents of the returned reference, past the next call.
    FlushProxyArray();
    ZORPJobAbstractionLayer* layer = ZORPIDE().jobLayer;
    if (!layer) return m_proxies;
    ArrayOfZORPResource resources = layer->GetCurrentTextResources();
    // Held while the proxies are made, because their constructor reads the name of each resource.
    std::lock_guard<std::recursive_mutex> lock(ZORPTextResourceLock());
    for (ZORPResource* r : resources) m_proxies.Add(new TextResourceProxyImpl(r, m_trace, ZORPIDE().zivudEdeziv));
    return m_proxies;
}

void LHSEventHandlerImpl::GetCurrentFontAndGraphicsSettings(wxString& fontName, wxString& fontSize,
                                                            wxString& textColour, wxString& textBackground,
                                                            bool& underline, wxString& graphicKey) {
    MethodTrace mt(m_trace, TRACE_METHOD, "LHSEventHandlerImpl::GetCurrentFontAndGraphicsSettings()");
    // The frame takes the graphic key before the underline flag, the reverse of this method's own
    // order.
    IDEFrame().GetCurrentFontAndGraphicsSettings(fontName, fontSize, textColour, textBackground, graphicKey,
                                                 underline);
}

// Looks only at the proxies of the last GetCurrentTextResourceProxies() call and returns the first
// with this name, or null. The handler keeps ownership of the result.
TextResourceProxy* LHSEventHandlerImpl::GetTextResourceProxy(const wxString& name) {
    MethodTrace mt(m_trace, TRACE_METHOD, "LHSEventHandlerImpl::GetTextResourceProxy() ['%s']", name);
    for (TextResourceProxy* proxy : m_proxies)
        if (proxy && proxy->GetName() == name) return proxy;
    return nullptr;
}



RHSEventHandlerImpl::RHSEventHandlerImpl(TraceLog* trace, ZORPJobAbstractionLayer* layer)
    : m_trace(trace), m_layer(layer) {
    MethodTrace mt(m_trace, TRACE_METHOD, "RHSEventHandlerImpl::RHSEventHandlerImpl()");
}

RHSEventHandlerImpl::~RHSEventHandlerImpl() {
    MethodTrace mt(m_trace, TRACE_METHOD, "RHSEventHandlerImpl::~RHSEventHandlerImpl()");
}

void RHSEventHandlerImpl::NotifyCycleRestartRequired(bool previousHotSpotsValid) {
    MethodTrace mt(m_trace, TRACE_METHOD, "RHSEventHandlerImpl::NotifyCycleRestartRequired() [%d]",
                   previousHotSpotsValid ? 1 : 0);
    // Without a job layer the request is traced and then dropped.
    if (m_layer) m_layer->NotifyCycleRestart(previousHotSpotsValid);
}

void RHSEventHandlerImpl::NotifyNumberLogicalPages(int count) {
    MethodTrace mt(m_trace, TRACE_METHOD, "RHSEventHandlerImpl::NotifyNumberLogicalPages() [%d]", count);
    IDEFrame().SetNumberLogicalPages(count);
}

void RHSEventHandlerImpl::NotifyInvalidSelection() {
    // The dialog is modal, so the component's call does not return until the user has closed it.
    wxMessageDialog box(IDEFrame().GetWindow(), _("You may only select elements from the same logical page."),
                        _("Invalid Selection"), wxOK | wxCENTRE);
    box.ShowModal();
}

void RHSEventHandlerImpl::NotifyResourceMarkRequired() {
    MethodTrace mt(m_trace, TRACE_METHOD, "RHSEventHandlerImpl::NotifyResourceMarkRequired()");
    if (m_layer) m_layer->NotifyResourceMarkRequired();
}

