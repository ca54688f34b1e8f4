// Scope folders from the runtime start file, placing resources into scopes
// and moving them between scopes.
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>

#include <sys/stat.h>

#include <memory>

#include "MBCSCodePage.h"
#include "ProjectElementScopeDialog.h"
#include "QzkitBase.h"
#include "trace/TraceLog.h"
#include "text/ZORPByteString.h"
#include "files/ZORPFileUtil.h"
#include "ZORPProjectImpl.h"
#include "ZORPProjectInternal.h"
#include "ZORPProjectUtil.h"
#include "text/ZORPPsprintf.h"
#include "ZORPToken.h"
#include "ZORPTokenIterator.h"

using namespace zorpproj;

namespace {
// The dot is part of the marker and is replaced with it: "$$FOLDER./x" with folder "abc" becomes
// "abc/x".
const char* const kFolderPlaceholder = "$$FOLDER.";
const char* const kProjectPlaceholder = "$$PROJECT.";
const char* const kPrintAndForget = "qzcpfd";
}  // namespace

// Collects the folders of one scope (0 local, 1 folder, 2 global) from the strings in front of the
// last SETPPATH token. The operands of that operator stand before it, so the scan runs backwards
// from it to the nearest left bracket. The result is empty when no start file has been tokenized
// or it has no SETPPATH.
wxArrayString ZORPProjectImpl::ScopeFolders(int scope, const wxString& folder, const wxString& project,
                                            bool mustExist) {
    wxArrayString result;
    if (!m_startFileTokens) return result;
    const ZORPTokenStore& tokens = m_startFileTokens->GetTokens();
    // A signed index is needed: the backward loops end at -1, which is also the start value for an
    // empty token list.
    long i = static_cast<long>(tokens.size()) - 1;
    while (i >= 0 && tokens[static_cast<size_t>(i)].GetLexemeBytes() != "SETPPATH") --i;
    if (i < 0) return result;
    for (--i; i >= 0; --i) {
        const ZORPToken& t = tokens[static_cast<size_t>(i)];
        if (t.GetType() & ZORPToken::LEFT_BRACKET) break;
        if (!(t.GetType() & ZORPToken::STRING)) continue;
        wxString entry = ZORPBytesToText(t.GetLexeme(), MBCS_GetSystemCodePage());
        bool hasFolder = entry.Contains(kFolderPlaceholder);
        bool hasProject = entry.Contains(kProjectPlaceholder);
        // The markers in an entry decide its scope: both mean local, the folder marker alone means
        // folder scope, none means global. An entry with just the project marker fits no scope and
        // is skipped.
        bool passes = scope == 0 ? (hasFolder && hasProject) : scope == 1 ? (hasFolder && !hasProject)
                                                                           : (!hasFolder && !hasProject);
        if (!passes || entry.Contains(kPrintAndForget)) continue;
        entry.Replace(kFolderPlaceholder, folder);
        if (scope == 0) entry.Replace(kProjectPlaceholder, project);
        // Parentheses are removed wherever they stand in the entry, so none reaches the path
        // conversion.
        entry.Replace("(", "");
        entry.Replace(")", "");
        wxString path = PSdirPath2OSdirPath(entry);
        // Drops the last character without looking at it, which relies on the converted path
        // ending in a separator. ScopePath adds its own "/" between folder and name.
        if (!path.empty()) path.RemoveLast();
        if (!mustExist || qrnPathExists(path)) {
            // Inserting at the front undoes the backward scan: for entries A, B, C the loop meets
            // C first, yet the result is A, B, C. ScopePath depends on this order, as it prefers
            // earlier folders.
            result.Insert(path, 0);
            if (m_traceLog) m_traceLog->Trace(1, "Candidate path: '%s'", path);
        }
    }
    return result;
}

wxArrayString ZORPProjectImpl::GetFolderProjectPaths(const wxString& folder, const wxString& project, bool mustExist) {
    MethodTrace trace(m_traceLog, 512, "ZORPProjectImpl::GetFolderProjectPaths() [folder: %s, project: %s, mustExist: %d]",
                      folder, project, mustExist);
    return ScopeFolders(0, folder, project, mustExist);
}

wxArrayString ZORPProjectImpl::GetFolderPaths(const wxString& folder, bool mustExist) {
    MethodTrace trace(m_traceLog, 512, "ZORPProjectImpl::GetFolderPaths() [folder: %s, mustExist: %d]", folder, mustExist);
    return ScopeFolders(1, folder, wxString(), mustExist);
}

wxArrayString ZORPProjectImpl::GetGlobalPaths(bool mustExist) {
    MethodTrace trace(m_traceLog, 512, "ZORPProjectImpl::GetGlobalPaths() [mustExist: %d]", mustExist);
    // Empty names do no harm here, because entries accepted for scope 2 contain no marker to
    // replace.
    return ScopeFolders(2, wxString(), wxString(), mustExist);
}

// Maps a resource to its path in one scope, using just the file name of resourcePath. The first
// folder that holds the file wins; otherwise the first folder is used. With folders /a and /b and
// the file in /b the result is /b/x, and with the file in neither it is /a/x. mustExist applies to
// the folders, not to the file, so a result that is not empty does not prove the file exists. An
// empty result means that the folder or project name is unset, the name is refused or the scope
// has no folder.
wxString ZORPProjectImpl::ScopePath(int scope, const wxString& resourcePath, bool mustExist) {
    if (m_folderName.empty() || m_projectName.empty()) return wxString();
    wxString name = FileNameOf(resourcePath);
    // "." and ".." would name a folder above the scope folder.
    if (name == "." || name == "..") return wxString();
    wxArrayString folders = ScopeFolders(scope, m_folderName, m_projectName, mustExist);
    for (const wxString& folder : folders) {
        wxString candidate = folder + "/" + name;
        if (wxFileExists(candidate)) {
            if (m_traceLog) m_traceLog->Trace(1, "Resource path exists, returning: '%s'", candidate);
            return candidate;
        }
    }
    if (folders.empty()) return wxString();
    wxString result = folders[0] + "/" + name;
    if (m_traceLog) m_traceLog->Trace(1, "Resource doesn't exist, returning: '%s'", result);
    return result;
}

wxString ZORPProjectImpl::GetLocalPath(const wxString& resourcePath, bool mustExist) {
    MethodTrace trace(m_traceLog, 512, "ZORPProjectImpl::GetLocalPath() [%s, mustExist: %d]", resourcePath, mustExist);
    return ScopePath(0, resourcePath, mustExist);
}

wxString ZORPProjectImpl::GetFSharedPath(const wxString& resourcePath, bool mustExist) {
    MethodTrace trace(m_traceLog, 512, "ZORPProjectImpl::GetFSharedPath() [%s, mustExist: %d]", resourcePath, mustExist);
    return ScopePath(1, resourcePath, mustExist);
}

wxString ZORPProjectImpl::GetGSharedPath(const wxString& resourcePath, bool mustExist) {
    MethodTrace trace(m_traceLog, 512, "ZORPProjectImpl::GetGSharedPath() [%s, mustExist: %d]", resourcePath, mustExist);
    return ScopePath(2, resourcePath, mustExist);
}

bool ZORPProjectImpl::ExistsAtLocalScope(const wxString& resourcePath) {
    wxString p = GetLocalPath(resourcePath, true);
    // The second test is needed because GetLocalPath also returns a path for a file that is not
    // there yet.
    bool result = !p.empty() && wxFileExists(p);
    if (m_traceLog) m_traceLog->Trace(1, "Returning: %d", result);
    return result;
}

bool ZORPProjectImpl::ExistsAtFSharedScope(const wxString& resourcePath) {
    wxString p = GetFSharedPath(resourcePath, true);
    bool result = !p.empty() && wxFileExists(p);
    if (m_traceLog) m_traceLog->Trace(1, "Returning: %d", result);
    return result;
}

bool ZORPProjectImpl::ExistsAtGSharedScope(const wxString& resourcePath) {
    wxString p = GetGSharedPath(resourcePath, true);
    bool result = !p.empty() && wxFileExists(p);
    if (m_traceLog) m_traceLog->Trace(1, "Returning: %d", result);
    return result;
}

// Returns a bit mask of the scopes that hold a file of this name: 1 local, 2 folder, 4 global. A
// file present in local and global scope gives 5.
int ZORPProjectImpl::TestMultipleScopes(const wxString& resourcePath) {
    int mask = 0;
    if (ExistsAtLocalScope(resourcePath)) {
        mask |= 1;
        if (m_traceLog) m_traceLog->Trace(1, "Exists at Local scope");
    }
    if (ExistsAtFSharedScope(resourcePath)) {
        mask |= 2;
        if (m_traceLog) m_traceLog->Trace(1, "Exists at Folder scope");
    }
    if (ExistsAtGSharedScope(resourcePath)) {
        mask |= 4;
        if (m_traceLog) m_traceLog->Trace(1, "Exists at Global scope");
    }
    return mask;
}

bool ZORPProjectImpl::HasMultipleScopes(const wxString& resourcePath) {
    int mask = TestMultipleScopes(resourcePath);
    // These are the masks with at least two bits set; 0, 1, 2 and 4 mean no conflict.
    return mask == 3 || mask == 5 || mask == 6 || mask == 7;
}

// Tests the scopes in the order in which one hides the next, so a file present in several scopes
// reports the lowest number. -1 means that it is in none of them.
int ZORPProjectImpl::ResolveExistingScope(const wxString& resourcePath) {
    if (ExistsAtLocalScope(resourcePath)) return 0;
    if (ExistsAtFSharedScope(resourcePath)) return 1;
    if (ExistsAtGSharedScope(resourcePath)) return 2;
    return -1;
}

// Warns about a name present in more than one scope but changes no files. Each hiding pair gets
// its own line, so a mask of 7 lists three.
void ZORPProjectImpl::DetectAndHandleMultipleScopes(const wxString& resourcePath) {
    MethodTrace trace(m_traceLog, 512, "ZORPProjectImpl::DetectAndHandleMultipleScopes() [%s]", resourcePath);
    if (!HasMultipleScopes(resourcePath)) return;
    int mask = TestMultipleScopes(resourcePath);
    wxString name = FileNameOf(resourcePath);
    // Paths are fetched for the three scopes even if one lacks the file. Such a path is not shown,
    // since each message below first checks that both of its bits are set.
    wxString local = GetLocalPath(name, true), fshared = GetFSharedPath(name, true), gshared = GetGSharedPath(name, true);
    wxString text = _("WARNING: The following resource scope conflicts have been detected in your project:\n\n");
    wxString line;
    if ((mask & 3) == 3) {
        psprintf(line, _("Local scope '%1$s' hides Folder scope '%2$s'\n"), local, fshared);
        text += line;
    }
    if ((mask & 5) == 5) {
        psprintf(line, _("Local scope '%1$s' hides Global scope '%2$s'\n"), local, gshared);
        text += line;
    }
    if ((mask & 6) == 6) {
        psprintf(line, _("Folder scope '%1$s' hides Global scope '%2$s'\n"), fshared, gshared);
        text += line;
    }
    text += "\n";
    text += _("You should resolve this type of conflict by manually renaming and/or moving the appropriate resource "
              "file(s).");
    wxMessageBox(text, _("Resource Conflict Detected"), wxOK | wxICON_EXCLAMATION, m_parent);
}

bool ZORPProjectImpl::CreateBaseFolderProjectDirectories() {
    MethodTrace trace(m_traceLog, 512, "ZORPProjectImpl::CreateBaseFolderProjectDirectories()");
    // Without a folder or project name there is nothing to create, and that counts as success.
    if (m_folderName.empty() || m_projectName.empty()) return true;
    wxString paths[3];
    for (int scope = 0; scope < 3; ++scope) {
        // The file name is a dummy that gives ScopePath something to append; no file of that name
        // is written here. An existing folder is preferred, and the first configured one is the
        // fallback.
        paths[scope] = ScopePath(scope, "foo.bar", true);
        if (paths[scope].empty()) paths[scope] = ScopePath(scope, "foo.bar", false);
    }
    // Stops at the first failure; directories made for earlier scopes stay in place.
    for (const wxString& p : paths) {
        if (!CreateDirectoriesForPath(p)) {
            if (m_traceLog) m_traceLog->Assert(false, "Failed to create: '%s'", p);
            return false;
        }
    }
    if (m_traceLog) m_traceLog->Trace(1, "Created %s|%s|%s", paths[0], paths[1], paths[2]);
    return true;
}

// ---- placing ----

bool ZORPProjectImpl::CopyFileWithAnimation(const wxString& source, const wxString& dest) {
    MethodTrace trace(m_traceLog, 512, "ZORPProjectImpl::CopyFileWithAnimation() [%s -> %s]", source, dest);
    // Copied beside the destination and renamed over it when complete, so a
    // failed copy never leaves a damaged file behind (nor, when killed, a
    // temporary file the next copy does not remove).
    std::unique_ptr<wxProgressDialog> progress;
    wxULongLong size = wxFileName::GetSize(source);
    // Files above 16 * 1024 * 1024 = 16777216 bytes get a progress window. The wxInvalidSize check
    // is needed because that value, taken as a number, is larger than the limit. The dialog goes
    // away with the unique_ptr on return.
    if (size != wxInvalidSize && size > wxULongLong(16 * 1024 * 1024))
        progress.reset(new wxProgressDialog(wxEmptyString, dest, 100, m_parent, wxPD_APP_MODAL | wxPD_SMOOTH));
    if (progress) progress->Pulse();
    return QzkitCopy(std::string(source.fn_str()), std::string(dest.fn_str()));
}

// Returns the destination path, or an empty string when the user cancels, the directories cannot
// be made or the copy fails. If source and dest are the same file, it returns at once without
// asking or copying, since there is nothing to replace.
wxString ZORPProjectImpl::CopyFileWithPrompt(const wxString& source, const wxString& dest, bool allowCancel) {
    MethodTrace trace(m_traceLog, 512, "ZORPProjectImpl::CopyFileWithPrompt() [source: %s, dest: %s, allowCancel: %d]",
                      source, dest, allowCancel);
    wxString result = dest;
    // Whether a copy is needed depends on the files themselves, not on how
    // their names are spelled.
    if (SameFile(source, dest)) return result;
    if (wxFileExists(dest)) {
        wxString message;
        psprintf(message, _("The file '%s' already exists.\nReplace existing file?"), dest);
        // The Cancel button appears just when allowCancel is set. Cancel gives an empty result,
        // while No leaves the existing file as it is and returns its path.
        int answer = wxMessageBox(message, _("Confirm File Overwrite"), allowCancel ? (wxYES_NO | wxCANCEL) : wxYES_NO,
                                  m_parent);
        if (answer == wxCANCEL) return wxString();
        if (answer != wxYES) return result;
    }
    // The destination may come from a folder list built with mustExist false, so its directories
    // may still be missing at this point.
    if (!CreateDirectoriesForPath(dest)) {
        result.clear();
    } else if (!CopyFileWithAnimation(source, dest)) {
        wxString message;
        psprintf(message, _("Could not create file '%s'"), dest);
        wxMessageBox(message, _("File Write Error"), wxOK | wxCENTRE, m_parent);
        result.clear();
    }
    if (m_traceLog) {
        if (!result.empty())
            m_traceLog->Trace(1, "Created file: '%s'", result);
        else
            m_traceLog->Assert(false, "Creation failed: '%s'", dest);
    }
    return result;
}

// The destination with another file name; empty when the name is not a plain
// file name (names may come from containers and must stay in the scope folder).
static wxString WithFileName(const wxString& dest, const wxString& newFileName) {
    // An empty new name means that the old one is kept. Otherwise the last part is exchanged:
    // "/a/old.txt" with "new.txt" gives "/a/new.txt".
    if (newFileName.empty()) return dest;
    if (!IsPlainFileName(newFileName)) return wxString();
    return FolderOf(dest) + "/" + newFileName;
}

// Looks for a folder that exists first and falls back to the first configured one, which
// CopyFileWithPrompt then creates. An empty result means that there is no destination, the new
// name was refused or the copy did not go through. The folder and global versions below work the
// same way.
wxString ZORPProjectImpl::CopyFileToLocalScope(const wxString& resourcePath, bool allowCancel, wxString newFileName) {
    wxString dest = GetLocalPath(resourcePath, true);
    if (dest.empty()) dest = GetLocalPath(resourcePath, false);
    // An empty dest must not reach WithFileName: with the new name "x" it would become "/x", a
    // file in the root folder.
    dest = dest.empty() ? dest : WithFileName(dest, newFileName);
    if (dest.empty()) return wxString();
    return CopyFileWithPrompt(resourcePath, dest, allowCancel);
}

wxString ZORPProjectImpl::CopyFileToFSharedScope(const wxString& resourcePath, bool allowCancel, wxString newFileName) {
    wxString dest = GetFSharedPath(resourcePath, true);
    if (dest.empty()) dest = GetFSharedPath(resourcePath, false);
    dest = dest.empty() ? dest : WithFileName(dest, newFileName);
    if (dest.empty()) return wxString();
    return CopyFileWithPrompt(resourcePath, dest, allowCancel);
}

wxString ZORPProjectImpl::CopyFileToGSharedScope(const wxString& resourcePath, bool allowCancel, wxString newFileName) {
    wxString dest = GetGSharedPath(resourcePath, true);
    if (dest.empty()) dest = GetGSharedPath(resourcePath, false);
    dest = dest.empty() ? dest : WithFileName(dest, newFileName);
    if (dest.empty()) return wxString();
    return CopyFileWithPrompt(resourcePath, dest, allowCancel);
}

// Gives an element without a scope (-1) its scope and copies its file there. A file name already
// present in a scope settles the choice without asking; otherwise the user picks scope and name in
// a dialog. An empty result can mean that the element already had a scope, that the user cancelled
// or that the copy failed.
wxString ZORPProjectImpl::ResolveScopeAndCopy(ZORPProjectElement& element, bool allowCancel) {
    MethodTrace trace(m_traceLog, 512, "ZORPProjectImpl::ResolveScopeAndCopy() [%s]", element.GetName());
    if (element.GetScope() != -1) return wxString();
    // Held in its own variable because SetPath below changes the element's path, while the copy
    // must still read from the original place.
    wxString source = element.GetPath();
    int scope = ResolveExistingScope(source);
    wxString name = element.GetName();
    if (scope == -1) {
        ProjectElementScopeDialog dialog(source, m_parent, wxID_ANY, _("Indicate Resource Destination"),
                                         wxDefaultPosition, wxSize(600, 350), wxCAPTION);
        // With an empty resource name ScopePath returns the first configured folder followed by
        // "/", so the dialog receives folders and not file paths. Passing false includes folders
        // not created yet.
        dialog.SetLocalPath(GetLocalPath(wxString(), false));
        dialog.SetFSharedPath(GetFSharedPath(wxString(), false));
        dialog.SetGSharedPath(GetGSharedPath(wxString(), false));
        // Leaves before the element is changed, so a cancelled dialog or an empty name keeps its
        // scope at -1.
        if (dialog.ShowModal() != wxID_OK || dialog.GetName().empty()) return wxString();
        scope = dialog.GetScope();
        name = dialog.GetName();
    }
    element.SetName(name);
    element.SetPath(JoinPath(FolderOf(source), name));
    element.SetScope(scope);
    if (scope == 0) return CopyFileToLocalScope(source, allowCancel, name);
    if (scope == 1) return CopyFileToFSharedScope(source, allowCancel, name);
    return CopyFileToGSharedScope(source, allowCancel, name);
}

// Decides whether a move may go ahead. Elements of type "sub" are refused when leaving local scope
// for folder or global scope, and a move to a lower scope number needs the user's consent. From 2
// to 0 asks, since 0 < 2; from 0 to 1 passes without a question unless the type is "sub".
bool ZORPProjectImpl::ConfirmScopeChange(ZORPProjectElement& element, int destScope) {
    bool result = true;
    if (element.GetType() == "sub" && element.GetScope() == 0 && (destScope == 1 || destScope == 2)) {
        wxMessageBox(_("Submission files may not be moved out of Local scope."), _("Scope Change Not Allowed"),
                     wxOK | wxICON_EXCLAMATION, m_parent);
        result = false;
    } else if (destScope < element.GetScope()) {
        // A lower number is a narrower scope, so other projects that found the file in the wider
        // one may lose it.
        wxString message;
        wxString name = element.GetName();
        wxString from = ZORPElementScopeToString(element.GetScope());
        wxString to = ZORPElementScopeToString(destScope);
        // Each numbered placeholder has its own argument, which is why name and from are passed
        // more than once.
        psprintf(message,
                 _("Moving '%1$s' from %2$s to %3$s scope will impact any other Projects that reference '%4$s' at "
                   "%5$s scope.\n\nMove '%6$s'?"),
                 name, from, to, name, from, name);
        result = wxMessageBox(message, _("Confirm Scope Change"), wxYES_NO | wxICON_EXCLAMATION, m_parent) == wxYES;
    }
    if (m_traceLog) m_traceLog->Trace(1, "Returning: %d", result);
    return result;
}

// Shared worker of the three MoveTo methods. destScope must be 0, 1 or 2, because it is also used
// as an index into the actions table. A refused move or an empty destination returns false before
// the element list is touched.
bool ZORPProjectImpl::MoveToScope(ZORPProjectElement& element, int destScope) {
    if (!ConfirmScopeChange(element, destScope)) return false;
    wxString oldPath = element.GetPath();
    wxString newPath = destScope == 0   ? CopyFileToLocalScope(oldPath, true, wxString())
                       : destScope == 1 ? CopyFileToFSharedScope(oldPath, true, wxString())
                                        : CopyFileToGSharedScope(oldPath, true, wxString());
    if (newPath.empty()) return false;
    // Delete the old file only when it really is another file.
    if (wxFileExists(oldPath) && !SameFile(oldPath, newPath)) wxRemoveFile(oldPath);
    // The steps from here on use this copy. If element refers to an entry of m_elements, the
    // removal below would leave that reference invalid.
    ZORPProjectElement moved(element);
    int oldScope = moved.GetScope();
    moved.SetPath(newPath);
    moved.SetScope(destScope);
    // The old entry is looked up by name and taken out before SmartAdd, so that the moved element
    // does not meet its former self in the list. An index of -1 means that it was not listed.
    int index = Find(moved.GetName());
    if (index != -1) m_elements.RemoveAt(static_cast<unsigned>(index));
    // Logging is off while SmartAdd runs, so the move can be logged below as one action. The
    // former value is put back instead of true, which keeps logging off for a caller that had
    // disabled it.
    bool logging = m_logEnabled;
    m_logEnabled = false;
    SmartAdd(moved);
    m_logEnabled = logging;
    // Indexed by destScope, so the order must follow the scope numbers. The texts are translated
    // when used, through wxGetTranslation.
    static const char* const actions[] = {"Moved '%1$s' file '%2$s' from %3$s to Local scope",
                                          "Moved '%1$s' file '%2$s' from %3$s to Folder Shared scope",
                                          "Moved '%1$s' file '%2$s' from %3$s to Global Shared scope"};
    wxString action;
    psprintf(action, wxGetTranslation(actions[destScope]), moved.GetType(), moved.GetName(),
             ZORPElementScopeToString(oldScope));
    LogAction(action);
    // Runs last, when the file and the list entry are in their new places, because the new
    // location may hide or be hidden by a file of the same name in another scope.
    DetectAndHandleMultipleScopes(newPath);
    return true;
}

bool ZORPProjectImpl::MoveToLocal(ZORPProjectElement& element) {
    MethodTrace trace(m_traceLog, 512, "ZORPProjectImpl::MoveToLocal() [%s]", element.GetName());
    return MoveToScope(element, 0);
}

bool ZORPProjectImpl::MoveToFShared(ZORPProjectElement& element) {
    MethodTrace trace(m_traceLog, 512, "ZORPProjectImpl::MoveToFShared() [%s]", element.GetName());
    return MoveToScope(element, 1);
}

bool ZORPProjectImpl::MoveToGShared(ZORPProjectElement& element) {
    MethodTrace trace(m_traceLog, 512, "ZORPProjectImpl::MoveToGShared() [%s]", element.GetName());
    return MoveToScope(element, 2);
}
