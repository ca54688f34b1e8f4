// The Language menu and the restart a language change needs.
#include "Frame.h"

#include "App.h"
#include "QRNLocale.h"
#include "ShellIds.h"
#include "text/ZORPPsprintf.h"

#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

// Fills the Language menu and, when another language is picked and confirmed, closes the window
// with a restart requested. A menu id is ID_LANGUAGE_FIRST plus the locale's index, so the handler
// gets the index back by subtraction. The path held here replaces the program's own executable
// path at the restart unless it is empty.
wxString& RestartProgram() {
    static wxString program;
    return program;
}

}  // namespace

void Frame::SetRestartProgram(const wxString& path) { RestartProgram() = path; }

int Frame::PopulateLanguageMenu() {
    if (!m_languages || !m_locale) return 0;
    // Stops at the first unused id, so the language ids must run without gaps.
    for (int id = ID_LANGUAGE_FIRST; m_languages->FindItem(id); ++id) m_languages->Destroy(id);
    const int count = std::min(m_locale->GetLanguageCount(), 256);
    const wxString current = m_locale->GetLanguageName();
    for (int i = 0; i < count; ++i) {
        const wxString name = m_locale->GetLanguageName(i);
        wxMenuItem* item = m_languages->AppendCheckItem(ID_LANGUAGE_FIRST + i, name);
        if (name == current) {
            item->Check(true);
            m_languageId = ID_LANGUAGE_FIRST + i;
        }
    }
    return count;
}

void Frame::OnLanguage(wxCommandEvent& event) {
    if (!m_languages) return;
    if (event.GetId() == m_languageId) {
        // Clicking a check item toggles it, so the current language's tick has to be put back.
        m_languages->Check(m_languageId, true);
        return;
    }
    wxMenuItem* item = m_languages->FindItem(event.GetId());
    if (!item) return;
    const wxString name = item->GetItemLabelText();
    if (!name.empty()) {
        wxString message;
        // Numbered arguments let a translation place the two names in either order.
        psprintf(message,
                 _("Changing to the %1$s language requires\nthat this application be restarted.\n\nIf you select "
                   "'OK' this application will\nbe automatically closed and restarted\nin the %2$s "
                   "language.\n\nRestart?"),
                 name, name);
        wxMessageDialog dialog(this, message, _("Language Change Requires Restart"), wxOK | wxCANCEL);
        // A declined restart skips the question about unsaved files; a result of 16 there also
        // keeps the old language.
        if (dialog.ShowModal() == wxID_OK && HandleDirtyFiles(true) != 16) {
            if (m_locale) m_locale->SelectLanguage(event.GetId() - ID_LANGUAGE_FIRST);
            m_languageId = event.GetId();
            RestartApplication();
            return;
        }
    }
    const int count = m_locale ? m_locale->GetLanguageCount() : 0;
    // The menu stops at 256 entries while the locale may list more: with 300 languages, indexes
    // 256 to 299 have no item to untick.
    for (int i = 0; i < count; ++i)
        if (m_languages->FindItem(ID_LANGUAGE_FIRST + i)) m_languages->Check(ID_LANGUAGE_FIRST + i, false);
    m_languages->Check(m_languageId, true);
}

void Frame::RestartApplication() {
    if (HandleDirtyFiles(true) == 16) return;
    // Both flags are set before Close because the close handler runs inside that call.
    m_restartRequested = true;
    m_exitRequested = true;  // asked just now
    Close(true);
}

// Our own program, by its real path, without a shell and without arguments.
void Frame::StartNewInstance() {
    // Released before the launch, since the new process starts while this one is still running.
    if (App* app = dynamic_cast<App*>(ZORPIDE().app)) app->ReleaseInstanceChecker();
    const wxString program =
        RestartProgram().empty() ? wxStandardPaths::Get().GetExecutablePath() : RestartProgram();
    // Must outlive the launch: argv points into this buffer.
    const wxScopedCharBuffer path = program.fn_str();
    const char* argv[] = {path.data(), nullptr};
    if (wxExecute(const_cast<char**>(argv), wxEXEC_ASYNC) <= 0) {
        wxMessageDialog dialog(nullptr, _("Could not start new instance"), _("ZORP Restart Error"), wxOK);
        dialog.ShowModal();
    }
}
