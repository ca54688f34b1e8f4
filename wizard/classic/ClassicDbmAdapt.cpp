/*
 * Edits the text of a data file and of its master in place so that both match the settings chosen
 * in a dialog. AdaptDbmDataText runs the data file steps in a fixed order: sample records are
 * rebuilt first, because their longest length feeds the buffer size and they are written with the
 * old delimiter, which a later step converts. The master name is replaced before any line is
 * inserted, because insertions are placed by searching for the new name in parentheses.
 * AdaptDbmMasterText works separately on the master's name, orientation and unit.
 */
#include "ClassicDbmAdapt.h"

#include "ClassicDbmText.h"
#include "WizSampleText.h"
#include "text/ZORPHexDelimiter.h"

namespace zorpwiz {

namespace {

const char* const kAdaptCrLf = "\r\n";

// Gives the operand its PostScript string form: a hex operand "7C" becomes "<7C>", while "|"
// becomes "(|)".
wxString WrittenOperand(const wxString& operand) {
    if (operand.length() > 1 && IsValidHexDelimiter(operand, true)) return "<" + operand + ">";
    return "(" + operand + ")";
}

// Yields 124 for both "7C" and "|", and 0 for an empty operand. Outside the hex case only the low
// byte of the first character counts.
int OperandCode(const wxString& operand) {
    if (operand.length() > 1 && IsValidHexDelimiter(operand, true))
        return HexDigitValue(char(operand[0].GetValue())) * 16 + HexDigitValue(char(operand[1].GetValue()));
    return operand.empty() ? 0 : int(operand[0].GetValue() & 0xFF);
}

// The character a delimiter operand stands for (a byte).
wxString OperandChar(const wxString& operand) {
    if (operand.length() > 1 && IsValidHexDelimiter(operand, true)) return wxString(wxUniChar(OperandCode(operand)));
    return operand.Left(1);
}

size_t StartdbmOperand(const wxString& text, const wxString& master) {
    return text.find("(" + master + ")", 1);
}

// Inserts a line just before the STARTDBM operand, when that lies after the first character.
void InsertBeforeOperand(wxString& text, const wxString& master, const wxString& line) {
    // Each line lands directly before the operand, so successive insertions appear in the order of
    // the calls. If the operand is not found, the text stays unchanged.
    const size_t at = StartdbmOperand(text, master);
    if (at != wxString::npos) text.insert(at, line + kAdaptCrLf);
}

// Removes the first keyword (after the first character) up to the next line start.
void RemoveKeywordLine(wxString& text, const wxString& keyword) {
    // Deletion starts at the keyword itself, not at the start of its line, and runs to the end of
    // the text when no further line follows.
    const size_t at = text.find(keyword, 1);
    if (at == wxString::npos) return;
    const int next = FindNextLineStart(text, int(at));
    text.erase(at, next > 0 ? size_t(next) - at : wxString::npos);
}

// Uses the first line containing "Rec0" after the start as a pattern and replaces everything from
// there on with numbered records. Returns the longest record length including its line end, or 0
// with the text untouched when there is no start or no such line.
int RebuildSampleRecords(wxString& text, const DbmAdaptContext& c, const wxString& oldDelimiter) {
    const int start = FindDbmStart(text);
    if (start < 0) return 0;
    int line = FindNextLineStart(text, start);
    while (line > 0 && size_t(line) < text.length()) {
        const int next = FindNextLineStart(text, line);
        const wxString content = text.Mid(line, next > 0 ? next - line : wxString::npos);
        if (content.Contains("Rec0")) break;
        line = next;
    }
    if (line <= 0 || size_t(line) >= text.length()) return 0;
    const wxString pattern = text.Mid(line).BeforeFirst('\n').BeforeFirst('\r');
    text.Truncate(size_t(line));
    const int count = c.dialog.numRecords;
    // The width follows the count so that all numbers are equally long: 25 records run from Rec01
    // to Rec25.
    const char* format = count > 99 ? "Rec%03d" : count > 9 ? "Rec%02d" : "Rec%d";
    ClassicRandom random(1234);
    int longest = 0;
    for (int n = 1; n <= count; ++n) {
        const wxString number = wxString::Format(format, n);
        // Each record starts from the untouched pattern, since the "Rec0" and "XXX" marks are used
        // up by the replacements.
        wxString record = pattern;
        record.Replace("Rec0", number);
        // Only fields beyond the declared ones are added. With 3 declared, 5 wanted and "," as
        // delimiter, Rec02 gains ",Rec02Field4,Rec02Field5".
        for (int f = c.declared.numFields + 1; f <= c.dialog.numFields; ++f)
            record += wxString::Format("%s%sField%d", oldDelimiter, number, f);
        for (size_t at = record.find("XXX"); at != wxString::npos; at = record.find("XXX", at)) {
            const wxString value = wxString::Format("%d", random.NextSampleValue());
            record.replace(at, 3, value);
            // The search resumes behind the inserted number, not inside it.
            at += value.length();
        }
        record += kAdaptCrLf;
        longest = std::max(longest, int(record.length()));
        text += record;
    }
    text += wxString("%%EOF") + kAdaptCrLf;
    return longest;
}

void AdaptBufferSize(wxString& text, const DbmAdaptContext& c, int longest) {
    // The buffer must hold the longest rebuilt record: a setting of 512 with a record of 600 gives
    // 600. When nothing was rebuilt, longest is 0 and the setting stands.
    const int value = std::max(c.dialog.bufferSize, longest);
    if (c.declared.bufferSize == 0) {
        InsertBeforeOperand(text, c.newMasterName, wxString::Format("%d SETBUFSIZE", value));
        return;
    }
    if (c.declared.bufferSize == value) return;
    const size_t keyword = text.find("SETBUFSIZE");
    if (keyword == wxString::npos) return;
    const wxString oldNumber = wxString::Format("%d", c.declared.bufferSize);
    // The number stands before its keyword, so the search runs backwards from SETBUFSIZE.
    const size_t at = text.rfind(oldNumber, keyword);
    if (at != wxString::npos && at > 3) text.replace(at, oldNumber.length(), wxString::Format("%d", value));
}

// The delimiter changes only in the data lines and in SETDBSEP's operand;
// command lines keep their characters.
void AdaptDelimiter(wxString& text, const DbmAdaptContext& c) {
    const wxString newOperand = WrittenOperand(c.dialog.delimiterOperand);
    const int newCode = OperandCode(c.dialog.delimiterOperand);
    wxString oldChar = c.declared.delimiterChar;
    wxString oldOperand = c.declared.delimiterOperand;
    if (oldOperand.empty()) {
        InsertBeforeOperand(text, c.newMasterName, newOperand + " SETDBSEP");
        oldChar = c.defaultDelimiterChar;
        oldOperand = c.defaultDelimiterOperand;
    } else {
        oldChar = OperandChar(oldOperand);
        const wxString oldLine = WrittenOperand(oldOperand) + " SETDBSEP";
        // Written forms are compared, not characters: going from "7C" to "|" rewrites the SETDBSEP
        // line, but the data stays as it is because both stand for the same character.
        if (WrittenOperand(oldOperand) != newOperand) {
            const size_t at = text.find(oldLine);
            if (at != wxString::npos) text.replace(at, oldLine.length(), newOperand + " SETDBSEP");
        }
    }
    const wxString newChar = OperandChar(c.dialog.delimiterOperand);
    // Writing code 10 or 13 into the data would break records into separate lines, so for these
    // and for 0 the data keeps its old delimiter.
    if (newCode == 0 || newCode == 10 || newCode == 13 || oldChar.empty() || oldChar == newChar) return;
    const size_t operand = StartdbmOperand(text, c.newMasterName);
    if (operand == wxString::npos) return;
    // Replacement begins on the line after the STARTDBM operand and includes records just rebuilt
    // with the old delimiter.
    const int data = FindNextLineStart(text, int(operand));
    if (data <= 0) return;
    wxString tail = text.Mid(size_t(data));
    tail.Replace(oldChar, newChar);
    text = text.Left(size_t(data)) + tail;
}

void AdaptStripKeyword(wxString& text, const DbmAdaptContext& c, const wxString& declared, const wxString& wanted,
                       const char* keyword) {
    // Treats the setting as present or absent: a keyword missing from the file is inserted when
    // wanted, and a declared one that differs from the wanted value is removed.
    if (declared == wanted) return;
    if (declared.empty())
        InsertBeforeOperand(text, c.newMasterName, keyword);
    else
        RemoveKeywordLine(text, keyword);
}

}  // namespace

int AdaptDbmDataText(wxString& text, const DbmAdaptContext& c) {
    const wxString oldDelimiter =
        c.declared.delimiterOperand.empty() ? c.defaultDelimiterChar : OperandChar(c.declared.delimiterOperand);
    int longest = 0;
    if (c.mode == 1 || (c.modeUnion & 0x04) == 0) longest = RebuildSampleRecords(text, c, oldDelimiter);
    // Matching the parentheses as well leaves other mentions of the name alone.
    if (!c.declared.masterFileName.empty())
        text.Replace("(" + c.declared.masterFileName + ")", "(" + c.newMasterName + ")");
    AdaptBufferSize(text, c, longest);
    AdaptDelimiter(text, c);
    // A file without a duplex line gets one only for a setting other than "DUPLEX_off".
    if (c.declared.duplexKeyword.empty()) {
        if (c.dialog.duplexKeyword != "DUPLEX_off" && !c.dialog.duplexKeyword.empty())
            InsertBeforeOperand(text, c.newMasterName, c.dialog.duplexKeyword);
    } else if (c.declared.duplexKeyword != c.dialog.duplexKeyword) {
        text.Replace(c.declared.duplexKeyword, c.dialog.duplexKeyword);
    }
    AdaptStripKeyword(text, c, c.declared.blankStripKeyword, c.dialog.blankStripKeyword, "BSTRIP_off");
    AdaptStripKeyword(text, c, c.declared.quoteStripKeyword, c.dialog.quoteStripKeyword, "QSTRIP_on");
    return longest;
}

void AdaptDbmMasterText(wxString& text, const MasterFileSettings& dialog, const MasterFileSettings& declared,
                        const wxString& oldMasterName, const wxString& newMasterName) {
    size_t at = oldMasterName.empty() ? wxString::npos : text.find(oldMasterName);
    if (at != wxString::npos) {
        text.replace(at, oldMasterName.length(), newMasterName);
    } else {
        // When the old name is not found, the name after "%%Title:" is replaced instead: "%%Title:
        // OLD.DBM" yields "OLD.DBM" once the 8 characters of the keyword and the blanks are
        // dropped.
        const size_t title = text.find("%%Title:");
        if (title != wxString::npos && title >= 3) {
            wxString name = text.Mid(title + 8).BeforeFirst('\n').BeforeFirst('\r');
            name.Trim(true).Trim(false);
            if (!name.empty()) {
                at = text.find(name, title);
                if (at != wxString::npos) text.replace(at, name.length(), newMasterName);
            }
        }
    }
    // This position is taken after the renaming, which may shift the text. Without a usable
    // "%%EndComments" line it is 0 and nothing is inserted.
    const size_t comments = text.find("%%EndComments");
    const int insertAt = comments != wxString::npos && comments >= 3 ? FindNextLineStart(text, int(comments)) : 0;
    if (declared.orientation.empty()) {
        if (insertAt > 0) text.insert(size_t(insertAt), kAdaptCrLf + dialog.orientation + kAdaptCrLf);
    } else if (declared.orientation != dialog.orientation) {
        text.Replace(declared.orientation, dialog.orientation);
    }
    // The unit goes in at the same position as the orientation, so when both are inserted the unit
    // line ends up above it.
    if (declared.units.empty() && insertAt > 0)
        text.insert(size_t(insertAt), kAdaptCrLf + dialog.units + " SETUNIT" + kAdaptCrLf);
}

}  // namespace zorpwiz
