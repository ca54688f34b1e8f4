// The document behind one source text control: UTF-16 text in a ring of
// fixed-capacity blocks of whole lines, addressed by row/column and by
// character offset, with its undo history, encoding state, load and save,
// editing commands, pins and search. It talks to its views and to its host
// (the text control) only through the two small interfaces below, so it runs
// without a display.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TraceLog;

typedef char16_t wxChar16Unit;  // one UTF-16 code unit of the model's text

struct TextPosition {
    uint32_t row = 0;
    uint32_t column = 0;
    TextPosition() = default;
    TextPosition(uint32_t r, uint32_t c) : row(r), column(c) {}
    bool operator==(const TextPosition& o) const { return row == o.row && column == o.column; }
    bool operator!=(const TextPosition& o) const { return !(*this == o); }
    bool operator<(const TextPosition& o) const { return row < o.row || (row == o.row && column < o.column); }
    bool operator<=(const TextPosition& o) const { return !(o < *this); }
    bool operator>(const TextPosition& o) const { return o < *this; }
    bool operator>=(const TextPosition& o) const { return !(*this < o); }
};

struct TextRange {
    TextPosition from;
    TextPosition to;
};

// What the model asks of a view of the document. The editor view implements
// it; tests use a stub.
class TextEditorViewInterface {
public:
    virtual ~TextEditorViewInterface() = default;
    // Repaint the model's dirty line range, or everything when full.
    virtual void RepaintChanges(bool full) = 0;
    // The number of lines or the longest line may have changed.
    virtual void NotifyExtentChanged() {}
    virtual void ScrollBy(int rows, int columns) { (void)rows; (void)columns; }
    virtual void SetFocus() {}
    virtual unsigned GetTopLine() const { return 0; }
    virtual unsigned GetLeftColumn() const { return 0; }
    virtual void SetViewPosition(unsigned topLine, unsigned leftColumn) { (void)topLine; (void)leftColumn; }
    // Input method on (multi-byte encodings) or off (Western).
    virtual void AttachInputMethod(bool attach) { (void)attach; }
};

// What the model asks of its host (the text control). The defaults work on
// the model alone; message boxes and the clipboard go through the toolkit.
class wxTextEditorModel;
class TextEditorHost {
public:
    explicit TextEditorHost(wxTextEditorModel* model = nullptr) : m_model(model) {}
    virtual ~TextEditorHost() = default;
    void SetModel(wxTextEditorModel* model) { m_model = model; }

    // A message box; style holds the toolkit's wxICON_* / wxOK bits. Returns
    // the toolkit's answer code.
    virtual int ShowMessage(const wxString& text, const wxString& caption, long style);
    // Multi-byte text of the selection (system code page).
    virtual wxString GetStringSelection();
    virtual void GetSelection(long* from, long* to);
    // An undoable replacement of [from, to) by multi-byte text in the system
    // code page.
    virtual void Replace(long from, long to, const wxString& bytes);
    // Clipboard as byte strings (one byte per wxChar).
    virtual bool ClipboardHasText();
    virtual bool GetClipboardBytes(wxString& bytes);
    virtual bool SetClipboardBytes(const wxString& bytes);
    // Offered after a copy could not be converted.
    virtual void ChooseEncoding() {}

protected:
    wxTextEditorModel* m_model;
};

// A row marker. Kind 100 is the auto-insertion marker.
class TPinBase {
public:
    TPinBase(int kind, unsigned row, bool highlighted = false)
        : m_kind(kind), m_row(row), m_highlighted(highlighted) {}
    virtual ~TPinBase() = default;
    int m_kind;
    unsigned m_row;
    bool m_highlighted;
};

enum { AUTO_INSERTION_PIN_KIND = 100 };

class TBookmarkPin : public TPinBase {
public:
    explicit TBookmarkPin(unsigned row) : TPinBase(AUTO_INSERTION_PIN_KIND, row, false) {}
};

enum UndoRecordKind {
    UNDO_NONE = -1,
    INSERT = 0,
    DELETE = 1,
    MARK_BEGIN_INT = 2,
    MARK_END_INT = 3,
    MARK_BEGIN_EXT = 4,
    MARK_END_EXT = 5
};

struct UndoRecord {
    explicit UndoRecord(int k = UNDO_NONE) : kind(k) {}
    int kind;
    std::u16string text;  // inserted text (INSERT) or deleted text (DELETE)
    TextPosition from, to;
    TextPosition caretBefore, caretAfter;
    long autoInsBefore = -1, autoInsAfter = -1;
    unsigned topBefore = 0, leftBefore = 0, topAfter = 0, leftAfter = 0;
};

// One block of the text: whole lines only, at most kBlockUnits code units.
struct TextBlock {
    TextBlock* next = nullptr;
    TextBlock* prev = nullptr;
    std::unique_ptr<char16_t[]> text;
    uint32_t usedSize = 0;   // bytes
    uint32_t lineCount = 0;  // line breaks, + 1 for the last block
    // Start (code-unit index) of every line that begins in this block; kept
    // with the line count so row and offset look-ups never rescan the block.
    std::vector<uint32_t> lineStarts;
    // Slot in the model's block-start index (valid while that slot names this block).
    uint32_t startSlot = UINT32_MAX;

    uint32_t Units() const { return usedSize / 2; }
    const char16_t* Data() const { return text.get(); }
};

class wxTextEditorModel;

// A cursor over the text: a row and a column, with the block that holds the row.
class TextIterator {
public:
    TextIterator() = default;
    void Reset() { m_row = 0; m_column = 0; m_atEnd = false; }

    unsigned Row() const { return m_row; }
    unsigned Column() const { return m_column; }
    void SetColumn(unsigned c) { m_column = c; }
    bool AtEnd() const { return m_atEnd; }

    // Code unit at the (clamped) column, 0 at the end of the line/text.
    char16_t CharAt() const;
    // Clamps the column to the line's length.
    void ClampColumn();
    bool IsLastLine() const;
    bool IsAtLineEnd() const;
    bool Next();
    bool Previous();
    void NextWord();
    void PreviousWord();
    void ToLineEnd() { m_column = LineLength(false); }
    unsigned LineLength(bool withBreak) const;
    // The line without its break, TABs expanded; returns the displayed length.
    unsigned CopyLineExpandingTabs(std::u16string& out, unsigned tabWidth) const;
    const char16_t* LineStart() const;

private:
    friend class wxTextEditorModel;
    const wxTextEditorModel* m_model = nullptr;
    unsigned m_row = 0;
    unsigned m_column = 0;
    bool m_atEnd = false;
};

bool IsWordDelimiter(char16_t c);

class wxTextEditorModel {
public:
    enum { kBlockUnits = 32768, kInPlaceUnits = 28672, kOtherChunkUnits = 24576 };

    explicit wxTextEditorModel(TraceLog* trace = nullptr);
    virtual ~wxTextEditorModel();
    wxTextEditorModel(const wxTextEditorModel&) = delete;
    wxTextEditorModel& operator=(const wxTextEditorModel&) = delete;

    // --- host and views
    void SetHost(TextEditorHost* host) { m_host = host; }
    TextEditorHost* GetHost() { return m_host; }
    void AddView(TextEditorViewInterface* view);
    void RemoveView(TextEditorViewInterface* view);
    void SetActiveView(TextEditorViewInterface* view);
    TextEditorViewInterface* GetActiveView() const { return m_activeView; }
    void RefreshView();
    void RefreshAllViews(bool full);
    // While a hold lasts, views are not refreshed (a batch of edits asks for
    // it at every step); its end refreshes them all once.
    class ViewHold {
    public:
        explicit ViewHold(wxTextEditorModel* model) : m_model(model) { ++m_model->m_viewHold; }
        ~ViewHold() {
            if (--m_model->m_viewHold > 0) return;
            if (m_model->m_activeView) m_model->m_activeView->NotifyExtentChanged();
            m_model->RefreshAllViews(true);
        }
        ViewHold(const ViewHold&) = delete;
        ViewHold& operator=(const ViewHold&) = delete;

    private:
        wxTextEditorModel* m_model;
    };

    // --- storage
    void InsertWideText(const TextPosition& at, const char16_t* text, uint32_t byteCount, TextRange& changed);
    void DeleteWideText(const TextPosition& from, const TextPosition& to, TextRange& changed);
    unsigned GetLineCount() const;
    std::u16string ExtractText(const TextPosition& from, const TextPosition& to) const;
    std::u16string ExtractAllText() const;
    std::u16string ExtractSelectedText() const;
    TextIterator GetIterator(const TextPosition& pos) const;
    bool PositionToOffset(unsigned row, unsigned column, long& offset) const;
    bool OffsetToPosition(long offset, TextPosition& pos) const;
    long GetTextLength() const;  // code units
    unsigned LineLength(unsigned row, bool withBreak = false) const;
    std::u16string GetLineText(unsigned row) const;
    TextPosition EndPosition() const;  // end of the last line
    TextPosition Clamp(const TextPosition& pos) const;

    void SetTextChanged(bool changed) { m_textChanged = changed; }
    bool IsTextChanged() const { return m_textChanged; }
    bool IsModified() const { return m_undoPos != 0; }
    void NotifyLinesChanged(unsigned row, unsigned count, int kind);
    void ExtendDirtyLines(unsigned row, unsigned count);
    void ClearDirtyLines() { m_dirtyValid = false; m_dirtyFirst = m_dirtyEnd = 0; }
    bool GetDirtyLines(unsigned& first, unsigned& end) const {
        first = m_dirtyFirst; end = m_dirtyEnd; return m_dirtyValid;
    }
    // Checks every block invariant; for tests. Returns an empty string when sound.
    std::string CheckInvariants() const;
    unsigned GetBlockCount() const;

    // --- undo
    void PushRecord(UndoRecord* record);
    void MarkBeginInt() { PushRecord(new UndoRecord(MARK_BEGIN_INT)); }
    void MarkEndInt() { PushRecord(new UndoRecord(MARK_END_INT)); }
    void MarkBeginExt() { PushRecord(new UndoRecord(MARK_BEGIN_EXT)); }
    void MarkEndExt();
    bool CanUndo() const { return !m_undo.empty() && m_undoPos != 0; }
    bool CanRedo() const { return m_undoPos != m_undo.size(); }
    void Undo();
    void Redo();
    void FlushMarks();
    bool HasMarks() const;
    bool HasEmptyMarkPair() const;
    unsigned RemoveEmptyMarkPair();
    void RecordDelete(const TextPosition& from, const TextPosition& to);
    void SetRedoCaret(const TextPosition& pos);
    void RecordAutoInsertionPoint(long offset);
    bool CanMergeInsert(const UndoRecord& r) const;
    void MergeInsert(UndoRecord* r);
    // Text of the last failed assertion reported through the trace channel.
    const wxString& GetLastAssertion() const { return m_lastAssertion; }
    size_t GetUndoRecordCount() const { return m_undo.size(); }
    size_t GetUndoPosition() const { return m_undoPos; }
    const UndoRecord* GetUndoRecord(size_t i) const { return m_undo[i]; }

    // --- encodings, load and save
    bool LoadFile(const wxString& path, bool replayHistory);
    // Reads the file as LoadFile does (encoding, line ends, read-only and the
    // error on a failure) but hands its text over instead of keeping it, as
    // ExtractAllText would give it; the document stays empty. For a control
    // that holds the text itself.
    bool LoadFileInto(const wxString& path, std::u16string& text);
    // The same text as UTF-8, without a UTF-16 form where the file's bytes
    // allow it (single-byte code pages, well-formed UTF-8).
    bool LoadFileIntoUtf8(const wxString& path, std::string& text);
    // Where a load hands its UTF-8: the length in bytes, then the text in
    // pieces (none when the load fails). A single-byte text is converted
    // piece by piece, so that it needs no whole UTF-8 copy on the way.
    class Utf8Sink {
    public:
        virtual void Reserve(size_t bytes) = 0;
        virtual void Append(const char* bytes, size_t length) = 0;
        // A text converted whole.
        virtual void Take(std::string&& text) {
            Reserve(text.size());
            Append(text.data(), text.size());
        }

    protected:
        ~Utf8Sink() = default;
    };
    bool LoadFileIntoUtf8(const wxString& path, Utf8Sink& sink);
    bool SaveFile(const wxString& path);
    // The whole text in the document's code page, as SaveFile writes it.
    bool GetBytes(std::string& out, bool reportErrors);
    void InsertText(const TextPosition& at, const char* bytes, size_t length, bool inSystemCodePage);
    int DetectDeclaredEncoding(const char* bytes, size_t length);
    bool FindDataStart(TextPosition& command, TextPosition& after);
    bool IsInCommentOrString(const TextPosition& pos, int& depth) const;
    void ProtectGuillemets(std::u16string& text);
    int GetEncodingIndex() const { return m_encodingIndex; }
    void SetEncodingIndex(int index);
    long GetCodePage() const { return m_codePage; }
    int GetSystemEncodingIndex() const { return m_systemEncodingIndex; }
    long GetSystemCodePage() const { return m_systemCodePage; }
    // The code page InsertText reads text "in the system code page" in: a
    // single-byte document takes such text as its own bytes, as GetValue
    // gives them.
    long SystemTextCodePage() const {
        return m_encodingIndex > 40 || m_codePage <= 0 ? m_systemCodePage : m_codePage;
    }
    // The code page of the text that this document last put on or took from
    // the clipboard (the process-wide record is ::GetClipboardCodePage).
    long GetClipboardCodePage() const { return m_clipboardCodePage; }
    // The user picked another encoding for the document: sets the encoding
    // index, its code page and the document's clipboard code page.
    void ChooseEncodingIndex(int index);
    int GetLineEndStyle() const { return m_lineEndStyle; }
    void SetLineEndStyle(int style) { m_lineEndStyle = style; }
    std::u16string LineEnd() const;
    bool IsReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool IsLoading() const { return m_loading; }
    // Why the last load failed (empty after a good load).
    const wxString& GetLoadError() const { return m_loadError; }
    // Replaces the text by a message for the user (e.g. why the file could not
    // be loaded), without undo history, and leaves the model read-only so that
    // the message can never be saved over the file.
    void ShowLoadError(const wxString& text);
    // A reload that replayed the history had to drop edits that no longer fit.
    bool HistoryWasTruncated() const { return m_historyTruncated; }
    // Reads the file again in another encoding and replays the edits. When
    // some no longer fit the text read, mayDropEdits is asked first: false
    // reads the file back in the encoding it had, with every edit. True when
    // the encoding was changed.
    bool ReloadInEncoding(const wxString& path, int index, const std::function<bool()>& mayDropEdits);

    // --- editing commands, selection, caret
    void InsertChar(unsigned char c, bool literal = false);
    void DeleteForward();
    void DeleteBackward();
    void DeleteLine();
    void IndentLines(bool unindent);
    void Cut();
    void Copy();
    void Paste();
    bool CanCopy() const { return !IsSelectionEmpty(); }
    bool CanPaste();
    void ClearAll();
    void DeleteSelection();
    // Enter at the final line break typing added: the caret moves past it.
    bool SkipAddedFinalBreak();
    bool IsSelectionEmpty() const { return m_selFrom == m_selTo; }
    void ClearSelection();
    void BeginCaretMove();
    void UpdateSelection();
    void CaretLeft();
    void CaretRight();
    void CaretUp();
    void CaretDown();
    void CaretWordLeft();
    void CaretWordRight();
    void CaretLineHome();
    void CaretLineEnd();
    void CaretPageUp();
    void CaretPageDown();
    void CaretDocumentStart();
    void CaretDocumentEnd();
    void ScrollLineUp();
    void ScrollLineDown();
    void SetCaret(const TextPosition& pos);
    void SelectWordAtCaret();
    unsigned GetDisplayColumn(const TextPosition& pos) const;
    unsigned ColumnForDisplayColumn(unsigned row, unsigned displayColumn) const;
    void MoveCaretVertically(int rows, int columns);
    void SetExtendSelection(bool on) { m_extendSelection = on; }
    bool GetExtendSelection() const { return m_extendSelection; }
    // The view is dragging the auto-insertion marker with the mouse.
    void SetMarkerDrag(bool on) { m_markerDrag = on; }
    bool IsMarkerDrag() const { return m_markerDrag; }
    void SetKeepSelection(bool on) { m_keepSelection = on; }
    void SetInsertMode(bool on) { m_insertMode = on; }
    bool GetInsertMode() const { return m_insertMode; }
    void SetAutoIndent(bool on) { m_autoIndent = on; }
    void SetTabWidth(unsigned w) { m_tabWidth = w; }
    unsigned GetTabWidth() const { return m_tabWidth; }
    void SetLinesPerPage(unsigned n) { m_linesPerPage = n ? n : 1; }
    unsigned GetLinesPerPage() const { return m_linesPerPage; }

    TextPosition GetSelectionBegin();
    TextPosition GetSelectionEnd();
    TextPosition GetCaret() const { return m_caret; }
    void SetSelectionBegin(const TextPosition& p) { m_selFrom = p; }
    void SetSelectionEnd(const TextPosition& p) { m_selTo = p; }
    void SetCaretPosition(const TextPosition& p) { m_caret = p; }
    // The selection's ends as stored, without putting them in order.
    TextPosition GetRawSelectionFrom() const { return m_selFrom; }
    TextPosition GetRawSelectionTo() const { return m_selTo; }

    // --- pins
    void AddPin(TPinBase* pin);
    int FindFirstPinFromRow(unsigned row) const;
    int FindFirstPinInRange(unsigned from, unsigned to) const;
    int FindPin(unsigned row, int kind) const;
    void RemovePin(unsigned row, int kind);
    size_t GetPinCount() const { return m_pins.size(); }
    const TPinBase* GetPin(size_t i) const { return m_pins[i]; }
    long SetAutoInsertionPin(long offset);
    long GetAutoInsertionPin() const;

    // --- find and replace
    bool FindNext(bool quiet);
    bool DoFindText(const wxString& text, unsigned fromRow, unsigned fromColumn, bool matchCase,
                    bool wholeWord, bool wrap, TextPosition& matchStart, TextPosition& matchEnd);
    bool DoFindWide(const std::u16string& pattern, unsigned fromRow, unsigned fromColumn, bool matchCase,
                    bool wholeWord, bool wrap, TextPosition& matchStart, TextPosition& matchEnd);
    bool ReplaceSelection(const wxString& text);
    // The Replace All button: replace the current selection, then every
    // further match, until the search reaches its start. Returns the number of
    // replacements.
    unsigned ReplaceAll(const wxString& text);
    void GoToPosition(unsigned row, int column);
    void InitializeFind(int row, int column);
    void SetFindString(const wxString& s) { m_findString = s; }
    const wxString& GetFindString() const { return m_findString; }
    bool IsFindWrapped() const { return m_findWrapped; }

    // Process-wide settings of the find dialog.
    static bool s_matchCase;
    static bool s_wholeWord;

private:
    friend class TextIterator;
    void CaretByWord(bool forward);
    // storage helpers
    TextBlock* NewBlock();
    void Recount(TextBlock* b) const;
    bool IsLast(const TextBlock* b) const { return b->next == m_head; }
    TextBlock* First() const { return m_head->next; }
    TextBlock* LocateRow(unsigned row, unsigned& firstRow) const;
    // Block holding a code-unit offset (or the last block), with its first row and offset.
    TextBlock* LocateOffset(long offset, unsigned& firstRow, long& base) const;
    // Slot of the first block whose rows (or offsets) reach past key, or of the last block.
    size_t FindStart(bool byRow, long key) const;
    // b's text changed: the starts of the blocks after it are stale.
    void BlockChanged(const TextBlock* b) const;
    void SetUnits(TextBlock* b, uint32_t units);
    bool KeepsLineBreaks(const TextBlock* b, uint32_t idx, const char16_t* units, uint32_t n) const;
    void ShiftLineStarts(TextBlock* b, uint32_t index, long delta) const;
    // Block and code-unit index of the clamped position.
    TextBlock* Locate(const TextPosition& pos, uint32_t& index, TextPosition* clamped) const;
    void SetBlockText(TextBlock* b, const char16_t* p, size_t n);
    void RemoveBlock(TextBlock* b);
    TextBlock* InsertBlockAfter(TextBlock* b);
    // Spreads text over b and new blocks after it; returns the last block used.
    TextBlock* Distribute(TextBlock* b, std::u16string& text, int cutMessage, bool& cut);
    size_t ChunkEnd(const std::u16string& text, size_t start, size_t limit, bool& overlong) const;
    void RepairBoundaries(TextBlock* b);
    void ReportOverlong(int which);
    unsigned LineStartInBlock(const TextBlock* b, unsigned localRow) const;
    unsigned LineLengthIn(const TextBlock* b, unsigned localRow, bool withBreak) const;

    // undo helpers
    void ApplyRecord(UndoRecord* r);
    void RevertRecord(UndoRecord* r);
    void ReapplyRecord(UndoRecord* r);
    void UndoStep();
    void RedoStep();
    void NoteBefore(UndoRecord* r);
    void NoteAfter(UndoRecord* r);
    void DiscardRedo();

    // encoding helpers
    void InitEncodingState();
    bool ConvertToWide(const std::string& bytes, long codePage, std::u16string& out, int& error);
    // A loaded text as UTF-8, its code part (the bytes before codeEnd) with
    // guillemet codes 1 and 2 made guillemets and lineEnd after a last line
    // without one; fails as ConvertToWide does, before out gets anything.
    // May take data over.
    bool ConvertLoadedToUtf8(std::string& data, size_t codeEnd, long codePage, const std::string& lineEnd,
                             Utf8Sink& out, int& error);
    void InsertBytes(const TextPosition& at, std::string data, bool inSystemCodePage);
    bool ConvertFromWide(const std::u16string& text, long codePage, std::string& out, bool& unmappable);
    long EffectiveCodePage() const;
    void PushInsert(const TextPosition& at, std::u16string&& text);

    // editing helpers
    void FinishEdit();
    void FinishCaretMove();
    void OrderSelection();
    void RecordInsertWide(const TextPosition& at, const std::u16string& text, bool mergeAllowed, bool forceMerge);

    TextBlock* m_head;
    // Start row and code-unit offset of each block of a leading run of the
    // list: extended on demand, cut back at the first changed block, so that
    // look-ups near the last edit need no walk from the first block.
    struct BlockStart {
        TextBlock* block;
        unsigned row;
        long offset;
    };
    mutable std::vector<BlockStart> m_starts;
    mutable unsigned m_totalLines = 0;
    long m_totalUnits = 0;
    TraceLog* m_trace;
    TextEditorHost m_defaultHost;
    TextEditorHost* m_host;
    std::vector<TextEditorViewInterface*> m_views;
    TextEditorViewInterface* m_activeView = nullptr;
    int m_viewHold = 0;
    std::vector<TPinBase*> m_pins;
    std::vector<UndoRecord*> m_undo;
    size_t m_undoPos = 0;

    int m_lineEndStyle = 0;
    int m_encodingIndex = -1;
    long m_codePage = -1;
    int m_systemEncodingIndex = 2;
    long m_systemCodePage = 1252;
    long m_clipboardCodePage = 1252;

    bool m_leadPending = false;
    // The text's length after typing added its final line break (-1: none);
    // Enter right before that break moves past it instead of adding another.
    long m_autoBreakLength = -1;
    bool m_dbcsComplete = false;
    bool m_needBackslash = false;
    unsigned char m_leadByte = 0, m_trailByte = 0;

    bool m_textChanged = false;
    bool m_dirtyValid = false;
    unsigned m_dirtyFirst = 0, m_dirtyEnd = 0;

    TextPosition m_caret;
    unsigned m_preferredColumn = 0;
    TextPosition m_selFrom, m_selTo;
    TextPosition m_caretBeforeMove;
    TextPosition m_prevSelFrom, m_prevSelTo;
    bool m_extendSelection = false;
    bool m_keepSelection = false;
    bool m_markerDrag = false;
    unsigned m_linesPerPage = 1;
    bool m_readOnly = false;
    bool m_insertMode = true;
    bool m_autoIndent = true;
    unsigned m_tabWidth = 4;
    bool m_loading = false;
    std::u16string* m_loadInto = nullptr;  // where LoadFileInto takes the text
    Utf8Sink* m_loadIntoUtf8 = nullptr;  // where LoadFileIntoUtf8 takes it
    bool m_overlongReported = false;
    wxString m_loadError;
    wxString m_lastAssertion;
    bool m_historyTruncated = false;
    // Asked by a replaying load before it drops edits (none: they are dropped).
    std::function<bool()> m_mayDropEdits;
    bool m_replayRefused = false;  // the last replay stopped, keeping the edits

    TextPosition m_findStart;
    bool m_findWrapped = false;
    wxString m_findString;
};

// Free functions of the encoding layer.
int DetectLineEndStyle(const char* bytes, size_t length);
int CodePageToEncodingIndex(long codePage);
// Windows code page of an encoding-list index (0..52); 1252 for the rest.
long EncodingIndexToCodePage(int index);
// Byte offset of the data-start command (STARTLM, STARTDBM, STARTXML,
// STARTTPM) in a multi-byte text, or -1.
long FindDataStartCommand(const char* text, size_t length);
void RestoreGuillemets(std::string& bytes);
// Lexer encoding type of an index (character split) and its backslash variant.
long EncodingIndexToLexerType(int index);
long EncodingIndexToEscapeLexerType(int index);
bool IsBackslashFamily(int index);

// The list of encodings the user may choose from.
extern std::vector<wxString> gEncodingNames;
extern std::vector<wxString> gEncodingDeclarations;
extern std::vector<int> gEncodingIndexes;
// Fills the lists once per process for the given system code page.
void BuildEncodingList(long systemCodePage);
// The rows admitted for a system code page (what BuildEncodingList stores).
void ComputeEncodingList(long systemCodePage, std::vector<wxString>& names, std::vector<wxString>& declarations,
                         std::vector<int>& indexes);
