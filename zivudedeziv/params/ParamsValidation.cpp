// OK checks of the job-parameter values.
#include "ParamsValidation.h"


#include "OperandChecks.h"

namespace {

// Strips line ends as well as blanks and tabs, at both ends; text made only of these becomes
// empty.
wxString Trimmed(wxString s) {
    while (!s.empty() && wxString(" \t\r\n").Find(s.Last()) != wxNOT_FOUND) s.RemoveLast();
    size_t n = 0;
    while (n < s.length() && wxString(" \t\r\n").Find(s[n]) != wxNOT_FOUND) ++n;
    return s.Mid(n);
}

// Accepts the characters 0-9 only: a sign, a blank or a decimal point fails, and so does empty
// text.
bool Digits(const wxString& s) {
    if (s.empty()) return false;
    for (wxUniChar c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// A predicate the caller left unset answers false, so the value is then treated as no variable or
// no gradient.
bool Call(const std::function<bool(const wxString&)>& f, const wxString& s) { return f && f(s); }

enum class Check { Value, TrimmedValue, BGColor, ColorTable, ColorOrPattern, ScaleStep, OMRconfig, AlignChar, Form,
                   TimeZone };

struct Step {
    const char* key;
    Check check;
    const char* form;     // Form: the wildcard form
    const char* message;  // Form: the message of a value not of the form
};

// The order of the rows decides which refusal the user sees first, as the first failing row ends
// the check. It differs from the order of kParamKeys, so keys are looked up by name.
const Step kSteps[] = {
    {"/3DAngle", Check::Value, nullptr, nullptr},
    {"/3DThickness", Check::Value, nullptr, nullptr},
    {"/BarSpace", Check::Value, nullptr, nullptr},
    {"/BarSpace2", Check::Value, nullptr, nullptr},
    {"/BGColor", Check::BGColor, nullptr, nullptr},
    {"/ColorTable", Check::ColorTable, nullptr, nullptr},
    {"/PlotSymbol", Check::TrimmedValue, nullptr, nullptr},
    {"/ExtraSpace", Check::Value, nullptr, nullptr},
    {"/LabelColw", Check::Value, nullptr, nullptr},
    {"/LabelDashWidth", Check::Value, nullptr, nullptr},
    {"/LabelOffset", Check::Value, nullptr, nullptr},
    {"/MaxVal", Check::Value, nullptr, nullptr},
    {"/MinVal", Check::Value, nullptr, nullptr},
    {"/ShadeAdjust", Check::Value, nullptr, nullptr},
    {"/SliceBurst", Check::Value, nullptr, nullptr},
    {"/SliceSepColor", Check::ColorOrPattern, nullptr, nullptr},
    {"/LabelDashColor", Check::ColorOrPattern, nullptr, nullptr},
    {"/BGLineColor", Check::ColorOrPattern, nullptr, nullptr},
    {"/SliceSepWidth", Check::Value, nullptr, nullptr},
    {"/DrawMode", Check::Value, nullptr, nullptr},
    {"/LineDash", Check::Value, nullptr, nullptr},
    {"/BurstList", Check::Value, nullptr, nullptr},
    {"/SpotLabels", Check::Value, nullptr, nullptr},
    {"/SpotOffset", Check::Value, nullptr, nullptr},
    {"/SpotSize", Check::Value, nullptr, nullptr},
    {"/ScaleStep", Check::ScaleStep, nullptr, nullptr},
    {"/OMRMap", Check::Value, nullptr, nullptr},
    {"/OMRHskip", Check::Value, nullptr, nullptr},
    {"/OMRVskip", Check::Value, nullptr, nullptr},
    {"/OMRSlugFont", Check::Value, nullptr, nullptr},
    {"/OMRSlugSize", Check::Value, nullptr, nullptr},
    {"/OMRconfig", Check::OMRconfig, nullptr, nullptr},
    {"/PagesPerBooklet", Check::Value, nullptr, nullptr},
    {"/MixPlexCount", Check::Value, nullptr, nullptr},
    {"/TransWeight", Check::Value, nullptr, nullptr},
    {"/MediaSubst", Check::Value, nullptr, nullptr},
    {"/DotsPerModule", Check::Value, nullptr, nullptr},
    {"/RowHeight", Check::Value, nullptr, nullptr},
    {"/AlignChar", Check::AlignChar, nullptr, nullptr},
    {"/AmPm", Check::Form, "[*(*)*(*)*]", "AmPm parameter needs 2 strings inside [ ]"},
    {"/DaylightSaving", Check::Form, "*[*]*",
     "DaylightSaving parameter needs 1 or more arrays of 6 integers inside [ ]"},
    {"/DaysLong", Check::Form, "[*(*)*(*)*(*)*(*)*(*)*(*)*(*)*]", "DaysLong parameter needs 7 strings inside [ ]"},
    {"/DaysShort", Check::Form, "[*(*)*(*)*(*)*(*)*(*)*(*)*(*)*]", "DaysShort parameter needs 7 strings inside [ ]"},
    {"/DefaultDate", Check::Form, "[*]", "DefaultDate parameter needs 7 integers inside [ ]"},
    {"/DefinedDate", Check::Form, "[*]", "DefinedDate parameter needs 7 integers inside [ ]"},
    {"/MonthsLong", Check::Form, "[*(*)*(*)*(*)*(*)*(*)*(*)*(*)*(*)*(*)*(*)*(*)*(*)*]",
     "MonthsLong parameter needs 12 strings inside [ ]"},
    {"/MonthsShort", Check::Form, "[*(*)*(*)*(*)*(*)*(*)*(*)*(*)*(*)*(*)*(*)*(*)*(*)*]",
     "MonthsShort parameter needs 12 strings inside [ ]"},
    {"/TimeZone", Check::TimeZone, nullptr, nullptr},
    {"/TimeZoneName", Check::Form, "[*(*)*(*)*]", "TimeZoneName parameter needs an array of 2 strings"},
};

// Leaves `formatBox` at -1; the check of the format boxes sets it on the returned result.
ParamsRefusal Refuse(int key, const wxString& message, int field = 0, bool focus = true) {
    ParamsRefusal r;
    r.refused = true;
    r.key = key;
    r.message = message;
    r.field = field;
    r.moveFocus = focus;
    return r;
}

wxString NoValue(const wxString& name) { return name + " is checked but has no value"; }

// `t` is the stored value itself, so the rewrite reaches the caller. A typed 25 becomes "(25)",
// which passes unchanged at the next check.
bool ScaleStepPasses(wxString& t, const ParamsValidationContext& ctx) {
    // The list entries are tried first, so an entry made only of digits would stay without
    // parentheses.
    if (ctx.scaleStepChoices.Index(t, true) != wxNOT_FOUND) return true;
    if (Digits(t)) {
        t = "(" + t + ")";
        return true;
    }
    // The length test keeps a lone "(" out, and "()" fails because Digits refuses empty text.
    if (t.length() >= 2 && t.StartsWith("(") && t.EndsWith(")") && Digits(t.Mid(1, t.length() - 2))) return true;
    return Call(ctx.isStringVariable, t);
}

bool TimeZonePasses(const wxString& t, const ParamsValidationContext& ctx) {
    if (Call(ctx.isIntegerVariable, t)) return true;
    // One sign at most is dropped: "+60" leaves "60" and passes, while "+" leaves nothing and
    // "+-60" leaves "-60", which both fail.
    const wxString digits = t.StartsWith("+") || t.StartsWith("-") ? t.Mid(1) : t;
    if (Digits(digits)) return true;
    // A job variable between guillemets (bytes 0xAB and 0xBB, shown as « and »).
    return t.length() >= 2 && t[0] == wxUniChar(0xAB) && t.Last() == wxUniChar(0xBB);
}

}  // namespace

// `star` is the position of the last "*" met in the form and `mark` the text position where its
// run currently ends. Going back to the last "*" alone is enough, since a longer run for an
// earlier one could not open a match that the last one misses.
bool MatchParamForm(const wxString& text, const wxString& form) {
    // Greedy wildcard match with one back-tracking point.
    size_t t = 0, f = 0, star = wxString::npos, mark = 0;
    while (t < text.length()) {
        // The "*" of the form is tested before the literal comparison, so it acts as a wildcard
        // even where the text holds a "*" too.
        if (f < form.length() && form[f] == '*') {
            star = f++;
            mark = t;
        } else if (f < form.length() && form[f] == text[t]) {
            ++f;
            ++t;
        } else if (star != wxString::npos) {
            // Lets the last "*" take one more character and tries again behind it. With "[]]" and
            // the form "[*]", the first "]" uses up the form too early; the "*" then takes it, and
            // the second "]" completes the match.
            f = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (f < form.length() && form[f] == '*') ++f;
    // The text is used up here; a literal left in the form means no match, as with "[" against
    // "[*]".
    return f == form.length();
}

// Walks kSteps, then the two format strings, and returns at the first refusal. Rows passed before
// that keep their changes, so `v` may hold a rewritten /ScaleStep even when a later row is
// refused.
ParamsRefusal ValidateParamsValues(ParamsValues& v, const ParamsValidationContext& ctx) {
    for (const Step& s : kSteps) {
        const int k = params::FindParamKey(s.key);
        // Unchecked rows may hold anything, as their values are not looked at. The test for -1
        // must come first, as `k` indexes the arrays.
        if (k < 0 || !v.present[k]) continue;
        const wxString name = wxString(s.key).Mid(1);
        wxString& value = v.values[k];
        switch (s.check) {
            case Check::Value:
                if (value.empty()) return Refuse(k, NoValue(name));
                break;
            case Check::TrimmedValue:
                if (Trimmed(value).empty())
                    return Refuse(k, name + " is checked but Plot Symbol has no value");
                break;
            case Check::BGColor:
                if (Call(ctx.isGradientColor, value) && v.patterns[k] != ctx.noPattern)
                    return Refuse(k, "If the Background color is a gradient, patterns are not allowed.");
                // Empty text and the "none" entry of the list both count as not chosen; a colour
                // or a pattern alone is enough.
                if ((value.empty() || value == ctx.noColor) && (v.patterns[k].empty() || v.patterns[k] == ctx.noPattern))
                    return Refuse(k, "BGColor is checked but has no color or pattern.");
                break;
            case Check::ColorTable:
                // The colours come from the list `colorTable`, not from this key's slot in
                // `values`.
                if (v.colorTable.empty()) return Refuse(k, "ColorTable is checked but has no colors or patterns");
                break;
            case Check::ColorOrPattern:
                if (value == ctx.noColor && v.patterns[k] == ctx.noPattern)
                    return Refuse(k, name + " is checked but has no color or pattern.");
                break;
            case Check::ScaleStep:
                if (value.empty()) return Refuse(k, NoValue(name));
                if (!ScaleStepPasses(value, ctx)) return Refuse(k, "ScaleStep is checked but has an invalid value");
                break;
            case Check::OMRconfig: {
                static const char* const parts[4] = {"width", "height", "spacing", "configuration string"};
                // The index of the first blank part goes out as `field`, so the refusal can point
                // at that one of the four inputs.
                for (int i = 0; i < 4; ++i)
                    if (Trimmed(v.omrConfig[i]).empty())
                        return Refuse(k, wxString::Format("OMRconfig is checked but OMRconfig %s has no value", parts[i]),
                                      i);
                break;
            }
            case Check::AlignChar: {
                if (value.empty()) return Refuse(k, NoValue(name));
                double n = 0;
                if (!ParseDecimalNumber(value, &n)) return Refuse(k, "AlignChar value is invalid");
                // Both ends are allowed: 0 and 255 pass, 256 and -1 do not.
                if (n < 0 || n > 255) return Refuse(k, "AlignChar value is out of range");
                break;
            }
            case Check::Form:
                if (value.empty()) return Refuse(k, NoValue(name));
                // Only the copy being matched is trimmed, so blanks around the brackets do not
                // matter and the stored value keeps them.
                if (!MatchParamForm(Trimmed(value), s.form)) return Refuse(k, s.message);
                break;
            case Check::TimeZone:
                if (value.empty()) return Refuse(k, NoValue(name));
                if (!TimeZonePasses(Trimmed(value), ctx))
                    return Refuse(k, "TimeZone parameter needs an integer value (+- minutes from UTC)");
                break;
        }
    }
    const struct {
        bool checked;
        const wxString& text;
    } formats[] = {{v.formatPresent, v.format}, {v.formatPCPresent, v.formatPC}};
    for (int i = 0; i < 2; ++i) {
        if (!formats[i].checked || !formats[i].text.empty()) continue;
        // Format strings have no parameter row, hence key -1; `formatBox` says which box is meant,
        // 0 for the label format and 1 for the pie format.
        ParamsRefusal r = Refuse(-1, "A Format string is checked but has no value");
        r.formatBox = i;
        return r;
    }
    // A default result has `refused` false, which tells the caller that the checks passed.
    return ParamsRefusal();
}
