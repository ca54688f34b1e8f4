/*
 * Builds the list of interface languages in the constructor from the catalog folders, then picks
 * the one in use by looking up the stored setting in that list. Entry 0 is English and has no
 * folder, so with m_current at 0 this class installs no translations and AddCatalog loads nothing.
 * SelectLanguage writes the choice and runs the callback but leaves m_current alone, so the
 * running process keeps its language. The file helpers replace a support file through a temporary
 * copy.
 */
#include "QRNLocale.h"

#include <wx/config.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

#include <vector>

QRNLocale::~QRNLocale() = default;

namespace {

struct Language {
    wxString name;       // shown in the menu
    wxString canonical;  // folder name; empty for the built-in English
    wxString folder;     // the language's folder; empty for English
};

std::vector<wxString> CatalogRoots(wxConfigBase* config) {
    std::vector<wxString> roots;
    wxString vsdir;
    // The configured folder comes first because the scan keeps the first folder found for a
    // language, so it wins over the one beside the program.
    if (config && config->Read("vsdir", &vsdir) && !vsdir.empty()) roots.push_back(vsdir + "/locale");
    roots.push_back(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() + "/locale");
    return roots;
}

class QRNLocaleImpl : public QRNLocale {
public:
    QRNLocaleImpl(wxConfigBase* config, QRNLanguageChangedCallback callback, bool apply)
        : m_config(config), m_callback(callback) {
        m_languages.push_back({"English", wxString(), wxString()});
        for (const wxString& root : CatalogRoots(config)) {
            wxDir dir;
            if (!wxDirExists(root) || !dir.Open(root)) continue;
            wxString name;
            for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_DIRS); more; more = dir.GetNext(&name)) {
                const wxLanguageInfo* info = wxLocale::FindLanguageInfo(name);
                // Skips folders whose name is no known language, English variants, and languages
                // already taken from an earlier folder; Find searches the list as built so far.
                if (!info || info->CanonicalName.StartsWith("en") || Find(info->CanonicalName) >= 0) continue;
                m_languages.push_back({info->Description, info->CanonicalName, root + "/" + name});
                m_roots.Add(root);
            }
        }
        wxString stored;
        if (m_config) m_config->Read("language", &stored);
        // SelectLanguage stores "en" for English, which is not in the list, so Find gives -1 and
        // the index becomes 0. A missing setting or a language whose folder is gone ends there
        // too.
        const int index = Find(stored);
        m_current = index > 0 ? index : 0;
        if (apply && m_current > 0) Install();
    }

    wxString GetLanguageName() override { return m_languages[m_current].name; }

    bool AddCatalog(const wxString& module) override {
        wxTranslations* translations = wxTranslations::Get();
        if (m_current == 0 || !translations) return false;
        return translations->AddCatalog(module);
    }

    void OnMainLoopStart() override {}

    int GetLanguageCount() override { return static_cast<int>(m_languages.size()); }

    wxString GetLanguageName(int index) override {
        if (index < 0 || index >= GetLanguageCount()) return wxString();
        return m_languages[index].name;
    }

    bool SelectLanguage(int index) override {
        if (index < 0 || index >= GetLanguageCount()) return false;
        if (m_config) {
            m_config->Write("language", index == 0 ? wxString("en") : m_languages[index].canonical);
            m_config->Flush();
        }
        if (m_callback) {
            // A copy, because the callback takes a non-const reference and must not change the
            // list; it is empty for English.
            wxString folder = m_languages[index].folder;
            m_callback(folder);
        }
        return true;
    }

private:
    int Find(const wxString& canonical) const {
        if (canonical.empty()) return -1;
        for (size_t i = 1; i < m_languages.size(); ++i)
            if (m_languages[i].canonical == canonical) return static_cast<int>(i);
        return -1;
    }

    void Install() {
        for (const wxString& root : m_roots) wxFileTranslationsLoader::AddCatalogLookupPathPrefix(root);
        auto* translations = new wxTranslations;
        translations->SetLanguage(m_languages[m_current].canonical);
        // The toolkit takes ownership here, so the object must come from new and is not deleted by
        // this class.
        wxTranslations::Set(translations);
    }

    wxConfigBase* m_config;
    QRNLanguageChangedCallback m_callback;
    std::vector<Language> m_languages;
    wxArrayString m_roots;
    int m_current = 0;
};

bool SameContent(const wxString& a, const wxString& b) {
    wxFFile first(a, "rb"), second(b, "rb");
    if (!first.IsOpened() || !second.IsOpened() || first.Length() != second.Length()) return false;
    char x[8192], y[8192];
    for (;;) {
        // Files of 10000 bytes are compared as 8192 and then 1808 bytes; the third read gives 0 on
        // both sides and ends with true.
        const size_t n = first.Read(x, sizeof x);
        if (second.Read(y, sizeof y) != n) return false;
        if (n == 0) return true;
        if (memcmp(x, y, n) != 0) return false;
    }
}

}  // namespace

QRNLocale* QRNLocaleFactory::Create(wxConfigBase* config, QRNLanguageChangedCallback callback, bool apply) {
    return new QRNLocaleImpl(config, callback, apply);
}

bool UpdateLangSupportFile(wxString& source, wxString& destination, wxString& temporary) {
    if (!wxFileExists(source)) return false;
    if (wxFileExists(destination) && SameContent(source, destination)) return true;
    if (!wxCopyFile(source, temporary, true)) return false;
    // The destination is replaced only after the temporary copy has proved equal to the source, so
    // a short or failed copy leaves the old file in place.
    if (!SameContent(source, temporary) || !wxRenameFile(temporary, destination, true)) {
        wxRemoveFile(temporary);
        return false;
    }
    return SameContent(source, destination);
}
