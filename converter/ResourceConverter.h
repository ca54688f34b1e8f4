// The resource converter component: turns PDF and word-processor documents
// into PostScript resources, hosted by a program (the IDE) or in its own window.
#pragma once

#include <wx/string.h>

class ZORPResourceConverter {
protected:
    ZORPResourceConverter() = default;

public:
    ZORPResourceConverter(const ZORPResourceConverter&) = default;
    ZORPResourceConverter& operator=(const ZORPResourceConverter&) { return *this; }
    virtual ~ZORPResourceConverter() = default;

    // Shows the converter's window; the toolkit's result.
    virtual bool Show() = 0;
    // The converter is usable (a conversion program was found and the window is open).
    virtual bool IsRunning() = 0;
    virtual bool IsPlatformSupported() = 0;
    // Same as IsRunning.
    virtual bool CanConvert() = 0;
    // Converts one document; true when the destination file is complete.
    virtual bool Convert(const wxString& source, const wxString& destination) = 0;
    // As Convert, after selecting the converter printer (empty: keep the selected
    // one); a hosted converter closes its window afterwards.
    virtual bool ConvertTo(const wxString& source, const wxString& destination, const wxString& printer) = 0;
};

class ZORPResourceConverterFactory {
public:
    ZORPResourceConverterFactory() = default;
    ZORPResourceConverterFactory(const ZORPResourceConverterFactory&) = default;
    ZORPResourceConverterFactory& operator=(const ZORPResourceConverterFactory&) = default;
    virtual ~ZORPResourceConverterFactory() = default;
    // hosted: true for a program that converts single documents (the IDE);
    // name has no effect. The caller owns the result (null without memory).
    virtual ZORPResourceConverter* Create(bool hosted, const wxString& name);
};

// The full path of the converter's log file, for messages that send the user
// there (empty when it is not known).
wxString ZORPResourceConverterLogFilePath(ZORPResourceConverter* converter);

// "7.0", or "(Not Available)" once a converter found it cannot work.
extern wxString NMTVersion;
