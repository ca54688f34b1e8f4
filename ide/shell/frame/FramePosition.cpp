// The position tool's readout and insertion, and the notifications of the
// text controls, the view-source action and the error handling.
#include "Frame.h"

#include "AutoInsert.h"
#include "ui/HelpController.h"
#include "HexView.h"
#include "ResourceNotebook.h"
#include "ShellIds.h"
#include "trace/TraceLog.h"
#include "ZORPJobAbstractionLayer.h"
#include "text/ZORPPsprintf.h"
#include "ZORPResource.h"
#include "ui/ZORPTextCtrl.h"

#include <wx/combobox.h>
#include <wx/laywin.h>

#include "ViewAdapter.h"

// Turns a point picked on the page into coordinates for the resource chosen in the combo box, and
// keeps the panes in step with what the text controls and the error handling report. A select
// stores the point and its text, which can then be inserted any number of times until a clear ends
// the selection. The error notifications switch to a view with the error pane and back, and the
// focus and change notifications matter only while the hex view's bit, 0x40, is set.
ZORPResource* Frame::GetPositionToolResource() {
    if (!m_layer || !m_resourceCombo) return nullptr;
    return m_layer->GetResourceFromPath(m_resourceCombo->GetValue());
}

// The point is printed as it comes, so the caller must already have converted it, unlike the raw x
// and y given to HandlePositionToolSelect.
void Frame::HandlePositionToolMove(const wxRealPoint& point) {
    MethodTrace mt(ZORPIDE().ideTrace, TRACE_MOUSE_EVENT, "Frame::HandlePositionToolMove()");
    ZORPResource* resource = GetPositionToolResource();
    if (!resource) return;
    wxString text;
    psprintf(text, _("Position in: '%1$s' (%2$s, %3$s)"), resource->GetName(), FormatNumber(point.x),
             FormatNumber(point.y));
    // The keys are offered only after a select, since an insert does nothing without one.
    if (m_pointSelected) text += _("  F4 inserts coords, Shift-F4 inserts coords + MOVETO");
    SetStatusText(text, 0);
}

void Frame::HandlePositionToolSelect(int x, int y) {
    MethodTrace mt(ZORPIDE().ideTrace, TRACE_METHOD, "Frame::HandlePositionToolSelect()");
    if (!GetPositionToolResource()) return;
    if (!m_viewHandler) return;
    // The mark takes the raw position; the stored point is the converted one.
    m_viewHandler->ShowPositionToolMark(wxPoint(x, y));
    m_pointSelected = true;
    // m_layer needs no test here: GetPositionToolResource returns null without it.
    const wxRealPoint point = m_layer->ConvertPositionTool(wxPoint(x, y));
    m_pointX = point.x;
    m_pointY = point.y;
    m_selectedText = FormatNumber(m_pointX) + " " + FormatNumber(m_pointY);
}

// The stored text stays, but m_pointSelected keeps it from being inserted. GetPositionToolPick
// gives 0, 0 from here on.
void Frame::ClearPositionToolSelect() {
    MethodTrace mt(ZORPIDE().ideTrace, TRACE_METHOD, "Frame::ClearPositionToolSelect()");
    m_pointSelected = false;
    m_pointX = m_pointY = 0.0;
    if (m_viewHandler) m_viewHandler->HidePositionToolMark();
}

void Frame::GetPositionToolPick(double* x, double* y) {
    *x = m_pointX;
    *y = m_pointY;
}

void Frame::NotifyPositionToolInsertInTextCtrl(ZORPTextCtrl* ctrl, bool withMoveto) {
    MethodTrace mt(ZORPIDE().ideTrace, TRACE_METHOD, "Frame::NotifyPositionToolInsertInTextCtrl()");
    if (!ctrl || !m_pointSelected) return;
    long from = 0, to = 0;
    ctrl->GetSelection(&from, &to);
    // A selection is replaced by the bare coordinates: no trailing space, and withMoveto has no
    // effect.
    if (from != to) {
        ctrl->Replace(from, to, m_selectedText);
        return;
    }
    // Read before the text is written, so the cursor can be put right behind it: from position 10,
    // "72 144 MOVETO " with its 14 characters leads to 24.
    const long pos = ctrl->GetInsertionPoint();
    wxString text = m_selectedText + " ";
    if (withMoveto) text += "MOVETO ";
    ctrl->WriteText(text);
    ctrl->SetInsertionPoint(pos + static_cast<long>(text.length()));
}

void Frame::SearchReferenceManual(const wxString& term) {
    MethodTrace mt(ZORPIDE().ideTrace, TRACE_METHOD, "Frame::SearchReferenceManual() ['%s']", term);
    if (HelpController* help = ZORPIDE().help) help->SearchReferenceManual(term);
}

void Frame::NotifyViewSourceStart() {
    MethodTrace mt(ZORPIDE().ideTrace, TRACE_METHOD, "Frame::NotifyViewSourceStart()");
    ViewEnable(0x01 | 0x02);
}

void Frame::NotifyErrorRecoveryStart() {
    MethodTrace mt(ZORPIDE().ideTrace, TRACE_METHOD, "Frame::NotifyErrorRecoveryStart()");
    m_errorRecovery = true;
    // 0x13 is the source pane, the resources and the error pane; the palette is left out.
    ViewSet(0x13, false);
}

void Frame::NotifyErrorRecoveryEnd() {
    MethodTrace mt(ZORPIDE().ideTrace, TRACE_METHOD, "Frame::NotifyErrorRecoveryEnd()");
    // An end without a start must not disturb the current view.
    if (!m_errorRecovery) return;
    m_errorRecovery = false;
    // The remembered view is edited before ViewRestore: the error pane's bit goes and the
    // palette's is set, so 0x13 becomes 0x07.
    m_previousViewBits = (m_previousViewBits & ~0x10) | 0x04;
    ViewRestore();
}

void Frame::HandleTextCtrlFocus(ZORPTextCtrl* control) {
    MethodTrace mt(ZORPIDE().ideTrace, TRACE_METHOD, "Frame::HandleTextCtrlFocus()");
    ZORPIDEState& ide = ZORPIDE();
    if (!(m_viewBits & 0x40) || !control || !m_hexView) return;
    // Pages come and go while the notebook fills: their focus moves mean nothing.
    if (m_notebook && m_notebook->IsPopulating()) return;
    // The focus came back to the same resource, so the hex view already has its text.
    if (ide.focusedResource == ide.previousFocusedResource) return;
    // The palette gives up its room before the size event, so that the new layout counts it as
    // hidden.
    if (wxSashLayoutWindow* palette = GetPane(ID_PANE_PALETTE)) palette->Hide();
    SendSizeEvent();
    m_hexView->SetTextResourceProxy(control);
}

// An edit keeps the same control in the hex view; only the dump is made again.
void Frame::HandleTextCtrlChange(ZORPTextCtrl* control) {
    MethodTrace mt(ZORPIDE().ideTrace, TRACE_METHOD, "Frame::HandleTextCtrlChange)");
    if ((m_viewBits & 0x40) && control && m_hexView) m_hexView->RefreshDump();
}
