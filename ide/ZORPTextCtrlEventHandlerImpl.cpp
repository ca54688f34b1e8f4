#include "ZORPTextCtrlEventHandlerImpl.h"

#include "IDEComponents.h"
#include "IDEServices.h"
#include "MBCSCodePage.h"
#include "MBCSTokenizer.h"
#include "trace/TraceLog.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPProject.h"
#include "text/ZORPByteString.h"
#include "text/ZORPCodePages.h"
#include "ZORPResource.h"
#include "TextEditorModel.h"
#include "ZORPToken.h"
#include "core/ZivudEdeziv.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <wx/event.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/window.h>

void ZORPShowReadOnlyZivudEdezivMessage() {
    wxMessageDialog box(IDEFrame().GetWindow(), _("The ZivudEdeziv cannot be used on a read-only resource."),
                        _("Resource Is Read-Only"), wxOK | wxCENTRE);
    box.ShowModal();
}

namespace {

// Whether a byte string (one character a byte) holds these bytes.
bool SameBytes(const std::string& bytes, const wxString& text) {
    if (text.length() != bytes.size()) return false;
    const wxChar* p = text.wx_str();
    for (size_t i = 0; i < bytes.size(); ++i)
        if (wxUint32(p[i]) != static_cast<unsigned char>(bytes[i])) return false;
    return true;
}

// Whether the document's bytes (read when null) and the system's, each
// decoded, are the same characters. A document the conversions cannot read
// is not judged here.
bool ValuesAgree(ZORPTextCtrl& ctrl, const wxString* read) {
    // The control answers from its own text when it can: two values of a
    // large text are not built and compared.
    const int agree = ctrl.ValueCodePagesAgree();
    if (agree >= 0) return agree == 1;
    const wxString document = read ? *read : ctrl.GetValue(false, true);
    const wxString system = ctrl.GetValue(true, true);
    if (document == system) return true;
    if (ctrl.GetSystemCodePage() == 65001) {
        // UTF-8 writes each character one way: the document's characters
        // written as UTF-8 are the system bytes exactly when the characters
        // agree, and the system bytes need no decoding.
        std::string characters;
        return !ZORPConvertBytes(ZORPStdBytes(document), ctrl.GetCodePage(), 65001, characters) ||
               SameBytes(characters, system);
    }
    wxString a, b;
    return !ZORPConvertToUnicode(document, ctrl.GetCodePage(), a) ||
           !ZORPConvertToUnicode(system, ctrl.GetSystemCodePage(), b) || a == b;
}

bool TextFits(ZORPTextCtrl& ctrl, const wxString* document) {
    // The same code page gives the same bytes: nothing to compare.
    if (ctrl.GetValueCodePage(false) == ctrl.GetValueCodePage(true)) return true;
    if (ValuesAgree(ctrl, document)) return true;
    wxString message;
    message.Printf(_("The text holds characters that code page %d cannot represent.\n\nIts commands cannot be "
                     "edited in a dialog without losing them; please edit the text itself."),
                   ctrl.GetSystemCodePage());
    wxMessageDialog box(IDEHasMainWindow() ? IDEFrame().GetWindow() : nullptr, message, _("Characters Not Representable"),
                        wxOK | wxICON_EXCLAMATION | wxCENTRE);
    box.ShowModal();
    return false;
}

}  // namespace

bool ZORPTextFitsZivudEdeziv(ZORPTextCtrl& ctrl) { return TextFits(ctrl, nullptr); }

bool ZORPTextFitsZivudEdeziv(ZORPTextCtrl& ctrl, const wxString& document) { return TextFits(ctrl, &document); }

namespace {

// Indexes of the characters outside the BMP in bytes of the code page; only
// the Unicode forms and GB18030 hold any.
std::vector<long> AstralCharacters(const wxString& bytes, long codePage) {
    std::vector<long> at;
    if (codePage != 65001 && codePage != 54936) return at;
    wxString text;
    if (!ZORPConvertToUnicode(bytes, codePage, text)) return at;
    long i = 0;
    for (wxString::const_iterator c = text.begin(); c != text.end(); ++c, ++i)
        if ((*c).GetValue() > 0xFFFF) at.push_back(i);
    return at;
}

// Whether a value holds a guillemet code (1 or 2). In blocks without an
// early exit per character, four characters a step where the processor
// allows: a large text is read at the memory's pace.
bool HoldsGuillemetCode(const wxString& value) {
    const wxChar* p = value.wx_str();
    const size_t n = value.length();
    constexpr size_t kBlock = 4096;
#if defined(__SSE2__)
    if constexpr (sizeof(wxChar) == 4) {
        const __m128i one = _mm_set1_epi32(1), two = _mm_set1_epi32(2);
        const size_t whole = n & ~size_t(3);
        size_t i = 0;
        while (i < whole) {
            const size_t end = std::min(whole, i + kBlock);
            __m128i hits = _mm_setzero_si128();
            for (; i < end; i += 4) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
                hits = _mm_or_si128(hits, _mm_or_si128(_mm_cmpeq_epi32(v, one), _mm_cmpeq_epi32(v, two)));
            }
            if (_mm_movemask_epi8(hits) != 0) return true;
        }
        for (; i < n; ++i)
            if (wxUint32(p[i]) - 1 < 2) return true;
        return false;
    }
#endif
    for (size_t i = 0; i < n; i += kBlock) {
        const size_t end = std::min(n, i + kBlock);
        bool found = false;
        for (size_t j = i; j < end; ++j) found |= wxUint32(p[j]) - 1 < 2;
        if (found) return true;
    }
    return false;
}

// How many of the sorted indexes lie before `index`.
long CountBefore(const std::vector<long>& indexes, long index) {
    return long(std::lower_bound(indexes.begin(), indexes.end(), index) - indexes.begin());
}

// The range of the control replaced by the bytes (in the code page of the
// control's document-side value); the caret and the view put back.
bool ApplyChange(ZORPTextCtrl& ctrl, const wxString& bytes, long start, long removed, long caret) {
    const long from = ctrl.GetValueCodePage(false), to = ctrl.GetValueCodePage(true);
    // The change holds the text's own bytes, a backslash trail byte with its
    // escape. The control escapes such a byte of the text it is given itself,
    // as it does a typed one: the escapes come off first, or each gets two.
    wxString inserted = IsBackslashFamily(ctrl.GetCharEncoding())
                            ? MBCS_Tokenizer(bytes, CodePageToEncodingType(from), -1).RemoveAllEscapeChars()
                            : bytes;
    // The control takes the inserted bytes in the code page its system-side
    // value uses.
    if (from != to && !inserted.empty()) {
        std::string recoded;
        if (!ZORPConvertBytes(ZORPStdBytes(inserted), from, to, recoded)) return false;
        inserted = ZORPBytes(recoded);
    }
    const int top = ctrl.GetFirstVisibleLineNumber();
    const long autoPoint = ctrl.GetAutoInsertionPoint();
    const long last = autoPoint >= 0 ? ctrl.GetLastPosition() : 0;
    ctrl.SpliceRange(start, removed, inserted);
    ctrl.SetInsertionPoint(caret);
    ctrl.SetFirstVisibleLineNumber(top);
    if (autoPoint >= 0) ctrl.SetAutoInsertionPoint(autoPoint + ctrl.GetLastPosition() - last);
    return true;
}

}  // namespace

ZORPZivudEdezivText::ZORPZivudEdezivText(ZORPTextCtrl& ctrl)
    : text(ctrl.GetValue(false, true)),
      textWithCodes(HoldsGuillemetCode(text) ? m_codes : text),
      codePage(int(ctrl.GetValueCodePage(false))) {
    // The text with its guillemets restored is what the controls make of
    // these bytes: one conversion of a large text, not two. Without a code
    // byte there is nothing to restore, and the one value serves as both.
    if (&textWithCodes == &m_codes) {
        m_codes.swap(text);
        std::string bytes = ZORPLexBytes(m_codes);
        RestoreGuillemets(bytes);
        text = ZORPBytes(bytes);
    }
    astral = AstralCharacters(text, codePage);
}

long ZORPZivudEdezivText::ToCharacters(long units) const {
    // A position inside a surrogate pair counts as at its character.
    size_t k = 0;
    while (k < astral.size() && astral[k] + long(k) < units) ++k;
    return units - long(k);
}

long ZORPZivudEdezivText::ToUnits(long characters) const { return characters + CountBefore(astral, characters); }

wxString* ZORPZivudEdezivJobText(ZORPJobAbstractionLayer* layer, ZORPTextCtrl& ctrl, ZORPZivudEdezivText& source,
                                 wxString& job) {
    if (layer) {
        wxString file = ctrl.GetFilename();
        layer->UpdateSLMString(file);
        job = layer->GetSLMString();
    }
    if (!job.empty()) return &job;
    ZORPResource* main = ZORPIDE().mainResource;
    if (!main || !main->GetTextCtrl()) return &job;
    // The main resource's own text is read already: given as the text and as
    // the job's, it is not copied.
    if (main->GetTextCtrl() == &ctrl) return &source.text;
    job = main->GetTextCtrl()->GetValue(false, false);
    return &job;
}

bool ZORPApplyZivudEdezivChange(ZORPTextCtrl& ctrl, const ZORPZivudEdezivText& source,
                                const ZivudEdezivChange& change, long caret) {
    // The caret counts characters of the new text: the old text's before and
    // after the change, the inserted text's within it.
    const std::vector<long> added = AstralCharacters(change.inserted, source.codePage);
    if (!source.astral.empty() || !added.empty()) {
        wxString chars;
        const long count = ZORPConvertToUnicode(change.inserted, source.codePage, chars) ? long(chars.length()) : 0;
        const long start = change.start, end = change.start + change.removed;
        if (caret <= start)
            caret = source.ToUnits(caret);
        else if (caret <= start + count)
            caret = source.ToUnits(start) + (caret - start) + CountBefore(added, caret - start);
        else
            caret = source.ToUnits(caret - count + change.removed) - (end - start) + count + long(added.size()) -
                    (CountBefore(source.astral, end) - CountBefore(source.astral, start));
    }
    const long from = source.ToUnits(change.start), removed = source.ToUnits(change.start + change.removed) - from;
    return ApplyChange(ctrl, change.inserted, from, removed, caret);
}

ZORPTextCtrlEventHandlerImpl::ZORPTextCtrlEventHandlerImpl(ZORPResource* resource, TraceLog* trace,
                                                           ZivudEdeziv* zivudEdeziv)
    : m_resource(resource), m_trace(trace), m_zivudEdeziv(zivudEdeziv) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPTextCtrlEventHandlerImpl::ZORPTextCtrlEventHandlerImpl()");
}

ZORPTextCtrlEventHandlerImpl::~ZORPTextCtrlEventHandlerImpl() {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPTextCtrlEventHandlerImpl::~ZORPTextCtrlEventHandlerImpl()");
}

void ZORPTextCtrlEventHandlerImpl::NotifyTextChanged(ZORPTextCtrl*) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPTextCtrlEventHandlerImpl::NotifyTextChanged()");
    if (m_resource) m_resource->NotifyTextContentsChanged();
}

void ZORPTextCtrlEventHandlerImpl::NotifyReadOnly(ZORPTextCtrl*) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPTextCtrlEventHandlerImpl::NotifyReadOnly()");
}

void ZORPTextCtrlEventHandlerImpl::NotifyMouseEvent(ZORPTextCtrl* ctrl, wxMouseEvent& event, wxWindow* window) {
    if (!event.RightDown() || !m_resource || !ctrl) return;
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPTextCtrlEventHandlerImpl::NotifyMouseEvent()");
    EditAt(ctrl, event, window);
}

void ZORPTextCtrlEventHandlerImpl::EditAt(ZORPTextCtrl* ctrl, wxMouseEvent& event, wxWindow* window) {
    if (!ctrl->IsEditable()) {
        ZORPShowReadOnlyZivudEdezivMessage();
        return;
    }
    ZORPZivudEdezivText source(*ctrl);
    if (!ZORPTextFitsZivudEdeziv(*ctrl, source.textWithCodes)) return;
    ZORPIDEState& ide = ZORPIDE();
    ZORPJobAbstractionLayer* layer = ide.jobLayer;
    wxString job;
    wxString* jobText = ZORPZivudEdezivJobText(layer, *ctrl, source, job);
    wxString typeName = ZORPResourceTypeToString(static_cast<ZORP_RESOURCE_TYPE>(m_resource->GetType()));
    wxString rpe = "rpeinfo -1 -1\n";
    if (layer) rpe += layer->GetBCVarString();
    long caret = ctrl->GetInsertionPoint();
    wxPoint where = event.GetPosition();
    if (window) where = window->ClientToScreen(where);
    if (wxWindow* frame = IDEFrame().GetWindow()) where = frame->ScreenToClient(where);
    double pickX = 0, pickY = 0;
    IDEFrame().GetPositionToolPick(&pickX, &pickY);
    ZORPProject* project = ide.project && !ide.project->GetProjectName().empty() ? ide.project : nullptr;
    IDEFrame().SetZivudEdezivEditRunning(true);
    ZivudEdezivChange change;
    int result = -1;
    if (m_zivudEdeziv)
        result = m_zivudEdeziv->EditRange(ctrl->GetLineEndStyle(), ctrl->GetCharEncoding(), source.codePage,
                                          &change, where.x, where.y, static_cast<int>(pickX),
                                          static_cast<int>(pickY), &typeName, int(source.ToCharacters(caret)), &source.text,
                                          jobText, &rpe, &source.textWithCodes, project, 0);
    IDEFrame().SetZivudEdezivEditRunning(false);
    if (result == -2) {
        IDEFrame().PopulateColorKeyCombobox();
        return;
    }
    if (result < 0) return;
    if (layer && layer->AnyTextResourceHasMarks()) layer->FlushMarksAllTextResources();
    if (!ZORPApplyZivudEdezivChange(*ctrl, source, change, result)) return;
    m_resource->NotifyTextContentsChanged();
    if (!IDEFrame().IsErrorRecoveryInProgress()) m_resource->NotifyViewResourceRequest(false);
}

void ZORPTextCtrlEventHandlerImpl::NotifyCharControl(ZORPTextCtrl*, wxKeyEvent&, wxWindow*) {}

namespace {

// Keys that never change the text: Escape (closing a menu opened with Alt+F
// reaches the editor), menu mnemonics, copy, select all, the find and replace
// dialogs' keys (a replacement made there notifies on its own), moving the
// caret, modifiers and function keys. Anything else may edit it.
bool KeyMayChangeText(const wxKeyEvent& event) {
    const int code = event.GetKeyCode();
    if (code == WXK_ESCAPE || code == 1 /* Ctrl+A */ || code == 3 /* Ctrl+C */) return false;
    if (event.ControlDown() && (code == 6 /* Ctrl+F */ || code == 8 /* Ctrl+H */)) return false;
    if (event.AltDown() && !event.ControlDown()) return false;
    if (code < WXK_START) return true;
    // Keys of the numeric keypad that type or delete.
    return (code >= WXK_NUMPAD0 && code <= WXK_NUMPAD9) || code == WXK_NUMPAD_SPACE || code == WXK_NUMPAD_TAB ||
           code == WXK_NUMPAD_ENTER || code == WXK_NUMPAD_DELETE || (code >= WXK_NUMPAD_EQUAL && code <= WXK_NUMPAD_DIVIDE);
}

}  // namespace

void ZORPTextCtrlEventHandlerImpl::NotifyChar(ZORPTextCtrl* ctrl, wxKeyEvent& event, wxWindow*) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPTextCtrlEventHandlerImpl::NotifyChar()");
    int code = event.GetKeyCode();
    if (code == 5 || code == WXK_F5) {
        if (m_resource) m_resource->NotifyViewResourceRequest(true);
    } else if (code == WXK_F1) {
        if (ctrl) IDEFrame().SearchReferenceManual(ctrl->GetWordNearestPosition());
    } else if (code == WXK_F4) {
        if (IDEHasMainWindow()) IDEFrame().NotifyPositionToolInsertInTextCtrl(ctrl, event.ShiftDown());
    } else if (KeyMayChangeText(event)) {
        if (m_resource) m_resource->NotifyTextContentsChanged();
        if (ZORPJobAbstractionLayer* layer = ZORPIDE().jobLayer) layer->FlushMarksAllTextResources();
        if (IDEHasMainWindow()) ZORPEndComponentCycles();
    }
}

void ZORPTextCtrlEventHandlerImpl::NotifySetFocus(ZORPTextCtrl*) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPTextCtrlEventHandlerImpl::NotifySetFocus()");
    if (m_resource) m_resource->NotifySetFocus();
}
