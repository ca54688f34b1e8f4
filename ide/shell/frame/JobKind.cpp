/*
 * Classifies a job file through checks that run in a fixed order: the file extension, a marker in
 * the first 1024 bytes, then a token scan of the first 4096. The scan runs backwards and stops at
 * the last SETPROJECT token, and the same iterator then goes on to the strings before it.
 */
#include "JobKind.h"

#include "files/ZORPFileUtil.h"
#include "ZORPToken.h"
#include "ZORPTokenIterator.h"

namespace {

wxString WithoutParentheses(wxString name) {
    name.Replace("(", "");
    name.Replace(")", "");
    return name;
}

}  // namespace

int ScanJobKind(const wxString& path, wxString* folderName, wxString* projectName) {
    wxString head;
    GetFileContents(path, &head, 1024);
    if (path.AfterLast('.').Lower() == "qzc" && path.Contains(".")) return JOBKIND_CONTAINER;
    if (head.Upper().Contains("<QPZ")) return JOBKIND_PROJECT;

    wxString text;
    GetFileContents(path, &text, 4096);
    if (!text.Contains("SETPROJECT")) return JOBKIND_SINGLE;

    ZORPTokenIterator tokens(text, ZORPToken::SIGNIFICANT_TYPES);
    tokens.SeekToEnd();
    bool found = false;
    while (tokens.HasMoreTokensBackward(ZORPToken::SIGNIFICANT_TYPES)) {
        const ZORPToken& token = tokens.GetPreviousToken(ZORPToken::SIGNIFICANT_TYPES);
        if (token.GetLexeme() == "SETPROJECT") {
            found = true;
            break;
        }
    }
    if (!found) return JOBKIND_SINGLE;

    // The nearest string comes first: for (a) (b) SETPROJECT, names[0] yields project b and
    // names[1] yields folder a.
    wxString names[2];
    int count = 0;
    while (count < 2 && tokens.HasMoreTokensBackward(ZORPToken::STRING))
        names[count++] = tokens.GetPreviousToken(ZORPToken::STRING).GetLexeme();
    if (projectName) *projectName = WithoutParentheses(names[0]);
    if (folderName) *folderName = count > 1 ? WithoutParentheses(names[1]) : wxString("projects");
    return JOBKIND_SETPROJECT;
}
