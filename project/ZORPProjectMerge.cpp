// Merging database projects: the data of one database project (or of a CSV
// file) goes into another one's submission file, and the field references of
// the target's database master are renamed to the source's field names.
//
// Submission files and database masters are byte strings. Field names are
// renamed as whole names, all pairs in one pass over the original text, so
// that renaming FIELD1 leaves FIELD10 alone and a swap (A to B, B to A) does
// not rename a name twice. The two files are replaced through temporary files,
// so a failed write keeps the old file.
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "MBCSCodePage.h"
#include "QzkitBase.h"
#include "trace/TraceLog.h"
#include "text/ZORPByteString.h"
#include "text/ZORPEncodings.h"
#include "text/ZORPPsprintf.h"
#include "ZORPProjectContainer.h"
#include "ZORPProjectImpl.h"
#include "ZORPProjectMergeDlg.h"
#include "ZORPToken.h"
#include "ZORPTokenIterator.h"

namespace {

// Replaces the data of a database project and adapts its database master to the new field names.
// Merge() reads the source and target, lets the user map the fields in a dialog, and only then
// writes: first the submission file, then the master with its names changed by RenameFields(). The
// helpers above it cut operands, field lines and tokens out of byte strings, and their results are
// byte offsets into the same text. Separator() finds the delimiter by which both field lines are
// split. The constant is the token mask for looking up the operand in front of a command.
const int kSignificant = 0xFED7FE;

// Converts a path to the bytes the file system functions take. The buffer is kept in a local
// variable because data() points into it; a path that cannot be converted gives an empty string.
std::string MergeFs(const wxString& path) {
    wxCharBuffer b = path.fn_str();
    return b.data() ? std::string(b.data()) : std::string();
}

// A fixed set of bytes instead of std::isspace, so the result does not depend on the locale and
// bytes above 0x7F, negative in a signed char, do no harm.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Cuts to the half-open range a to b; a text of white space alone ends with a equal to b and gives
// an empty string.
std::string Trim(const std::string& s, bool left, bool right) {
    size_t a = 0, b = s.size();
    if (left)
        while (a < b && IsSpace(s[a])) ++a;
    if (right)
        while (b > a && IsSpace(s[b - 1])) --b;
    return s.substr(a, b - a);
}

// Without a further line break the result is the text size, so callers can use it as an end
// position without testing for npos.
size_t MergeLineEnd(const std::string& s, size_t from) {
    size_t i = s.find_first_of("\r\n", from);
    return i == std::string::npos ? s.size() : i;
}

// Texts of a submission file.
std::string SetProjectOperand(const std::string& s) {
    size_t kw = s.find("SETPROJECT");
    if (kw == std::string::npos) return std::string();
    // The operand runs from the last '[' before the command: "[ (A) (B) ] SETPROJECT" gives "[ (A)
    // (B) ]". With the command at position 0 the search is skipped, since kw - 1 would wrap round
    // and search the whole text. Without a bracket everything before the command is taken.
    size_t open = kw == 0 ? std::string::npos : s.rfind('[', kw - 1);
    if (open == std::string::npos) open = 0;
    return Trim(s.substr(open, kw - open), false, true);
}

// Takes what precedes the command on its own line, so "(M.DBM) STARTDBM" gives "(M.DBM)". An
// operand on an earlier line is not seen and the result is empty; Merge() then leaves that operand
// unreplaced.
std::string StartDbmOperand(const std::string& s) {
    size_t kw = s.find("STARTDBM");
    if (kw == std::string::npos) return std::string();
    size_t lineStart = kw == 0 ? std::string::npos : s.find_last_of("\r\n", kw - 1);
    lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
    return Trim(s.substr(lineStart, kw - lineStart), true, true);
}

// Start of the field-name line after STARTDBM (npos without STARTDBM).
size_t FieldLineStart(const std::string& s) {
    // Skips line breaks as well as blanks, so empty lines after the command do not count as the
    // field line. When nothing follows, the result is the text size, not npos.
    size_t kw = s.find("STARTDBM");
    if (kw == std::string::npos) return std::string::npos;
    size_t i = kw + std::strlen("STARTDBM");
    while (i < s.size() && IsSpace(s[i])) ++i;
    return i;
}

// Gives the field names and the first data line after them, passing over empty lines in between.
// Both outputs are cleared first, so a start of npos yields two empty strings.
void FieldLines(const std::string& s, size_t start, std::string& names, std::string& sample) {
    names.clear();
    sample.clear();
    if (start == std::string::npos || start > s.size()) return;
    size_t end = MergeLineEnd(s, start);
    names = s.substr(start, end - start);
    size_t i = end;
    while (i < s.size() && IsSpace(s[i])) ++i;
    sample = s.substr(i, MergeLineEnd(s, i) - i);
}

// Empty fields are kept, because samples are matched to names by position: "A::C" split at ':'
// gives "A", "" and "C". An empty line gives one empty field, so the result has at least one
// entry.
std::vector<std::string> Split(const std::string& line, char delimiter) {
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        size_t at = line.find(delimiter, from);
        out.push_back(line.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    return out;
}

// Significant tokens of a byte text.
std::vector<ZORPToken> Tokens(const std::string& text, int mask) {
    // From8BitData turns each byte into one character, so token positions are also byte offsets
    // into the text. The edits made with GetStartPos() and GetEndPos() depend on this.
    ZORPTokenIterator it(wxString::From8BitData(text.data(), text.size()), ZORPToken::ALL_TYPES);
    std::vector<ZORPToken> out;
    for (const ZORPToken& t : it.GetTokens())
        if (t.GetType() & mask) out.push_back(t);
    return out;
}

// Delimiter as the operand of SETDBSEP; characters that would break the
// string literal are written in octal.
std::string DelimiterOperand(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    // A tab becomes (\011) and a closing parenthesis (\051), while a comma stays (,). The unsigned
    // value keeps bytes from 0x80 upwards from being taken for control characters.
    if (c == '(' || c == ')' || c == '\\' || u < 0x20 || u == 0x7F) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "(\\%03o)", u);
        return buf;
    }
    return std::string("(") + c + ")";
}

// A character that ends a name: white space, PostScript delimiters, the comma
// of name lists, or the end of the text.
bool EndsName(const std::string& s, size_t i) {
    if (i >= s.size()) return true;
    char c = s[i];
    // strchr also finds the terminating zero of its list, so a zero byte ends a name too.
    return IsSpace(c) || std::strchr("()<>[]{}/%,", c) != nullptr;
}

// Position and length refer to the original text, not to the partly rewritten one.
struct Edit {
    size_t at, length;
    std::string text;
};

// Renames the mapped field references of a database master's text.
std::string RenameFields(const std::string& text, const std::vector<std::pair<std::string, std::string>>& pairs) {
    // Changes are collected first and applied at the end, so every offset stays valid. In a pair,
    // first is the new name and second the old one: with ("NAME", "F1") the text "$$F1." gives the
    // edit at 2, length 2, and becomes "$$NAME.".
    std::vector<Edit> edits;
    // Textual references: $$O. , [=O=] , WIZVAR O , ", O, " and ", O".
    size_t i = 0;
    while (i < text.size()) {
        bool matched = false;
        for (const auto& pr : pairs) {
            const std::string& n = pr.first;
            const std::string& o = pr.second;
            // An empty old name would turn the patterns into bare punctuation such as "$$." and
            // insert names where no field is referenced.
            if (o.empty()) continue;
            struct Form {
                std::string before, after;
                bool wholeAfter;
            } forms[] = {{"$$", ".", false}, {"[=", "=]", false}, {"WIZVAR ", "", true}, {", ", ", ", false},
                         {", ", "", true}};
            for (const Form& f : forms) {
                std::string pattern = f.before + o + f.after;
                if (text.compare(i, pattern.size(), pattern) != 0) continue;
                // Forms without closing text need this test: "WIZVAR F1" must not match the start
                // of "WIZVAR F10".
                if (f.wholeAfter && !EndsName(text, i + pattern.size())) continue;
                // The command itself has to start a word, so "MYWIZVAR F1" is not taken for a
                // reference.
                if (f.before == "WIZVAR " && i > 0 && !EndsName(text, i - 1)) continue;
                // Only the name is replaced, not the text around it: a match of "$$F1." at 10 is
                // recorded at 12 with length 2.
                edits.push_back({i + f.before.size(), o.size(), n});
                // ", O, " ends in the separator of the next name: leave it for the next match.
                i += f.before.size() + o.size();
                matched = true;
                break;
            }
            if (matched) break;
        }
        if (!matched) ++i;
    }
    // Bare names before a show command: walk back from the command to the
    // previous keyword; the first name that is a mapped field is renamed.
    static const char* const kCommands[] = {"SETVAR", "SHC", "SHJ", "SH", "SHL", "SHMF", "SHP", "SHR", "SHT", "SHX"};
    std::vector<ZORPToken> tokens = Tokens(text, ZORPToken::ALL_TYPES);
    for (size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k].GetType() != ZORPToken::KEYWORD) continue;
        std::string upper = tokens[k].GetLexemeBytes();
        // Commands are compared in upper case, so "shl" counts as SHL. The lambda takes an
        // unsigned char because toupper is undefined for negative values other than EOF.
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
        bool command = false;
        for (const char* c : kCommands) command = command || upper == c;
        if (!command) continue;
        // Tests before decrementing, so the walk starts at the token before the command, includes
        // token 0 and does not wrap the unsigned index.
        for (size_t j = k; j-- > 0;) {
            const ZORPToken& t = tokens[j];
            if (t.GetType() == ZORPToken::KEYWORD) break;
            if (t.GetType() != ZORPToken::UNKNOWN) continue;
            const std::string& lexeme = t.GetLexemeBytes();
            auto pr = std::find_if(pairs.begin(), pairs.end(),
                                   [&lexeme](const std::pair<std::string, std::string>& p) { return p.second == lexeme; });
            // A name that is not mapped does not end the walk; a mapped one further back can still
            // be found.
            if (pr == pairs.end()) continue;
            size_t at = t.GetStartPos();
            // The first pass may already have recorded this name; a second edit for the same place
            // is not added.
            bool covered = std::any_of(edits.begin(), edits.end(),
                                       [at](const Edit& e) { return at >= e.at && at < e.at + e.length; });
            if (!covered) edits.push_back({at, lexeme.size(), pr->first});
            break;
        }
    }
    // The second pass appends its edits behind those of the first, so they are out of order until
    // sorted, and the copy loop below needs ascending positions.
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.at < b.at; });
    std::string out;
    size_t from = 0;
    for (const Edit& e : edits) {
        // An edit that begins inside a stretch already replaced is dropped, since its original
        // text has been consumed.
        if (e.at < from) continue;
        out.append(text, from, e.at - from);
        out += e.text;
        from = e.at + e.length;
    }
    out.append(text, from, std::string::npos);
    return out;
}

}  // namespace

// Has no state of its own; everything works on the project passed in. It must stay outside the
// unnamed namespace, because the friend declaration in ZORPProjectImpl names a class at global
// scope.
class ZORPProjectMergeOps {
public:
    static wxString Separator(ZORPProjectImpl& p, const wxString& text);
    static wxString Merge(ZORPProjectImpl& p, const wxString& source, const wxString& target);

private:
    static void Error(ZORPProjectImpl& p, const wxString& text, const wxString& caption) {
        wxMessageBox(text, caption, wxOK | wxCENTRE | wxICON_ERROR, p.m_parent);
    }
    static void FileError(ZORPProjectImpl& p, const wxString& path) {
        Error(p, wxString::Format(_("Could not open file '%s'"), path), _("File Error"));
    }
    // Looks up the paths of the database master and the submission file. If several elements
    // match, the last one wins; if none does, the output stays empty, which Merge() takes for a
    // dbm as "not a database project".
    static void Pick(ZORPProjectImpl& p, wxString& dbm, wxString& sub) {
        dbm.clear();
        sub.clear();
        for (unsigned i = 0; i < p.m_elements.GetCount(); ++i) {
            ZORPProjectElement& e = p.m_elements.Item(i);
            if (e.GetType() == "dbm") dbm = e.GetPath();
            if (e.GetType() == "sub" && e.GetSubmissionOrder() == 0) sub = e.GetPath();
        }
    }
};

// Uses the first SETDBSEP in the given text, otherwise the one in src/qmf.def below the configured
// "qmfdir". A colon is returned when neither has the command or its operand is neither a string
// nor a hex string.
wxString ZORPProjectMergeOps::Separator(ZORPProjectImpl& p, const wxString& given) {
    std::string text = ZORPStdBytes(given);
    size_t at = text.find("SETDBSEP");
    if (at == std::string::npos) {
        wxString qmf;
        if (p.m_config) p.m_config->Read("qmfdir", &qmf);
        if (qmf.empty()) return ":";
        if (!qmf.EndsWith("/") && !qmf.EndsWith("\\")) qmf += "/";
        if (!QzkitReadWholeFile(MergeFs(qmf + "src/qmf.def"), text)) return ":";
        at = text.find("SETDBSEP");
        if (at == std::string::npos) return ":";
    }
    // PostScript puts operands before the operator, so the last significant token ahead of
    // SETDBSEP is the delimiter.
    std::vector<ZORPToken> tokens = Tokens(text.substr(0, at), kSignificant);
    if (tokens.empty()) return ":";
    const ZORPToken& t = tokens.back();
    const std::string& lexeme = t.GetLexemeBytes();
    if (t.GetType() == ZORPToken::STRING && lexeme.size() >= 2) {
        std::string inner = Trim(lexeme.substr(1, lexeme.size() - 2), true, false);
        if (!inner.empty() && inner[0] == '\\') {
            unsigned value = 0;
            // Reads an octal escape digit by digit: for (\011) the value goes 0, 1, 9, which is a
            // tab. It reverses the octal form written by DelimiterOperand().
            for (size_t i = 1; i < inner.size() && inner[i] >= '0' && inner[i] <= '7'; ++i)
                value = value * 8 + static_cast<unsigned>(inner[i] - '0');
            char c = static_cast<char>(value & 0xFF);
            return wxString::From8BitData(&c, 1);
        }
        return ZORPBytes(inner);
    }
    // Only the digits between the angle brackets are converted: <09> passes 09 on.
    if (t.GetType() == ZORPToken::HEXASCII && lexeme.size() >= 2)
        return AsciiHexToAscii(ZORPBytes(lexeme.substr(1, lexeme.size() - 2)));
    return ":";
}

// Returns the target path when both files have been written, and an empty string after a cancel or
// an error. Up to the OK of the mapping dialog nothing on disk is changed, so new checks belong
// before that point.
wxString ZORPProjectMergeOps::Merge(ZORPProjectImpl& p, const wxString& source, const wxString& target) {
    const wxString mergeError = _("Project Merge Error");
    // AfterLast returns the whole string when there is no dot, so the second test keeps a path
    // that is just "csv" from counting as a CSV file.
    bool csv = source.AfterLast('.').Upper() == "CSV" && source.Contains(".");
    long codePage = MBCS_GetSystemCodePage();
    std::string csvText, fieldLine, sampleLine;
    wxString sourceSub;
    char sourceDelimiter = ':';

    if (csv) {
        if (!QzkitReadWholeFile(MergeFs(source), csvText)) {
            FileError(p, source);
            return wxString();
        }
        // In a CSV file the first line holds the field names, and the next line that is not blank
        // serves as the sample shown in the dialog.
        size_t end = MergeLineEnd(csvText, 0);
        fieldLine = csvText.substr(0, end);
        size_t i = end;
        while (i < csvText.size() && IsSpace(csvText[i])) ++i;
        sampleLine = csvText.substr(i, MergeLineEnd(csvText, i) - i);
        for (;;) {
            wxString answer = wxGetTextFromUser(
                _("These are the fields defined in the CSV file:\n") + ZORPBytesToText(ZORPBytes(fieldLine), codePage) +
                    _("\n\nPlease enter the field delimiter character."),
                _("Specify a field delimiter character"), ":", p.m_parent);
            if (answer.empty()) return wxString();
            std::string bytes = ZORPStdBytes(ZORPTextToBytes(answer, codePage));
            // The length is counted in bytes of the system code page: a character that takes two
            // bytes there is refused and the question is asked again. An empty answer or a cancel
            // ends the merge.
            if (bytes.size() == 1) {
                sourceDelimiter = bytes[0];
                break;
            }
            wxMessageBox(_("You may only specify a single character."), _("Invalid Field Delimiter Character"),
                         wxOK | wxCENTRE, p.m_parent);
        }
    } else {
        p.ReadQPZ(source);
        wxString dbm;
        Pick(p, dbm, sourceSub);
        if (dbm.empty()) {
            Error(p, wxString::Format(_("The project '%s' is not a database project"), source), mergeError);
            return wxString();
        }
        // A source project unpacked from a container (its project file not
        // in its own folder of the library) names its files by their places
        // in the library; its own lie beside its project file.
        const wxFileName sourceFile(source);
        const wxFileName home(p.GetLocalPath(sourceFile.GetFullName(), false));
        if (!home.SameAs(sourceFile)) {
            wxFileName beside(sourceFile);
            // Keeps the folder of the project file and takes only the name from the element: for
            // /tmp/x/a.qpz and an element jobs/a/a.sub the result is /tmp/x/a.sub.
            beside.SetFullName(wxFileName(sourceSub).GetFullName());
            sourceSub = beside.GetFullPath();
        }
        // Pick() goes through whatever elements the object holds, so those of the source have to
        // be gone before the target is read.
        p.Clear();
    }

    // The target: its database master D and submission file T.
    p.ReadQPZ(target);
    wxString dbmPath, subPath;
    Pick(p, dbmPath, subPath);
    if (dbmPath.empty()) {
        Error(p, wxString::Format(_("The project '%s' is not a database project"), target), mergeError);
        return wxString();
    }

    std::string sourceSetProject, sourceStartDbm, sourceSubText;
    if (!csv) {
        if (!QzkitReadWholeFile(MergeFs(sourceSub), sourceSubText)) {
            FileError(p, sourceSub);
            return wxString();
        }
        wxString separator = Separator(p, ZORPBytes(sourceSubText));
        // Splitting works on a single byte, so an empty or longer separator cannot be used; the
        // target's is tested in the same way below.
        if (separator.length() != 1) {
            Error(p, _("The source project field delimiter must be one character long."), mergeError);
            return wxString();
        }
        sourceDelimiter = static_cast<char>(static_cast<unsigned char>(separator[0].GetValue() & 0xFF));
        if (sourceSubText.find("SETPROJECT") == std::string::npos) {
            Error(p, _("SETPROJECT command not found in source database project."), mergeError);
            return wxString();
        }
        if (sourceSubText.find("STARTDBM") == std::string::npos) {
            Error(p, _("STARTDBM command not found in source database project."), mergeError);
            return wxString();
        }
        // The source's operands are kept so they can be found again in the text to be written and
        // exchanged for the target's. The merged file carries the source's data but the target's
        // project settings and master name.
        sourceSetProject = SetProjectOperand(sourceSubText);
        sourceStartDbm = StartDbmOperand(sourceSubText);
        FieldLines(sourceSubText, FieldLineStart(sourceSubText), fieldLine, sampleLine);
    }
    std::vector<std::string> dataFields = Split(fieldLine, sourceDelimiter);
    std::vector<std::string> dataSamples = Split(sampleLine, sourceDelimiter);

    std::string targetText;
    if (!QzkitReadWholeFile(MergeFs(subPath), targetText)) {
        FileError(p, subPath);
        return wxString();
    }
    wxString targetSeparator = Separator(p, ZORPBytes(targetText));
    if (targetSeparator.length() != 1) {
        Error(p, _("The target project field delimiter must be one character long."), mergeError);
        return wxString();
    }
    char targetDelimiter = static_cast<char>(static_cast<unsigned char>(targetSeparator[0].GetValue() & 0xFF));
    size_t startDbm = targetText.find("STARTDBM");
    if (startDbm == std::string::npos) {
        Error(p, _("STARTDBM command not found in target database project."), mergeError);
        return wxString();
    }
    std::string targetSetProject, targetStartDbm, head, lineEnd;
    if (!csv) {
        if (targetText.find("SETPROJECT") == std::string::npos) {
            Error(p, _("SETPROJECT command not found in target database project."), mergeError);
            return wxString();
        }
        targetSetProject = SetProjectOperand(targetText);
        targetStartDbm = StartDbmOperand(targetText);
    } else {
        size_t end = startDbm + std::strlen("STARTDBM");
        size_t i = end;
        while (i < targetText.size() && (targetText[i] == '\r' || targetText[i] == '\n')) ++i;
        // For CSV data, head is the target's text up to and including the line breaks after
        // STARTDBM; the old field names and data behind it are not used. The line breaks are kept
        // separately so that an inserted line ends in the same style.
        head = targetText.substr(0, i);
        lineEnd = targetText.substr(end, i - end);
    }
    std::string dbmFieldLine, dbmSampleLine;
    FieldLines(targetText, FieldLineStart(targetText), dbmFieldLine, dbmSampleLine);
    std::vector<std::string> dbmFields = Split(dbmFieldLine, targetDelimiter);
    std::vector<std::string> dbmSamples = Split(dbmSampleLine, targetDelimiter);

    // The mapping, shown in the system code page; names map back by position.
    auto show = [codePage](const std::vector<std::string>& v) {
        wxArrayString out;
        for (const std::string& s : v) out.Add(ZORPBytesToText(ZORPBytes(s), codePage));
        return out;
    };
    wxArrayString dataShown = show(dataFields), dbmShown = show(dbmFields);
    MapDataFieldsDlg dialog(p.m_parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                            wxCAPTION | wxSYSTEM_MENU | wxTAB_TRAVERSAL, "dialogBox");
    dialog.SetDataFields(dataShown, show(dataSamples));
    dialog.SetDBMFields(dbmShown, show(dbmSamples));
    // Last point at which the user can cancel; files are touched only after it.
    if (dialog.ShowModal() != wxID_OK) return wxString();
    auto back = [](const wxString& shown, const wxArrayString& all, const std::vector<std::string>& bytes) {
        // The dialog returns names as displayed, and conversion to display text need not be
        // reversible, so the original bytes are fetched by position. If two names look alike on
        // display, the first is used.
        int i = all.Index(shown);
        return i >= 0 ? bytes[static_cast<size_t>(i)] : ZORPStdBytes(shown);
    };
    wxArrayString unmappedData, unmappedDbm, mappedData, mappedDbm;
    dialog.GetUnmappedDataFields(unmappedData);
    dialog.GetUnmappedDBMFields(unmappedDbm);
    dialog.GetMappedFields(mappedData, mappedDbm);

    wxString report;
    if (!unmappedData.empty()) {
        report.Printf(_("The following data fields are present in %s\n but are not referenced in %s:\n"), subPath,
                      dbmPath);
        for (const wxString& f : unmappedData) report += f + "\n";
    }

    // Backups of T and D while they are rewritten.
    wxString subBackup = subPath + ".bak", dbmBackup = dbmPath + ".bak";
    // Older .bak files are removed before the new copies are made. They are deleted after both
    // writes succeed; an early return below leaves them beside the files.
    for (const wxString& pair : {subPath, dbmPath}) {
        QzkitDeleteFile(MergeFs(pair + ".bak"));
        QzkitCopy(MergeFs(pair), MergeFs(pair + ".bak"));
    }

    std::string newText;
    if (csv) {
        std::string again;
        // The data written comes from this second reading; the first supplied only the names and
        // the sample for the dialog.
        if (!QzkitReadWholeFile(MergeFs(source), again)) {
            FileError(p, source);
            return wxString();
        }
        size_t sep = head.find("SETDBSEP");
        if (sep != std::string::npos) {
            std::vector<ZORPToken> before = Tokens(head.substr(0, sep), kSignificant);
            if (!before.empty()) {
                const ZORPToken& t = before.back();
                // The end position is inclusive, hence the + 1: in "(,) SETDBSEP" the operand
                // covers 0 to 2, so three bytes are replaced, giving "(;) SETDBSEP" for a
                // semicolon.
                head.replace(t.GetStartPos(), t.GetEndPos() + 1 - t.GetStartPos(), DelimiterOperand(sourceDelimiter));
            }
        } else if (sourceDelimiter != ':') {
            size_t kw = head.find("STARTDBM");
            std::vector<ZORPToken> before = Tokens(head.substr(0, kw), kSignificant);
            // The new command has to go before STARTDBM's operand, not between operand and
            // command: "(M.DBM) STARTDBM" becomes "(;) SETDBSEP", a line break, then "(M.DBM)
            // STARTDBM".
            size_t at = before.empty() ? kw : before.back().GetStartPos();
            head.insert(at, DelimiterOperand(sourceDelimiter) + " SETDBSEP" + lineEnd);
        }
        newText = Trim(head + again, false, true);
    } else {
        if (!QzkitReadWholeFile(MergeFs(sourceSub), newText)) {
            FileError(p, sourceSub);
            return wxString();
        }
        // Searching for an empty string succeeds at position 0 and would put the target's operand
        // at the top of the file, hence the test. Only the first occurrence is replaced.
        size_t at = sourceSetProject.empty() ? std::string::npos : newText.find(sourceSetProject);
        if (at != std::string::npos) newText.replace(at, sourceSetProject.size(), targetSetProject);
        at = sourceStartDbm.empty() ? std::string::npos : newText.find(sourceStartDbm);
        if (at != std::string::npos) newText.replace(at, sourceStartDbm.size(), targetStartDbm);
    }

    if (!unmappedDbm.empty()) {
        // The position is looked up in newText because the replacements above may have shifted it.
        // Unmapped master fields are appended to the name line only: "A:B" with an unmapped "C"
        // becomes "A:B:C", and the data lines stay as they are.
        size_t start = FieldLineStart(newText);
        if (start != std::string::npos) {
            size_t end = MergeLineEnd(newText, start);
            std::string extra;
            for (const wxString& f : unmappedDbm) extra += sourceDelimiter + back(f, dbmShown, dbmFields);
            newText.insert(end, extra);
        }
        if (!report.empty()) report += "\n";
        wxString part;
        // The numbered arguments let a translation name the two files in a different order.
        psprintf(part, _("The following data fields are referenced in %1$s\n but are not present in %2$s:\n"),
                 dbmPath, subPath);
        report += part;
        for (const wxString& f : unmappedDbm) report += f + "\n";
    }
    if (!report.empty())
        wxMessageBox(report, _("Project Merge Information"), wxOK | wxCENTRE | wxICON_INFORMATION, p.m_parent);

    // The submission file is replaced before the master. If a later step fails, it already holds
    // the new data, and the .bak files are not deleted.
    if (!QzkitWriteWholeFile(MergeFs(subPath), newText)) {
        Error(p, wxString::Format(_("Could not create file '%s'"), subPath), _("File Error"));
        return wxString();
    }

    std::string dbmText;
    if (!QzkitReadWholeFile(MergeFs(dbmPath), dbmText)) {
        FileError(p, dbmPath);
        return wxString();
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    // Builds each pair as data field, then master field, the order RenameFields() expects;
    // swapping them would look for the new names and write the old ones. The loop stops at the
    // shorter list.
    for (size_t i = 0; i < mappedData.size() && i < mappedDbm.size(); ++i)
        pairs.emplace_back(back(mappedData[i], dataShown, dataFields), back(mappedDbm[i], dbmShown, dbmFields));
    if (!QzkitWriteWholeFile(MergeFs(dbmPath), RenameFields(dbmText, pairs))) {
        Error(p, wxString::Format(_("Could not create file '%s'"), dbmPath), _("File Error"));
        return wxString();
    }
    QzkitDeleteFile(MergeFs(subBackup));
    QzkitDeleteFile(MergeFs(dbmBackup));
    return target;
}

wxString ZORPProjectImpl::GetDbFieldSeparator(wxString& text) {
    MethodTrace trace(m_traceLog, 512, "ZORPProjectImpl::GetDbFieldSeparator()");
    return ZORPProjectMergeOps::Separator(*this, text);
}

wxString ZORPProjectImpl::MergeDatabaseProjects(wxString& source, wxString& target) {
    MethodTrace trace(m_traceLog, 512, "ZORPProjectImpl::MergeDatabaseProjects() [%s %s]", source, target);
    return ZORPProjectMergeOps::Merge(*this, source, target);
}
