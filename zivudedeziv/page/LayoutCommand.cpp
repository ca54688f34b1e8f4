// DEFINELAYOUT / SETLAYOUT: the command read into the parameter block with the
// value checks, and the command text written back.
#include "LayoutCommand.h"

#include <wx/intl.h>

#include <cerrno>
#include <cstdlib>

#include "ColorHelpers.h"
#include "EditRequest.h"
#include "LayoutParams.h"
#include "PageTokens.h"
#include "text/ZORPPsprintf.h"

namespace {

// ReadLayoutCommand also stores this mask as the kind of a page size it fills in, so that
// CheckValue treats the added "0" as a number.
constexpr unsigned kLayoutCommandNumberKinds = ZORPToken::INTEGER | ZORPToken::FLOAT | ZORPToken::EFLOAT;
constexpr unsigned kNameKinds = ZORPToken::UNKNOWN | ZORPToken::LITERAL;

enum class Group { Size, Offset, Marks, Count, Rotate, FillOrder };

// Sorts the parameter indexes by the check they need. Indexes 0, 1 and 3 to 5 are the page size
// and the mark length, width and offset, which must not be negative. The default takes 6 to 11,
// the bleeds and gutters, where a number of either sign passes.
Group GroupOf(int i) {
    switch (i) {
        case 0: case 1: case 3: case 4: case 5: return Group::Size;
        case LayoutMarks: return Group::Marks;
        case LayoutAcross: case LayoutDown: return Group::Count;
        case LayoutRotate: return Group::Rotate;
        case LayoutFillOrder: return Group::FillOrder;
        default: return Group::Offset;
    }
}

// The base-10 reading up to the first character that is not a digit.
long IntegerPart(const wxString& text) {
    const wxScopedCharBuffer bytes = text.utf8_str();
    errno = 0;
    // "90.5" gives 90 and "-12.3" gives -12. Text without leading digits gives 0.
    return std::strtol(bytes.data(), nullptr, 10);
}

// The key is the second blank-separated word of a record, less one leading "/": "x /Gap 12" yields
// "Gap". The name is compared as given, so "/Gap" would not match that record.
bool IsSetVarVariable(const EditRequest& request, const wxString& name) {
    for (const wxString& record : request.m_jobVariables) {
        wxString key = record.AfterFirst(' ').BeforeFirst(' ');
        if (key.StartsWith("/")) key.Remove(0, 1);
        // A record without a blank gives an empty key, which an empty name would otherwise match.
        if (!name.empty() && key == name) return true;
    }
    return false;
}

void Add(wxString& messages, const wxString& format, const wxString& a, const wxString& b = wxString()) {
    wxString line;
    // The format is looked at too, because an empty value may be passed as b. A format with %2$s
    // must still get its second argument.
    if (b.empty() && !format.Contains("%2$s"))
        psprintf(line, format, a);
    else
        psprintf(line, format, a, b);
    messages << line << "\n";
}

// Only reports. The value stays in the block as written, so an unrecognized variable can still be
// shown and written back.
void VariableTest(EditRequest& request, const wxString& name, const wxString& value, wxString& messages) {
    if (request.IsIntegerVariable(value) || request.IsNumericVariable(value) || IsSetVarVariable(request, value) ||
        request.IsDatabaseFieldName(value))
        return;
    Add(messages, wxGetTranslation("The %1$s value %2$s is not a recognized variable."), name, value);
}

// Range check and rounding of the whole-number parameters; false when the
// integer part is out of range (the value is then "0").
void CheckWholeNumber(EditRequest& request, int i, unsigned kind, bool inRange, wxString& messages) {
    const wxString name = LayoutParamNames[i];
    wxString& value = request.m_layoutValues[i];
    // Taken before the value can be overwritten, since the rounded text is made from it.
    const long part = IntegerPart(value);
    if (!inRange) {
        Add(messages, wxGetTranslation("The %1$s value %2$s is out of range."), name, value);
        value = "0";
        return;
    }
    if (kind & ZORPToken::INTEGER) return;
    double number = 0;
    // "2.7" has the whole part 2, so it is reported and becomes "2". "2.0" equals its whole part
    // and keeps its text.
    if (value.ToCDouble(&number) && number != double(part)) {
        Add(messages, wxGetTranslation("The %1$s value %2$s will be rounded to an integer value."), name, value);
        value = wxString::Format("%ld", part);
    }
}

// Picks the check from the parameter's group and from the token kind that SetLayoutParam stored.
// Findings go to messages and do not stop the reading. Some checks also replace the value in the
// block.
void CheckValue(EditRequest& request, int i, wxString& messages) {
    const wxString name = LayoutParamNames[i];
    wxString& value = request.m_layoutValues[i];
    const unsigned kind = unsigned(request.m_layoutPos[i]);
    const Group group = GroupOf(i);
    if (group == Group::FillOrder) {
        // A copy is needed because the check below overwrites the same string with a display name,
        // and the message must quote what was in the command.
        const wxString written = value;
        if (!CheckLayoutFillOrderValue(request))
            Add(messages, wxGetTranslation("Unrecognized %1$s value: %2$s"), name, written);
        return;
    }
    if (kind == unsigned(ZORPToken::COMPOUND_NAME)) return;
    if (kind & kLayoutCommandNumberKinds) {
        const long part = IntegerPart(value);
        switch (group) {
            case Group::Size: {
                double number = 0;
                // A negative size is reported but kept, so the user sees the number in the dialog.
                if (value.ToCDouble(&number) && number < 0)
                    Add(messages, wxGetTranslation("The %s value must be greater than or equal to 0."), name);
                break;
            }
            case Group::Marks: CheckWholeNumber(request, i, kind, part >= 0 && part <= 3, messages); break;
            case Group::Count: CheckWholeNumber(request, i, kind, part >= 1, messages); break;
            case Group::Rotate:
                CheckWholeNumber(request, i, kind, part == 0 || part == 90 || part == 180 || part == 270, messages);
                break;
            default: break;
        }
        return;
    }
    if (kind & kNameKinds) {
        VariableTest(request, name, value, messages);
        return;
    }
    Add(messages, wxGetTranslation("The %1$s value %2$s is invalid."), name, value);
    // Both parameters are shown as drop-down lists that take in an unlisted value as an extra
    // entry, so an invalid one is replaced here. Other groups keep the text for the user to
    // correct.
    if (group == Group::Marks || group == Group::Rotate) value = "0";
}

}  // namespace

// Walks backwards from the keyword, so tokens arrive in reverse. For "/A1 [ /PageWidth 612
// /PageHeight 792 ] DEFINELAYOUT" it sees "]", 792, /PageHeight, 612, /PageWidth, "[" and then
// /A1. Without a "]" next to the keyword, that single token is the layout name.
LayoutReadResult ReadLayoutCommand(EditRequest& request, const wxString& keyword, LayoutCommand& out) {
    // Done before any token is read, so values of an earlier command cannot remain, even when the
    // reading fails.
    ResetLayoutParams(request);
    out = LayoutCommand();
    PageTokens tokens(request);
    ZORPToken last;
    if (!tokens.Previous(last)) return LayoutReadResult::NotEnoughParams;
    ZORPToken nameToken;
    bool hasName = true;
    if (last.GetLexeme() != "]") {
        nameToken = last;
        // The name form carries no page size, yet these two boxes must be checked in the dialog.
        // Their values stay "0" from the reset.
        request.m_layoutSet[LayoutPageWidth] = request.m_layoutSet[LayoutPageHeight] = true;
    } else {
        out.useParameters = true;
        for (;;) {
            ZORPToken value, name;
            if (!tokens.Previous(value)) return LayoutReadResult::NotEnoughParams;
            if (value.GetLexeme() == "[") {
                last = value;
                break;
            }
            // A nested list or procedure would end the walk at the wrong "[".
            if (IsBracketOrBrace(value)) return LayoutReadResult::ParamsError;
            if (!tokens.Previous(name)) return LayoutReadResult::NotEnoughParams;
            // An odd number of entries shows up here: in "[ 5 /PageWidth 612 ]" the pair is taken
            // first, then 5 meets "[" where its name should be.
            if (name.GetLexeme() == "[") {
                Add(out.messages, wxGetTranslation("Extraneous value '%s' in parameter list will be ignored."),
                    value.GetLexeme());
                last = name;
                break;
            }
            if (IsBracketOrBrace(name)) return LayoutReadResult::ParamsError;
            // If a name occurs twice, the pair nearer the "[" is read later and overwrites the
            // other.
            if (!SetLayoutParam(request, name.GetLexeme(), value.GetLexeme(), value.GetType())) {
                Add(out.messages, wxGetTranslation("%s is not a recognized parameter name."), name.GetLexeme());
                // Inserting at the front undoes the backward walk and restores the source order.
                out.unrecognised.Insert(name.GetLexeme() + " " + value.GetLexeme(), 0);
            }
        }
        for (int i : {int(LayoutPageWidth), int(LayoutPageHeight)}) {
            if (request.m_layoutSet[i]) continue;
            Add(out.messages, wxGetTranslation("The %s parameter must be present."), LayoutParamNames[i]);
            request.m_layoutSet[i] = true;
            request.m_layoutValues[i] = "0";
            request.m_layoutPos[i] = int(kLayoutCommandNumberKinds);
        }
        // Runs after the whole list is read, so messages about values follow the parameter order
        // and not the order in the command.
        for (int i = 0; i < LayoutParamCount; ++i)
            if (request.m_layoutSet[i]) CheckValue(request, i, out.messages);
        if (keyword == "DEFINELAYOUT") {
            if (!tokens.Previous(nameToken)) return LayoutReadResult::NotEnoughParams;
            last = nameToken;
        } else {
            // With a list, a keyword other than DEFINELAYOUT takes no name, so the token before
            // "[" is left alone.
            hasName = false;
        }
    }
    if (hasName) {
        if (IsBracketOrBrace(nameToken)) return LayoutReadResult::ParamsError;
        wxString written = nameToken.GetLexeme();
        if (written.StartsWith("/")) written.Remove(0, 1);
        wxString name = written;
        if (StripNonAlphanumeric(name))
            Add(out.messages, wxGetTranslation("The 'Layout Name' value '%s' is invalid."), written);
        out.name = name;
    }
    // last is now the leftmost token belonging to the command: the name if there is one, otherwise
    // "[".
    out.replaceStart = int(last.GetStartPos());
    return LayoutReadResult::Ok;
}

wxString WriteLayoutCommand(const wxString& keyword, bool withName, const wxString& name, bool withList,
                            const std::vector<LayoutItem>& items, const wxArrayString& unrecognised,
                            const wxString& lineEnd) {
    wxString command;
    if (withList) {
        // Unrecognised pairs count too: two items and two such pairs make four and go on several
        // lines.
        const bool severalLines = items.size() + unrecognised.size() > 3;
        const wxString lead = severalLines ? lineEnd + " " : wxString(" ");
        wxString list;
        for (const LayoutItem& item : items) list << lead << item.name << " " << item.value;
        for (const wxString& pair : unrecognised) list << lead << pair;
        // On several lines the "]" gets a line of its own. On one line the blank before the first
        // item is dropped, giving "[/PageWidth 612 /PageHeight 792]".
        if (severalLines)
            list << lineEnd;
        else if (list.StartsWith(" "))
            list.Remove(0, 1);
        command << "[" << list << "] " << keyword;
    } else {
        command << " " << keyword;
    }
    if (withName) command.Prepend((name.StartsWith("/") ? name : "/" + name) + " ");
    return command;
}
