// SETPIF and INDEXPIF: reading the command backward from its keyword and
// writing it from the dialog's values.
#include "PdfPif.h"

#include <wx/arrstr.h>
#include <wx/intl.h>

#include <vector>

#include "EditRequest.h"
#include "MarkingDialogCommon.h"
#include "PageTokens.h"
#include "PdfCommands.h"
#include "PdfPageViews.h"
#include "text/ZORPPsprintf.h"

namespace {

// The order must match the enum below: PifTypeIndex returns a position in this array, and the
// reader and writer switch on it as an enum value.
const char* const kTypes[PifTypeCount] = {"null", "/PAGE", "/DEST", "/XPAGE", "/XDEST", "/FILE", "/URI", "/NOTE"};
const char* const kNoteTypes[PifNoteTypeCount] = {
    "/Note",         "/Comment",     "/Help",      "/Insert",   "/Key",     "/NewParagraph",
    "/Paragraph",    "/Draft",       "/Approved",  "/Experimental",       "/NotApproved",
    "/AsIs",         "/Expired",     "/NotForPublicRelease", "/Confidential", "/Final",
    "/Sold",         "/Departmental", "/ForComment", "/TopSecret", "/ForPublicRelease", "/FT", "/MK"};
const char* const kStamps[] = {"/Draft",   "/Approved",            "/Experimental", "/NotApproved", "/AsIs",
                               "/Expired", "/NotForPublicRelease", "/Confidential", "/Final",       "/Sold"};

enum { Null, Page, Dest, XPage, XDest, File, Uri, Note };

// The values a view takes (0 for null, /Fit, /FitB and any other text).
int ViewValueCount(const wxString& view) {
    const int index = PageViewIndex(view);
    return index < 0 ? 0 : PageViewValueCount(index);
}

// The page view at items[at] and its values; false when they are missing.
// `used` gets the number of items the page and view took from `at`.
bool ReadView(const std::vector<wxString>& items, size_t at, PifValues& v, size_t* used) {
    // The caller must make sure that `at` is inside `items`. With the items 3 /XYZ 0 0 1 and `at`
    // 1, three values are needed, the size of 5 is just enough, and `used` becomes 5. The view
    // name is stored before the size test, so it is changed even on failure.
    v.view = items[at];
    const size_t count = size_t(ViewValueCount(v.view));
    if (items.size() < at + 1 + count) return false;
    for (size_t i = 0; i < count; ++i) v.values[i] = items[at + 1 + i];
    *used = at + 1 + count;
    return true;
}

wxString Trim(wxString s) { return s.Trim(true).Trim(false); }

// The typed text wins and `working` replaces it only when it is empty. A hexadecimal string goes
// out unchanged; other text is left to ToStringOperand.
wxString StringOperand(EditRequest& r, const wxString& typed, const wxString& working, const wxString& fallback) {
    const wxString s = typed.empty() ? working : typed;
    if (s.StartsWith("<") && s.EndsWith(">") && IsHexDelimiter(s)) return s;
    return r.ToStringOperand(s, working, fallback);
}

// The result starts with a blank so that it can be appended directly. Index 0 or one out of range
// gives " null"; /Fit, which has no values, gives " [/Fit]".
wxString ViewOperand(EditRequest& r, const PifValues& typed, int viewIndex, const PifValues& working) {
    if (viewIndex <= 0 || viewIndex >= PageViewCount) return " null";
    wxString text = wxString(" [") + PageViewName(viewIndex);
    for (int i = 0; i < PageViewValueCount(viewIndex); ++i)
        text << " " << r.ToNumberOperand(Trim(typed.values[i]), working.values[i], "0");
    return text + "]";
}

}  // namespace

PifValues::PifValues()
    : title(wxGetTranslation("(Sample Title)")), contents(wxGetTranslation("(Sample Contents)")) {}

const char* PifTypeName(int index) { return index >= 0 && index < PifTypeCount ? kTypes[index] : ""; }

int PifTypeIndex(const wxString& name) {
    for (int i = 0; i < PifTypeCount; ++i)
        if (name == kTypes[i]) return i;
    return -1;
}

const char* PifNoteTypeName(int index) {
    return index >= 0 && index < PifNoteTypeCount ? kNoteTypes[index] : "";
}

bool IsPifStampName(const wxString& name) {
    for (const char* stamp : kStamps)
        if (name == stamp) return true;
    return false;
}

// Reads backward and inserts at the front, so `items` ends up in source order with the type name
// first. The nested view list is flattened: [/PAGE 3 [/XYZ 0 0 1]] becomes /PAGE 3 /XYZ 0 0 1. A
// refusal can leave `v` partly changed, but m_replaceStart is set only after the checks have
// passed.
bool ReadPifCommand(EditRequest& r, const wxString& keyword, PifValues& v) {
    PageTokens tokens(r);
    const bool indexed = keyword == "INDEXPIF";
    auto refuse = [&]() {
        r.ShowParamsError(keyword);
        return false;
    };
    ZORPToken t;
    if (!tokens.Previous(t)) return refuse();
    // Moves toward the start of the command as it is read and ends at "null", at the outer opening
    // bracket or at the INDEXPIF name.
    unsigned int spanStart = t.GetStartPos();
    std::vector<wxString> items;
    // Without a list the only accepted operand is null.
    if (t.GetType() != ZORPToken::RIGHT_BRACKET) {
        if (t.GetLexeme() != "null") return refuse();
        v.type = "null";
    } else {
        // The depth is 1 inside the PIF list and 2 inside its page view; anything deeper is
        // refused.
        int depth = 1;
        size_t viewStart = 0;
        bool viewClosed = false;
        while (depth > 0) {
            if (!tokens.Previous(t)) return refuse();
            const int type = t.GetType();
            if (type == ZORPToken::RIGHT_BRACKET) {
                if (++depth > 2) return refuse();
                viewStart = items.size();  // the items behind the view
            } else if (type == ZORPToken::LEFT_BRACKET) {
                if (--depth == 1) {
                    // The nested list is the page view: a view name, exactly its
                    // values, and nothing after it in the PIF list.
                    if (items.empty() || viewClosed || viewStart != 0) return refuse();
                    const int view = PageViewIndex(items.front());
                    if (view < 0 || int(items.size()) != 1 + PageViewValueCount(view)) return refuse();
                    viewClosed = true;
                } else if (items.empty()) {
                    // An empty list ends here, so items.front() after the loop has an element to
                    // return.
                    return refuse();
                }
                spanStart = t.GetStartPos();
            } else if (type == ZORPToken::RIGHT_BRACE) {
                // A procedure is one item, its tokens joined by single blanks.
                wxString procedure = t.GetLexeme();
                // Counts braces so that an inner procedure does not end the outer one: {a {b} c}
                // becomes the single item "{ a { b } c }".
                int braces = 1;
                while (braces > 0) {
                    if (!tokens.Previous(t)) return refuse();
                    if (t.GetType() == ZORPToken::RIGHT_BRACE) ++braces;
                    if (t.GetType() == ZORPToken::LEFT_BRACE) --braces;
                    procedure = t.GetLexeme() + " " + procedure;
                }
                items.insert(items.begin(), procedure);
            } else {
                const wxString text = t.GetLexeme();
                // Marker tokens must not become items, because the checks below depend on exact
                // item counts.
                if (!r.m_nmpMarker.empty() && text.Contains(r.m_nmpMarker)) continue;
                items.insert(items.begin(), text);
            }
        }
        v.type = items.front();
        items.erase(items.begin());
        const size_t n = items.size();
        // Only /PAGE and /XPAGE lower this through ReadView. The other types are held to fixed
        // counts, so they never reach the warning about extra items.
        size_t used = n;
        switch (PifTypeIndex(v.type)) {
            case Page:
                // Two items are the least possible, a page and a view name; ReadView relies on
                // this when it takes items[1].
                if (n < 2 || !ReadView(items, 1, v, &used)) return refuse();
                v.page = items[0];
                break;
            case XPage:
                if (n < 3 || !ReadView(items, 2, v, &used)) return refuse();
                v.file = items[0];
                v.page = items[1];
                break;
            case Dest:
                if (n != 1) return refuse();
                v.dest = items[0];
                break;
            case XDest:
                if (n != 2) return refuse();
                v.file = items[0];
                v.dest = items[1];
                break;
            case File:
                if (n != 1) return refuse();
                v.file = items[0];
                break;
            case Uri:
                // The address may be missing. WritePifCommand leaves out a blank one, and that
                // form has to be readable again.
                if (n > 1) return refuse();
                v.uri = n ? items[0] : wxString();
                break;
            case Note:
                // A note has a title and contents, or those two followed by note type, colour and
                // option; nothing in between is accepted.
                if (n != 2 && n != 5) return refuse();
                v.title = items[0];
                v.contents = items[1];
                v.noteOptional = n == 5;
                if (n == 5) {
                    v.noteType = items[2];
                    v.color = items[3];
                    v.option = items[4];
                }
                break;
            default:
                // Reached for unknown names and also for null, which is accepted only without
                // brackets.
                return refuse();
        }
        // Leftovers are possible when the view is written without its own brackets. In [/PAGE 3
        // /Fit 7 8] the page and view use 2 of 4 items, so "7 8" is named in the warning and
        // reading goes on.
        if (used < n) {
            wxString extra;
            for (size_t i = used; i < n; ++i) extra << (extra.empty() ? "" : " ") << items[i];
            wxString line;
            psprintf(line, wxGetTranslation("The items '%1$s' after the page view of %2$s are ignored."), extra,
                     v.type);
            ShowReadProblems(r, wxArrayString(1, &line));
        }
        if (PifTypeIndex(v.type) == Note && v.noteOptional) CheckPDFColor(r, v.color, "YELLOW");
    }
    // The name stands in front of the list, so it can be read only now. Moving spanStart makes the
    // replaced range include it.
    if (indexed) {
        if (!tokens.Previous(t) || t.GetType() != ZORPToken::LITERAL) return refuse();
        v.index = t.GetLexeme();
        spanStart = t.GetStartPos();
    }
    r.m_replaceStart = int(spanStart);
    r.m_trailingText.clear();
    r.CollectRestOfLine();
    return true;
}

wxString PifFileNameText(EditRequest& r, const wxString& text) {
    wxString s = Trim(text);
    // Text in parentheses or angle brackets and known variables count as finished operands, so
    // their backslashes are left alone. A plain name such as dir\a.pdf becomes dir\\a.pdf.
    if (s.empty() || s.StartsWith("(") || s.StartsWith("<") || r.IsKnownVariable(s)) return s;
    s.Replace("\\", "\\\\");
    return s;
}

// Writes the items in the order ReadPifCommand expects them. String operands have three levels:
// the typed text, then `working`, then the defaults of a fresh PifValues.
wxString WritePifCommand(EditRequest& r, const PifValues& typed, int viewIndex, const PifValues& working,
                         const wxString& keyword) {
    const PifValues defaults;
    wxString command;
    if (keyword == "INDEXPIF") command << PDFNameOperand(typed.index.empty() ? working.index : typed.index) << " ";
    const int type = PifTypeIndex(typed.type);
    // This also catches the -1 of an unknown type. The INDEXPIF name is already in `command`, so
    // the operand /P1 gives "/P1 null INDEXPIF".
    if (type <= Null) return command + "null " + keyword;
    command << "[" << typed.type;
    auto file = [&]() {
        // The backslashes must be doubled before StringOperand wraps the text, because
        // PifFileNameText recognises a plain file name by its missing delimiters.
        return " " + StringOperand(r, PifFileNameText(r, typed.file), working.file, defaults.file);
    };
    auto page = [&]() { return " " + r.ToIntegerOperand(Trim(typed.page), working.page, "1"); };
    auto dest = [&]() { return " " + PDFNameOperand(typed.dest.empty() ? working.dest : typed.dest); };
    switch (type) {
        case Page: command << page() << ViewOperand(r, typed, viewIndex, working); break;
        case XPage: command << file() << page() << ViewOperand(r, typed, viewIndex, working); break;
        case Dest: command << dest(); break;
        case XDest: command << file() << dest(); break;
        case File: command << file(); break;
        case Uri:
            // Unlike the other strings, a blank address does not fall back to `working`: the list
            // is then just [/URI].
            if (!Trim(typed.uri).empty()) command << " " << StringOperand(r, Trim(typed.uri), working.uri, defaults.uri);
            break;
        case Note:
            command << " " << StringOperand(r, Trim(typed.title), working.title, defaults.title) << " "
                    << StringOperand(r, Trim(typed.contents), working.contents, defaults.contents);
            // Without the optional part only the two strings are written, which is the short form
            // the reader accepts.
            if (typed.noteOptional) {
                long bits = 0;
                // An option that is not a number counts as 0.
                if (!typed.option.ToLong(&bits)) bits = 0;
                // Only bits 1 and 4 are taken from the typed option; bit 2 depends on the note
                // type alone. Option 7 gives 5 with /Note, and 7 with /Draft because the stamp
                // adds the 2 again.
                bits &= 1 | 4;
                if (IsPifStampName(typed.noteType)) bits |= 2;
                // The comparison needs the translated text, since that is the form in which
                // `typed.color` carries this entry; the command itself gets null.
                const wxString color = typed.color == wxGetTranslation("No Color") ? wxString("null") : typed.color;
                command << " " << typed.noteType << " " << color << " " << bits;
            }
            break;
    }
    return command + "] " + keyword;
}
