// ZORPTextCtrl over the toolkit's styled text control. The control holds the
// text in UTF-8 and counts bytes; the interface speaks byte strings in the
// document's or the system code page and counts UTF-16 code units. Encoding,
// detection, load and save go through a headless text model of zorptext used
// as a codec; undo, marks and the auto-insertion point are kept here so that
// they mean what the own control's do.
#pragma once

#include "LineUnitIndex.h"
#include "ui/ZORPTextCtrl.h"

#include <wx/weakref.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class wxStyledTextCtrl;
class wxStyledTextEvent;
class wxTextEditorModel;
class SourcePainter;

extern const char* const ZORPTextNatVersion;

class NativeTextCtrl : public ZORPTextCtrl {
public:
    NativeTextCtrl(ZORPTextCtrlEventHandler* handler, TraceLog* trace, HelpController* help, wxConfigBase* config,
                   wxWindow* parent, int id, const wxString& value, const wxPoint& pos, const wxSize& size,
                   long style);
    ~NativeTextCtrl() override;

    int GetLineEndStyle() override;
    int GetCharEncoding() override;
    int GetCodePage() override;
    int GetSystemCharEncoding() override;
    int GetSystemCodePage() override;
    long GetValueCodePage(bool systemCodePage) override { return TargetCodePage(systemCodePage); }
    void SetCharEncoding(int encoding) override;
    wxString GetValue(bool systemCodePage, bool keepGuillemetCodes) override;
    int ValueCodePagesAgree() override;
    void SetValue(const wxString& text, bool inSystemCodePage) override;
    void SpliceValue(const wxString& text, bool inSystemCodePage) override;
    void SpliceRange(long from, long length, const wxString& text) override;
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
    std::u16string GetWideText() override;

private:
    enum Kind { INSERT_TEXT, DELETE_TEXT, BEGIN_INT, END_INT, BEGIN_EXT, END_EXT };
    struct Record {
        Kind kind = INSERT_TEXT;
        long pos = 0;      // byte position in the control
        std::string text;  // UTF-8 inserted or deleted
        long caretBefore = 0, caretAfter = 0;
        int autoBefore = -1, autoAfter = -1;  // line of the auto-insertion marker
        bool typed = false;
    };

    // --- codec (zorptext's model, headless)
    std::u16string Decode(const wxString& bytes, bool inSystemCodePage);
    std::u16string DecodeSearchText(const wxString& bytes);
    wxString Encode(const std::u16string& text, long codePage, bool protect, bool restore, const char* caption,
                    bool lineMessage);
    long TargetCodePage(bool systemCodePage);
    // Where the data part starts: a byte offset in the control's UTF-8 (its
    // length when there is none), and the same place in UTF-16 units.
    static size_t DataStartBytes(const char* utf8, size_t length);
    size_t DataStartUnits() const;
    void EmptyCodec();
    int ShowMessage(const wxString& text, const wxString& caption, long style);

    // --- text of the control
    std::string Raw(long from, long to) const;
    std::u16string Wide(long from, long to) const;
    long ByteLength() const;
    // Replaces [from, to) bytes by UTF-8 text, as one recorded edit or none.
    void Edit(long from, long to, const std::string& text);
    void PutText(const std::u16string& text);  // whole text, no undo
    void PutUtf8(const std::string& utf8);
    // The text emptied for one put without undo or notifications; EndPut
    // takes BeginPut's answer.
    int BeginPut();
    void EndPut(int mask);
    class LoadSink;
    bool PutPreloaded(const wxString& path, LoadSink& sink);
    // The text ends with a line break after an insertion, as in the own control.
    void EnsureFinalBreak();
    // Enter at the final line break EnsureFinalBreak added: the caret moves
    // past it. False when that is not the case.
    bool SkipAddedFinalBreak();
    // Inserts system-code-page bytes at the caret; returns the UTF-8 length.
    long InsertAtCaret(const wxString& text);
    // System-code-page bytes as the control's UTF-8.
    std::string DecodeToUtf8(const wxString& bytes);
    // Replace of the interface on byte positions, with UTF-8 text.
    void ReplaceBytes(long a, long b, const std::string& utf8);
    // The splices' one edit: bytes [a, b) give way to UTF-8 text (a final
    // line break added where the text would end without one), one undo
    // step; the control keeps caret, selection and scroll position with the
    // text around them.
    void SpliceBytes(long a, long b, std::string utf8);

    // --- positions (UTF-16 line starts are counted when first asked for)
    long LineStartUnits(int line) const;
    long ByteToUnits(long bytePos) const;
    long UnitsToByte(long units) const;
    // The line holding a UTF-16 position: the last one starting at or before it.
    int LineOfUnits(long units) const;
    // The UTF-16 length of the whole text.
    long TotalUnits() const;
    // The index knows the starts up to the line (or the last line).
    void KnowLinesThrough(int line) const;
    // Brings the known line starts up to date after n bytes went in at pos
    // (n 0: a deletion there) that changed the text by delta units.
    void UpdateLineStarts(long pos, long n, long delta, int linesAdded);
    // The UTF-16 length of the line's bytes, its break included.
    long LineUnits(int line) const;

    // --- undo
    void Push(const Record& r);
    void PushMark(Kind kind);
    void Revert(const Record& r);
    void Reapply(const Record& r);
    void ApplyRaw(long pos, long removeLength, const std::string& text);
    int AutoLine() const;
    void SetAutoLine(int line);
    void Notify();

    // --- find (the own control's rules: match case, whole word, one wrap
    // that ends at the find start)
    class Finder;
    // Byte position of the first match at or after from whose start lies
    // before limit, or -1; *end gets the byte after it.
    long SearchBytes(const std::u16string& pattern, long from, long limit, bool matchCase, bool wholeWord,
                     long* end);
    // From a byte position: forward, then once from the text's start to the
    // find start; the first match's byte position or -1.
    long FindFrom(const std::u16string& pattern, long from, bool matchCase, bool wholeWord, bool wrap, long* end);
    bool FindNextMatch(bool quiet);
    // Scrolls a found row into view, a third down the window.
    void ShowFoundRow(int row);
    // Caret and selection moves of find and replace. During a Replace All
    // the caret moves without scrolling and a found match is only noted:
    // selecting it in the control would claim the primary selection each time.
    void MoveCaret(long pos);
    void Select(long anchor, long caret);
    void GetFindSelection(long* start, long* end, long* caret) const;
    // Selects the last match noted and scrolls to it.
    void EndReplaceAll();
    bool ReplaceSelectedText(const std::string& utf8);
    // Replace All's finds and replacements after its first pass, each as the
    // dialog's loop of FindNext and ReplaceSelection would make it (the same
    // matches, undo steps and find state), with the control's text changed
    // once per pass over the text instead of once per match. Stops before
    // the find that fails; 0 and nothing changed where the loop's own steps
    // are needed (a read-only text, a line break in either text, a text
    // without a final line break). Returns the number of replacements.
    unsigned ReplaceFoundMatches(const std::string& utf8);
    // The matches noted by ReplaceFoundMatches (control position, length)
    // replaced in the control's text in one edit; not recorded (their undo
    // steps are).
    void MakeReplacements(std::vector<std::pair<long, long>>& matches, const std::string& utf8);
    void PresentFind(bool replace);
    // Reads the file again in the encoding of the list index; edits that
    // still fit the new text are applied again.
    // The file read again in the encoding with the edits replayed while they
    // fit; before any is dropped mayDropEdits is asked (false: back to the
    // encoding it had, every edit kept). True when the encoding changed.
    bool ReloadInEncoding(int index, const std::function<bool()>& mayDropEdits);

    // --- events
    void OnModified(wxStyledTextEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnStyleNeeded(wxStyledTextEvent& event);
    void OnClipboardPaste(wxStyledTextEvent& event);
    // 0 the token classes' colours, 1 every class grey (a text cut at the size limit).
    void SetColourScheme(int scheme);  // 0 colours, 1 grey (a text shown cut short)

    ZORPTextCtrlEventHandler* m_handler;
    TraceLog* m_trace;
    HelpController* m_help;
    wxConfigBase* m_config;
    wxWeakRef<wxStyledTextCtrl> m_stc;
    std::unique_ptr<wxTextEditorModel> m_codec;
    std::unique_ptr<SourcePainter> m_painter;
    wxString m_filename;
    bool m_readOnly = false;
    bool m_truncated = false;
    int m_scheme = -1;  // the colour scheme in place

    std::vector<Record> m_undo;
    size_t m_undoPos = 0;
    bool m_applying = false;  // undo/redo or a load: not recorded
    // The text's final line break was added after typing at the end; Enter
    // right before it moves past it instead of making a second one.
    bool m_autoBreak = false;
    int m_interface = 0;      // inside an interface call: edits are not typing
    std::string m_pendingDelete;
    int m_autoKnown = -1;

    std::unique_ptr<Finder> m_finder;
    wxString m_findString;     // system code page bytes
    wxString m_searchKey;      // the last search text converted, and its UTF-16 form
    std::u16string m_searchWide;
    long m_findStart = 0;      // UTF-16 units
    bool m_findWrapped = false;
    long m_findCaret = -1;     // caret after the last found match (bytes)
    bool m_replacingAll = false;
    bool m_found = false;  // a match noted during Replace All, not yet selected
    long m_foundAnchor = 0, m_foundCaret = 0;

    // A cache of what the control's text answers: filled in by queries.
    mutable textnat::LineUnitIndex m_lineStarts;
    mutable long m_totalUnits = -1;  // -1: not counted since the text was put
    long m_deleteUnits = 0;  // UTF-16 units of the text about to be deleted
};
