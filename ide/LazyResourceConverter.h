// The IDE's hosted resource converter, made on first use. The converter
// builds a hidden window at once (its controls, the log window, and what the
// toolkit loads to draw them: several MB), which a session that converts
// nothing never needs.
#pragma once

#include "ResourceConverter.h"

#include <functional>
#include <memory>

class LazyResourceConverter : public ZORPResourceConverter {
public:
    using Maker = std::function<ZORPResourceConverter*()>;

    // make builds the real converter (null when it cannot be). It is run in
    // the working folder current now: the converter keeps its log there.
    explicit LazyResourceConverter(Maker make);
    ~LazyResourceConverter() override;

    bool Show() override;
    // Until it is made the converter counts as usable: it is put off only
    // where a conversion program was found.
    bool IsRunning() override;
    bool IsPlatformSupported() override;
    bool CanConvert() override;
    bool Convert(const wxString& source, const wxString& destination) override;
    bool ConvertTo(const wxString& source, const wxString& destination, const wxString& printer) override;

    // The real converter, made now unless it was (null when it cannot be made).
    ZORPResourceConverter* Real();
    bool IsMade() const { return m_made; }

private:
    Maker m_make;
    wxString m_folder;
    std::unique_ptr<ZORPResourceConverter> m_real;
    bool m_made = false;
};
