// The converter behind ZORPResourceConverter: its (possibly hidden) main
// window and the conversion panel inside it.
#pragma once

#include "ResourceConverter.h"

#include <wx/weakref.h>

class ResourceConverterFrame;
class ResourceConverterPanel;

class ZORPResourceConverterImpl : public ZORPResourceConverter {
public:
    ZORPResourceConverterImpl(bool hosted, const wxString& name);
    ~ZORPResourceConverterImpl() override;

    bool Show() override;
    bool IsRunning() override { return m_usable; }
    bool IsPlatformSupported() override { return m_platformSupported; }
    bool CanConvert() override { return m_usable; }
    bool Convert(const wxString& source, const wxString& destination) override;
    bool ConvertTo(const wxString& source, const wxString& destination, const wxString& printer) override;

    ResourceConverterFrame* GetFrame() const { return m_frame; }
    // The full path of "converter.log" (empty without the window).
    wxString GetLogFilePath() const;
    ResourceConverterPanel* GetPanel() const;

private:
    // The window belongs to the toolkit: it may be gone when we look.
    wxWeakRef<ResourceConverterFrame> m_frame;
    bool m_hosted;
    bool m_usable = false;
    bool m_platformSupported = true;
};
