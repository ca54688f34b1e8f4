/*
 * Reads a QRCODE command backwards from its keyword into QRCodeSettings and builds the text back
 * from such settings. ReadQRCodeCommand takes scale, rotation and alignment first, then the array
 * nearest the keyword, and looks for a second array if the first held no data key; HandlePairs
 * sorts the pairs of both into fields and collects warnings. WriteQRCodeCommand joins the pieces
 * in source order again and, when editing, relies on m_replaceStart and m_trailingText as the
 * reader left them in the EditRequest.
 */
#include "BarcodeQRCodeCommand.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "BarcodeOperandReaders.h"
#include "EditRequest.h"
#include "OperandChecks.h"
#include "ZORPTokenIterator.h"

namespace {

const wxString kDataKeys = "/AC /BC /KC /MC /NC";
const wxString kOptionKeys = "/ELevel /SAppend /QRver /QReci /MPattern /QRopt";

bool IsWholeIn(const wxString& value, double minimum, double maximum) {
    bool invalid = false;
    return IsNumericValue(&invalid, value, true, minimum, maximum) && !invalid;
}

// The operands of a value read back one by one; false when one is refused or
// a number lies outside [minimum, maximum].
bool ReadWholeOperands(EditRequest& r, const wxString& value, double minimum, double maximum, size_t* count) {
    ZORPTokenIterator it;
    it.SetString(value, OperandMask, nullptr);
    it.SeekToEnd();
    *count = 0;
    bool ok = true;
    // Walks from the last operand to the first. One that IsNumericValue does not take as a number
    // passes if GetPreviousOperand accepted it. A refused operand is still counted, so /SAppend
    // can test for exactly two; a value without operands gives false.
    while (it.HasMoreTokensBackward(OperandMask)) {
        wxString operand;
        if (!r.GetPreviousOperand(it, true, operand)) ok = false;
        bool invalid = false;
        if (IsNumericValue(&invalid, operand, true, minimum, maximum) && invalid) ok = false;
        ++*count;
    }
    return ok && *count > 0;
}

wxString* DataField(QRCodeSettings& s, const wxString& key) {
    if (key.length() < 2) return nullptr;
    switch (char(key[1])) {
        case 'A': return &s.text;
        case 'B': return &s.bytes;
        case 'K': return &s.kanji;
        case 'M': return &s.mixed;
        case 'N': return &s.numeric;
        default: return nullptr;
    }
}

struct ArrayResult {
    bool data = false, option = false;
};

// Handles the pairs of one array; false after the mixing refusal.
bool HandlePairs(EditRequest& r, const wxString& keyword, const wxArrayString& pairs, bool optionsAllowed,
                 QRCodeSettings& s, wxString& notes, ArrayResult& seen) {
    // Pairs arrive from the array's end towards its start. Data fields and /SAppend are
    // overwritten, so the one written first in the source stays; the other options keep the value
    // met first, the last in the source. "/QRver 3 /QRver 7" leaves 7, while "/AC (a) /AC (b)"
    // leaves (a). Prepending the notes brings them back to source order.
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        const wxString& key = pairs[i];
        const wxString& value = pairs[i + 1];
        const bool dataKey = kDataKeys.Contains(key);
        const bool optionKey = !dataKey && kOptionKeys.Contains(key);
        if (dataKey) {
            if (optionsAllowed && seen.option) {
                r.ShowZivudEdezivError(keyword, _("String and option values can not appear in the same list.\n"));
                return false;
            }
            seen.data = true;
            if (wxString* field = DataField(s, key)) {
                if (!field->empty())
                    notes.Prepend(wxString::Format(_("Duplicate %s string found.\n"), key.Left(3)));
                *field = value;
            }
            continue;
        }
        // In the second array, read with optionsAllowed false, a known option key lands here as
        // well and is reported as invalid.
        if (!optionKey || !optionsAllowed) {
            notes.Prepend(wxString::Format(_("Invalid key detected: %s.\n"), key));
            continue;
        }
        if (seen.data) {
            r.ShowZivudEdezivError(keyword, _("String and option values can not appear in the same list.\n"));
            return false;
        }
        seen.option = true;
        size_t count = 0;
        bool valid = true;
        wxString* target = nullptr;
        bool* given = nullptr;
        if (key == "/ELevel") {
            valid = IsWholeIn(value, 1, 4) || r.IsIntegerVariable(value);
            target = &s.errorLevel;
            given = &s.errorLevelGiven;
        } else if (key == "/QRver") {
            valid = IsWholeIn(value, 1, 40) || r.IsIntegerVariable(value);
            target = &s.version;
            given = &s.versionGiven;
        } else if (key == "/QReci") {
            valid = IsWholeIn(value, 1, 999999) || r.IsIntegerVariable(value);
            target = &s.eci;
            given = &s.eciGiven;
        } else if (key == "/MPattern") {
            valid = r.IsIntegerVariable(value) || ReadWholeOperands(r, value, 1, 8, &count);
            target = &s.maskPattern;
            given = &s.maskPatternGiven;
        } else if (key == "/QRopt") {
            valid = IsWholeIn(value, -2147483648.0, 2147483647) || r.IsIntegerVariable(value);
            target = &s.optimum;
            given = &s.optimumGiven;
        } else if (key == "/SAppend") {
            valid = ReadWholeOperands(r, value, 1, 16, &count) && count == 2;
            if (!valid)
                notes.Prepend(wxString::Format(_("The %1$s value of '[%2$s]' is invalid.\n"), key, value));
            if (s.appendGiven) notes.Prepend(wxString::Format(_("Duplicate %s value found.\n"), key));
            // Stored every time: the pair nearest the array's start wins.
            s.appendPosition = value.BeforeFirst(' ');
            // With "3 5" the position is 3 and the total 5. A value without a blank fills both:
            // "4" gives 4 and 4, after the note that it is invalid.
            s.appendTotal = value.Contains(" ") ? value.AfterLast(' ') : value;
            s.appendGiven = true;
            continue;
        }
        if (!target) continue;  // a part of an option key: dropped
        // An invalid value earns a note but is stored all the same, so the dialog can show it.
        if (!valid) notes.Prepend(wxString::Format(_("The %1$s value of '%2$s' is invalid.\n"), key, value));
        if (*given) {
            notes.Prepend(wxString::Format(_("Duplicate %s value found.\n"), key));
            continue;
        }
        *target = value;
        *given = true;
    }
    return true;
}

}  // namespace

bool ReadQRCodeCommand(EditRequest& r, const wxString& keyword, QRCodeSettings& s) {
    ZORPTokenIterator it;
    it.SetString(r.m_text, OperandMask, nullptr);
    if (it.SeekToPosition(unsigned(std::max(0, r.m_keywordPos))) < 0) return false;
    const long mask = OperandMask;
    const wxString caption = _("Error in Parameters");

    bool found = false;
    // A failed read of the three values does not end the command: placementGiven goes false, so
    // check box 6337 starts cleared and writing back leaves them out unless it is ticked.
    if (!ReadScaleRotateAlign(r, it, s.scale, s.rotation, s.alignment, found)) {
        r.ShowMessage(_("A Scale, Rotate, or Align parameter is missing or out of range.\n\nAll Scale, Rotate, and "
                        "Align parameters will be ignored.\n"),
                      caption, wxOK | wxICON_EXCLAMATION);
        s.placementGiven = false;
        it.GetNextToken(mask);
    } else {
        s.placementGiven = found;
    }

    if (!it.HasMoreTokensBackward(mask)) {
        r.ShowParamsError(keyword);
        return false;
    }
    wxString passed;
    bool bracket = false;
    // Tokens left between the array and what has been read so far are gathered until "]" turns up.
    // They are reported but do not stop the reading; a missing "]" does.
    while (it.HasMoreTokensBackward(mask)) {
        const ZORPToken& t = it.GetPreviousToken(mask);
        if (t.GetLexeme() == "]") {
            bracket = true;
            break;
        }
        passed.Prepend(" " + t.GetLexeme());
    }
    if (!bracket) {
        r.ShowParamsError(keyword);
        return false;
    }
    // Gives the "]" back, since ReadKeyValueArray has to meet it as the next token backwards.
    it.GetNextToken(mask);
    if (!passed.empty())
        r.ShowMessage(wxString::Format(_("Unrecognized parameters: %s\n"), passed), caption, wxOK | wxICON_EXCLAMATION);

    wxString notes;
    wxArrayString pairs;
    if (!ReadKeyValueArray(r, it, pairs)) {
        r.ShowParamsError(keyword);
        return false;
    }
    int start = ReadTokenStart(it);
    ArrayResult first;
    if (!HandlePairs(r, keyword, pairs, true, s, notes, first)) return false;
    ArrayResult second;
    // An array with a data key completes the input. Otherwise the first one may have been the
    // option array, and data is looked for in front of it.
    if (!first.data) {
        // Tested before ReadKeyValueArray moves the iterator: without a "]" in front, start keeps
        // the position of the first array.
        const bool array =
            it.HasMoreTokensBackward(mask) && it.LookAheadPreviousToken(mask).GetType() == ZORPToken::RIGHT_BRACKET;
        if (!ReadKeyValueArray(r, it, pairs)) {
            r.ShowParamsError(keyword);
            return false;
        }
        if (array) start = ReadTokenStart(it);
        // The result can be ignored, as both refusals in HandlePairs need optionsAllowed.
        HandlePairs(r, keyword, pairs, false, s, notes, second);
    }
    if (!notes.empty())
        r.ShowMessage(notes + _("\nDuplicate or invalid keys will be ignored.\nInvalid values may appear in the dialog "
                                "box.\n"),
                      caption, wxOK | wxICON_EXCLAMATION);
    if (!first.data && !second.data)
        r.ShowMessage(_("At least one data string must be specified.\n"), caption, wxOK | wxICON_EXCLAMATION);

    // The replaced text starts at the "[" of the earliest array read.
    r.m_replaceStart = start;
    ReadMoveBefore(r, start, s.move);
    r.m_trailingText.clear();
    r.CollectRestOfLine();
    return true;
}

// Works on its own copy of text and drops one pair of outer brackets: " [1 3] " becomes "1 3".
// Blank text is refused with empty still false, "[ ]" with empty true, which lets the caller tell
// the two apart.
bool NormaliseMaskPattern(EditRequest& r, wxString text, wxString& normalised, bool& empty) {
    empty = false;
    text.Trim(true).Trim(false);
    if (text.length() > 1 && text.StartsWith("[") && text.EndsWith("]")) {
        text = text.Mid(1, text.length() - 2);
        text.Trim(true).Trim(false);
        if (text.empty()) {
            empty = true;
            return false;
        }
    }
    ZORPTokenIterator it;
    it.SetString(text + " ", OperandMask, nullptr);
    it.SeekToEnd();
    wxArrayString operands;
    while (it.HasMoreTokensBackward(OperandMask)) {
        wxString operand;
        if (!r.GetPreviousOperand(it, true, operand)) return false;
        bool invalid = false;
        if (!IsNumericValue(&invalid, operand, true, 1, 8) || invalid) return false;
        operands.Insert(operand, 0);
    }
    if (operands.empty()) return false;
    normalised = wxJoin(operands, ' ', 0);
    return true;
}

wxString ShortNumberText(const wxString& text) {
    double number = 0;
    if (!ParseDecimalNumber(text, &number)) return text;
    wxString sign, digits = text;
    if (digits.StartsWith("-") || digits.StartsWith("+")) {
        sign = digits.Left(1);
        digits = digits.Mid(1);
    }
    while (digits.StartsWith("0")) digits.Remove(0, 1);
    // Zeros at the end are dropped behind a decimal point alone, so "100" stays "100". "0.50" has
    // become ".50" by now and ends as ".5"; "0.0" shrinks to nothing and is written "0".
    if (digits.Contains(".")) {
        while (digits.EndsWith("0")) digits.RemoveLast();
        if (digits.EndsWith(".")) digits.RemoveLast();
    }
    if (digits.empty()) return "0";
    return (sign == "-" ? sign : wxString()) + digits;
}

// The data array is written even when the five operands are empty, as "[]"; the option array needs
// at least one flag set. Text (abc) with error level 2 in line mode gives "[/AC (abc)] [/ELevel 2]
// QRCODE" before the move is added. ReadQRCodeCommand, coming from the keyword, meets the option
// array first.
void WriteQRCodeCommand(EditRequest& r, const QRCodeSettings& s, const wxString (&data)[5], const wxString& moveText,
                        bool edit) {
    static const char* const keys[] = {"/AC", "/BC", "/KC", "/MC", "/NC"};
    wxString command = "[";
    for (int i = 0; i < 5; ++i)
        if (!data[i].empty()) command << keys[i] << " " << data[i] << " ";
    command.Trim(true);
    command << "]";

    wxString options;
    if (s.errorLevelGiven) options << "/ELevel " << s.errorLevel << " ";
    if (s.appendGiven) options << "/SAppend [" << s.appendPosition << " " << s.appendTotal << "] ";
    if (s.versionGiven) options << "/QRver " << s.version << " ";
    if (s.eciGiven) options << "/QReci " << s.eci << " ";
    if (s.maskPatternGiven)
        options << "/MPattern " << (s.maskPattern.Contains(" ") ? "[" + s.maskPattern + "]" : s.maskPattern) << " ";
    if (s.optimumGiven) options << "/QRopt " << s.optimum << " ";
    if (!options.empty()) {
        options.Trim(true);
        command << (r.m_lineMode ? wxString(" ") : r.m_lineBreak) << "[" << options << "]";
    }
    if (s.placementGiven)
        command << " " << ShortNumberText(ScalePercentToFactor(s.scale)) << " " << ShortNumberText(s.rotation) << " "
                << s.alignment.BeforeFirst(' ');
    command << " QRCODE";
    WriteMoveBefore(r, s.move, moveText, command);
    r.m_commandText = command;
    // m_replaceStart is set by the reader, so this step belongs to editing. The trailing text is
    // appended afterwards and is not part of the command passed here.
    if (edit) SetCommandCursorBackOff(r, r.m_replaceStart, command);
    r.m_commandText << r.m_trailingText;
}
