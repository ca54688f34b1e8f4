// The source text control interface, its factory and its call-back interface.
// Two libraries implement it (the own text control and the native one); the
// IDE chooses one by configuration. The operations follow the text control's
// own definition (names, argument and result types); positions are offsets in
// the control's wide characters, line numbers and columns are 0-based. Text
// given to and taken from the control is a byte string (one byte per wxChar)
// in the code page the operation names.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <string>

class wxConfigBase;
class wxKeyEvent;
class wxMouseEvent;
class wxWindow;
class TraceLog;
class HelpController;
class ZORPTextCtrl;

class ZORPTextCtrlEventHandler {
public:
    virtual ~ZORPTextCtrlEventHandler() = default;
    virtual void NotifyTextChanged(ZORPTextCtrl*) {}
    virtual void NotifyReadOnly(ZORPTextCtrl*) {}
    virtual void NotifyMouseEvent(ZORPTextCtrl*, wxMouseEvent&, wxWindow*) {}
    virtual void NotifyCharControl(ZORPTextCtrl*, wxKeyEvent&, wxWindow*) {}
    virtual void NotifyChar(ZORPTextCtrl*, wxKeyEvent&, wxWindow*) {}
    virtual void NotifySetFocus(ZORPTextCtrl*) {}
};

class ZORPTextCtrl {
public:
    virtual ~ZORPTextCtrl() = default;

    // Line-end convention of the loaded file: 1 LF, 2 CR LF, 3 CR; 0 when no
    // file was loaded.
    virtual int GetLineEndStyle() = 0;
    // Encoding index of the shared encodings list (-1 while not set).
    virtual int GetCharEncoding() = 0;
    virtual int GetCodePage() = 0;
    virtual int GetSystemCharEncoding() = 0;
    virtual int GetSystemCodePage() = 0;
    virtual void SetCharEncoding(int encoding) = 0;
    // The code page of the bytes GetValue gives (and SetValue takes) for the
    // same choice: a single-byte document keeps its own code page either way,
    // a document without one is in the system's.
    virtual long GetValueCodePage(bool systemCodePage) = 0;
    virtual wxString GetValue(bool systemCodePage, bool keepGuillemetCodes) = 0;
    // Whether GetValue(false, true) and GetValue(true, true), each read back
    // through its code page, hold the same characters: 1 yes, 0 no, -1 when
    // the control cannot tell without building both (the caller compares them).
    virtual int ValueCodePagesAgree() { return -1; }
    virtual void SetValue(const wxString& text, bool inSystemCodePage) = 0;
    // The text SetValue would leave, replacing only the range that differs
    // (an edit of one command in a large text): one undo step, and the caret,
    // selection and scroll position stay where the text around them is. A
    // control without its own form sets the whole text.
    virtual void SpliceValue(const wxString& text, bool inSystemCodePage) { SetValue(text, inSystemCodePage); }
    // What SpliceValue leaves when the new text is this one's with `length`
    // characters at `from` replaced by `text` (bytes as SpliceValue takes
    // them in the system code page), without reading or converting the rest
    // of the text. This form replaces through Replace and puts the selection
    // and the first visible line back.
    virtual void SpliceRange(long from, long length, const wxString& text) {
        long anchor = 0, caret = 0;
        GetSelection(&anchor, &caret);
        const int top = GetFirstVisibleLineNumber();
        const int lines = GetNumberOfLines();
        const long end = lines > 0 ? XYToPosition(0, lines - 1) + GetLineLength(lines - 1) : 0;
        // As SetValue leaves it: a text that would end without a line break gets one.
        wxString inserted = text;
        long column = 0;
        PositionToXY(from, &column, nullptr);
        const bool breakBefore = from == 0 || column == 0;
        if (from + length >= end &&
            (inserted.empty() ? !breakBefore : !(inserted.EndsWith("\n") || inserted.EndsWith("\r")))) {
            const int style = GetLineEndStyle();
            inserted << (style == 1 ? "\n" : style == 3 ? "\r" : "\r\n");
        }
        const long lastBefore = GetLastPosition();
        Replace(from, from + length, inserted);
        const long delta = GetLastPosition() - lastBefore;
        const auto moved = [&](long p) { return p <= from ? p : p >= from + length ? p + delta : from; };
        SetSelection(moved(anchor), moved(caret));
        SetFirstVisibleLineNumber(top);
        SetAutoInsertionPoint(-1);
    }
    virtual int GetLineLength(long line) = 0;
    virtual wxString GetLineText(long line) = 0;
    virtual int GetNumberOfLines() = 0;
    virtual bool IsModified() = 0;
    virtual bool IsEditable() = 0;
    virtual void GetSelection(long* from, long* to) = 0;
    virtual wxString GetStringSelection() = 0;
    virtual void Clear() = 0;
    virtual void Replace(long from, long to, const wxString& value) = 0;
    virtual void Remove(long from, long to) = 0;
    virtual bool LoadFile(const wxString& file) = 0;
    virtual bool SaveFile(const wxString& file) = 0;
    virtual void DiscardEdits() = 0;
    virtual void WriteText(const wxString& text) = 0;
    virtual void AppendText(const wxString& text) = 0;
    virtual long XYToPosition(long x, long y) = 0;
    virtual bool PositionToXY(long pos, long* x, long* y) = 0;
    virtual void ShowPosition(long pos) = 0;
    virtual void Copy() = 0;
    virtual void Cut() = 0;
    virtual void Paste() = 0;
    virtual bool CanCopy() = 0;
    virtual bool CanCut() = 0;
    virtual bool CanPaste() = 0;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    virtual bool CanUndo() = 0;
    virtual bool CanRedo() = 0;
    virtual void SetInsertionPoint(long pos) = 0;
    virtual void SetInsertionPointEnd() = 0;
    virtual long GetInsertionPoint() = 0;
    virtual long GetLastPosition() = 0;
    virtual void SetSelection(long from, long to) = 0;
    virtual void SetEditable(bool editable) = 0;
    // Appending through AppendText; numbers in the C locale, two decimals.
    virtual ZORPTextCtrl& operator<<(const wxChar c) { return *this << wxString(c); }
    virtual ZORPTextCtrl& operator<<(double d) { return *this << wxString::FromCDouble(d, 2); }
    virtual ZORPTextCtrl& operator<<(float f) { return *this << wxString::FromCDouble(double(f), 2); }
    virtual ZORPTextCtrl& operator<<(long i) { return *this << wxString::Format("%ld", i); }
    virtual ZORPTextCtrl& operator<<(int i) { return *this << wxString::Format("%d", i); }
    virtual ZORPTextCtrl& operator<<(const wxString& s) {
        AppendText(s);
        return *this;
    }
    virtual void MarkBegin() = 0;
    virtual void MarkEnd() = 0;
    virtual void UndoToMark() = 0;
    virtual void RedoToMark() = 0;
    virtual bool CanUndoToMark() = 0;
    virtual bool CanRedoToMark() = 0;
    virtual void FlushMarks() = 0;
    virtual bool HasMarks() = 0;
    virtual bool HasEmptyMarkPair() = 0;
    virtual unsigned RemoveEmptyMarkPair() = 0;
    virtual wxString GetVersionString() = 0;
    virtual void ShowPositionCenteredVertically(long pos) = 0;
    virtual void ScrollToExtremeLeft() = 0;
    virtual int GetFirstVisibleLineNumber() = 0;
    virtual void SetFirstVisibleLineNumber(int line) = 0;
    virtual wxString GetWordNearestPosition() = 0;
    virtual void SetTextColor(int colour) = 0;
    virtual void ShowSelectionDespiteFocus(bool show) = 0;
    virtual void SetFilename(const wxString& name) = 0;
    virtual wxString GetFilename() = 0;
    virtual wxWindow* GetWindow() = 0;
    virtual void PresentFindDialog() = 0;
    virtual void PresentReplaceDialog() = 0;
    virtual bool CanPresentFindDialog() = 0;
    virtual bool CanPresentReplaceDialog() = 0;
    virtual void SetAutoInsertionPoint(long pos) = 0;
    virtual long GetAutoInsertionPoint() = 0;
    virtual void ChooseEncoding() = 0;
    virtual void InitializeFind(long pos) = 0;
    virtual long FindText(const wxString& text, long from, bool matchCase, bool wholeWord, bool wrap) = 0;
    // The whole text as the control holds it, in its wide characters (UTF-16
    // units), without a code-page conversion: for reading large texts fast.
    virtual std::u16string GetWideText() = 0;
};

class ZORPTextCtrlFactory {
public:
    virtual ~ZORPTextCtrlFactory() = default;
    // A new control owned by the caller (deleted through its virtual destructor).
    virtual ZORPTextCtrl* Create(ZORPTextCtrlEventHandler* handler, TraceLog* trace, HelpController* help,
                                 wxConfigBase* config, wxWindow* parent, int id, const wxString& value,
                                 const wxPoint& pos, const wxSize& size, long style) = 0;
};
