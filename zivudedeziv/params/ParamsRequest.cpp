// Reading and writing the job-parameter builder's request.
#include "ParamsRequest.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <algorithm>

#include "DrawingCommands.h"
#include "EditRequest.h"
#include "ZORPTokenIterator.h"
#include "ZivudEdezivShared.h"

namespace {

// Start of the "[" that matches the last "]" before `end`, read with the
// token iterator so that brackets in strings and comments do not count;
// -1 when there is none.
int DictionaryStart(const wxString& text, int end) {
    ZORPTokenIterator it;
    it.SetString(text, ZORPToken::ALL_TYPES, nullptr);
    std::vector<int> open;
    int start = -1;
    while (it.HasMoreTokensForward(ZORPToken::ALL_TYPES)) {
        ZORPToken tok = it.GetNextToken(ZORPToken::ALL_TYPES);
        const int at = int(tok.GetStartPos());
        if (at >= end) break;
        if (tok.GetType() == ZORPToken::LEFT_BRACKET) {
            open.push_back(at);
        } else if (tok.GetType() == ZORPToken::RIGHT_BRACKET && !open.empty()) {
            start = open.back();
            open.pop_back();
        }
    }
    return start;
}

// Start of the line that holds `pos`.
int LineStart(const wxString& text, int pos) {
    while (pos > 0 && text[size_t(pos - 1)] != '\n' && text[size_t(pos - 1)] != '\r') --pos;
    return pos;
}

}  // namespace

ParamsCallerStateGuard::ParamsCallerStateGuard(EditRequest& request)
    : m_request(request), m_replaceStart(request.m_replaceStart), m_positions(OperandPositions) {}

ParamsCallerStateGuard::~ParamsCallerStateGuard() {
    m_request.m_replaceStart = m_replaceStart;
    OperandPositions = m_positions;
}

bool ReadParamsRequest(EditRequest& r, int action, const wxString& keyword, ParamsValues& values) {
    wxArrayString ops;
    int offset = 0;
    if (action == kParamsEdit) {
        const int end = std::clamp(r.m_cursorPos + r.m_lineRestLen, 0, int(r.m_text.length()));
        // Split from the dictionary's "[" (or the keyword's line): text before
        // it can hold strings and comments that would mislead the split.
        const int keywordAt = std::clamp(r.m_cursorPos - r.m_cursorInWord, 0, end);
        offset = DictionaryStart(r.m_text.Left(size_t(end)), keywordAt);
        if (offset < 0) offset = LineStart(r.m_text, keywordAt);
        wxString text = r.m_text.Mid(size_t(offset), size_t(end - offset));
        r.ParseCommandOperands(text, ops, true);
    } else {
        wxString text = keyword;
        r.ParseCommandOperands(text, ops, false);
    }
    const ParamsReadResult read = ReadParamsOperands(ops, r.m_eol.empty() ? wxString("\n") : r.m_eol, values);
    if (read.status != ParamsReadStatus::Read) {
        if (action != kParamsEdit) return true;
        r.ShowMessage(_("Missing DDG Parameters"), _("Unable to ZivudEdeziv"), wxOK | wxICON_ERROR);
        return false;
    }
    if (action == kParamsEdit && read.startOperand >= 0 && size_t(read.startOperand) < OperandPositions.size())
        r.m_replaceStart = offset + OperandPositions[size_t(read.startOperand)];
    return true;
}

void WriteParamsRequest(EditRequest& r, int action, const wxString& keyword, const ParamsValues& values,
                        const ParamsWriteContext& context) {
    if (action == kParamsCallerField) {
        r.m_commandText = WriteParamsText(values, context, wxString());
        return;
    }
    const wxString command = WriteParamsText(values, context, keyword);
    if (action == kParamsEdit && r.m_replaceStart >= 0) SetCommandCursorBackOff(r, r.m_replaceStart, command);
    r.m_commandText = command + r.m_trailingText;
}
