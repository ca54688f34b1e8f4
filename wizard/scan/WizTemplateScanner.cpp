/*
 * Reads text token by token and keeps a history of the words seen, so that when a wanted keyword
 * turns up its operands can be collected by walking backwards. Both scanners share the signature
 * lookup and CountedCommand, and both remove entries from the caller's signature list as they
 * match. They differ in how they split: FindTemplateCommands joins a parenthesised string into one
 * history entry, while FindTemplateCommandsInFile splits only at blank space and brackets. The
 * token callback returns false to end the scan.
 */
#include "WizTemplateScanner.h"

#include "WizGlobals.h"
#include "WizTokens.h"
#include "files/ZORPFileUtil.h"

namespace zorpwiz {

namespace {

bool IsLetter(wxUniChar c) {
    const unsigned v = c.GetValue();
    return (v >= 'a' && v <= 'z') || (v >= 'A' && v <= 'Z');
}

// Compares the whole word, case included, with the part of each signature before its first colon.
int FindSignature(const wxArrayString& signatures, const wxString& word) {
    for (size_t i = 0; i < signatures.size(); ++i)
        if (signatures[i].BeforeFirst(':') == word) return int(i);
    return -1;
}

// Walking back from the keyword (the last history entry) while n is not
// negative: each entry, followed by a blank while n is above 0. A history too
// short for n leaves a trailing blank.
wxString CountedCommand(const wxArrayString& history, long n) {
    // With n = 2 and a history of 612, 792, PAGE the result is "PAGE 792 612". With n = 0 it is
    // the keyword alone.
    wxString command;
    for (int i = int(history.size()) - 1; n >= 0 && i >= 0; --i, --n) {
        command << history[i];
        if (n > 0) command << ' ';
    }
    return command;
}

long SignatureCount(const wxString& signature) {
    long n = 0;
    // A count that is not a number gives 0, so such a signature yields just its keyword.
    return signature.AfterFirst(':').ToLong(&n) ? n : 0;
}

// Drops the matched signature, or every signature of the first keyword group
// that holds the keyword.
void RemoveMatched(wxArrayString& signatures, int matched, const wxString& keyword) {
    for (const wxString& group : GetWizardGlobals().keywordGroups) {
        if (!group.Contains(keyword)) continue;
        // Runs from the end because RemoveAt shifts the later entries down.
        for (int i = int(signatures.size()) - 1; i >= 0; --i)
            if (group.Contains(signatures[i].BeforeFirst(':'))) signatures.RemoveAt(i);
        return;
    }
    signatures.RemoveAt(matched);
}

}  // namespace

void FindTemplateCommands(const wxString& text, wxArrayString& signatures, const wxString& stopKeyword,
                          wxArrayString& found) {
    if (signatures.empty()) return;
    static const char kDelimiters[] = "\t\r\n %()[]";
    wxArrayString history;
    bool inComment = false;
    int stringDepth = 0;
    wxString stringText;
    ForEachWizToken(text, kDelimiters, [&](const wxString& t, bool delimiter) {
        if (inComment) {
            if (t == "\r" || t == "\n") inComment = false;
            return true;
        }
        if (stringDepth > 0) {
            stringText << t;
            // Nested parentheses are counted: "(a(b)c)" goes through depths 1, 2, 1, 0 and enters
            // the history as one operand, parentheses included. Until depth 0 no word inside is
            // tested as a keyword.
            if (t == ")" && --stringDepth == 0) history.Add(stringText);
            else if (t == "(") ++stringDepth;
            return true;
        }
        if (delimiter) {
            if (t == "%") inComment = true;
            else if (t == "(") {
                stringDepth = 1;
                stringText = "(";
            } else if (t == ")" || t == "[" || t == "]")
                history.Add(t);
            return true;
        }
        history.Add(t);
        // Numbers and words that start with a slash serve only as operands.
        if (!IsLetter(t[0])) return true;
        const int matched = FindSignature(signatures, t);
        if (matched >= 0) {
            found.Add(CountedCommand(history, SignatureCount(signatures[matched])));
            // Comes after the command is built, because the count is read from the signature that
            // is removed here.
            RemoveMatched(signatures, matched, t);
        }
        // Tested after the match, so a stop keyword that is itself wanted is still recorded before
        // the scan ends.
        return !signatures.empty() && !(!stopKeyword.empty() && t == stopKeyword);
    });
}

bool ScanFileForTemplateCommands(const wxString& path, wxArrayString& signatures, wxArrayString& found) {
    wxString text;
    if (!ReadFileContents(path, text)) return false;
    FindTemplateCommands(text, signatures, wxString(), found);
    return true;
}

bool FindTemplateCommandsInFile(const wxString& path, wxArrayString& signatures, wxArrayString& found) {
    wxString text;
    if (!ReadFileContents(path, text)) return false;
    // Checked after reading, so an unreadable file gives false even when there is nothing to look
    // for.
    if (signatures.empty()) return true;
    wxArrayString history;
    bool inComment = false;
    ForEachWizToken(text, "\t\r\n []", [&](const wxString& t, bool delimiter) {
        if (inComment) {
            if (t == "\r" || t == "\n") inComment = false;
            return true;
        }
        if (delimiter) {
            if (t == "[" || t == "]") history.Add(t);
            return true;
        }
        // The percent sign is no delimiter here, so it opens a comment only at the start of a
        // word; "50%" stays a word.
        if (t[0] == '%') {
            inComment = true;
            return true;
        }
        history.Add(t);
        if (!IsLetter(t[0])) return true;
        const int matched = FindSignature(signatures, t);
        if (matched < 0) return true;
        const wxString signature = signatures[matched];
        const wxString rest = signature.AfterFirst(':');
        long n = 0;
        if (rest.ToLong(&n)) {
            found.Add(CountedCommand(history, n));
        } else {
            // For "NAME:*:[:]" open is "[" and close is "]". The text "[ (a) (b) ] NAME" is walked
            // back from "]", which is left out, through (b) and (a) to "[", giving "NAME (b) (a)".
            const wxString close = signature.AfterLast(':');
            const wxString open = signature.BeforeLast(':').AfterLast(':');
            wxString command = t + " ";
            for (int i = int(history.size()) - 2; i >= 0; --i) {
                if (history[i] == open) {
                    command.Trim(true);
                    break;
                }
                if (history[i] != close) command << history[i] << ' ';
            }
            found.Add(command);
        }
        // Only the matched signature goes; keyword groups play no part in this scan.
        signatures.RemoveAt(matched);
        return !signatures.empty();
    });
    return true;
}

}  // namespace zorpwiz
