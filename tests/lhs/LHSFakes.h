// A fake IDE for the source-element component: proxies over real token
// iterators that record SetValue and view requests, a handler with settable
// toolbar values, and a resource-library folder with key files.
#pragma once

#include "LHSImpl.h"
#include "SourceElementClasses.h"
#include "TestUtil.h"
#include "ZORPToken.h"
#include "ZORPTokenIterator.h"

#include <wx/filename.h>
#include <wx/memconf.h>

#include <memory>
#include <string>
#include <vector>

namespace lhstest {

// Turns each byte into one character of the same value, so offsets in the std::string and in the
// wxString agree. The size is passed along, which keeps embedded NULs; the parse tests rely on
// both.
inline wxString Bytes(const std::string& s) { return wxString::From8BitData(s.data(), s.size()); }
// The reverse of Bytes. It builds the result from the buffer's length, not up to the first NUL.
inline std::string Std(const wxString& s) {
    const wxScopedCharBuffer b = s.To8BitData();
    return std::string(b.data(), b.length());
}

// Calls are recorded, not carried out: SetValue leaves m_tokens alone, so a test reads the
// committed text from values, and that text is not fed back into the iterator.
class FakeProxy : public TextResourceProxy {
public:
    FakeProxy(const std::string& name, const std::string& text, ZORP_RESOURCE_TYPE type = ZORP_RESOURCE_JDT,
              int codePage = 1252)
        : m_name(name), m_type(type), m_codePage(codePage) {
        m_tokens.SetString(Bytes(text));
    }
    // The name is decoded as UTF-8, unlike the text, which goes in byte by byte whatever codePage
    // says.
    wxString GetName() override { return wxString::FromUTF8(m_name.c_str()); }
    ZORP_RESOURCE_TYPE GetType() override { return m_type; }
    ZORPTokenIterator& GetZORPTokenIterator() override { return m_tokens; }
    void DoViewSource(long from, long to) override { views.push_back({from, to}); }
    void DoZivudEdezivProps(wxWindow*, wxPoint&, long position, const wxString& text) override {
        edits.push_back({position, text});
    }
    void SetValue(wxString& text) override { values.push_back(Std(text)); }
    int GetCodePage() override { return m_codePage; }
    bool AppIsBusy() override { return false; }

    std::vector<std::string> values;
    std::vector<std::pair<long, long>> views;
    std::vector<std::pair<long, wxString>> edits;

private:
    std::string m_name;
    ZORP_RESOURCE_TYPE m_type;
    int m_codePage;
    ZORPTokenIterator m_tokens;
};

// Hands out its own proxies array by reference, so a proxy added between cycles is there the next
// time the component asks. Tests change the public fields to play the user's toolbar choice.
class FakeHandler : public LHSEventHandler {
public:
    ArrayOfTextResourceProxy& GetCurrentTextResourceProxies() override { return proxies; }
    void GetCurrentFontAndGraphicsSettings(wxString& fontName, wxString& fontSize, wxString& textColour,
                                           wxString& textBackground, bool& underline, wxString& graphicKey) override {
        fontName = font;
        fontSize = size;
        textColour = colour;
        textBackground = background;
        // The parameter hides the member of the same name, so this-> is needed; without it the
        // line would assign the parameter to itself.
        underline = this->underline;
        graphicKey = graphic;
    }
    ArrayOfTextResourceProxy proxies;
    wxString font = "NHE", size = "12", colour = "BLUE", background, graphic;
    bool underline = false;
};

// A resource library ("qmfdir") with colour, graphic and background keys.
class Library {
public:
    // Declare a Library before the Job that takes its config, so that the folder and the config
    // outlive the component.
    explicit Library(const std::string& defaults = std::string()) {
        wxFileName::Mkdir(wxString::FromUTF8(m_dir.Join("src").c_str()), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        zorptest::WriteFile(m_dir.Join("src/qmf.gep"),
                            "/RED 0 1 1 0 SETCOL\n/BLUE 1 1 0 0 SETCOL\n/FWHITE 0 0 0 0 SETCOL\n"
                            "/GRAD 1 2 3 4 5 6 SETCOL\n/BOX1 2 SETGEP\n");
        zorptest::WriteFile(m_dir.Join("src/qmf.bat"), "/BK1 [ ] SETBAT\n");
        // Without defaults the file is not created at all, which is a different case from an empty
        // one.
        if (!defaults.empty()) zorptest::WriteFile(m_dir.Join("src/qmf.def"), defaults);
        config = std::make_unique<wxMemoryConfig>();
        // The entry names the folder above src, not src itself.
        config->Write("qmfdir", wxString::FromUTF8(m_dir.Path().c_str()));
    }
    std::unique_ptr<wxMemoryConfig> config;

private:
    zorptest::TempDir m_dir;
};

// One component over fake resources.
struct Job {
    // The address of handler goes to lhs, so handler must stay declared before it: members are
    // built in that order and destroyed in reverse.
    explicit Job(wxConfigBase* config = nullptr) : lhs(&handler, nullptr, nullptr, config) {}
    // The cycle ends before the proxies are deleted, because the component works on them until
    // then. Job owns what Add created; the handler's array merely points to it.
    ~Job() {
        lhs.NotifyCycleEnd();
        for (auto* p : owned) delete p;
    }
    FakeProxy* Add(const std::string& name, const std::string& text, ZORP_RESOURCE_TYPE type = ZORP_RESOURCE_JDT,
                   int codePage = 1252) {
        auto* p = new FakeProxy(name, text, type, codePage);
        owned.push_back(p);
        handler.proxies.Add(p);
        return p;
    }
    // Closes the previous cycle first, so it can be called again after more Add calls, and also
    // when no cycle is open yet.
    bool Cycle() {
        lhs.NotifyCycleEnd();
        return lhs.NotifyCycleStart();
    }
    // The n-th visible (or state) element of a kind.
    SourceElementImpl* Find(ZORP_SOURCE_ELEMENT_TYPE kind, size_t n = 0) {
        for (ArrayOfSourceElement* a : {&lhs.GetSourceElements(), &lhs.GetStateElements()})
            for (size_t i = 0; i < a->GetCount(); ++i)
                if ((*a)[i]->GetType() == kind && n-- == 0) return static_cast<SourceElementImpl*>((*a)[i]);
        return nullptr;
    }
    size_t Visible() { return lhs.GetSourceElements().GetCount(); }
    // Commits and returns the text written to the proxy (empty when none).
    std::string Committed(FakeProxy* p) {
        // Old values are dropped first, so a commit that writes nothing gives an empty string and
        // not the text of an earlier one.
        p->values.clear();
        lhs.Commit();
        return p->values.empty() ? std::string() : p->values.back();
    }
    // The text of a token of a proxy.
    static std::string TokenText(FakeProxy* p, long index) {
        // A negative index means that the element has no such operand; cast to unsigned it would
        // become a huge position.
        return index < 0 ? std::string() : Std(p->GetZORPTokenIterator()[unsigned(index)].GetLexeme());
    }

    FakeHandler handler;
    LHSImpl lhs;
    std::vector<FakeProxy*> owned;
};

}  // namespace lhstest
