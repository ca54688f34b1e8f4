// The own implementation of ZORPTextCtrl: ZORPTextCtrlImpl forwards every
// operation to TextCtrl, which owns the text model and its editor view and
// passes the view's events on to the creator's event handler.
#pragma once

#include "TextEditorModel.h"
#include "ui/ZORPTextCtrl.h"

#include <wx/string.h>

// Names alone are enough here because the declarations below use these types only through pointers
// and references. Code that calls into one of them must include its full header. The two base
// classes cannot be treated this way, since deriving from a type needs its complete definition.
class wxConfigBase;
class wxKeyEvent;
class wxMouseEvent;
class wxWindow;
class HelpController;
class wxFile;
class TraceLog;
class wxTextEditorView;

// The library's version string and the process-wide file-size limit.
extern const char* const ZORPTextVersion;  // "7.0.1"
// The limit is held once for the process, not per control, so applying one control's configuration
// changes what every other control gets from these two getters.
double ZORPTextGetMaxSizeMegs();
long ZORPTextGetMaxSizeBytes();
// Applies the "maxsize_megs" value of config (1.0 .. 5.0, else ignored) and
// recomputes the byte limit.
void ZORPTextApplySizeLimit(wxConfigBase* config);
// Back to the limit the library starts with (tests).
void ZORPTextResetSizeLimit();
// Tells the user that only the first part of file was loaded, read-only, unless
// the configuration says not to; "Don't Warn in the Future." records that.
void ZORPTextPromptFileTooLarge(wxWindow* parent, wxConfigBase* config, const wxString& file);
// The first part of an over-limit file as a byte string: up to the size limit,
// ending at the first zero byte as a C string would. Closes the file.
wxString ZORPTextReadFirstPart(wxFile& file);

// Plays two roles. Through the TextEditorHost overrides the model can ask for the selection, the
// clipboard or a message box without knowing the window classes, while the remaining public
// methods serve ZORPTextCtrlImpl and the view.
class TextCtrl : public TextEditorHost {
public:
    TextCtrl(ZORPTextCtrlEventHandler* handler, TraceLog* trace, HelpController* help, wxConfigBase* config,
             ZORPTextCtrl* owner, wxWindow* parent, int id, const wxString& value, const wxPoint& pos,
             const wxSize& size);
    ~TextCtrl() override;

    int GetLineEndStyle();
    int GetCharEncoding();
    int GetCodePage();
    int GetSystemCharEncoding();
    int GetSystemCodePage();
    void SetCharEncoding(int encoding);
    wxString GetValue(bool systemCodePage, bool keepGuillemetCodes);
    void SetValue(const wxString& text, bool inSystemCodePage);
    int GetLineLength(long line);
    wxString GetLineText(long line);
    int GetNumberOfLines();
    bool IsModified();
    bool IsEditable();
    // An override, so the model can call it as well as the outer control. Both ends come back
    // through the pointers.
    void GetSelection(long* from, long* to) override;
    wxString GetStringSelection() override;
    void Clear();
    void Replace(long from, long to, const wxString& value) override;
    void Remove(long from, long to);
    bool LoadFile(const wxString& file);
    bool SaveFile(const wxString& file);
    void DiscardEdits();
    void WriteText(const wxString& text);
    void AppendText(const wxString& text);
    // The result is a single offset, while PositionToXY reports success as a bool and delivers its
    // pair through x and y. Test that bool before using the two values.
    long XYToPosition(long x, long y);
    bool PositionToXY(long pos, long* x, long* y);
    void ShowPosition(long pos);
    void Copy();
    void Cut();
    void Paste();
    bool CanCopy();
    bool CanCut();
    bool CanPaste();
    void Undo();
    void Redo();
    bool CanUndo();
    bool CanRedo();
    void SetInsertionPoint(long pos);
    void SetInsertionPointEnd();
    long GetInsertionPoint();
    long GetLastPosition();
    void SetSelection(long from, long to);
    void SetEditable(bool editable);
    void MarkBegin();
    void MarkEnd();
    void FlushMarks();
    bool HasMarks();
    bool HasEmptyMarkPair();
    unsigned RemoveEmptyMarkPair();
    void ShowPositionCenteredVertically(long pos);
    void ScrollToExtremeLeft();
    int GetFirstVisibleLineNumber();
    void SetFirstVisibleLineNumber(int line);
    wxString GetWordNearestPosition();
    void ShowSelectionDespiteFocus(bool show);
    // Only records the name. Nothing is loaded, saved or renamed, and the text and its modified
    // state stay as they are.
    void SetFilename(const wxString& name) { m_filename = name; }
    wxString GetFilename() { return m_filename; }
    wxWindow* GetWindow();
    // One entry point for both dialogs: replace selects between what ZORPTextCtrlImpl offers as
    // PresentFindDialog and PresentReplaceDialog.
    void PresentFindDialog(bool replace);
    // Returns a long, whereas the method of the same name in ZORPTextCtrlImpl returns nothing, so
    // callers of the public interface never see this result.
    long SetAutoInsertionPoint(long pos);
    long GetAutoInsertionPoint();
    void ChooseEncoding() override;
    void InitializeFind(long pos);
    long FindText(const wxString& text, long from, bool matchCase, bool wholeWord, bool wrap);

    // Host calls of the view.
    void OnMouseEvent(wxMouseEvent& event);
    // The handlers in this group have to be public because the view is a separate class and no
    // friend is declared.
    void OnChar(wxKeyEvent& event);
    void OnSetFocus();
    void NotifyTextChanged();
    void MarkTextContentChanged(bool changed);
    // MarkBeginInt and MarkEndInt are separate from MarkBegin and MarkEnd, and ZORPTextCtrlImpl
    // has no method of either name, so users of the public interface cannot call them directly.
    void MarkBeginInt();
    void MarkEndInt();
    void SetTextColorScheme(int scheme);

    // Model host: messages and the clipboard.
    int ShowMessage(const wxString& text, const wxString& caption, long style) override;
    bool ClipboardHasText() override;
    // The wxString carries bytes here, not decoded text, so its length need not equal the number
    // of characters. The bool reports the outcome and the data arrives through the reference.
    bool GetClipboardBytes(wxString& bytes) override;
    bool SetClipboardBytes(const wxString& bytes) override;

    // Hands out the pointer without giving up ownership: callers must not delete the model, nor
    // keep the pointer beyond the life of this object. The same goes for GetView.
    wxTextEditorModel* GetModel() { return m_model; }
    wxTextEditorView* GetView() { return m_view; }
    ZORPTextCtrl* GetOwner() { return m_owner; }
    wxConfigBase* GetConfig() { return m_config; }
    TraceLog* GetTrace() { return m_trace; }
    // The text in the control was cut at the size limit: never saved over its file.
    void SetTruncated(bool truncated) { m_truncated = truncated; }
    bool IsTruncated() const { return m_truncated; }

    // Takes the same flag as GetValue and as GetValueCodePage in the outer class. Use one value
    // for all of them when pairing bytes with their code page.
    long TargetCodePage(bool systemCodePage);

private:
    // Takes text by value, so the conversion can alter its own copy without touching the caller's
    // string. The neighbouring protect and restore flags are both plain bools, so the compiler
    // will not notice if they are swapped.
    wxString ConvertOut(std::u16string text, long codePage, bool protect, bool restore, const char* caption,
                        bool lineMessage);

    ZORPTextCtrlEventHandler* m_handler;
    TraceLog* m_trace;
    HelpController* m_help;
    wxConfigBase* m_config;
    ZORPTextCtrl* m_owner;
    wxString m_filename;
    // Neither m_model nor m_view has an initialiser here, unlike the last two fields, so the
    // constructor must set both before anything reads them.
    wxTextEditorModel* m_model;
    wxTextEditorView* m_view;
    // Starts at -1, which cannot be a character offset, so it stays distinct from position 0 at
    // the start of the text.
    long m_autoInsertion = -1;
    bool m_truncated = false;
};

// Holds a TextCtrl instead of deriving from it, which keeps the model's host calls and the view's
// event handlers out of the interface that creators see.
class ZORPTextCtrlImpl : public ZORPTextCtrl {
public:
    // Takes the same arguments as TextCtrl except owner, the role this object itself fills.
    ZORPTextCtrlImpl(ZORPTextCtrlEventHandler* handler, TraceLog* trace, HelpController* help, wxConfigBase* config,
                     wxWindow* parent, int id, const wxString& value, const wxPoint& pos, const wxSize& size);
    ~ZORPTextCtrlImpl() override;

    int GetLineEndStyle() override;
    int GetCharEncoding() override;
    int GetCodePage() override;
    int GetSystemCharEncoding() override;
    int GetSystemCodePage() override;
    long GetValueCodePage(bool systemCodePage) override;
    void SetCharEncoding(int encoding) override;
    wxString GetValue(bool systemCodePage, bool keepGuillemetCodes) override;
    void SetValue(const wxString& text, bool inSystemCodePage) override;
    int GetLineLength(long line) override;
    wxString GetLineText(long line) override;
    int GetNumberOfLines() override;
    bool IsModified() override;
    bool IsEditable() override;
    void GetSelection(long* from, long* to) override;
    wxString GetStringSelection() override;
    void Clear() override;
    void Replace(long from, long to, const wxString& value) override;
    void Remove(long from, long to) override;
    bool LoadFile(const wxString& file) override;
    bool SaveFile(const wxString& file) override;
    void DiscardEdits() override;
    void WriteText(const wxString& text) override;
    void AppendText(const wxString& text) override;
    long XYToPosition(long x, long y) override;
    bool PositionToXY(long pos, long* x, long* y) override;
    void ShowPosition(long pos) override;
    void Copy() override;
    void Cut() override;
    void Paste() override;
    bool CanCopy() override;
    bool CanCut() override;
    bool CanPaste() override;
    void Undo() override;
    void Redo() override;
    bool CanUndo() override;
    bool CanRedo() override;
    void SetInsertionPoint(long pos) override;
    void SetInsertionPointEnd() override;
    long GetInsertionPoint() override;
    long GetLastPosition() override;
    void SetSelection(long from, long to) override;
    void SetEditable(bool editable) override;
    void MarkBegin() override;
    void MarkEnd() override;
    // TextCtrl declares no counterpart for this method or the three after it, so they cannot be
    // plain calls to a host method of the same name.
    void UndoToMark() override;
    void RedoToMark() override;
    bool CanUndoToMark() override;
    bool CanRedoToMark() override;
    void FlushMarks() override;
    bool HasMarks() override;
    bool HasEmptyMarkPair() override;
    unsigned RemoveEmptyMarkPair() override;
    wxString GetVersionString() override;
    void ShowPositionCenteredVertically(long pos) override;
    void ScrollToExtremeLeft() override;
    int GetFirstVisibleLineNumber() override;
    void SetFirstVisibleLineNumber(int line) override;
    wxString GetWordNearestPosition() override;
    void SetTextColor(int colour) override;
    void ShowSelectionDespiteFocus(bool show) override;
    void SetFilename(const wxString& name) override;
    wxString GetFilename() override;
    wxWindow* GetWindow() override;
    void PresentFindDialog() override;
    void PresentReplaceDialog() override;
    bool CanPresentFindDialog() override;
    bool CanPresentReplaceDialog() override;
    void SetAutoInsertionPoint(long pos) override;
    long GetAutoInsertionPoint() override;
    void ChooseEncoding() override;
    void InitializeFind(long pos) override;
    long FindText(const wxString& text, long from, bool matchCase, bool wholeWord, bool wrap) override;
    // Returns UTF-16 code units, so size() can exceed the number of characters: U+1F600 takes two
    // units. Unlike GetValue, it has no code page flag to choose.
    std::u16string GetWideText() override;

    // Not part of the interface: 0 normal colours, 1 every class in black.
    void SetTextColorScheme(int scheme);
    // Gives access to what the interface lacks, such as GetModel, GetView and SetTruncated. The
    // caller does not become the owner.
    TextCtrl* GetHost() { return m_host; }

private:

    ZORPTextCtrlEventHandler* m_handler;
    TraceLog* m_trace;
    HelpController* m_help;
    wxConfigBase* m_config;
    wxWindow* m_parent;
    TextCtrl* m_host;
    // A separate field from the one in TextCtrl, with the same starting value of -1. Setting one
    // does not change the other by itself.
    long m_autoInsertion = -1;
};
