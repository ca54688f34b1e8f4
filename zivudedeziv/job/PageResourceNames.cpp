/*
 * Turns the name fields of a resource dialog into a list of resources and adds those the open
 * project lacks. BuildResourceCheckList cleans the fields and writes entries as "name" or
 * "name|kind", by dialog id; AddMissingResources walks that list in order, asks the user where
 * needed and adds through the ResourceProject interface. An entry without a kind takes the kind of
 * the entry before it, so the order of the list matters. The pattern, balance and operand tests
 * are plain text helpers, and the adapter connects the interface to a ZORPProject.
 */
#include "PageResourceNames.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "CommandText.h"
#include "EditRequest.h"
#include "ListEntries.h"
#include "images/ZORPImageDump.h"
#include "ZORPProject.h"
#include "ZORPProjectElement.h"
#include "text/ZORPPsprintf.h"

namespace {

// Accepts an optional sign and then digits only. An empty text or a lone sign is no number, and
// neither is "1.5".
bool IsNumber(const wxString& word) {
    size_t i = (word.StartsWith("+") || word.StartsWith("-")) ? 1 : 0;
    if (i == word.length()) return false;
    for (; i < word.length(); ++i)
        if (word[i] < '0' || word[i] > '9') return false;
    return true;
}

// Strips one pair of outer parentheses of an interpretable name and unescapes it.
bool StripName(EditRequest& request, wxString& name, bool keepEmptyString) {
    // False means that no name is left, which the caller reports as an empty field. A name that
    // cannot be interpreted still gives true and stays as typed, because AddMissingResources asks
    // about it later.
    name.Trim(true).Trim(false);
    if (name.empty()) return false;
    if (keepEmptyString && name == "()") return true;
    if (!IsInterpretableName(request, name)) return true;
    if (name.StartsWith("(")) name.Remove(0, 1);
    // An escaped parenthesis at the end belongs to the name and stays. Unescaping has to come
    // after this test, since it would remove the backslash that tells the two apart.
    if (name.EndsWith(")") && !name.EndsWith("\\)")) name.RemoveLast();
    name = UnescapeFieldText(name);
    // Trimmed again for blanks inside the parentheses: "( a.ps )" becomes "a.ps", and "( )" counts
    // as empty.
    name.Trim(true).Trim(false);
    return !name.empty();
}

class ProjectAdapter : public ResourceProject {
public:
    // The project is borrowed, not owned, and must outlive the adapter.
    explicit ProjectAdapter(ZORPProject* project) : m_project(project) {}
    bool Contains(const wxString& name) override { return m_project->Find(name) >= 0; }
    void Add(const wxString& name, const wxString& path, const wxString& kind, bool accelerate) override {
        wxString n = name, k = kind;
        ZORPProjectElement element(n, path, k, -1, accelerate, wxString(), 0);
        m_project->Add(element, false);
    }
    bool AllowAcceleratedForms() override { return m_project->GetAllowAccelerateFRM(); }

private:
    ZORPProject* m_project;
};

}  // namespace

// The caller owns the returned adapter but not the project behind it.
std::unique_ptr<ResourceProject> MakeResourceProject(ZORPProject* project) {
    return std::make_unique<ProjectAdapter>(project);
}

// Compares totals, not nesting or order, so ")(" passes. In "(a\)" the closing one is escaped, the
// counts are 1 and 0, and "'( )'" is returned.
wxString FindUnbalancedPair(const wxString& text) {
    int counts[6] = {};
    // The order matters: each opening symbol is followed directly by its closing one, which makes
    // the counts comparable in pairs.
    const wxString symbols = "(){}[]";
    for (size_t i = 0; i < text.length(); ++i) {
        if (text[i] == '\\') {
            // With a backslash as the last character the index just runs past the end and the loop
            // stops.
            ++i;  // an escaped character is not counted
            continue;
        }
        const int k = symbols.Find(text[i]);
        if (k != wxNOT_FOUND) ++counts[k];
    }
    if (counts[0] != counts[1]) return "'( )'";
    if (counts[2] != counts[3]) return "'{ }'";
    if (counts[4] != counts[5]) return "'[ ]'";
    return wxString();
}

bool MatchesStarPattern(const wxString& text, const wxString& pattern) {
    // Iterative glob with one backtrack point.
    size_t t = 0, p = 0, star = wxString::npos, mark = 0;
    while (t < text.length()) {
        if (p < pattern.length() && pattern[p] == '*') {
            // Remembers the star and first lets it stand for nothing; `mark` is the text position
            // where its run begins.
            star = p++;
            mark = t;
        } else if (p < pattern.length() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star != wxString::npos) {
            // On a mismatch the latest star takes one character more and matching resumes behind
            // it. For "{a}" against "{*}" the star first takes nothing, "a" does not match "}", so
            // it takes "a" and the rest fits.
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.length() && pattern[p] == '*') ++p;
    // The text is used up; pattern characters other than stars that remain mean no match.
    return p == pattern.length();
}

bool IsInterpretableName(EditRequest& request, const wxString& text) {
    wxString copy = text;
    wxArrayString operands;
    // Saved and put back around the parse, so that testing a name cannot disturb the trailing text
    // of the command being edited.
    const wxString trailing = request.m_trailingText;
    const int n = request.ParseCommandOperands(copy, operands, false);
    request.m_trailingText = trailing;
    if (n == 1 && operands.size() == 1) return true;
    // A literal string parses into its parentheses and content: three operands, or two for "()".
    return (n == 2 || n == 3) && operands.size() == size_t(n) && operands[0] == "(" && operands.Last() == ")";
}

// Stops at the first word that is exactly RUN. Without one the last word is returned, and an empty
// text when there are no words.
wxString InlineRunName(const wxString& text) {
    MyStringTokenizer tk(text, "{}()\t\n ", false);
    wxString previous;
    while (tk.HasMoreTokens()) {
        const wxString word = tk.NextToken();
        if (word == "RUN") return previous;
        previous = word;
    }
    return previous;
}

ResourceNameResult BuildResourceCheckList(EditRequest& request, int id, const ResourceNameFields& fields,
                                          wxArrayString& list) {
    list.Clear();
    wxString name = fields.first;
    // For 6207 the empty string "()" is a legal value, so it passes here and is left out of the
    // list below. Other ids treat it as an empty name.
    if (!StripName(request, name, id == 6207)) return ResourceNameResult::FirstEmpty;
    wxString second = fields.second;
    // Only 6216 insists on a second name; elsewhere an empty second field is simply not listed.
    if (id == 6216 && !StripName(request, second, false)) return ResourceNameResult::SecondEmpty;
    switch (id) {
        case 6206:
            // Text in braces is an in-line procedure and names a resource only if it runs a
            // string. Otherwise null and known variables are left out, and a name such as a.frm is
            // listed as "a.frm|frm".
            if (MatchesStarPattern(name, "{*}")) {
                if (MatchesStarPattern(name, "{*(*)*RUN*}")) list.Add(InlineRunName(name) + "|mis");
            } else if (name != "null" && !request.IsKnownVariable(name)) {
                list.Add(name + "|frm");
            }
            break;
        case 6207:
            if (!request.IsKnownVariable(name) && name != "()") list.Add(name + "|img");
            break;
        case 6208:
            if (name.StartsWith("{")) {
                if (MatchesStarPattern(name, "{*(*)*RUN*}")) list.Add(InlineRunName(name) + "|mis");
            } else if (!request.IsKnownVariable(name)) {
                list.Add(name + "|seg");  // the kind is settled with the file's path
            }
            break;
        case 6213:
            list.Add(name + "|jdt");
            // Carries no kind of its own and takes over "jdt" from the entry before it, so it must
            // directly follow that entry.
            if (fields.twoJdts && !fields.second.empty()) list.Add(fields.second);
            break;
        case 6214: list.Add(name + "|dbm"); break;
        case 6215: list.Add(name + "|kwb"); break;
        case 6216:
            list.Add(name + "|jdt");
            list.Add(second + "|dbm");
            break;
        case 6217: {
            // Reads the raw field rather than the stripped name, because it may hold several names
            // in brackets. Only the first word gets "|jdt" and the later ones inherit it.
            MyStringTokenizer tk(fields.first, "[]()\t\n ", false);
            bool first = true;
            while (tk.HasMoreTokens()) {
                const wxString word = tk.NextToken();
                if (word.empty()) continue;
                if (word == "SETJDT") break;
                list.Add(first ? word + "|jdt" : word);
                first = false;
            }
            if (!list.empty()) {
                const wxString last = list.Last().BeforeFirst('|');
                // A number in last place is not a resource name. With the words a.jdt, b.jdt and
                // 5, the 5 is removed. BeforeFirst is needed for a number that is the only word
                // and so was listed as "5|jdt".
                if (IsNumber(last)) list.RemoveAt(list.size() - 1);
            }
            break;
        }
        case 6218: list.Add(name + "|dat"); break;
        case 6219:
            list.Add(name + "|mis");
            // An empty distribution JDT is not named, as STARTLM's second JDT.
            if (!fields.second.empty()) list.Add(fields.second + "|jdt");
            break;
        default: break;  // RUN, RUNDD, RUNTIF: the name only
    }
    return ResourceNameResult::Ok;
}

bool AddMissingResources(EditRequest& request, const wxArrayString& checkList, const wxArrayString& candidatePaths,
                         ResourceProject& project, bool accelerationEnabled) {
    // Declared outside the loop so that an entry without a kind keeps the previous one. It is
    // updated before anything can skip the entry, so a name the user declines still passes its
    // kind on.
    wxString kind;
    for (const wxString& entry : checkList) {
        wxString name = entry;
        if (entry.Contains("|")) {
            name = entry.BeforeFirst('|');
            kind = entry.AfterFirst('|');
        }
        if (!IsInterpretableName(request, name)) {
            wxString question;
            psprintf(question,
                     wxGetTranslation("The resource name '%s' cannot be interpreted.\nDo you want to add it to the "
                                      "project?"),
                     name);
            if (request.ShowMessage(question, _("Cannot Interpret Resource Name"), wxYES_NO | wxICON_QUESTION) !=
                wxID_YES)
                continue;
        }
        // Also covers a name listed twice: the second one is found in the project and raises no
        // further questions.
        if (project.Contains(name)) continue;
        // The candidate whose file name is the name (a.frm must not take data.frm).
        wxString path;
        for (const wxString& candidate : candidatePaths) {
            // Only the file name is compared, with "/" as separator, and the first match wins.
            // Without a match the path stays empty and the name is added all the same.
            if (wxFileName(candidate, wxPATH_UNIX).GetFullName() == name) {
                path = candidate;
                break;
            }
        }
        // A separate copy, so that changing "seg" to "img" for one image file does not carry over
        // to later entries without a kind.
        wxString elementKind = kind;
        if (elementKind == "seg" && !path.empty() && (IsTIFF(path) || IsJPEG(path))) elementKind = "img";
        bool accelerate = false;
        if ((elementKind == "mis" || elementKind == "seg" || elementKind == "img" ||
             (elementKind == "frm" && project.AllowAcceleratedForms())) &&
            accelerationEnabled)
            accelerate = request.ShowMessage(_("Use Acceleration with this Resource?"), _("Resource Acceleration"),
                                             wxYES_NO | wxICON_QUESTION) == wxID_YES;
        project.Add(name, path, elementKind, accelerate);
        // Add returns nothing, so a second lookup tells whether it worked. A failure ends the run,
        // and names added before it stay in the project.
        if (!project.Contains(name)) return false;
    }
    return true;
}
