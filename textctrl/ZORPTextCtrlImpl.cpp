// The own text control: TextCtrl (model and view of one document) and
// ZORPTextCtrlImpl, the interface object that forwards to it.
#include "ZORPTextCtrlImpl.h"

#include "ChooseEncodingDialog.h"
#include "FindReplaceDialogs.h"
#include "ui/HelpController.h"
#include "TextEditorView.h"
#include "trace/TraceLog.h"
#include "text/ZORPCodePages.h"
#include "text/ZORPConstants.h"
#include "text/ZORPEncodings.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/confbase.h>
#include <wx/dataobj.h>
#include <wx/dialog.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include <clocale>
#include <map>
#include <cstdlib>

const char* const ZORPTextVersion = "7.0.1";

namespace {
// The size limit is shared by all controls of the process. Both values describe the same limit and
// must change together: LoadFile compares bytes, the settings hold megabytes.
double g_maxSizeMegs = 1.0;
long g_maxSizeBytes = 1048576;
// Set to "true" by the check box in ZORPTextPromptFileTooLarge, which then returns at once on
// later calls.
const char* const kNoPromptKey = "kqm_noprompt_file_too_large";
const long TRACE_UPDATE_UI = TRACE_UPDATE_UI_EVENT;

// Parses a C-locale decimal number; false for anything else.
bool ParseDecimal(const wxString& text, double& value) {
    // Trim changes the string in place, so it works on a copy.
    wxString t = text;
    t.Trim(true).Trim(false);
    if (t.empty()) return false;
    // ToCDouble ignores the user's locale and wants the whole string to be a number: "2.5" passes,
    // "2,5" and "2.5 MB" fail.
    return t.ToCDouble(&value);
}
}  // namespace

double ZORPTextGetMaxSizeMegs() { return g_maxSizeMegs; }
long ZORPTextGetMaxSizeBytes() { return g_maxSizeBytes; }

// Takes the limit from the configuration if it is a number from 1.0 to 5.0, both included. With
// anything else, or without a configuration, the limit in force stays; it does not fall back to
// 1.0.
void ZORPTextApplySizeLimit(wxConfigBase* config) {
    if (config) {
        wxString value;
        double megs = 0;
        if (config->Read(ConfigKeyMaxSizeMegs, &value) && !value.empty() && ParseDecimal(value, megs) &&
            megs >= 1.0 && megs <= 5.0)
            g_maxSizeMegs = megs;
    }
    // The fraction of a byte is dropped: 2.5 gives 2621440, 1.1 gives 1153433.
    g_maxSizeBytes = long(g_maxSizeMegs * 1048576.0);
}

// Puts both values back to what they are at program start.
void ZORPTextResetSizeLimit() {
    g_maxSizeMegs = 1.0;
    g_maxSizeBytes = 1048576;
}

// ===========================================================================
// TextCtrl

namespace {
// The view is a child of the caller's window and may be destroyed with it
// before the control is deleted; the weak reference tells.
struct ViewRef {
    // Becomes null by itself when the window is destroyed, which a plain pointer would not.
    wxWeakRef<wxTextEditorView> view;
};
// Made on first use, so it does not depend on the order in which static objects are set up. The
// constructor of TextCtrl adds an entry and the destructor removes it, so a later control at the
// same address finds no old one.
std::map<const TextCtrl*, ViewRef>& ViewRefs() {
    static std::map<const TextCtrl*, ViewRef> refs;
    return refs;
}
}  // namespace

// The base class is built before there is a model, so it starts with null and gets the model
// through SetModel. The order below matters: the view needs the model, and SetValue needs both.
// The unnamed int is the id, which the view does not get.
TextCtrl::TextCtrl(ZORPTextCtrlEventHandler* handler, TraceLog* trace, HelpController* help, wxConfigBase* config,
                   ZORPTextCtrl* owner, wxWindow* parent, int, const wxString& value, const wxPoint& pos,
                   const wxSize& size)
    : TextEditorHost(nullptr),
      m_handler(handler),
      m_trace(trace),
      m_help(help),
      m_config(config),
      m_owner(owner) {
    m_model = new wxTextEditorModel(trace);
    SetModel(m_model);
    m_model->SetHost(this);
    m_view = new wxTextEditorView(parent, wxID_ANY, m_model, wxWANTS_CHARS, true, this);
    // Shown before a layout sizes it, a view left at the default (tiny) size
    // has scroll bars GTK cannot fit.
    m_view->SetSize(wxRect(pos, size), wxSIZE_AUTO);
    // Entered as soon as the view exists, since the destructor finds the view only through this
    // table.
    ViewRefs()[this].view = m_view;
    m_view->Activate();
    m_view->UpdateScrollbars();
    // The first text goes the same way as any later one, so the handler is already told of a
    // change while the control is being built.
    SetValue(value, false);
}

TextCtrl::~TextCtrl() {
    // A view left behind would call back into a deleted control.
    auto it = ViewRefs().find(this);
    if (it != ViewRefs().end()) {
        // The weak reference is null when the parent window has destroyed the view already;
        // destroying it again would touch freed memory.
        if (wxTextEditorView* v = it->second.view.get()) v->Destroy();
        ViewRefs().erase(it);
    }
}

wxWindow* TextCtrl::GetWindow() { return m_view; }

int TextCtrl::GetLineEndStyle() { return m_model->GetLineEndStyle(); }
int TextCtrl::GetCharEncoding() { return m_model->GetEncodingIndex(); }
int TextCtrl::GetCodePage() { return int(m_model->GetCodePage()); }
int TextCtrl::GetSystemCharEncoding() { return m_model->GetSystemEncodingIndex(); }
int TextCtrl::GetSystemCodePage() { return int(m_model->GetSystemCodePage()); }

void TextCtrl::SetCharEncoding(int encoding) { m_model->SetEncodingIndex(encoding); }

// Picks the code page in which text leaves the control. With an encoding index from 1 to 39 and a
// positive code page, the document's own page wins even if the system's was asked for. Otherwise
// the system page is used when asked for, or when the document has no positive one.
long TextCtrl::TargetCodePage(bool systemCodePage) {
    const int index = m_model->GetEncodingIndex();
    if (index >= 1 && index <= 39 && m_model->GetCodePage() > 0) return m_model->GetCodePage();
    if (systemCodePage || m_model->GetCodePage() <= 0) return m_model->GetSystemCodePage();
    return m_model->GetCodePage();
}

// The common way out for text: UTF-16 from the model becomes a wxString in which each character
// stands for one byte of codePage. The text is taken by value because ProtectGuillemets changes it
// in place.
wxString TextCtrl::ConvertOut(std::u16string text, long codePage, bool protect, bool restore, const char* caption,
                              bool lineMessage) {
    if (text.empty()) return wxString();
    // Protecting works on the UTF-16 text and restoring on the bytes, so one has to come before
    // the conversion and the other after it.
    if (protect) m_model->ProtectGuillemets(text);
    wxString bytes;
    // Characters the code page lacks become '?' here, as the system's own
    // conversion does: the callers that write text back (saving, copying,
    // pasting, the command dialogs) check for them first and refuse.
    bool unmappable = false;
    const bool ok = ZORPConvertFromUnicode(WideToString(text.data(), text.size()), codePage, bytes, &unmappable);
    // A failed conversion is only reported; the method goes on and returns whatever the conversion
    // left in bytes.
    if (!ok) {
        const wxString message =
            lineMessage ? wxString::Format(_("\nPlease be sure codepage %d is installed on the system."), int(codePage))
                        : wxString(_("Possible wrong encoding chosen for resource... Try another."));
        // The caption arrives as a plain literal, so it is translated here and not by the callers.
        ShowMessage(message, wxGetTranslation(caption), wxOK);
    }
    if (restore) {
        // One character is one byte here, so length() is the byte count, and zero bytes inside the
        // text survive.
        std::string raw(bytes.To8BitData().data(), bytes.length());
        RestoreGuillemets(raw);
        return wxString::From8BitData(raw.data(), raw.size());
    }
    return bytes;
}

// With keepGuillemetCodes the restoring step is left out, and the caller gets the codes that the
// protecting step put in.
wxString TextCtrl::GetValue(bool systemCodePage, bool keepGuillemetCodes) {
    return ConvertOut(m_model->ExtractAllText(), TargetCodePage(systemCodePage), true, !keepGuillemetCodes,
                      "GetValue: Error converting to multibyte", false);
}

// Replaces the whole text. Read-only text is left alone and the handler is not told, so a caller
// that must fill a read-only control has to make it editable first, as ZORPTextCtrlImpl::LoadFile
// does.
void TextCtrl::SetValue(const wxString& text, bool inSystemCodePage) {
    if (m_model->IsReadOnly()) return;
    m_model->ClearDirtyLines();
    // Clearing and inserting lie between one pair of internal marks, so that UndoStep takes what
    // they record as one step.
    m_model->MarkBeginInt();
    m_model->ClearAll();
    if (!text.empty()) {
        // The buffer must live until InsertText returns, since only a pointer into it is passed.
        wxScopedCharBuffer raw = text.To8BitData();
        m_model->InsertText(TextPosition(0, 0), raw.data(), text.length(), inSystemCodePage);
    }
    m_model->MarkEndInt();
    m_model->SetCaretPosition(TextPosition());
    m_model->SetSelectionBegin(TextPosition());
    m_model->SetSelectionEnd(TextPosition());
    // Has to follow MarkEndInt: RecordAutoInsertionPoint looks for a DELETE, an INSERT and the
    // closing mark as the last three records.
    SetAutoInsertionPoint(-1);
    m_model->RefreshAllViews(true);
    NotifyTextChanged();
}

// A line outside the text has length 0. The test for negative numbers comes first because the cast
// would turn -1 into a huge line number.
int TextCtrl::GetLineLength(long line) {
    if (line < 0 || unsigned(line) >= m_model->GetLineCount()) return 0;
    return int(m_model->LineLength(unsigned(line), false));
}

// A line outside the text gives an empty string. Guillemets are neither protected nor restored
// here, unlike in GetValue.
wxString TextCtrl::GetLineText(long line) {
    if (line < 0 || unsigned(line) >= m_model->GetLineCount()) return wxString();
    return ConvertOut(m_model->GetLineText(unsigned(line)), TargetCodePage(true), false, false,
                      "GetLineText: Error converting to multibyte", true);
}

int TextCtrl::GetNumberOfLines() { return int(m_model->GetLineCount()); }
bool TextCtrl::IsModified() { return m_model->IsModified(); }
bool TextCtrl::IsEditable() { return !m_model->IsReadOnly(); }

void TextCtrl::GetSelection(long* from, long* to) {
    // As the model holds them, not put in order.
    long f = 0, t = 0;
    const TextPosition b = m_model->GetRawSelectionFrom(), e = m_model->GetRawSelectionTo();
    m_model->PositionToOffset(b.row, b.column, f);
    m_model->PositionToOffset(e.row, e.column, t);
    // Either pointer may be null.
    if (from) *from = f;
    if (to) *to = t;
}

wxString TextCtrl::GetStringSelection() {
    if (m_model->IsSelectionEmpty()) return wxString();
    return ConvertOut(m_model->ExtractSelectedText(), TargetCodePage(true), true, true,
                      "GetStringSelection: Error converting to multibyte", true);
}

void TextCtrl::Clear() {
    if (m_model->IsReadOnly()) return;
    m_model->ClearDirtyLines();
    m_model->ClearAll();
    m_model->RefreshAllViews(true);
    NotifyTextChanged();
}

// Removes the range, puts the caret at its start and writes the value there, all inside one
// internal group. Replace(2, 5, "xy") within a line takes out columns 2 to 4 and leaves the caret
// at 4.
void TextCtrl::Replace(long from, long to, const wxString& value) {
    if (m_model->IsReadOnly()) return;
    MarkBeginInt();
    Remove(from, to);
    SetInsertionPoint(from);
    // Taken after the removal, so that only what WriteText records counts as new below.
    const size_t before = m_model->GetUndoPosition();
    WriteText(value);
    // The caret goes after the inserted text, counted in the control's
    // characters (a multi-byte value is shorter than its bytes).
    if (m_model->GetUndoPosition() > before) {
        const UndoRecord* r = m_model->GetUndoRecord(m_model->GetUndoPosition() - 1);
        // If nothing new was recorded, as with an empty value, or the newest record is not an
        // INSERT, the caret stays where the calls above left it.
        if (r->kind == INSERT) {
            m_model->SetCaretPosition(r->to);
            m_model->SetSelectionBegin(r->to);
            m_model->SetSelectionEnd(r->to);
        }
    }
    MarkEndInt();
    m_model->RefreshAllViews(false);
    // Remove and WriteText have told the handler already, so one Replace can reach it three times.
    NotifyTextChanged();
}

// Works through the selection: the range is selected, then deleted as if by the user. An empty
// range returns early, without telling the handler.
void TextCtrl::Remove(long from, long to) {
    if (from == to) return;
    // Both offsets are turned into positions before the deletion, while they still fit the text.
    TextPosition a, b;
    m_model->OffsetToPosition(from, a);
    m_model->OffsetToPosition(to, b);
    m_model->SetSelectionBegin(a);
    m_model->SetSelectionEnd(b);
    m_model->DeleteForward();
    NotifyTextChanged();
}

bool TextCtrl::LoadFile(const wxString& file) {
    MethodTrace mt(m_trace, TRACE_METHOD, "TextCtrl::LoadFile() [file: %s]", file);
    // The name is kept even if the load fails below.
    m_filename = file;
    m_truncated = false;
    wxString path = file;
    // A relative name is taken from the current directory, so the error message can show the full
    // path.
    if (!wxFileName(file).IsAbsolute()) path = wxGetCwd() + "/" + file;
    // A directory can pass the access test for reading, so it is ruled out separately.
    if (!wxFile::Access(path, wxFile::read) || wxDirExists(path)) {
        // The message must never be saved over the file: shown read-only.
        m_model->ShowLoadError(wxString::Format(_("Could not open file '%s'"), path));
        return false;
    }
    m_model->LoadFile(path, false);
    // Caret and selection still hold positions of the previous text, which may not exist in the
    // new one.
    m_model->SetCaretPosition(TextPosition());
    m_model->SetSelectionBegin(TextPosition());
    m_model->SetSelectionEnd(TextPosition());
    m_model->RefreshAllViews(true);
    return true;
}

bool TextCtrl::SaveFile(const wxString& file) {
    // Read-only text counts as saved although nothing is written. A text cut at the size limit is
    // set read-only, so the refusal below is reached only after SetEditable(true).
    if (m_model->IsReadOnly()) return true;
    if (m_truncated) {
        // Only the first part of the file is here; writing it would cut the file.
        ShowMessage(wxString::Format(_("Only the first part of '%s' was loaded; it is not saved."), file),
                    _("File Too Large"), wxOK | wxICON_EXCLAMATION);
        return false;
    }
    return m_model->SaveFile(file);
}

// Only the undo history goes; the text stays as it is.
void TextCtrl::DiscardEdits() { m_model->FlushMarks(); }

// Inserts at the caret, taking the bytes as system code page text. An empty string leaves the
// model untouched, yet the handler is told.
void TextCtrl::WriteText(const wxString& text) {
    if (!text.empty()) {
        wxScopedCharBuffer raw = text.To8BitData();
        m_model->ClearDirtyLines();
        m_model->InsertText(m_model->GetCaret(), raw.data(), text.length(), true);
        m_model->RefreshAllViews(false);
    }
    NotifyTextChanged();
}

void TextCtrl::AppendText(const wxString& text) {
    SetInsertionPointEnd();
    WriteText(text);
}

// x is the column and y the row, while the model wants the row first. Negative values become 0
// before the cast, which would otherwise turn them into huge numbers.
long TextCtrl::XYToPosition(long x, long y) {
    long offset = 0;
    m_model->PositionToOffset(unsigned(std::max(0L, y)), unsigned(std::max(0L, x)), offset);
    return offset;
}

// Either pointer may be null. The result is true for every offset, so it says nothing about
// whether pos lies in the text.
bool TextCtrl::PositionToXY(long pos, long* x, long* y) {
    TextPosition p;
    m_model->OffsetToPosition(pos, p);
    if (x) *x = long(p.column);
    if (y) *y = long(p.row);
    return true;
}

// Makes the row of pos the top row of the window; the column plays no part.
void TextCtrl::ShowPosition(long pos) {
    long x = 0, y = 0;
    PositionToXY(pos, &x, &y);
    SetFirstVisibleLineNumber(int(y));
}

void TextCtrl::Copy() { m_model->Copy(); }

void TextCtrl::Cut() {
    m_model->Cut();
    NotifyTextChanged();
}

void TextCtrl::Paste() {
    m_model->Paste();
    NotifyTextChanged();
}

bool TextCtrl::CanCopy() { return m_model->CanCopy(); }
bool TextCtrl::CanCut() { return CanCopy() && CanPaste(); }
bool TextCtrl::CanPaste() { return m_model->CanPaste(); }

void TextCtrl::Undo() {
    // The model does nothing when there is no step to undo, but the handler is told all the same.
    // Redo behaves alike.
    m_model->Undo();
    NotifyTextChanged();
}

void TextCtrl::Redo() {
    m_model->Redo();
    NotifyTextChanged();
}

bool TextCtrl::CanUndo() { return m_model->CanUndo(); }
bool TextCtrl::CanRedo() { return m_model->CanRedo(); }

void TextCtrl::SetInsertionPoint(long pos) {
    // -1 means no position and leaves caret and selection as they are.
    if (pos == -1) return;
    TextPosition p;
    m_model->OffsetToPosition(pos, p);
    // Extending is switched off before the caret moves, and both ends are then put on the caret,
    // so no selection is left.
    m_model->SetExtendSelection(false);
    m_model->SetCaret(p);
    m_model->SetSelectionBegin(p);
    m_model->SetSelectionEnd(p);
    m_model->RefreshView();
}

void TextCtrl::SetInsertionPointEnd() { SetInsertionPoint(GetLastPosition()); }

long TextCtrl::GetInsertionPoint() {
    TextPosition c = m_model->GetCaret();
    long offset = 0;
    m_model->PositionToOffset(c.row, c.column, offset);
    return offset;
}

long TextCtrl::GetLastPosition() {
    const unsigned lines = m_model->GetLineCount();
    // Without this test, lines - 1 would wrap around to the largest unsigned number.
    if (lines == 0) return 0;
    // The length taken with true is one more than the last column, hence n - 1 below; 0 is kept
    // apart because it would wrap.
    const unsigned n = m_model->LineLength(lines - 1, true);
    long offset = 0;
    m_model->PositionToOffset(lines - 1, n == 0 ? 0 : n - 1, offset);
    return offset;
}

// The end is cut to the last position and a negative start becomes 0, so SetSelection(-1, 999999)
// selects all of a shorter text. The caret goes to the end of the selection.
void TextCtrl::SetSelection(long from, long to) {
    const long last = GetLastPosition();
    if (to >= last) to = last;
    if (from < 0) from = 0;
    TextPosition a, b;
    m_model->OffsetToPosition(from, a);
    m_model->OffsetToPosition(to, b);
    m_model->SetSelectionBegin(a);
    m_model->SetSelectionEnd(b);
    m_model->SetCaretPosition(b);
    m_model->RefreshAllViews(true);
}

void TextCtrl::SetEditable(bool editable) {
    // A text cut at the size limit stays marked as such: it is never saved.
    m_model->SetReadOnly(!editable);
}

// These are the caller's own marks, of another kind than the internal ones. UndoStep matches
// kinds, so internal groups inside a caller's group are undone along with it.
void TextCtrl::MarkBegin() { m_model->MarkBeginExt(); }
void TextCtrl::MarkEnd() { m_model->MarkEndExt(); }
void TextCtrl::FlushMarks() { m_model->FlushMarks(); }
bool TextCtrl::HasMarks() { return m_model->HasMarks(); }
bool TextCtrl::HasEmptyMarkPair() { return m_model->HasEmptyMarkPair(); }
unsigned TextCtrl::RemoveEmptyMarkPair() { return m_model->RemoveEmptyMarkPair(); }

// Puts the row before the wanted one half a window below the top. With 40 visible rows, row 100
// gives y 99 and top row 79; row 10 gives -11, so the text is shown from its start.
void TextCtrl::ShowPositionCenteredVertically(long pos) {
    const int half = int(m_view->GetVisibleRows() / 2);
    long x = 0, y = 0;
    PositionToXY(pos, &x, &y);
    const long lines = long(m_model->GetLineCount());
    if (y >= lines) y = lines;
    y -= 1;
    const long top = y - half;
    ShowPosition(top >= 0 ? XYToPosition(0, top) : 0);
    // Comes last, since the vertical scrolling above keeps the left column as it was.
    ScrollToExtremeLeft();
}

void TextCtrl::ScrollToExtremeLeft() {
    const TextPosition caret = m_model->GetCaret();
    // Repainting keeps the caret visible, so a caret far to the right would hold the view there.
    // It is moved to column 0 for the scrolling.
    m_model->SetCaretPosition(TextPosition(caret.row, 0));
    m_view->ScrollBy(0, -500);
    m_view->RepaintChanges(true);
    // Put back only after the repaint; earlier, it could pull the view to the right again.
    m_model->SetCaretPosition(caret);
    m_view->PositionCaret();
}

int TextCtrl::GetFirstVisibleLineNumber() { return int(m_view->GetTopLine()); }

void TextCtrl::SetFirstVisibleLineNumber(int line) {
    const int top = int(m_view->GetTopLine());
    // Nothing to scroll, and the repaint is saved.
    if (line == top) return;
    const unsigned left = m_view->GetLeftColumn();
    const TextPosition caret = m_model->GetCaret();
    m_view->ScrollBy(line - top, 0);
    // With the caret on the new top line, keeping it visible does not scroll back.
    m_model->SetCaretPosition(m_model->Clamp(TextPosition(unsigned(std::max(0, line)), left)));
    m_view->RepaintChanges(true);
    // The real caret comes back after the repaint, even if it now lies outside the window.
    m_model->SetCaretPosition(caret);
    m_view->PositionCaret();
}

// Returns the run of characters around the caret that holds no delimiter. In "a := foo(b)" a caret
// at column 6 walks back to 5 and on to 8, which gives "foo"; directly after the word, at 8, the
// result is the same. Between two delimiters it is empty.
wxString TextCtrl::GetWordNearestPosition() {
    const TextPosition c = m_model->GetCaret();
    const std::u16string line = m_model->GetLineText(c.row);
    // The caret can stand beyond the end of the line, where indexing the text would go out of
    // bounds.
    const size_t x = std::min<size_t>(c.column, line.size());
    static const std::u16string delims = u"/%()[]{} \t";
    size_t a = x;
    while (a > 0 && delims.find(line[a - 1]) == std::u16string::npos) --a;
    size_t b = x;
    while (b < line.size() && delims.find(line[b]) == std::u16string::npos) ++b;
    return ConvertOut(line.substr(a, b - a), TargetCodePage(true), false, false,
                      "GetLineText: Error converting to multibyte", true);
}

void TextCtrl::ShowSelectionDespiteFocus(bool show) {
    m_view->ShowSelectionDespiteFocus(show);
    m_view->RepaintChanges(true);
}

// The leading :: picks the free function; without it the name would find this member, which takes
// only one argument.
void TextCtrl::PresentFindDialog(bool replace) { ::PresentFindDialog(m_model, m_view, replace); }

long TextCtrl::SetAutoInsertionPoint(long pos) {
    // Read-only text gets no pin, but the undo history is given the position the caller asked for.
    const long requested = pos;
    if (m_model->IsReadOnly()) pos = -1;
    m_autoInsertion = m_model->SetAutoInsertionPin(pos);
    m_model->RecordAutoInsertionPoint(requested);
    return m_autoInsertion;
}

long TextCtrl::GetAutoInsertionPoint() {
    // Read from the model again, because an undo or redo sets the pin there without passing
    // through this class.
    m_autoInsertion = m_model->GetAutoInsertionPin();
    return m_autoInsertion;
}

void TextCtrl::ChooseEncoding() { ChooseEncodingCommand(this); }

void TextCtrl::InitializeFind(long pos) {
    long x = 0, y = 0;
    PositionToXY(pos, &x, &y);
    // The model wants the row first, then the column.
    m_model->InitializeFind(int(y), int(x));
}

// Returns the offset where the match starts, or -1 if there is none. The end of the match, b, is
// not passed on.
long TextCtrl::FindText(const wxString& text, long from, bool matchCase, bool wholeWord, bool wrap) {
    long x = 0, y = 0;
    PositionToXY(from, &x, &y);
    TextPosition a, b;
    if (!m_model->DoFindText(text, unsigned(y), unsigned(x), matchCase, wholeWord, wrap, a, b)) return -1;
    long offset = -1;
    m_model->PositionToOffset(a.row, a.column, offset);
    return offset;
}

// The handler sees every mouse event first. All but the press of the right button are then
// skipped, so that the normal handling goes on; that one ends here.
void TextCtrl::OnMouseEvent(wxMouseEvent& event) {
    if (m_handler) m_handler->NotifyMouseEvent(m_owner, event, m_view);
    if (event.GetEventType() != wxEVT_RIGHT_DOWN) event.Skip();
}

// Keys go to the handler only while the text is editable. Otherwise F1 looks up the word at the
// caret in the manual, so in an editable control with a handler F1 is the handler's business. The
// key is skipped in either case.
void TextCtrl::OnChar(wxKeyEvent& event) {
    if (m_handler && !m_model->IsReadOnly())
        m_handler->NotifyChar(m_owner, event, m_view);
    else if (event.GetKeyCode() == WXK_F1 && m_help)
        m_help->SearchReferenceManual(GetWordNearestPosition());
    event.Skip();
}

void TextCtrl::OnSetFocus() {
    if (m_handler) m_handler->NotifySetFocus(m_owner);
}

void TextCtrl::NotifyTextChanged() {
    if (m_handler) m_handler->NotifyTextChanged(m_owner);
}

void TextCtrl::MarkTextContentChanged(bool changed) { m_model->SetTextChanged(changed); }
void TextCtrl::MarkBeginInt() { m_model->MarkBeginInt(); }
void TextCtrl::MarkEndInt() { m_model->MarkEndInt(); }
void TextCtrl::SetTextColorScheme(int scheme) {
    m_view->SetTextColorScheme(scheme);
    m_view->RepaintChanges(true);
}

// The dialog belongs to the top-level window around the view, so it blocks that window until
// answered. The result is the button ShowModal reports.
int TextCtrl::ShowMessage(const wxString& text, const wxString& caption, long style) {
    wxWindow* parent = m_view ? wxGetTopLevelParent(m_view) : nullptr;
    wxMessageDialog dlg(parent, text, caption, style);
    return dlg.ShowModal();
}

// The clipboard carries Unicode; the model speaks bytes in the code page it
// recorded for the clipboard (else the system code page).
static long ClipboardBytesCodePage(wxTextEditorModel* model) {
    long cp = GetClipboardCodePage();
    return cp > 0 ? cp : model->GetSystemCodePage();
}

// The locker opens the clipboard and closes it on return. If it cannot be opened, the answer is
// that there is no text.
bool TextCtrl::ClipboardHasText() {
    wxClipboardLocker lock;
    if (!lock) return false;
    return wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT);
}

bool TextCtrl::GetClipboardBytes(wxString& bytes) {
    wxString text;
    {
        // The block ends the lock before the conversion and the message below; otherwise the
        // clipboard would stay open for as long as the user leaves the dialog up.
        wxClipboardLocker lock;
        if (!lock) return false;
        wxTextDataObject data;
        if (!wxTheClipboard->GetData(data)) return false;
        text = data.GetText();
    }
    bool unmappable = false;
    const long codePage = ClipboardBytesCodePage(m_model);
    if (!ZORPConvertFromUnicode(text, codePage, bytes, &unmappable)) return false;
    if (!unmappable) return true;
    // Pasted, those characters would become "?": nothing is pasted.
    ShowMessage(wxString::Format(_("The clipboard holds characters that code page %ld cannot represent; nothing was "
                                   "pasted."),
                                 codePage),
                _("Paste"), wxOK | wxICON_EXCLAMATION | wxCENTRE);
    // Cleared so that a caller who ignores the result does not paste the question marks.
    bytes.clear();
    return false;
}

bool TextCtrl::SetClipboardBytes(const wxString& bytes) {
    wxString text;
    // Converted before the clipboard is opened, so a failure leaves its contents alone.
    if (!ZORPConvertToUnicode(bytes, ClipboardBytesCodePage(m_model), text)) return false;
    wxClipboardLocker lock;
    if (!lock) return false;
    SetBogusClipboardEvent();
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    return wxTheClipboard->SetData(new wxTextDataObject(text));
}

// ===========================================================================
// ZORPTextCtrlImpl

#define ZTRACE(type, ...) MethodTrace methodTrace(m_trace, type, __VA_ARGS__)

// The host is made in the body, after the size limit has been read. Each new control reads the
// limit again, and it then holds for the existing ones too.
ZORPTextCtrlImpl::ZORPTextCtrlImpl(ZORPTextCtrlEventHandler* handler, TraceLog* trace, HelpController* help,
                                   wxConfigBase* config, wxWindow* parent, int id, const wxString& value,
                                   const wxPoint& pos, const wxSize& size)
    : m_handler(handler), m_trace(trace), m_help(help), m_config(config), m_parent(parent) {
    ZORPTextApplySizeLimit(config);
    m_host = new TextCtrl(handler, trace, help, config, this, parent, id, value, pos, size);
}

// Deleting the host also destroys the view, if its parent has not done so.
ZORPTextCtrlImpl::~ZORPTextCtrlImpl() { delete m_host; }

// ZTRACE declares a local object that lives until the method returns, so it can stand only once in
// a block.
int ZORPTextCtrlImpl::GetLineEndStyle() { ZTRACE(TRACE_METHOD, "ZORPTextCtrlImpl::GetLineEndStyle()"); return m_host->GetLineEndStyle(); }
int ZORPTextCtrlImpl::GetCharEncoding() { ZTRACE(TRACE_METHOD, "ZORPTextCtrlImpl::GetCharEncoding()"); return m_host->GetCharEncoding(); }
int ZORPTextCtrlImpl::GetCodePage() { ZTRACE(TRACE_METHOD, "ZORPTextCtrlImpl::GetCodePage()"); return m_host->GetCodePage(); }
int ZORPTextCtrlImpl::GetSystemCharEncoding() { return m_host->GetSystemCharEncoding(); }
int ZORPTextCtrlImpl::GetSystemCodePage() { return m_host->GetSystemCodePage(); }
// Tells the caller in which code page GetValue returns its bytes for the same argument, as both
// use TargetCodePage.
long ZORPTextCtrlImpl::GetValueCodePage(bool systemCodePage) { return m_host->TargetCodePage(systemCodePage); }
void ZORPTextCtrlImpl::SetCharEncoding(int encoding) {
    ZTRACE(TRACE_METHOD, "ZORPTextCtrlImpl::SetCharEncoding() [encoding: %d]", encoding);
    m_host->SetCharEncoding(encoding);
}
wxString ZORPTextCtrlImpl::GetValue(bool systemCodePage, bool keepGuillemetCodes) {
    ZTRACE(TRACE_METHOD, "ZORPTextCtrlImpl::GetValue() [systemCodePage: %d]", int(systemCodePage));
    return m_host->GetValue(systemCodePage, keepGuillemetCodes);
}
void ZORPTextCtrlImpl::SetValue(const wxString& text, bool inSystemCodePage) {
    ZTRACE(TRACE_METHOD, "ZORPTextCtrlImpl::SetValue() [text: %s]", EllipsizeString(text));
    m_host->SetValue(text, inSystemCodePage);
}
int ZORPTextCtrlImpl::GetLineLength(long line) { return m_host->GetLineLength(line); }
wxString ZORPTextCtrlImpl::GetLineText(long line) { return m_host->GetLineText(line); }
int ZORPTextCtrlImpl::GetNumberOfLines() { return m_host->GetNumberOfLines(); }
bool ZORPTextCtrlImpl::IsModified() { return m_host->IsModified(); }
bool ZORPTextCtrlImpl::IsEditable() { return m_host->IsEditable(); }
void ZORPTextCtrlImpl::GetSelection(long* from, long* to) { m_host->GetSelection(from, to); }
wxString ZORPTextCtrlImpl::GetStringSelection() { return m_host->GetStringSelection(); }
void ZORPTextCtrlImpl::Clear() { ZTRACE(TRACE_METHOD, "ZORPTextCtrlImpl::Clear()"); m_host->Clear(); }
void ZORPTextCtrlImpl::Replace(long from, long to, const wxString& value) {
    ZTRACE(TRACE_METHOD, "ZORPTextCtrlImpl::Replace() [from: %ld, to: %ld]", from, to);
    m_host->Replace(from, to, value);
}
void ZORPTextCtrlImpl::Remove(long from, long to) { m_host->Remove(from, to); }

bool ZORPTextCtrlImpl::LoadFile(const wxString& file) {
    ZTRACE(TRACE_METHOD, "ZORPTextCtrlImpl::LoadFile() [file: %s]", file);
    // Must come first: the control may still be read-only from an earlier load, and SetValue would
    // then do nothing.
    SetEditable(true);
    m_host->SetTruncated(false);
    SetTextColor(0);
    SetTextColorScheme(0);
    DiscardEdits();
    bool result = false;
    wxFile f;
    bool opened = false;
    {
        // Keeps wxWidgets from showing its own error message when the file cannot be opened; the
        // block limits the silence to these calls.
        wxLogNull noLog;
        opened = wxFile::Access(file, wxFile::read) && !wxDirExists(file) && f.Open(file, wxFile::read);
    }
    if (opened) {
        const wxFileOffset length = f.Length();
        // The limit itself still fits: at 1.0 a file of 1048576 bytes is loaded whole, one of
        // 1048577 only in part.
        if (length >= 0 && length <= g_maxSizeBytes) {
            // The host opens the file again by its name.
            f.Close();
            result = m_host->LoadFile(file);
        } else {
            // The text has to go in before SetEditable(false) below, because SetValue leaves
            // read-only text alone.
            SetValue(ZORPTextReadFirstPart(f), false);
            // TextCtrl::LoadFile, which otherwise stores the name, is not called on this path.
            SetFilename(file);
            SetTextColor(0x7F7F7F);
            SetTextColorScheme(1);
            SetEditable(false);
            m_host->SetTruncated(true);
            // Filling the control is not an edit by the user, so the change flag and the undo
            // records it left are cleared.
            m_host->MarkTextContentChanged(false);
            DiscardEdits();
            // Asked last, when the control is complete, because the modal dialog lets other events
            // run.
            ZORPTextPromptFileTooLarge(m_parent, m_config, file);
            result = true;
        }
        if (result) return true;
    }
    // Still editable means the file could not be opened and no message is shown yet. Read-only
    // means TextCtrl::LoadFile has put its own message there, so the new one is added below it.
    if (!result && m_host->IsEditable())
        m_host->GetModel()->ShowLoadError(wxString::Format(_("Could not load: '%s'"), file));
    else if (!result)
        m_host->GetModel()->ShowLoadError(
            m_host->GetValue(true, false) + "\n" + wxString::Format(_("Could not load: '%s'"), file));
    SetInsertionPointEnd();
    return false;
}

// Reads from the current position, so the file must be freshly opened, and closes it. Each byte
// becomes one character, as SetValue expects.
wxString ZORPTextReadFirstPart(wxFile& file) {
    std::string bytes(size_t(g_maxSizeBytes), '\0');
    const ssize_t got = file.Read(&bytes[0], bytes.size());
    file.Close();
    // A read error gives a negative count and so an empty text; a short read drops the unused rest
    // of the buffer.
    bytes.resize(got > 0 ? size_t(got) : 0);
    // The text ends at the first zero byte, as a C string would.
    const size_t zero = bytes.find('\0');
    if (zero != std::string::npos) bytes.resize(zero);
    return wxString::From8BitData(bytes.data(), bytes.size());
}

// Without a configuration the warning comes up each time, since the user's choice can be neither
// read nor kept.
void ZORPTextPromptFileTooLarge(wxWindow* parent, wxConfigBase* config, const wxString& file) {
    wxString noPrompt;
    if (config) config->Read(kNoPromptKey, &noPrompt);
    if (noPrompt == "true") return;
    wxDialog dlg(parent, 5999, _("File Too Large"), wxDefaultPosition, wxSize(450, 200),
                 wxCAPTION | wxSYSTEM_MENU);
    wxString text = wxString::Format(_("The file \"%s\" is too large to load into the Moro Designer.\n"), file);
    char number[32];
    // The number is shown in the C locale, as every number of this system.
    std::snprintf(number, sizeof number, "%2.1f", double(g_maxSizeBytes) / 1048576.0);
    wxString second = _("The first %2.1f MBytes will be loaded and set to Read-Only.");
    // The placeholder is replaced as plain text and not used as a format, so it must stay in a
    // translation letter for letter. A limit of 2621440 bytes puts 2.5 there.
    second.Replace("%2.1f", number);
    text += second;
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    // The dialog owns its controls and the sizer, and frees them when it goes out of scope.
    wxStaticText* label = new wxStaticText(&dlg, 5999, text);
    // Wraps at 382 pixels, to leave room for the borders in a dialog 450 wide.
    label->Wrap(int(450 * 0.85));
    sizer->Add(label, 0, wxLEFT | wxRIGHT | wxTOP | wxALIGN_CENTER_HORIZONTAL, 20);
    wxCheckBox* check = new wxCheckBox(&dlg, 5999, _("Don't Warn in the Future."));
    sizer->Add(check, 0, wxLEFT | wxRIGHT | wxTOP, 20);
    sizer->AddStretchSpacer();
    // The button carries the cancel id, so clicking it and pressing Escape end the dialog the same
    // way.
    wxButton* ok = new wxButton(&dlg, wxID_CANCEL, _("OK"), wxDefaultPosition, wxSize(75, -1));
    sizer->Add(ok, 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, 20);
    dlg.SetSizer(sizer);
    dlg.SetSize(wxSize(450, 200));
    dlg.SetEscapeId(wxID_CANCEL);
    // Enter presses OK, wherever the focus is (the check box keeps Space).
    ok->SetDefault();
    ok->SetFocus();
    // This event arrives before the focused control sees the key, so Enter works from the check
    // box too. Other keys are skipped on to it. The captured button lives as long as the dialog.
    dlg.Bind(wxEVT_CHAR_HOOK, [ok](wxKeyEvent& key) {
        if (key.GetKeyCode() != WXK_RETURN && key.GetKeyCode() != WXK_NUMPAD_ENTER) {
            key.Skip();
            return;
        }
        // Goes through the same event as a real click, so the dialog's own handling of the cancel
        // id closes it.
        wxCommandEvent click(wxEVT_BUTTON, ok->GetId());
        click.SetEventObject(ok);
        ok->ProcessWindowEvent(click);
    });
    dlg.ShowModal();
    // Read however the dialog was closed; the check box still exists, as the dialog is a local
    // object.
    if (check->GetValue() && config) {
        config->Write(kNoPromptKey, wxString("true"));
        // Written out at once, so the choice is not lost if the program ends badly.
        config->Flush();
    }
}

bool ZORPTextCtrlImpl::SaveFile(const wxString& file) {
    ZTRACE(TRACE_METHOD, "ZORPTextCtrlImpl::SaveFile() [file: %s]", file);
    return m_host->SaveFile(file);
}
void ZORPTextCtrlImpl::DiscardEdits() { m_host->DiscardEdits(); }
void ZORPTextCtrlImpl::WriteText(const wxString& text) {
    ZTRACE(TRACE_METHOD, "ZORPTextCtrlImpl::WriteText() [text: %s]", EllipsizeString(text));
    m_host->WriteText(text);
}
void ZORPTextCtrlImpl::AppendText(const wxString& text) {
    ZTRACE(TRACE_METHOD, "ZORPTextCtrlImpl::AppendText() [text: %s]", EllipsizeString(text));
    m_host->AppendText(text);
}
long ZORPTextCtrlImpl::XYToPosition(long x, long y) { return m_host->XYToPosition(x, y); }
bool ZORPTextCtrlImpl::PositionToXY(long pos, long* x, long* y) { return m_host->PositionToXY(pos, x, y); }
void ZORPTextCtrlImpl::ShowPosition(long pos) { m_host->ShowPosition(pos); }
void ZORPTextCtrlImpl::Copy() { m_host->Copy(); }
void ZORPTextCtrlImpl::Cut() { m_host->Cut(); }
void ZORPTextCtrlImpl::Paste() { m_host->Paste(); }
bool ZORPTextCtrlImpl::CanCopy() { ZTRACE(TRACE_UPDATE_UI, "ZORPTextCtrlImpl::CanCopy()"); return m_host->CanCopy(); }
bool ZORPTextCtrlImpl::CanCut() { ZTRACE(TRACE_UPDATE_UI, "ZORPTextCtrlImpl::CanCut()"); return m_host->CanCut(); }
bool ZORPTextCtrlImpl::CanPaste() { ZTRACE(TRACE_UPDATE_UI, "ZORPTextCtrlImpl::CanPaste()"); return m_host->CanPaste(); }
void ZORPTextCtrlImpl::Undo() { ZTRACE(TRACE_METHOD, "ZORPTextCtrlImpl::Undo()"); m_host->Undo(); }
void ZORPTextCtrlImpl::Redo() { ZTRACE(TRACE_METHOD, "ZORPTextCtrlImpl::Redo()"); m_host->Redo(); }
bool ZORPTextCtrlImpl::CanUndo() { ZTRACE(TRACE_UPDATE_UI, "ZORPTextCtrlImpl::CanUndo()"); return m_host->CanUndo(); }
bool ZORPTextCtrlImpl::CanRedo() { ZTRACE(TRACE_UPDATE_UI, "ZORPTextCtrlImpl::CanRedo()"); return m_host->CanRedo(); }
void ZORPTextCtrlImpl::SetInsertionPoint(long pos) { m_host->SetInsertionPoint(pos); }
void ZORPTextCtrlImpl::SetInsertionPointEnd() { m_host->SetInsertionPointEnd(); }
long ZORPTextCtrlImpl::GetInsertionPoint() { return m_host->GetInsertionPoint(); }
long ZORPTextCtrlImpl::GetLastPosition() { return m_host->GetLastPosition(); }
void ZORPTextCtrlImpl::SetSelection(long from, long to) { m_host->SetSelection(from, to); }
void ZORPTextCtrlImpl::SetEditable(bool editable) { m_host->SetEditable(editable); }
void ZORPTextCtrlImpl::MarkBegin() { ZTRACE(TRACE_METHOD, "ZORPTextCtrlImpl::MarkBegin()"); m_host->MarkBegin(); }
void ZORPTextCtrlImpl::MarkEnd() { ZTRACE(TRACE_METHOD, "ZORPTextCtrlImpl::MarkEnd()"); m_host->MarkEnd(); }
// UndoStep already takes a marked group as one step, so going back to a mark is a plain Undo. The
// same holds for the three methods below.
void ZORPTextCtrlImpl::UndoToMark() { Undo(); }
void ZORPTextCtrlImpl::RedoToMark() { Redo(); }
bool ZORPTextCtrlImpl::CanUndoToMark() { return CanUndo(); }
bool ZORPTextCtrlImpl::CanRedoToMark() { return CanRedo(); }
void ZORPTextCtrlImpl::FlushMarks() { ZTRACE(TRACE_UPDATE_UI, "ZORPTextCtrlImpl::FlushMarks()"); m_host->FlushMarks(); }
bool ZORPTextCtrlImpl::HasMarks() { ZTRACE(TRACE_UPDATE_UI, "ZORPTextCtrlImpl::HasMarks()"); return m_host->HasMarks(); }
bool ZORPTextCtrlImpl::HasEmptyMarkPair() { return m_host->HasEmptyMarkPair(); }
unsigned ZORPTextCtrlImpl::RemoveEmptyMarkPair() { return m_host->RemoveEmptyMarkPair(); }
wxString ZORPTextCtrlImpl::GetVersionString() { return ZORPTextVersion; }
void ZORPTextCtrlImpl::ShowPositionCenteredVertically(long pos) { m_host->ShowPositionCenteredVertically(pos); }
void ZORPTextCtrlImpl::ScrollToExtremeLeft() { m_host->ScrollToExtremeLeft(); }
int ZORPTextCtrlImpl::GetFirstVisibleLineNumber() { return m_host->GetFirstVisibleLineNumber(); }
void ZORPTextCtrlImpl::SetFirstVisibleLineNumber(int line) { m_host->SetFirstVisibleLineNumber(line); }
wxString ZORPTextCtrlImpl::GetWordNearestPosition() { return m_host->GetWordNearestPosition(); }
void ZORPTextCtrlImpl::SetTextColor(int) {}
void ZORPTextCtrlImpl::ShowSelectionDespiteFocus(bool show) { m_host->ShowSelectionDespiteFocus(show); }
void ZORPTextCtrlImpl::SetFilename(const wxString& name) { m_host->SetFilename(name); }
wxString ZORPTextCtrlImpl::GetFilename() { return m_host->GetFilename(); }
wxWindow* ZORPTextCtrlImpl::GetWindow() { return m_host->GetWindow(); }
void ZORPTextCtrlImpl::PresentFindDialog() { m_host->PresentFindDialog(false); }
void ZORPTextCtrlImpl::PresentReplaceDialog() { m_host->PresentFindDialog(true); }
bool ZORPTextCtrlImpl::CanPresentFindDialog() { return true; }
bool ZORPTextCtrlImpl::CanPresentReplaceDialog() { return true; }
void ZORPTextCtrlImpl::SetAutoInsertionPoint(long pos) {
    ZTRACE(TRACE_METHOD, "ZORPTextCtrlImpl::SetAutoInsertionPoint() [pos: %ld]", pos);
    // Keeps the value in force, which for read-only text is not the pos that was asked for.
    m_autoInsertion = m_host->SetAutoInsertionPoint(pos);
}
long ZORPTextCtrlImpl::GetAutoInsertionPoint() {
    m_autoInsertion = m_host->GetAutoInsertionPoint();
    return m_autoInsertion;
}
void ZORPTextCtrlImpl::ChooseEncoding() { ZTRACE(TRACE_UPDATE_UI, "ZORPTextCtrlImpl::ChooseEncoding()"); m_host->ChooseEncoding(); }
void ZORPTextCtrlImpl::InitializeFind(long pos) {
    ZTRACE(TRACE_UPDATE_UI, "ZORPTextCtrlImpl::InitializeFind() [pos: %ld]", pos);
    m_host->InitializeFind(pos);
}
// Comes straight from the model and not through ConvertOut, so no character is lost to a code page
// and guillemets are not touched.
std::u16string ZORPTextCtrlImpl::GetWideText() { return m_host->GetModel()->ExtractAllText(); }

long ZORPTextCtrlImpl::FindText(const wxString& text, long from, bool matchCase, bool wholeWord, bool wrap) {
    ZTRACE(TRACE_UPDATE_UI, "ZORPTextCtrlImpl::FindText() [from: %ld]", from);
    return m_host->FindText(text, from, matchCase, wholeWord, wrap);
}
void ZORPTextCtrlImpl::SetTextColorScheme(int scheme) { m_host->SetTextColorScheme(scheme); }
