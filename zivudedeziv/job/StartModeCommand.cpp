/*
 * Turns the job start-mode commands into dialog values and back, driven by a table with one row
 * set per keyword. A caller finds the row set first and hands it to the reader and the writer.
 * Reading walks the tokens backwards from the keyword, so the last operand is met first; writing
 * builds the operands in source order and puts the keyword last. Both directions have to agree on
 * which keywords carry a second name, a count or a bracketed list.
 */
#include "StartModeCommand.h"

#include <wx/arrstr.h>

#include "CallOperands.h"
#include "EditRequest.h"
#include "PageResourceNames.h"
#include "PageTokens.h"
#include "ZORPTokenIterator.h"

namespace {

// The initialisers are positional, in the field order of StartModeRowSet. A null label means the
// row does not exist, while an empty default means a row that opens blank. The reader also takes a
// null countLabel to mean that the command accepts no count.
const StartModeRowSet kRowSets[] = {
    {"STARTLM", 6213, "JDT Name", "coldstart.jdt", "1st JDT Name", "", "1st JDT Page Count", "", 6028, 6029,
     "jdtlib"},
    {"STARTDBM", 6214, "DBM Name", "coldstart.dbm", nullptr, nullptr, "Record Grouping", "", 6025, 0, "formlib"},
    {"STARTXML", 6215, "KWB Name", "coldstart.kwb", nullptr, nullptr, nullptr, nullptr, 6028, 0, "jdtlib"},
    {"STARTTPM", 6216, "JDT Name", "bill.jdt", "DBM Name", "coldstart.dbm", "Single-Occurrence Fields", "", 6028,
     6025, "jdtlib"},
    {"SETJDT", 6217, "JDT Name", "bill.jdt", nullptr, nullptr, "Skip Page Count", "", 6028, 0, "jdtlib"},
    {"SETLMFILE", 6218, "Data File Name", "billb.lm", nullptr, nullptr, "Skip Lines Count", "2", 6027, 0, "demo"},
    {"SETDLFILE", 6219, "Distribution List", "dist.lst", "JDT Name", "dist.jdt", nullptr, nullptr, 6027, 6029,
     "mislib"},
    {"SETPROJECT", 6220, "Project Name", "", "Folder Name", "", nullptr, nullptr, 0, 0, nullptr},
};

bool IsNameToken(const ZORPToken& t) { return (t.GetType() & (ZORPToken::STRING | ZORPToken::UNKNOWN)) != 0; }

// The name a name token holds, as the dialog shows it.
wxString ShownName(const ZORPToken& t) {
    return (t.GetType() & ZORPToken::STRING) ? NameOfOperand(t.GetLexeme()) : t.GetLexeme();
}

bool IsCount(EditRequest& request, const wxString& text) {
    return IsWholeNumberText(text) || request.IsIntegerVariable(text);
}

wxString Trimmed(wxString text) {
    while (!text.empty() && wxString(" \t\r\n").Find(text.Last()) != wxNOT_FOUND) text.RemoveLast();
    while (!text.empty() && wxString(" \t\r\n").Find(text[0]) != wxNOT_FOUND) text.erase(0, 1);
    return text;
}

// A known variable is written as it stands so that it stays a reference; other text goes through
// ToNameOperand.
wxString NameOperand(EditRequest& request, const wxString& name) {
    if (request.IsKnownVariable(name)) return name;
    return ToNameOperand(request, name);
}

// SETJDT's list: each token a name of its own.
wxString JDTListOperand(EditRequest& request, const wxString& text) {
    if (request.IsKnownVariable(text)) return text;
    wxArrayString pieces;
    for (const FieldToken& t : FieldTokens(request, text)) {
        // Strings and brackets are operands already and pass unchanged, so a list typed in its
        // written form is not converted twice.
        if (t.type & (ZORPToken::STRING | ZORPToken::LEFT_BRACKET | ZORPToken::RIGHT_BRACKET))
            pieces.Add(t.lexeme);
        else
            pieces.Add(NameOperand(request, t.lexeme));
    }
    wxString list;
    for (const wxString& piece : pieces) list << (list.empty() || list.EndsWith("[") || piece == "]" ? "" : " ") << piece;
    if (list.empty()) return "()";
    // Several pieces need an array around them unless the text brought its own brackets: (a.jdt)
    // and (b.jdt) become [(a.jdt) (b.jdt)], while a single name gets none.
    if (!MatchesStarPattern(list, "[*]") && pieces.size() > 1) list = "[" + list + "]";
    return list;
}

}  // namespace

const StartModeRowSet* FindStartModeRows(const wxString& keyword) {
    for (const StartModeRowSet& rows : kRowSets)
        if (keyword == rows.keyword) return &rows;
    return nullptr;
}

bool StartsJob(const wxString& keyword) {
    return keyword == "STARTLM" || keyword == "STARTDBM" || keyword == "STARTXML" || keyword == "STARTTPM";
}

StartModeValues DefaultStartModeValues(const StartModeRowSet& rows) {
    StartModeValues v;
    v.first = rows.firstDefault;
    if (rows.secondDefault) v.second = rows.secondDefault;
    if (rows.countDefault) v.count = rows.countDefault;
    return v;
}

StartModeRead ReadStartModeCommand(EditRequest& request, const StartModeRowSet& rows, StartModeValues& v,
                                   wxString& badToken) {
    // Drops the defaults the caller may have put in, so an operand the command lacks shows as
    // empty.
    v = StartModeValues();
    const wxString keyword = rows.keyword;
    PageTokens tokens(request);
    ZORPToken t;
    // Every step back moves replaceStart too, so on Ok it stands at the leftmost token of the
    // operands, an opening bracket included.
    auto previous = [&]() {
        if (!tokens.Previous(t)) return false;
        v.replaceStart = int(t.GetStartPos());
        return true;
    };
    if (!previous()) return StartModeRead::NotEnough;

    if (keyword == "SETPROJECT") {
        if (t.GetLexeme() != "]") {
            if (!IsNameToken(t)) return StartModeRead::ParamsError;
            v.first = ShownName(t);
            return StartModeRead::Ok;
        }
        // Inside the brackets the project comes last and is read first: [(F)(P)] SETPROJECT gives
        // first = P and second = F.
        for (wxString* name : {&v.first, &v.second}) {
            if (!previous()) return StartModeRead::NotEnough;
            if (!IsNameToken(t)) {
                badToken = t.GetLexeme();
                return StartModeRead::ProjectError;
            }
            *name = ShownName(t);
        }
        if (!previous()) return StartModeRead::NotEnough;
        if (t.GetLexeme() != "[") {
            badToken = t.GetLexeme();
            return StartModeRead::ProjectError;
        }
        return StartModeRead::Ok;
    }

    // The type test comes first so that a string of digits, such as (5), is still taken as a name.
    if (!(t.GetType() & ZORPToken::STRING) && IsCount(request, t.GetLexeme())) {
        // A count where the command has none is an error, not dropped.
        if (!rows.countLabel) return StartModeRead::ParamsError;
        v.count = t.GetLexeme();
        v.countRead = true;
        if (!previous()) return StartModeRead::NotEnough;
    } else if (keyword == "STARTTPM") {
        return StartModeRead::ParamsError;
    }

    if (t.GetLexeme() == "]") {
        if (keyword != "SETJDT") return StartModeRead::ParamsError;
        wxArrayString names;
        for (;;) {
            if (!previous()) return StartModeRead::NotEnough;
            if (t.GetLexeme() == "[") break;
            if (!IsNameToken(t)) return StartModeRead::ParamsError;
            // Tokens arrive last to first, so inserting at the front restores the source order.
            names.Insert(ShownName(t), 0);
        }
        v.first = wxJoin(names, ' ', 0);
        return StartModeRead::Ok;
    }
    if (!IsNameToken(t)) return StartModeRead::ParamsError;
    v.first = ShownName(t);
    // The name just read was the right-hand one, so it moves to second. For (a.jdt) (b.jdt) 1
    // STARTLM, the count is 1, first is briefly b.jdt, then second = b.jdt and first = a.jdt.
    // Without a count, STARTLM has a single name.
    if ((keyword == "STARTLM" && v.countRead) || keyword == "SETDLFILE" || keyword == "STARTTPM") {
        v.second = v.first;
        if (!previous()) return StartModeRead::NotEnough;
        if (!IsNameToken(t)) return StartModeRead::ParamsError;
        v.first = ShownName(t);
    }
    return StartModeRead::Ok;
}

wxString WriteStartModeCommand(EditRequest& request, const StartModeRowSet& rows, const StartModeEntries& e) {
    const wxString keyword = rows.keyword;
    const wxString first = Trimmed(e.first);
    const wxString second = Trimmed(e.second);
    const wxString count = Trimmed(e.count);
    // These forms are written with a second name and a count even when the fields are blank,
    // because the reader tells them by their count: blanks give () and 1.
    const bool fixedCount = keyword == "STARTTPM" || (keyword == "STARTLM" && e.twoJdts);
    auto secondOperand = [&]() { return second.empty() ? wxString("()") : NameOperand(request, second); };

    wxString text = keyword == "SETJDT" ? JDTListOperand(request, first) : NameOperand(request, first);
    if (fixedCount) {
        const bool given = !count.empty() && IsCount(request, count);
        text << " " << secondOperand() << " " << (given ? count : wxString("1"));
    } else if (keyword == "STARTDBM" || keyword == "SETJDT" || keyword == "SETLMFILE") {
        // The count is optional here, so a blank one is left out; 0 or a text that is no count
        // becomes 1.
        if (!count.empty()) text << " " << (IsCount(request, count) && count != "0" ? count : wxString("1"));
    } else if (keyword == "SETDLFILE") {
        // Two strings need no blank between them; anything else would fuse.
        const wxString list = secondOperand();
        const bool strings = text.EndsWith(")") && list.StartsWith("(");
        text << (strings ? "" : " ") << list;
    } else if (keyword == "SETPROJECT" && !second.empty()) {
        // A folder already typed as one parenthesised operand is kept; other text is escaped and
        // wrapped, so Reports becomes (Reports).
        const wxString folder = (second.StartsWith("(") && second.EndsWith(")") &&
                                 IsSingleOperandText(request, second))
                                    ? second
                                    : "(" + EscapeNameText(second) + ")";
        text = "[" + folder + text + "]";
    }
    return text + " " + keyword;
}
