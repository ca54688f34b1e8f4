/*
 * Reads a DATAMATRIX command into settings and writes it back from them. The operands precede the
 * keyword, so reading goes backward: placement numbers, then the optional bracketed options, then
 * the data. This order is fixed because all steps move the same iterator. Writing runs forward and
 * emits only the groups whose "given" flag is set.
 */
#include "BarcodeDataMatrix.h"

#include "BarcodeOperandReaders.h"
#include "BarcodeQRCodeCommand.h"
#include "EditRequest.h"
#include "OperandChecks.h"
#include "ZORPTokenIterator.h"

bool ReadDataMatrixCommand(EditRequest& r, const wxString& keyword, DataMatrixSettings& s) {
    ZORPTokenIterator it;
    it.SetString(r.m_text, OperandMask, nullptr);
    if (it.SeekToPosition(unsigned(std::max(0, r.m_keywordPos))) < 0) return false;
    const long mask = OperandMask;
    auto refuse = [&]() {
        r.ShowParamsError(keyword);
        return false;
    };
    auto notEnough = [&]() {
        r.ShowNotEnoughParamsError(keyword);
        return false;
    };

    bool found = false;
    if (!ReadScaleRotateAlign(r, it, s.scale, s.rotation, s.alignment, found)) return refuse();
    s.placementGiven = found;

    if (it.HasMoreTokensBackward(mask) && it.LookAheadPreviousToken(mask).GetType() == ZORPToken::RIGHT_BRACKET) {
        it.GetPreviousToken(mask);
        // Pairs backward, value first; the one nearer the data is read last and wins.
        while (it.HasMoreTokensBackward(mask)) {
            const wxString value = it.GetPreviousToken(mask).GetLexeme();
            // The prefix must be tested for emptiness first, as an empty one is contained in every
            // token and would skip them all.
            if (!r.m_ccPrefix.empty() && value.Contains(r.m_ccPrefix)) continue;
            if (value == "[") {
                if (!it.HasMoreTokensBackward(mask)) return notEnough();
                break;
            }
            if (!it.HasMoreTokensBackward(mask)) return notEnough();
            const wxString key = it.GetPreviousToken(mask).GetLexeme();
            // An odd entry count is refused here: in "[1]" the value is "1" and the key comes out
            // as "[".
            if (key == "/Rect" && (value == "0" || value == "1")) {
                s.rectangle = value;
                s.rectangleGiven = true;
            } else if (key == "/Encod" && (value == "/ASCII" || value == "/Base256")) {
                s.encoding = value;
                s.encodingGiven = true;
            } else {
                return refuse();
            }
        }
    }
    s.data = r.GetOperandExpression(it);
    s.data.Trim(false);
    if (s.data.empty()) return refuse();

    // Only after the data has been consumed does the iterator stand at the command's first
    // operand, where replacing begins.
    const int start = ReadTokenStart(it);
    r.m_replaceStart = start;
    ReadMoveBefore(r, start, s.move);
    r.m_trailingText.clear();
    r.CollectRestOfLine();
    return true;
}

void WriteDataMatrixCommand(EditRequest& r, const DataMatrixSettings& s, const wxString& dataOperand,
                            const wxString& keyword, const wxString& moveText, bool edit) {
    wxString command = dataOperand;
    wxString options;
    if (s.rectangleGiven) options << " /Rect " << s.rectangle;
    if (s.encodingGiven) options << " /Encod " << s.encoding;
    // With data (x), rectangle 1 and nothing else given, the result is "(x) [/Rect 1] DATAMATRIX".
    if (!options.empty()) command << " [" << options.Trim(false) << "]";
    // The three numbers are written together or not at all. Only the part of the alignment before
    // its first blank is used.
    if (s.placementGiven)
        command << " " << ShortNumberText(ScalePercentToFactor(s.scale)) << " " << ShortNumberText(s.rotation) << " "
                << s.alignment.BeforeFirst(' ');
    command << " " << keyword;
    WriteMoveBefore(r, s.move, moveText, command);
    r.m_commandText = command;
    // The cursor is worked out from the command alone, so the trailing text is appended
    // afterwards.
    if (edit) SetCommandCursorBackOff(r, r.m_replaceStart, command);
    r.m_commandText << r.m_trailingText;
}
