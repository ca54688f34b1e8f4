// ZivudEdeziv edits and auto insertion on a resource's text, and the settings
// in force at its auto-insertion point.
#include "IDEServices.h"
#include "MBCSTokenizer.h"
#include "trace/TraceLog.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPProject.h"
#include "ZORPResource.h"
#include "ui/ZORPTextCtrl.h"
#include "ZORPTextCtrlEventHandlerImpl.h"
#include "core/ZivudEdeziv.h"

#include <optional>
#include <wx/window.h>


// Hands the command at a character position to the editor and applies the change it returns. A
// result of zero or more means that the text was changed and reported; a negative one means that
// no change was applied.
int ZORPResource::DoZivudEdeziv(long position, const wxPoint& screenPoint, bool, const wxString& rpeText) {
    MethodTrace mt(m_traceLog, TRACE_METHOD, "ZORPResource::DoZivudEdeziv()");
    ZORPIDEState& ide = ZORPIDE();
    if (!m_textCtrl || !ide.zivudEdeziv) return -1;
    ZORPZivudEdezivText source(*m_textCtrl);
    if (!ZORPTextFitsZivudEdeziv(*m_textCtrl, source.textWithCodes)) return -1;
    wxString typeName = ZORPResourceTypeToString(static_cast<ZORP_RESOURCE_TYPE>(m_type));
    wxString jobList;
    wxString* jobText = ZORPZivudEdezivJobText(m_jobLayer, *m_textCtrl, source, jobList);
    // The line must end in a newline because the job layer's variables are appended after it. An
    // rpeText of "12 3" gives "rpeinfo 12 3 -1".
    wxString rpe = rpeText.empty() ? wxString("rpeinfo -1 -1\n") : "rpeinfo " + rpeText + " -1\n";
    if (m_jobLayer) rpe += m_jobLayer->GetBCVarString();
    wxPoint client = screenPoint;
    // The editor gets coordinates relative to the frame's client area; without a frame window the
    // screen coordinates are passed on.
    if (wxWindow* frame = IDEFrame().GetWindow()) client = frame->ScreenToClient(screenPoint);
    double pickX = 0, pickY = 0;
    IDEFrame().GetPositionToolPick(&pickX, &pickY);
    // A project without a name is passed as null, like no project.
    ZORPProject* project = ide.project && !ide.project->GetProjectName().empty() ? ide.project : nullptr;
    ZivudEdezivChange change;
    // Set around the editor call and cleared right after it. A return added in between would leave
    // the frame marked as editing.
    IDEFrame().SetZivudEdezivEditRunning(true);
    int result = ide.zivudEdeziv->EditRange(m_textCtrl->GetLineEndStyle(), m_textCtrl->GetCharEncoding(),
                                            source.codePage, &change, client.x, client.y, static_cast<int>(pickX),
                                            static_cast<int>(pickY), &typeName, int(source.ToCharacters(position)),
                                            &source.text, jobText, &rpe, &source.textWithCodes, project, 1);
    // With -2 the colour list is rebuilt, but the text is handled as for other negative results:
    // nothing is applied here, and AutoInsert rolls back.
    if (result == -2) IDEFrame().PopulateColorKeyCombobox();
    IDEFrame().SetZivudEdezivEditRunning(false);
    // Only the edited command's range changes: a large text is not
    // replaced, re-coloured and re-read for one command.
    if (result >= 0 && !ZORPApplyZivudEdezivChange(*m_textCtrl, source, change, result)) result = -1;
    if (result >= 0) {
        NotifyTextContentsChanged();
        // The page is not shown again during error recovery, nor without a main window or a job
        // layer.
        if (IDEHasMainWindow() && !IDEFrame().IsErrorRecoveryInProgress() && m_jobLayer)
            m_jobLayer->ReshowCurrentPage(this);
    }
    return result;
}

void ZORPResource::AutoInsert(const wxString& text, long offset, const wxPoint& screenPoint, bool zivudEdeziv) {
    MethodTrace mt(m_traceLog, TRACE_METHOD, "ZORPResource::AutoInsert()");
    if (!m_textCtrl) return;
    // Taken before the first change, so that a cancelled edit can put back text, caret, insertion
    // point and scroll position.
    wxString savedText = m_textCtrl->GetValue(false, false);
    long savedCaret = m_textCtrl->GetInsertionPoint();
    long savedAuto = m_textCtrl->GetAutoInsertionPoint();
    int savedFirst = m_textCtrl->GetFirstVisibleLineNumber();
    // The control reports the insertion and its roll-back as changes: a
    // cancelled insertion must not leave the resource to be saved.
    const bool savedModified = m_modified;
    long caret = savedCaret;
    long autoPoint = savedAuto;
    // Needed to measure how far the text grows: with the insertion point at 40 and 12 characters
    // written, the point moves to 52.
    long before = m_textCtrl->GetLastPosition();
    m_textCtrl->SetInsertionPoint(autoPoint);
    m_textCtrl->WriteText(text);
    // The point moves by the characters written (the control counts characters).
    m_textCtrl->SetAutoInsertionPoint(autoPoint + (m_textCtrl->GetLastPosition() - before));
    m_textCtrl->SetInsertionPoint(caret);
    if (!zivudEdeziv) {
        NotifyTextContentsChanged();
        if (IDEHasMainWindow() && !IDEFrame().IsErrorRecoveryInProgress() && m_jobLayer)
            m_jobLayer->ReshowCurrentPage(this);
        return;
    }
    // autoPoint still holds the position before the insertion, so offset counts from the start of
    // the inserted text: 40 with offset 3 edits at 43. On success DoZivudEdeziv reports the change
    // itself.
    int result = DoZivudEdeziv(autoPoint + offset, screenPoint, true, wxString());
    if (result < 0) {
        // The text goes back first, since the saved positions refer to it. m_modified comes last,
        // because replacing the text is itself reported as a change and would set it again.
        m_textCtrl->SetValue(savedText, false);
        m_textCtrl->SetInsertionPoint(savedCaret);
        m_textCtrl->SetAutoInsertionPoint(savedAuto);
        m_textCtrl->SetFirstVisibleLineNumber(savedFirst);
        m_modified = savedModified;
    }
}

// Byte offset in the resource's text of a character position (-1 stays -1).
static unsigned long ByteLimit(ZORPTextCtrl* ctrl, long charPos) {
    // The cast gives the largest unsigned long, so without an insertion point the callers scan the
    // tokens to the end of the text.
    if (charPos < 0) return static_cast<unsigned long>(-1);
    wxString text = ctrl->GetValue(false, false);
    MBCS_Tokenizer chars(text, 0x20000000, -1);
    wxArrayString pieces = chars.GetStringArray();
    unsigned long bytes = 0;
    // Adds up the lengths of the characters before the position: with pieces of 1, 2 and 1 bytes,
    // position 2 gives 3.
    for (long i = 0; i < charPos && i < static_cast<long>(pieces.size()); ++i) bytes += pieces[i].length();
    // Positions beyond the last piece count one byte each: with those three pieces, position 5
    // gives 4 + 2 = 6.
    if (charPos > static_cast<long>(pieces.size())) bytes += charPos - pieces.size();
    return bytes;
}

void ZORPResource::GetUniOriOrgAtAutoInsertionPoint(int* unit, int* orientation, int* origin) {
    MethodTrace mt(m_traceLog, TRACE_METHOD, "ZORPResource::GetUniOriOrgAtAutoInsertionPoint()");
    *unit = *orientation = *origin = 0;
    if (!m_textCtrl) return;
    unsigned long limit = ByteLimit(m_textCtrl, m_textCtrl->GetAutoInsertionPoint());
    // The results are indexes into these two tables, so their order is part of the interface:
    // "INCH SETUNIT LAND" gives unit 5 and orientation 1.
    static const char* const units[] = {"DOT3", "PELS", "POINT", "CM", "MM", "INCH"};
    static const char* const orientations[] = {"PORT", "LAND", "IPORT", "ILAND"};
    // The last keyword or unknown token seen. SETUNIT takes its unit from the word before it;
    // tokens of other types in between do not count.
    std::optional<ZORPToken> previous;
    for (const ZORPToken& t : m_tokenIterator.GetTokens()) {
        if (!(t.GetType() & (ZORPToken::KEYWORD | ZORPToken::UNKNOWN))) continue;
        // Stopping here relies on the tokens being in text order. Of several settings before the
        // limit, the last one holds.
        if (t.GetStartPos() >= limit) break;
        const std::string& lex = t.GetLexemeBytes();
        if (lex == "SETUNIT" && previous) {
            // A word that is not in the table leaves the earlier unit in force.
            for (int i = 0; i < 6; ++i)
                if (previous->GetLexemeBytes() == units[i]) *unit = i;
        }
        for (int i = 0; i < 4; ++i)
            if (lex == orientations[i]) *orientation = i;
        if (lex == "ORIBL") *origin = 0;
        if (lex == "ORITL") *origin = 1;
        previous = t;
    }
}

void ZORPResource::GetFormShiftAtAutoInsertionPoint(double* x, double* y) {
    MethodTrace mt(m_traceLog, TRACE_METHOD, "ZORPResource::GetFormShiftAtAutoInsertionPoint()");
    *x = *y = 0.0;
    if (!m_textCtrl) return;
    unsigned long limit = ByteLimit(m_textCtrl, m_textCtrl->GetAutoInsertionPoint());
    const ZORPTokenStore& tokens = m_tokenIterator.GetTokens();
    for (size_t i = 0; i < tokens.size(); ++i) {
        const ZORPToken& t = tokens[i];
        if (!(t.GetType() & (ZORPToken::KEYWORD | ZORPToken::UNKNOWN))) continue;
        if (t.GetStartPos() >= limit) break;
        if (t.GetLexemeBytes() != "FORMSHIFT") continue;
        int found = 0;
        // Walks back from FORMSHIFT to the two nearest numbers, passing over other tokens. The
        // nearest is y and the one before it x, so "10 20 FORMSHIFT" gives x = 10 and y = 20; with
        // a single number x stays 0. Testing j before the decrement ends the loop at the first
        // token.
        for (size_t j = i; j-- > 0 && found < 2;) {
            if (!(tokens[j].GetType() & (ZORPToken::INTEGER | ZORPToken::FLOAT))) continue;
            double v = 0;
            // ToCDouble expects a decimal point whatever the user's locale, as the job text does
            // not follow that locale.
            wxString::FromUTF8(tokens[j].GetLexemeBytes().c_str()).ToCDouble(&v);
            if (found == 0)
                *y = v;
            else
                *x = v;
            ++found;
        }
        // The first FORMSHIFT before the insertion point decides; later ones are not looked at.
        return;
    }
}
