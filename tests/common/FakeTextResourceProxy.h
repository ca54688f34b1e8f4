// A text resource for panel tests: its text in a token iterator, an editor
// window, a settable code page and busy flag, and a record of the requests
// the panels make of it. Header only: tests that use it link zorplhs.
#pragma once

#include "TextResourceProxy.h"
#include "ZORPTokenIterator.h"

#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace zorptest {

class FakeTextResourceProxy : public TextResourceProxy {
public:
    struct Request {
        std::string what;  // "view" or "props"
        long from, to;     // view: the range; props: the position in from
    };

    FakeTextResourceProxy(wxWindow* parent, const std::string& bytes, const wxString& name = "ticket.kwb",
                          int codePage = 1252)
        : m_name(name), m_codePage(codePage), m_editor(new wxTextCtrl(parent, wxID_ANY)) {
        SetBytes(bytes);
    }

    void SetBytes(const std::string& bytes) {
        m_tokens.SetString(wxString::From8BitData(bytes.data(), bytes.size()));
    }
    void SetBusy(bool busy) { m_busy = busy; }
    const std::vector<Request>& Requests() const { return m_requests; }

    wxString GetName() override { return m_name; }
    ZORPTokenIterator& GetZORPTokenIterator() override { return m_tokens; }
    void DoViewSource(long from, long to) override { m_requests.push_back({"view", from, to}); }
    void DoZivudEdezivProps(wxWindow*, wxPoint&, long position, const wxString&) override {
        m_requests.push_back({"props", position, position});
    }
    int GetCodePage() override { return m_codePage; }
    wxWindow* GetWindow() override { return m_editor; }
    bool AppIsBusy() override { return m_busy; }

private:
    wxString m_name;
    int m_codePage;
    wxWindow* m_editor;
    ZORPTokenIterator m_tokens;
    bool m_busy = false;
    std::vector<Request> m_requests;
};

}  // namespace zorptest
