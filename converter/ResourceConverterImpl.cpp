/*
 * Connects the public converter interface to a window and its panel, and holds the program-wide
 * state they share. The constructor resets that state, builds the frame, and then reads back what
 * the panel reported while being built. If no conversion program was found, the window is
 * destroyed and the object stays unusable, so conversions return false. Otherwise calls pass
 * through the frame to the panel until the window is closed.
 */
#include "ResourceConverterImpl.h"

#include "ConverterState.h"
#include "ResourceConverterFrame.h"
#include "ResourceConverterPanel.h"

#include <wx/translation.h>

#include <new>

wxString NMTVersion = "7.0";

// A function-local static is created at the first call, so the state is ready whichever source
// file asks first.
ConverterProgramState& ConverterState() {
    static ConverterProgramState state;
    return state;
}

wxString GhostscriptPrinterName() { return "Ghostscript (ps2write)"; }

ZORPResourceConverter* ZORPResourceConverterFactory::Create(bool hosted, const wxString& name) {
    // Failure to allocate the object itself gives null instead of an exception.
    return new (std::nothrow) ZORPResourceConverterImpl(hosted, name);
}

ZORPResourceConverterImpl::ZORPResourceConverterImpl(bool hosted, const wxString& name) : m_hosted(hosted) {
    ConverterProgramState& state = ConverterState();
    // These values must be set before the frame is created: the panel's constructor sets
    // noConverterPrinter, and setting it afterwards would erase the finding.
    state.platformSupported = true;
    state.noConverterPrinter = false;
    state.title = _("Tidewake ZORP Resource Converter");
    m_frame = new ResourceConverterFrame(state.title, wxDefaultPosition, wxDefaultSize, hosted, name);
    m_platformSupported = state.platformSupported;
    if (!state.platformSupported || state.noConverterPrinter) NMTVersion = _("(Not Available)");
    m_usable = !state.noConverterPrinter;
    if (state.noConverterPrinter) {
        m_frame->Destroy();
        m_frame = nullptr;
    }
}

ZORPResourceConverterImpl::~ZORPResourceConverterImpl() {
    // The weak reference is null once the toolkit has deleted the window, and IsClosing covers the
    // time between Destroy and the deletion.
    if (m_usable && m_frame && !m_frame->IsClosing()) m_frame->CloseConverter(false);
}

ResourceConverterPanel* ZORPResourceConverterImpl::GetPanel() const { return m_frame ? m_frame->GetPanel() : nullptr; }

wxString ZORPResourceConverterImpl::GetLogFilePath() const {
    ResourceConverterPanel* panel = GetPanel();
    // There is no log when the panel stopped early for lack of a conversion program; the path is
    // then empty.
    return panel && panel->GetLog() ? panel->GetLog()->GetLogFilePath() : wxString();
}

bool ZORPResourceConverterImpl::Show() { return m_frame ? m_frame->Show(true) : false; }

bool ZORPResourceConverterImpl::Convert(const wxString& source, const wxString& destination) {
    ResourceConverterPanel* panel = GetPanel();
    if (!m_usable || !panel) return false;
    if (!panel->ConvertResource(source, destination)) return false;
    // Success also requires that the finished file can be opened for exclusive reading within the
    // time limit, so a caller can use it at once.
    return panel->WaitForFile(destination);
}

bool ZORPResourceConverterImpl::ConvertTo(const wxString& source, const wxString& destination,
                                          const wxString& printer) {
    ResourceConverterPanel* panel = GetPanel();
    if (!m_usable || !panel) return false;
    if (!printer.empty()) panel->SelectPrinter(printer);
    const bool ok = Convert(source, destination);
    // A hosted converter serves one ConvertTo call: the window closes whether or not the
    // conversion worked, and later conversions return false.
    if (m_hosted && m_frame) {
        m_frame->CloseConverter(false);
        m_usable = false;
    }
    return ok;
}

wxString ZORPResourceConverterLogFilePath(ZORPResourceConverter* converter) {
    // The cast gives null for a null pointer and for another implementation of the interface, and
    // both lead to an empty path.
    auto* impl = dynamic_cast<ZORPResourceConverterImpl*>(converter);
    return impl ? impl->GetLogFilePath() : wxString();
}
