// The interface languages. English is built in; every other language is a
// folder named by its canonical name ("de", "fr_FR") below a catalog folder,
// holding LC_MESSAGES/<module>.mo files. The choice is kept in the setting
// "language" and takes effect at the next start. Translations change only
// the texts, never the C library's locale (numbers stay in the C format).
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class wxConfigBase;

// Called with the chosen language's folder when the language changes; the
// application copies that language's support files into place.
using QRNLanguageChangedCallback = bool (*)(wxString& languageFolder);

class QRNLocale {
public:
    virtual ~QRNLocale();

    // Name of the language in use ("English" when none other is).
    virtual wxString GetLanguageName() = 0;
    // Loads the module's catalog of the language in use; false when none.
    virtual bool AddCatalog(const wxString& module) = 0;
    // Called once when the main loop starts.
    virtual void OnMainLoopStart() = 0;

    // The languages offered, English first.
    virtual int GetLanguageCount() = 0;
    virtual wxString GetLanguageName(int index) = 0;
    // Stores the choice for the next start and calls the callback; false for
    // an index out of range.
    virtual bool SelectLanguage(int index) = 0;
};

class QRNLocaleFactory {
public:
    virtual ~QRNLocaleFactory() = default;
    // The caller owns the result. Catalog folders are "<vsdir>/locale" and
    // "locale" beside the program. With apply set, the stored language's
    // translations are installed for the process.
    virtual QRNLocale* Create(wxConfigBase* config, QRNLanguageChangedCallback callback, bool apply);
};

// Copies source over destination through the temporary path; true when the
// destination then holds the source's content.
bool UpdateLangSupportFile(wxString& source, wxString& destination, wxString& temporary);
