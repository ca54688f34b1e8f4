/*
 * Turns a record or page criteria command into a RecordCriteriaValues and back into command text.
 * Reading walks the operands from the keyword backwards, because the last ones tell which form the
 * command has, and reaches the name last. What stands in front of the name becomes the prefix,
 * which composing puts back from the opening values. Composing prefers the entered values and
 * falls back to the opening ones for blank fields, so the opening values come from a successful
 * read or from the defaults.
 */
#include "RecordCriteria.h"

#include <wx/arrstr.h>

#include "EditRequest.h"
#include "FieldText.h"

RecordCriteriaValues RecordCriteriaDefaults(const wxString& keyword) {
    RecordCriteriaValues v;
    v.name = keyword == "GETFIELD" ? "/VARNAME" : "/KEYNAME";
    return v;
}

namespace {

// Walks the operands from the keyword towards the front; reading past the
// first operand marks the command as malformed.
class BackwardWalk {
public:
    // Keeps a reference to the operand array, so the array must outlive the walk.
    BackwardWalk(const wxArrayString& e, int start) : m_e(e), m_i(start) {}
    bool Has() const { return m_i >= 0; }
    // Past the front this yields an empty string and sets a flag that stays set, so the caller can
    // take operands freely and test Failed() once at the end.
    wxString Take() {
        if (m_i < 0) {
            m_failed = true;
            return wxString();
        }
        return m_e[size_t(m_i--)];
    }
    wxString Peek() const { return m_i >= 0 ? m_e[size_t(m_i)] : wxString(); }
    int Index() const { return m_i; }
    bool Failed() const { return m_failed; }

private:
    const wxArrayString& m_e;
    int m_i;
    bool m_failed = false;
};

}  // namespace

bool ReadRecordCriteria(EditRequest& request, const wxString& keyword, RecordCriteriaValues& v) {
    v = RecordCriteriaDefaults(keyword);
    wxString command = request.m_line;
    wxArrayString e;
    const int n = request.ParseCommandOperands(command, e, true);
    const bool getField = keyword == "GETFIELD", pcd = keyword == "SETPCD";
    // SETPCD needs seven operands and its keyword. Five is the least for the others, as in
    // /KEYNAME { BACK } SETRCD.
    if (n < (pcd ? 8 : 5)) {
        request.ShowParamsNotOnSameLineError(keyword);
        return false;
    }
    BackwardWalk w(e, n - 2);
    bool readRecord = true;
    if (getField) {
        const wxString last = w.Peek();
        // The last operand is a key name only if it is not the /FN of a field number pair. In
        // /VARNAME 1 0 99 /KEY GETFIELD, /KEY is taken here and 99 is left for the pair.
        if (last.StartsWith("/") && last.Mid(1, 2) != "FN") {
            v.pcdKey = w.Take();
            v.keyOffset = true;
        }
    } else {
        const wxString el = w.Take();
        if (el == ")") {
            wxString s = el;
            s.Prepend(w.Take());
            if (s != "()") {
                if (w.Peek() == "(") s.Prepend(w.Take());
                else s.Prepend("(");
            }
            if (!s.Matches("(*)")) {
                request.ShowParamsError(keyword);
                return false;
            }
            // An operand between the test and the string that has no slash is glued to the
            // string's front, giving for example 1(ABC).
            if (w.Has() && !w.Peek().StartsWith("/")) s.Prepend(w.Take());
            v.compare = s;
            v.test = w.Take();
        } else if (el == "}" || el == "]") {
            const wxString open = el == "}" ? "{" : "[";
            wxString c = el;
            int depth = 1;
            // Nested brackets of the same kind are counted, and the loop stops before operand 0 so
            // that the name is left to take.
            while (w.Index() > 0 && depth > 0) {
                const wxString x = w.Take();
                c.Prepend(x + " ");
                if (x == el) ++depth;
                if (x == open) --depth;
            }
            c.Trim(false);
            v.condition = c;
            v.hasCondition = true;
            readRecord = false;
        } else {
            v.compare = el;
            v.previous = el == "/PREV";
            v.test = w.Take();
        }
    }
    if (readRecord) {
        v.second = w.Take();
        v.first = w.Take();
    }
    if (pcd) {
        v.lineCount = w.Take();
        v.lineNumber = w.Take();
    } else if (getField) {
        v.lineNumber = w.Take();
    }
    v.name = w.Take();
    if (w.Failed() || v.name.empty()) {
        request.ShowParamsError(keyword);
        return false;
    }
    v.prefix.clear();
    // The index is now that of the operand before the name, or -1 if the name came first.
    request.AppendStrings(w.Index(), v.prefix, e);
    return true;
}

namespace {

// Blanks alone count as empty; a value that is used comes back trimmed, the fallback as it is.
wxString Or(const wxString& value, const wxString& fallback) {
    wxString t = value;
    t.Trim(true).Trim(false);
    return t.empty() ? fallback : t;
}

wxString Slashed(const wxString& name) { return name.StartsWith("/") ? name : "/" + name; }

}  // namespace

wxString ComposeRecordCriteria(EditRequest& request, const wxString& keyword, const RecordCriteriaValues& entered,
                               const RecordCriteriaValues& opening, bool useKey) {
    const bool getField = keyword == "GETFIELD", pcd = keyword == "SETPCD", rcd = keyword == "SETRCD";
    wxString name = Slashed(Or(entered.name, opening.name));
    // For GETFIELD an entered NAME becomes /NAME above and /VARNAME here.
    if (getField && !name.StartsWith("/VAR")) name.insert(1, "VAR");
    const bool condition = rcd && entered.hasCondition;
    const wxString lineNumber = Or(entered.lineNumber, opening.lineNumber);
    const wxString lineCount = Or(entered.lineCount, opening.lineCount);
    wxString first, second;
    if (!condition) {
        first = Or(entered.first, opening.first);
        second = Or(entered.second, opening.second);
    }
    wxString compare;
    if (!getField && !condition) {
        compare = Or(entered.compare, opening.compare);
        if (!request.IsKnownVariable(compare) && compare != "/PREV") {
            compare = FieldBytesToStringForm(compare, request.m_codePage);
            // A parenthesis anywhere in the text suppresses the opening one, so 1(ABC) is not
            // wrapped again, while a plain ABC ends up as (ABC).
            if (!compare.Contains("(")) compare.Prepend("(");
            if (!compare.EndsWith(")")) compare << ")";
        }
    }
    wxString text;
    if (pcd) {
        text.Printf("%s   %s   %s   %s   %s   %s   %s ", name, lineNumber, lineCount, first, second, entered.test,
                    compare);
    } else if (rcd) {
        if (condition)
            text.Printf("%s   %s ", name, Or(entered.condition, opening.condition));
        else
            text.Printf("%s   %s   %s   %s   %s ", name, first, second, entered.test, compare);
    } else {
        text.Printf("%s   %s   %s   %s ", name, lineNumber, first, second);
        if (useKey) text << "  " << Slashed(Or(entered.pcdKey, opening.pcdKey)) << " ";
    }
    // The blank that ends each form of the text separates it from the keyword.
    return opening.prefix + text + keyword;
}
