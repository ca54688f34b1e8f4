/*
 * Edits a job's text in memory so that it names its project, then writes it to a new file. The
 * steps of MakeProjectSubmissionText build on each other: the first and last lines are completed,
 * an earlier project command is stripped, and only then are insert positions worked out.
 */
#include "WizSubmissionFile.h"
#include "WizEncodingDeclaration.h"
#include "WizWidgets.h"

#include "MBCSCodePage.h"
#include "WizSampleText.h"
#include "WizTextTests.h"
#include "text/ZORPByteString.h"
#include "files/ZORPFileUtil.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

namespace zorpwiz {

namespace {

// Inserts line and CR LF at position; at the end of a text whose last line has
// no line end (a "%%EOF" without one), that line is ended first.
void InsertLine(wxString& text, int& position, const wxString& line) {
    if (size_t(position) >= text.length() && !text.empty() && !text.EndsWith("\n") && !text.EndsWith("\r")) {
        text << "\r\n";
        position = int(text.length());
    }
    // Position stays at the start of the inserted line, so the caller can step over that line
    // next.
    text.insert(position, line + "\r\n");
}

}  // namespace

wxString MakeProjectSubmissionText(const wxString& source, const wxString& folder, const wxString& project) {
    wxString text = source;
    if (!text.StartsWith("%!")) text.insert(0, "%!\r\n");
    if (!text.Contains("%%EOF")) {
        if (!text.EndsWith("\n")) text << "\r\n";
        text << "%%EOF\r\n";
    }
    // Must come before position is computed, since a change to the text would make the position
    // stale.
    StripSetProjectCommand(text);
    int position = SkipCommentLines(text, 0);
    // A QMF line already in place is not doubled.
    if (!text.Mid(position).StartsWith("QMF")) InsertLine(text, position, "QMF");
    const int next = FindNextLineStart(text, position);
    // No following line means the project line goes at the end of the text. For folder A and
    // project B, a job of "%!" and "(x) show" becomes "%!", "QMF", "[(A) (B)] SETPROJECT", "(x)
    // show", "%%EOF".
    position = next > 0 ? next : int(text.length());
    const wxString line = "[(" + folder + ") (" + project + ")] SETPROJECT";
    if (!text.Mid(position).StartsWith(line)) InsertLine(text, position, line);
    return text;
}

bool WriteProjectSubmissionFile(const wxString& sourcePath, const wxString& destinationPath, const wxString& folder,
                                const wxString& project) {
    wxString source;
    if (!ReadFileContents(sourcePath, source)) {
        ShowWizardError(_("Unable to read file: ") + sourcePath, _("Data File Read Error"));
        return false;
    }
    const long codePage = MBCS_GetSystemCodePage();
    wxString text = MakeProjectSubmissionText(source, ZORPTextToBytes(folder, codePage), ZORPTextToBytes(project, codePage));
    if (!WriteWizardFile(destinationPath, text)) {
        ShowWizardError(_("Unable to write file: ") + destinationPath, _("File Write Error"));
        return false;
    }
    return true;
}

}  // namespace zorpwiz
