// Source-element side of the end-to-end tests: open resources whose text
// follows SetValue, as the IDE's do, and the handler that lists them.
#pragma once

#include "LHS.h"
#include "TextResourceProxy.h"
#include "ZORPTokenIterator.h"

#include <wx/string.h>

#include <string>
#include <vector>

namespace rhstest {

inline wxString Bytes(const std::string& s) { return wxString::From8BitData(s.data(), s.size()); }
inline std::string Std(const wxString& s) {
    const wxScopedCharBuffer b = s.To8BitData();
    return std::string(b.data(), b.length());
}

// One open resource whose text follows SetValue, as the IDE's does.
class Resource : public TextResourceProxy {
public:
    Resource(const std::string& name, const std::string& text) : m_name(name) { m_tokens.SetString(Bytes(text)); }
    wxString GetName() override { return Bytes(m_name); }
    ZORP_RESOURCE_TYPE GetType() override { return ZORP_RESOURCE_JDT; }
    ZORPTokenIterator& GetZORPTokenIterator() override { return m_tokens; }
    void SetValue(wxString& text) override {
        m_values.push_back(Std(text));
        m_tokens.SetString(text);
    }
    int GetCodePage() override { return 1252; }
    bool AppIsBusy() override { return false; }

    std::vector<std::string> m_values;

private:
    std::string m_name;
    ZORPTokenIterator m_tokens;
};

class Proxies : public LHSEventHandler {
public:
    ArrayOfTextResourceProxy& GetCurrentTextResourceProxies() override { return m_proxies; }
    void GetCurrentFontAndGraphicsSettings(wxString&, wxString&, wxString&, wxString&, bool&, wxString&) override {}
    ArrayOfTextResourceProxy m_proxies;
};

}  // namespace rhstest
