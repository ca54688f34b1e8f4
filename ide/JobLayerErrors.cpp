// Job layer: interpreter errors (report, error panel, source search) and runs
// that produced no page.
#include "ErrorPanel.h"
#include "IDETrace.h"
#include "MBCSTokenizer.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPProject.h"
#include "text/ZORPPsprintf.h"
#include "ZORPResource.h"
#include "keys/ZORPResourceKeys.h"
#include "ZORPServiceInterface.h"
#include "ui/ZORPTextCtrl.h"

#include <wx/intl.h>
#include <wx/tokenzr.h>
#include <wx/window.h>

#include <cstdlib>

// Takes in what the interpreter reports and turns an error text into something the user can act
// on. An error is stored when it arrives and handled later: a report goes to the error panel, then
// a search looks for the place in the source, first by a term taken from the error, then by the
// interpreter's last source position. The panel must be filled before the search and the stored
// text cleared after it, because the search reads both. A run that made no page gets a substitute
// page built from the templates here.
const char ZORPMessagePageDriver[] =
    "%%!\n{\nINCH SETUNIT\nORITL\nPORT\n0 0 MOVETO\n0 0 36 36 MED DRAWB\n/NCR 18 SETFONT\nPOINT SETUNIT\nPORT\n"
    "20 20 MOVETO\n25 SETLSP(%s) SHL\n('%s') SHL\n(%s) SHL\nILAND\n20 20 MOVETO\n25 SETLSP(%s) SHL\n('%s') SHL\n"
    "(%s) SHL\n} FSHOW\n";
const char ZORPBlankPageDriver[] = "%%!\n{\nINCH SETUNIT\nORITL\nPORT\n0 0 MOVETO\n0 0 36 36 MED DRAWB\n} FSHOW\n";

void ZORPJobAbstractionLayer::NotifyWKIBitmapReady() {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::NotifyWKIBitmapReady()");
    if (IDEHasMainWindow()) IDEFrame().SetupThumbnails();
}

void ZORPJobAbstractionLayer::NotifyWKIError(const wxString& text) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::NotifyWKIError()");
    // Handling waits for DetectAndHandleWKIErrors(), which takes the request back. A second error
    // before then replaces the first.
    m_errorText = text;
    IDEFrame().SetJobLayerRequest("submitted");
}

void ZORPJobAbstractionLayer::NotifyWKITick() {
    ideTrace::Line(m_trace, ideTrace::General, "ZORPJobAbstractionLayer::NotifyWKITick()");
    if (IDEHasMainWindow()) IDEFrame().BumpProgressAnimation();
}

int ZORPJobAbstractionLayer::ClassifyErrorText(const wxString& text) {
    // Results 1 and 0 let SearchTermFor() turn to the operand stack for a term; 2 stands for the
    // rest and does not.
    if (text.Contains("ZORP_unable_to_locate")) return 1;
    if (text.Contains("ZORP_no_valid_path_or_access_denied")) return 0;
    return 2;
}

// Keeps the second word of each line whose first word is a known resource type, so the last such
// line wins. With two such lines naming a.x and then b.x the result is b.x; with none it is the
// translated "(none)".
wxString ZORPJobAbstractionLayer::LastResourceReferenced(const wxString& text) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::LastResourceReferenced()");
    wxString last = _("(none)");
    wxStringTokenizer lines(text, "\r\n", wxTOKEN_STRTOK);
    while (lines.HasMoreTokens()) {
        wxArrayString words = wxStringTokenize(lines.GetNextToken(), " \t\r\n", wxTOKEN_STRTOK);
        if (words.size() >= 2 && StringToZORPResourceType(words[0]) != ZORP_RESOURCE_UNRECOGNIZED) last = words[1];
    }
    return last;
}

void ZORPJobAbstractionLayer::DetectAndHandleWKIErrors() {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::DetectAndHandleWKIErrors()");
    IDEFrame().SetJobLayerRequest(wxString());
    ideTrace::Assert(m_trace, m_currentResource != nullptr || m_errorText.empty(), "ZORP/GS Load Failure");
    // Without an error, or without a job to pin it on, recovery ends here and no report is made.
    if (m_errorText.empty() || !m_currentResource) {
        if (IDEHasMainWindow()) IDEFrame().NotifyErrorRecoveryEnd();
        return;
    }
    if (IsNamedProject()) SetProjectEnvironment(ZORPIDE().project);
    wxString report = (m_lastTarget ? m_lastTarget->GetPath() : _("(none)")) + "\n" +
                      LastResourceReferenced(m_errorText) + "\n" + m_errorText;
    IDEFrame().NotifyErrorRecoveryStart();
    if (m_errorPanel) {
        m_errorPanel->DisplayErrorInfo(report);
        BestEffortErrorSearch(m_service ? m_service->GetLastSourcePosition() : wxString());
    }
    m_errorText.clear();
    // The last source position has been read by now, so the interpreter can be reset.
    if (m_service) m_service->Reset();
}

// The resource must not be null. One without a text control is left alone.
void ZORPJobAbstractionLayer::SelectInResource(ZORPResource* resource, long from, long to) {
    ZORPTextCtrl* ctrl = resource->GetTextCtrl();
    if (!ctrl) return;
    if (wxWindow* window = ctrl->GetWindow()) window->SetFocus();
    ctrl->SetSelection(from, to);
}

// Picks one term to look for. psError counts when its first word is "undefined": "undefined /foo"
// gives "foo", another first word gives nothing. A zorpError other than "(none)" then replaces
// that result, even with an empty term. m_errorPanel is used unchecked, so the caller must have
// tested it.
wxString ZORPJobAbstractionLayer::SearchTermFor(const wxString& psError, const wxString& zorpError) {
    const wxString none = _("(none)");
    wxString term;
    if (psError != none) {
        wxArrayString words = wxStringTokenize(psError, " \t\r\n", wxTOKEN_STRTOK);
        if (!words.empty()) {
            term = words.Last();
            if (term.StartsWith("/")) term = term.Mid(1);
            if (words[0] != "undefined") term.clear();
        }
    }
    if (zorpError != none) {
        wxArrayString words = wxStringTokenize(zorpError, " \t\r\n", wxTOKEN_STRTOK);
        term = words.empty() ? wxString() : words.Last();
        if (term.StartsWith("/")) term = term.Mid(1);
        // The last word names nothing to search for, so for classes 0 and 1 the operands are
        // walked from the end of the list to the first one with an opening parenthesis. It is
        // taken whole, parenthesis included.
        if (term.empty() || term == "in") {
            term.clear();
            int cls = ClassifyErrorText(m_errorText);
            if (cls == 0 || cls == 1) {
                wxArrayString operands;
                m_errorPanel->GetOperandStack(operands);
                for (size_t i = operands.size(); i-- > 0;)
                    if (operands[i].Contains("(")) {
                        term = operands[i];
                        break;
                    }
            }
        }
    }
    return term;
}

// Tries the resource named in the error first, then the current text resources, and stops at the
// first that contains the term. Without a term the named resource is brought up in the notebook
// and the source position decides the selection. A term found nowhere also leads to the source
// position.
void ZORPJobAbstractionLayer::BestEffortErrorSearch(const wxString& sourcePosition) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::BestEffortErrorSearch() ['%s']", sourcePosition);
    if (!m_errorPanel) return;
    wxString term = SearchTermFor(m_errorPanel->GetPSError(), m_errorPanel->GetZORPError());
    ZORPResource* referenced = GetResourceFromPath(LastResourceReferenced(m_errorText));
    ZORPResource* show = nullptr;
    long start = -1, length = 0;
    if (!term.empty()) {
        // Sets start, length and show together, so a start of 0 or more implies that show has a
        // text control.
        auto find = [&](ZORPResource* r) {
            if (!r || !r->GetTextCtrl()) return false;
            wxString text = r->GetTextCtrl()->GetValue(false, false);
            int at = text.Find(term);
            if (at == wxNOT_FOUND) return false;
            start = at;
            length = static_cast<long>(term.length());
            show = r;
            return true;
        };
        if (!find(referenced)) {
            // The list is built afresh: a list kept from before the last open
            // would name deleted resources.
            std::lock_guard<std::recursive_mutex> lock(ZORPTextResourceLock());
            for (ZORPResource* r : GetCurrentTextResources())
                if (find(r)) break;
        }
    } else {
        show = referenced;
    }
    if (show && ZORPIDE().notebook) ZORPIDE().notebook->SetSelectionByName(show->GetName());
    if (show && start >= 0) {
        // Byte offsets of the text become character positions of the control.
        MBCS_Tokenizer chars(show->GetTextCtrl()->GetValue(false, false), 0x20000000, -1);
        long cFrom = chars.GetTokenIndex(start);
        // The end is looked up from the last byte of the match and then moved on by one. In
        // single-byte text a match at 10 of length 3 looks up 10 and 12 and selects 10 to 13.
        long cTo = chars.GetTokenIndex(start + length - 1) + 1;
        SelectInResource(show, cFrom, cTo);
        return;
    }
    // At least three parts are needed, a path and two offsets: "a.x:120,128" gives a.x, 120 and
    // 128. With fewer, the search ends without a selection.
    wxArrayString parts = wxStringTokenize(sourcePosition, ":,\r\n", wxTOKEN_STRTOK);
    if (parts.size() < 3) return;
    ZORPResource* resource = GetResourceFromPath(parts[0]);
    if (!resource || !resource->GetTextCtrl()) return;
    long from = std::atol(parts[1].utf8_str());
    long to = std::atol(parts[2].utf8_str());
    ZORPTokenIterator& tokens = resource->GetTokenIterator();
    tokens.SeekToPosition(static_cast<unsigned>(from < 0 ? 0 : from));
    const ZORPToken& token = tokens.GetNextToken(0x40200);
    // A token found at the offset replaces the range with its own extent; with an empty lexeme the
    // reported offsets stand.
    if (!token.GetLexemeBytes().empty()) {
        from = token.GetStartPos();
        to = token.GetEndPos();
    }
    // Byte offsets of the text become character positions of the control.
    wxString text = resource->GetTextCtrl()->GetValue(false, false);
    MBCS_Tokenizer chars(text, 0x20000000, -1);
    long cFrom = chars.GetTokenIndex(from), cTo = chars.GetTokenIndex(to);
    if (cFrom < 0 || cTo < 0) return;
    SelectInResource(resource, cFrom, cTo + 1);
}

void ZORPJobAbstractionLayer::DetectAndHandleEmptyPage(const wxString& path) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::DetectAndHandleEmptyPage() ['%s']", path);
    ZORPResource* resource = GetResourceFromPath(path);
    if (!m_service) return;
    int count = m_service->GetPageCount();
    // If page 7 was asked for and the run made 4, the notice is filled with 7, 4 and 4 and the
    // last page is shown. A count of 0 must not come in here, since there is no last page to go
    // to.
    if (count != 0 && m_pageToShow > count) {
        psprintf(m_pageNotice,
                 _("A request to refresh page %1$d was made,\nbut there are now only %2$d pages available.\n\nPage "
                   "%3$d has been shown instead."),
                 m_pageToShow, count, count);
        m_service->GoToLastPage();
        return;
    }
    // For these two types a run without pages gets no substitute page.
    if (resource && (resource->GetType() == ZORP_RESOURCE_EPS || resource->GetType() == ZORP_RESOURCE_UNK)) return;
    if (count != 0) return;
    if (!path.empty()) {
        // Escaping doubles the path's backslashes.
        wxString escaped = ZORPEscapePSString(wxString::From8BitData(path.utf8_str().data()));
        wxString a = ZORPEscapePSString(wxString::From8BitData(wxString(_("Executing the file:")).utf8_str().data()));
        wxString c = ZORPEscapePSString(
            wxString::From8BitData(wxString(_("did not generate a page image.")).utf8_str().data()));
        // The three texts are passed twice because the template prints them under PORT and again
        // after ILAND.
        m_service->RunString(wxString::Format(ZORPMessagePageDriver, a, escaped, c, a, escaped, c), 1, "unk");
    } else {
        m_service->RunString(ZORPBlankPageDriver, 1, "unk");
    }
}
