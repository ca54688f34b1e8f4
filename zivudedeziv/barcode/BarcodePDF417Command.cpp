/*
 * Takes a PDF417 command apart by walking backward from its keyword, and builds the command text
 * from the dialog's values. Going backward, the reader meets the alignment first, then the option
 * dictionary, then the data dictionary, and each value before its key. It leaves the start of the
 * replaced text and the rest of the line in the request, which the writer uses afterwards, so an
 * edit has to read before it writes. The alignment check and the procedure reader stand apart from
 * the PDF417 settings and work on what they are passed.
 */
#include "BarcodePDF417.h"

#include <wx/intl.h>

#include "BarcodeOperandReaders.h"
#include "ColorHelpers.h"
#include "EditRequest.h"
#include "MarkingDialogCommon.h"
#include "OperandChecks.h"
#include "ZORPTokenIterator.h"

namespace {

// Decides whether the token before the keyword is an alignment. A name there is neither a number
// nor a bracket, so the command is refused.
bool IsNumberToken(const ZORPToken& t) {
    const unsigned type = t.GetType();
    return type == ZORPToken::INTEGER || type == ZORPToken::FLOAT || type == ZORPToken::EFLOAT;
}

}  // namespace

// The iterator must run over the request's own text, because token positions are used to cut from
// it. The cut keeps the spacing and line breaks between the braces.
bool ReadProcedureBack(const EditRequest& r, ZORPTokenIterator& it, const ZORPToken& close, wxString& text) {
    // The closing brace has already been read, so the count starts at 1. In "{a {b} c}" it rises
    // to 2 at the inner "}" and reaches 0 at the outer "{".
    int depth = 1;
    while (it.HasMoreTokensBackward(OperandMask)) {
        const ZORPToken t = it.GetPreviousToken(OperandMask);
        if (t.GetType() == ZORPToken::RIGHT_BRACE) ++depth;
        if (t.GetType() == ZORPToken::LEFT_BRACE && --depth == 0) {
            const size_t end = close.GetStartPos() + close.GetLength();
            text = r.m_text.Mid(t.GetStartPos(), end - t.GetStartPos());
            return true;
        }
    }
    return false;
}

void CheckBarcodeAlignmentRead(wxString& alignment, wxArrayString& problems) {
    double value = 0;
    // Being a number is not enough: "11" passes unchanged, "5" is reported and replaced.
    if (ParseDecimalNumber(alignment, &value) && IsAlignmentCode(value)) return;
    problems.Add(wxString::Format(_("The alignment '%s' is not one of the alignment codes; 0 will be used."),
                                  alignment));
    alignment = "0";
}

bool ReadPDF417Command(EditRequest& r, const wxString& keyword, PDF417Settings& s) {
    const long mask = OperandMask;
    ZORPTokenIterator it;
    it.SetString(r.m_text, mask, nullptr);
    // A negative position would become a huge value in the conversion to unsigned, so it is raised
    // to 0.
    if (it.SeekToPosition(unsigned(std::max(0, r.m_keywordPos))) < 0) return false;
    auto refuse = [&]() {
        r.ShowParamsError(keyword);
        return false;
    };
    if (!it.HasMoreTokensBackward(mask)) return refuse();

    // Counts the arrays entered, going backward: 0 between the dictionaries, 1 inside one, 2
    // inside the ratio. A "]" right before the keyword has already been consumed, so the count
    // then starts at 1.
    int depth = 0;
    const ZORPToken last = it.GetPreviousToken(mask);
    if (last.GetType() == ZORPToken::RIGHT_BRACKET) {
        depth = 1;
    } else if (IsNumberToken(last)) {
        s.alignment = last.GetLexeme();
        s.alignmentGiven = true;
    } else {
        return refuse();
    }

    // "expected" is how many values may stand before a key, "pending" how many have been read
    // without one, and "start" the offset of the command's first bracket.
    int expected = 1, pending = 0, start = -1;
    wxString value;
    bool inOptions = false, optionsClosed = false, done = false;
    bool rowsRead = false, columnsRead = false;
    // For "[/TC (Hi)] [/Columns 4] 0", with 0 already taken, the scan reads 4, gives it to
    // /Columns and closes the options at their "[". It then reads (Hi), gives it to /TC and ends
    // at the first "[".
    while (!done && it.HasMoreTokensBackward(mask)) {
        const ZORPToken t = it.GetPreviousToken(mask);
        const wxString text = t.GetLexeme();
        if (t.GetType() == ZORPToken::LEFT_BRACKET) {
            if (--depth < 0) return refuse();
            // A dictionary counts as the options once an option key or a nested array was seen in
            // it; otherwise its "[" ends the command.
            if (depth == 0 && inOptions) {
                inOptions = false;
                optionsClosed = true;
                // Provisional: a data dictionary in front moves the start further back.
                start = int(t.GetStartPos());
            } else if (depth == 0) {
                if ((s.text.empty() && s.bytes.empty() && s.numeric.empty()) || pending > 0) return refuse();
                done = true;
                start = int(t.GetStartPos());
            } else {
                // The "[" of the ratio needs exactly two values behind it and /ARatio in front of
                // it. The key is consumed here, and one value per key applies again.
                if (pending != expected || !it.HasMoreTokensBackward(mask)) return refuse();
                if (it.GetPreviousToken(mask).GetLexeme() != "/ARatio") return refuse();
                expected = 1;
                pending = 0;
            }
        } else if (t.GetType() == ZORPToken::RIGHT_BRACKET) {
            // A value between the dictionaries has no key: refused rather than dropped.
            if (depth == 0 && pending > 0) return refuse();
            ++depth;
            pending = 0;
            if (depth == 2) {
                // A nested array is accepted in the options but not in the data dictionary, which
                // is read after them.
                if (optionsClosed) return refuse();
                s.ratioGiven = true;
                inOptions = true;
                expected = 2;
            }
        } else if (!r.m_ccPrefix.empty() && text.Contains(r.m_ccPrefix)) {
            continue;
        } else if (text == "/ELevel" || text == "/Columns" || text == "/Rows") {
            if (optionsClosed || pending != 1) return refuse();
            if (text == "/ELevel") {
                s.errorLevel = value;
                s.errorLevelGiven = true;
            } else if (text == "/Columns") {
                s.columns = value;
                columnsRead = true;
            } else {
                s.rows = value;
                rowsRead = true;
            }
            inOptions = true;
            pending = 0;
        } else if (text == "/NC" || text == "/BC" || text == "/TC") {
            // A data key among the options is refused, as is one without exactly one value.
            if (inOptions || pending != 1) return refuse();
            (text == "/NC" ? s.numeric : text == "/BC" ? s.bytes : s.text) = value;
            pending = 0;
        } else {
            wxString expression;
            if (t.GetType() == ZORPToken::RIGHT_BRACE) {
                // A procedure is one value, as the dialog writes it.
                if (!ReadProcedureBack(r, it, t, expression)) return refuse();
            } else {
                // A string with the transforms applied to it is one value.
                it.GetNextToken(mask);
                expression = r.GetOperandExpression(it);
                expression.Trim(false);
                if (expression.empty()) expression = text;
            }
            // A second value without a key in between is refused, as in "/Rows 3 4"; the ratio
            // allows two.
            if (++pending > expected) return refuse();
            // The ratio is written height first, so going backward the width comes first: "[2 3]"
            // gives height 3 steps later as 2 and width 3.
            if (expected == 2)
                (pending == 1 ? s.ratioW : s.ratioH) = expression;
            else
                value = expression;
        }
    }
    // The scan reached the start of the text: the option dictionary alone
    // stands for the command; without it nothing was closed.
    if (!done && (!optionsClosed || pending > 0)) return refuse();

    // Columns win when both are present. The rows value stays in its field, but its check box
    // opens cleared.
    s.rowsGiven = rowsRead && !columnsRead;
    s.columnsGiven = columnsRead;
    wxArrayString problems;
    if (s.errorLevelGiven) {
        long level = -1;
        // The length test also refuses "02", which ToLong would accept. A level outside 0 to 8 is
        // replaced unless it is an integer variable.
        const bool inRange = s.errorLevel.length() == 1 && s.errorLevel.ToLong(&level) && level >= 0 && level <= 8;
        if (!inRange && !r.IsIntegerVariable(s.errorLevel)) {
            problems.Add(wxString::Format(_("The /ELevel value '%s' is out of range (0-8); 2 will be used."),
                                          s.errorLevel));
            s.errorLevel = "2";
        }
    }
    if (s.alignmentGiven) CheckBarcodeAlignmentRead(s.alignment, problems);
    ShowReadProblems(r, problems);

    r.m_replaceStart = start;
    ReadMoveBefore(r, start, s.move);
    // The writer appends this text after the command, so leftovers have to go before the rest of
    // the line is collected.
    r.m_trailingText.clear();
    r.CollectRestOfLine();
    return true;
}

void WritePDF417Command(EditRequest& r, const PDF417Settings& read, const PDF417Settings& c, const wxString& keyword,
                        const wxString& moveText, bool edit) {
    // The three arrays are matched by index and must keep the same order.
    static const char* const keys[] = {"/TC ", "/BC ", "/NC "};
    const wxString* fields[] = {&c.text, &c.bytes, &c.numeric};
    const wxString* readFields[] = {&read.text, &read.bytes, &read.numeric};
    wxString data;
    for (int i = 0; i < 3; ++i) {
        wxString field = *fields[i];
        field.Trim(true).Trim(false);
        // An empty field drops its key too. The value read goes along with the typed one for the
        // conversion.
        if (!field.empty()) data << keys[i] << MakeTypedVSUBString(r, field, *readFields[i]) << " ";
    }
    wxString command = "[" + data.Trim(true) + "]";

    wxString options;
    // Rows are left out whenever columns are chosen, as in the reading.
    if (c.rowsGiven && !c.columnsGiven) options << "/Rows " << r.ToIntegerOperand(c.rows, read.rows, "3") << " ";
    if (c.columnsGiven) options << "/Columns " << r.ToIntegerOperand(c.columns, read.columns, "1") << " ";
    if (c.ratioGiven)
        options << "/ARatio [" << r.ToNumberOperand(c.ratioH, read.ratioH, "1") << " "
                << r.ToNumberOperand(c.ratioW, read.ratioW, "1") << "] ";
    // The level comes from a list rather than a typed field, so it is written without conversion.
    if (c.errorLevelGiven) options << "/ELevel " << c.errorLevel;
    if (!options.empty())
        command << (r.m_lineMode ? wxString(" ") : r.m_lineBreak) << "[" << options.Trim(true) << "]";
    // A list entry may carry more than its code, so the text is cut at the first space; "0" alone
    // passes whole.
    if (c.alignmentGiven) command << " " << c.alignment.BeforeFirst(' ');
    command << " " << keyword;
    WriteMoveBefore(r, read.move, moveText, command);
    r.m_commandText = command;
    // The cursor is set from the command alone, before the rest of the line is added behind it.
    if (edit) SetCommandCursorBackOff(r, r.m_replaceStart, command);
    r.m_commandText << r.m_trailingText;
}
