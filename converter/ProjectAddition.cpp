/*
 * Copies one file into a project's resource folder and records it in the project file through the
 * QZKIT_ calls. The steps depend on each other: open the project, ask the library for the
 * destination path in the chosen scope, confirm an overwrite, copy, add an element, save. A failed
 * step ends the sequence, so the project gets an element for the file after the copy has
 * succeeded, not before. Library objects sit in unique_ptr holders and the library lock in a scope
 * object, so an early return releases them too.
 */
#include "ProjectAddition.h"
#include "ConverterTexts.h"

#include "ConverterPaths.h"
#include "qzkit/QzkitObjects.h"

#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/translation.h>

#include <memory>

namespace {

// A bit to test with &, not a value to compare: a status of 12 (8 + 4) is an error, a status of 4
// is not.
const int kError = 8;

// The three deleters let unique_ptr hand each library object back to the library's own free
// function instead of delete.
struct StringDeleter {
    void operator()(QZKIT_STRING* s) const { QZKIT_FreeString(s); }
};
struct ProjectDeleter {
    void operator()(QZKIT_PROJECT* p) const { QZKIT_FreeProject(p); }
};
struct ElementDeleter {
    void operator()(QZKIT_ELEMENT* e) const { QZKIT_FreeElement(e); }
};
// The library's lock for the whole addition.
struct LockScope {
    LockScope() { QZKIT_InitLock(); }
    ~LockScope() { QZKIT_DoneLock(); }
};

}  // namespace

int AddResourceToProject(ConverterLog* log, const wxString& runFile, const wxString& projectFile,
                         const wxString& resourceFile, int scope, const ConverterMessageFunction& show) {
    auto Log = [log](const wxString& text) {
        if (log) log->AddLine(text);
    };
    // Without a show function the answer is wxOK. That is not wxYES, so the overwrite question
    // below then counts as refused and an existing file stays untouched.
    auto Show = [&show](const wxString& text, const wxString& caption, long style) {
        return show ? show(text, caption, style) : wxOK;
    };
    // The last path component, "report.ps" for "/tmp/work/report.ps"; it serves both as the file
    // name in the project folder and as the element's name.
    const wxString name = wxFileName(resourceFile).GetFullName();
    std::unique_ptr<QZKIT_STRING, StringDeleter> destination(QZKIT_NewString()), source(QZKIT_NewString());
    // Declared before the project, and so destroyed after it: the project is freed while the lock
    // is still held.
    LockScope lock;
    std::unique_ptr<QZKIT_PROJECT, ProjectDeleter> project(QZKIT_CreateProject(ConverterNativePath(runFile).c_str()));
    if (!project) {
        Log(wxString::Format(_("Could not create Moro Project: %s\n"), projectFile));
        return kError;
    }
    int status = QZKIT_OpenProject(project.get(), ConverterNativePath(projectFile).c_str());
    if (status & kError) {
        const wxString message = ConverterFromNativePath(QZKIT_GetLastMessage(project.get()));
        Show(wxString::Format("\nOpenProject:\n%s\n%s\n", projectFile, message), _(kConverterCaption), wxOK);
        Log(wxString::Format(_("OpenProject Failed: %s\n%s"), projectFile, message));
        return status;
    }
    // The library writes the full destination path into the string object. A scope value outside
    // the two shared ones is treated as local.
    switch (scope) {
    case ConverterScopeFolderShared:
        QZKIT_GetFolderSharedResourcePath(project.get(), destination.get(), ConverterNativePath(name).c_str(), 0);
        break;
    case ConverterScopeGlobalShared:
        QZKIT_GetGlobalSharedResourcePath(project.get(), destination.get(), ConverterNativePath(name).c_str(), 0);
        break;
    default:
        QZKIT_GetLocalResourcePath(project.get(), destination.get(), ConverterNativePath(name).c_str(), 0);
        break;
    }
    const wxString destinationPath = ConverterFromNativePath(QZKIT_GetString(destination.get()));
    // The question is asked only when a file is already there. A refusal returns before the copy,
    // with the status of the successful open, so the caller sees no error bit.
    if (wxFileName::FileExists(destinationPath) &&
        Show(wxString::Format(_("Overwrite %s?"), destinationPath), _("Confirm Overwriting Existing Resource"),
             wxYES_NO) != wxYES) {
        Log(wxString::Format(_("Add to Project Cancelled by User: %s"), projectFile));
        return status;
    }

    wxString failure;
    QZKIT_SetString(source.get(), ConverterNativePath(resourceFile).c_str());
    const wxString folder = wxFileName(destinationPath).GetPath();
    // An empty destination path counts as a failed copy, and the short circuit keeps
    // QZKIT_CopyFile from being called with it.
    if (destinationPath.empty() || !QZKIT_CopyFile(source.get(), destination.get())) {
        // The copy failing is an error of its own: the project must not name a file that is not there.
        status = kError;
        failure = wxString::Format(_("%s: '%s' Project: %s\n%s"), _("Add to Project Failed"), name, projectFile,
                                   wxString::Format(_("Could not copy '%s' to '%s'"), resourceFile, destinationPath));
        Show(failure, _(kConverterCaption), wxOK);
        if (!folder.empty() && !wxFileName::DirExists(folder))
            Show(wxString::Format("\nAdd Failed:'%s' doesn't exist.\n", folder), _(kConverterCaption), wxOK);
    } else {
        // The holder frees the element on each path where the project has not taken it over.
        std::unique_ptr<QZKIT_ELEMENT, ElementDeleter> element(QZKIT_NewElement());
        QZKIT_SetElementName(element.get(), ConverterNativePath(name).c_str());
        QZKIT_SetElementPath(element.get(), QZKIT_GetString(destination.get()));
        QZKIT_SetElementScope(element.get(), scope);
        QZKIT_SetElementType(element.get(), "frm");
        status = QZKIT_AddElement(project.get(), element.get());
        if (status != 0) {
            const wxString extended = ConverterFromNativePath(QZKIT_GetExtendedStatus(project.get()));
            // This extended status gets the wording for an updated resource and no message box;
            // other failures are shown to the user.
            if (extended.Contains("ERROR,42")) {
                failure = wxString::Format("%s: '%s'  %s", _("Resource Updated in Moro Project"), name, projectFile);
            } else {
                failure = wxString::Format(_("%s: '%s' Project: %s\n%s"), _("Add to Project Failed"), name,
                                           projectFile, ConverterFromNativePath(QZKIT_GetLastMessage(project.get())));
                Show(failure, _(kConverterCaption), wxOK);
                if (!wxFileName::DirExists(folder))
                    Show(wxString::Format("\nAdd Failed:'%s' doesn't exist.\n", folder), _(kConverterCaption), wxOK);
            }
        } else {
            // The release comes before the save, so a failing save cannot lead to the element
            // being freed a second time, once here and once with the project.
            element.release();  // the project owns it now
            status = QZKIT_SaveProject(project.get());
            if (status & kError)
                Show(wxString::Format("\nSave Failed:\n%s\n%s\n", projectFile,
                                      ConverterFromNativePath(QZKIT_GetLastMessage(project.get()))),
                     _(kConverterCaption), wxOK);
        }
    }
    if (status & kError)
        Log(failure);
    else
        Log(wxString::Format(_("Resource Added to Moro Project: '%s'  %s"), name, projectFile));
    return status;
}
