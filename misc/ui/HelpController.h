// Access to the help books (user's guide and reference manual). A book is shown
// in the toolkit's HTML help viewer, searched for a term; a missing book gives
// a message box. A book not found at its path is also looked for beside the
// program under the same file name.
#pragma once

#include <wx/string.h>

#include <memory>

class wxWindow;

extern const char HelpControllerVersion[];  // "7.0"

class HelpController {
public:
    HelpController(const wxString& usersGuidePath, const wxString& referenceManualPath);
    virtual ~HelpController();
    HelpController(const HelpController& other);
    HelpController& operator=(const HelpController& other);

    virtual void SearchUsersGuide(const wxString& term);
    virtual void SearchReferenceManual(const wxString& term);

    const wxString& GetUsersGuidePath() const { return m_usersGuidePath; }
    const wxString& GetReferenceManualPath() const { return m_referenceManualPath; }

private:
    wxString m_usersGuidePath;
    wxString m_referenceManualPath;
};

// The help of the second edition: one user's guide below the interpreter root
// folder named by "vsdir" in the "dorx" configuration
// (<vsdir>/docs/tobview.chm, else <vsdir>/helpfiles/tobview.chm).
class WHFC_HelpController {
public:
    WHFC_HelpController();
    virtual ~WHFC_HelpController();
    WHFC_HelpController(const WHFC_HelpController&) = default;
    WHFC_HelpController& operator=(const WHFC_HelpController&) = default;

    virtual void SearchUsersGuide(const wxString& term);

    const wxString& GetPath() const { return m_path; }

private:
    wxString m_path;
};

// Shows the book at the path searched for the term, or the not-found message.
// Returns true when the book was shown.
bool ZORPShowHelpBook(const wxString& path, const wxString& term, bool testEmptyPath = true);

// The page of a book (found as ZORPShowHelpBook finds it) that a help term
// opens directly: the term's index or contents entry; empty when it has none.
wxString ZORPHelpPageFor(const wxString& path, const wxString& term);

// Moves a window back inside its parent's client area (never resizes it).
void FitChildWithinParent(wxWindow* window);
