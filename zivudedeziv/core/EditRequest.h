// The state of one edit request, without a window: the edited text and the
// measures of the cursor, the name lists the command dialogs read, and the
// result fields a builder writes. MyMenu (the request's menu) derives from it;
// everything here runs without a display. Positions and lengths are
// character counts in m_text.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

class ColorKeyCollection;
class ColorListCollection;
class FontCollection;
class GEPKeyCollection;
class HelpController;
class MyTextCtrl;
class TextRightClickHandler;
class TraceLog;
class wxConfigBase;
class wxWindow;
class ZORPProject;
class ZORPToken;
class ZORPTokenIterator;
class ZORPRenderClient;

// Large-font rule: characters 16 high or more, or a caption 30 high or more,
// give large fonts with extras 27 when the caption is above 30, else 20.
struct LargeFontMeasure {
    bool large;
    int extra;
};
LargeFontMeasure ComputeLargeFont(int charHeight, int captionHeight);

// "\n", "\r\n", "\r" for eol modes 1, 2, 3; empty for any other value.
wxString LineEndForMode(int eolMode);

class EditRequest {
public:
    // A bare request: every field empty, 0 or false; copies nothing.
    EditRequest();
    // The request of one edit: copies what it needs from the handler and builds
    // the handler's derived lists once per process.
    EditRequest(TextRightClickHandler* handler, int charWidth, int charHeight, int captionHeight);
    virtual ~EditRequest();
    EditRequest(const EditRequest&) = delete;
    EditRequest& operator=(const EditRequest&) = delete;

    // ---- derived lists (once per process, again after the flag is cleared)
    static void BuildDerivedLists(TextRightClickHandler* handler);
    static void ClearDerivedListsBuilt();
    static bool AreDerivedListsBuilt();
    void CollectCustomListColors();

    // ---- job information and name lists
    void ReadJobInformation(TextRightClickHandler* handler);

    // ---- command-text utilities
    int ParseCommandOperands(wxString& text, wxArrayString& operands, bool cutTrailing);
    void AppendStrings(int lastIndex, wxString& out, const wxArrayString& words);
    void CollectRestOfLine();
    // Lexes the part of m_text the context step found safe to lex from
    // (m_scanFrom) to its end (m_scanTo) into `it`, the tokens at their
    // whole-text positions (what precedes the part stands as blanks ending in
    // a line break), and gives the part's start and end. False when no part
    // is known or `at` lies outside it (then the caller lexes the whole
    // text). A reading that reaches the part's first or last token may differ
    // from the whole lex there and reads the whole text instead.
    bool LexPart(ZORPTokenIterator& it, int mask, size_t at, size_t& partStart, size_t& partEnd) const;
    // CollectRestOfLine over `it` from `from`; false when it reaches a token
    // ending at `cut` or the iterator's end before `cut`.
    bool ReadRestOfLine(ZORPTokenIterator& it, size_t from, size_t cut);

    // ---- refusal messages ("Unable to ZivudEdeziv")
    void ShowParamsNotOnSameLineError(const wxString& keyword);
    void ShowParamsError(const wxString& keyword);
    void ShowNotEnoughParamsError(const wxString& keyword);
    void ShowZivudEdezivError(const wxString& keyword, const wxString& message);
    void ShowInsideRPEError();

    // ---- name tests
    bool IsFontName(wxString& name);
    bool IsListedName(const wxString& name);
    bool ContainsListedName(const wxString& text);
    bool IsGEPName(const wxString& name);
    bool IsColorSpec(const wxString& value);
    bool IsPatternSpec(const wxString& value);
    bool IsBATName(const wxString& name);
    bool IsIndexFontName(wxString name);
    bool IsIndexColorName(wxString name);
    bool IsIndexBATName(wxString name);
    bool IsColorValue(wxString value);
    bool GetDataFieldKind(const wxString& name, int* kind);
    bool LookupOperand(wxString& word, int* index);
    bool IsKeywordOnlyCommand(const wxString& word);
    bool IsNoDialogCommand(const wxString& word);

    // ---- variable tests
    bool IsDatabaseFieldName(const wxString& name);
    bool IsKnownVariable(const wxString& name);
    bool IsStringVariable(const wxString& name);
    bool IsParamsVariable(const wxString& name);
    bool IsXMLSystemVariable(const wxString& name);
    bool IsCaretVariable(const wxString& name);
    bool IsNumericVariable(const wxString& name);
    bool IsIntegerVariable(const wxString& name);
    bool IsSystemVariable(const wxString& name);
    bool IsDateTimeVariable(const wxString& name);

    // ---- operand reading (backward from the iterator's position)
    // One numeric operand: a number, a numeric variable or a value keyword
    // with its own operands; `text` gets its (normalised) text.
    bool GetPreviousOperand(ZORPTokenIterator& it, bool wholeNumber, wxString& text);
    // One value operand with the transform keywords applied to it, as
    // " VAR1 (%d) FORMAT"; empty when there is none.
    wxString GetOperandExpression(ZORPTokenIterator& it);
    // Puts the operand expression in front of `expression`; false when a
    // transform keyword lacks its operands.
    bool CollectOperandExpression(ZORPTokenIterator& it, wxString& expression);
    // The MOVETO, MOVEH or MOVEHR command in front of the edited command; the
    // iterator stands on the command's first operand, `token`. An operand
    // that a line end cuts off is "-1".
    void ReadPrecedingMove(ZORPTokenIterator& it, ZORPToken& token, int* commentStart, wxString& textBetween,
                           wxString& firstValue, wxString& secondValue, wxString& arraySecondValue, bool* moveTo,
                           bool* moveH, bool* moveHR);
    // The message line for a bad entry value (empty when acceptable); the
    // value is trimmed in place. `label` is the field's label as shown.
    wxString CheckParameterText(wxString& value, const wxString& label, bool wholeNumber, double minimum,
                                double maximum);

    // ---- value validators (boxes through ShowMessage)
    bool CheckParentheses(wxString value, const wxString& fieldName);
    wxString ToStringOperand(const wxString& value, const wxString& fallback, const wxString& errorValue);
    bool CheckIntegerValue(wxString value, long* out, const wxString& fieldName, int minimum, int maximum, char sign);
    wxString ToIntegerOperand(const wxString& value, const wxString& fallback, const wxString& errorValue);
    bool CheckNumberValue(wxString value, double* out, const wxString& fieldName);
    wxString ToNumberOperand(const wxString& value, const wxString& fallback, const wxString& errorValue);
    // True when the value ends with a keyword (an operand expression); the
    // message is then set when that expression is not valid.
    bool CheckStringValue(const wxString& value, const wxString& fieldName, wxString& message);

    // ---- the edit action's owner search and the three splices
    struct OwnerSearch {
        bool colourOwner = false;
        bool drawingOwner = false;
        bool textFlowAllowed = false;
    };
    OwnerSearch FindOperandOwner();
    // The picker's result replaces the word at the cursor.
    void SpliceOperand();
    // The builder's command replaces the edited command (see m_replaceEnd and
    // m_replaceLength for ranges that reach further).
    void SpliceCommand();
    // Whether the command splice would take NUL bytes out of the text that the
    // new command does not give back (the lexer reads them as token breaks,
    // so no builder writes them back).
    bool CommandSpliceDropsNul() const;
    // The builder's new command goes in at the cursor.
    void SpliceInsert();
    // m_resultText from m_text and the splice's range (the splices build it
    // themselves while m_composeResult is set).
    void ComposeResult();

    // Message boxes of the request, without a parent window; the answer is
    // the toolkit's id (wxID_YES, wxID_NO, wxID_OK, ...). Without a GUI
    // application nothing is shown and the answer is No or OK.
    virtual int ShowMessage(const wxString& text, const wxString& caption, long style);

    // ---- fields, in the order of the request's description
    wxWindow* m_parent = nullptr;
    int m_pickX = 0, m_pickY = 0;
    int m_eolMode = 0;
    int m_encoding = 0;
    int m_codePage = 0;
    int m_cursorInWord = 0;
    int m_wordAfterCursor = 0;
    int m_cursorPos = 0;
    int m_textAfterLen = 0;
    int m_column = 0;
    int m_lineRestLen = 0;
    // The cursor's line begins inside a string opened on an earlier line.
    bool m_lineStartsInString = false;
    int m_operandsColumn = 0;
    int m_lengthDelta = 0;
    int m_replaceStart = -1;
    // End (exclusive) of the text a builder's result replaces; -1 = not set.
    int m_replaceEnd = -1;
    // Characters after the cursor that a rewritten block replaces; 0 = not set.
    int m_replaceLength = 0;
    wxString m_resourceType;
    wxString m_text;
    // The job's text: m_sampleData, or the edited text as given when it was
    // given as the job's (then not copied). Read through SampleData().
    wxString m_sampleData;
    const wxString* m_sampleSource = nullptr;
    const wxString& SampleData() const { return m_sampleSource ? *m_sampleSource : m_sampleData; }
    wxString m_jobInfo;
    wxString m_eol;
    wxString m_lineBreak;
    int m_keywordPos = 0;
    int m_stepBack = 0;
    wxString m_resultText;
    int m_resultPos = -1;
    // What a splice changed in m_text: m_spliceRemoved characters from
    // m_spliceStart gave way to m_spliceText (m_spliceStart -1: no splice).
    // Without m_composeResult the splices leave m_resultText empty: a caller
    // that takes the range does not pay for a copy of the whole text.
    int m_spliceStart = -1;
    int m_spliceRemoved = 0;
    wxString m_spliceText;
    bool m_composeResult = true;
    // For a multi-byte text: the index of the character at byte m_cursorPos
    // and the number of characters of m_text.
    long m_cursorChar = 0;
    long m_textChars = 0;
    // That character's byte in the text as given (m_cursorPos counts the
    // string form's bytes when the text was converted).
    long m_cursorByte = 0;
    // For a multi-byte text brought into string form: the byte positions of
    // the text as given after which an escaping backslash went in, ascending.
    std::vector<long> m_backslashEnds;
    // The part of m_text (of m_scanLength characters) the request's token
    // searches lex instead of the whole text: it begins where a lex of the
    // whole text stands at a line start and ends at the end of a token
    // (m_scanTo 0: not known, the whole text is lexed).
    size_t m_scanFrom = 0;
    size_t m_scanTo = 0;
    size_t m_scanLength = 0;
    wxString m_gepNames;
    wxString m_colorNames;
    wxString m_gepDefinitions;
    wxString m_batNames;
    wxString m_patternNames;
    wxString m_transformNames;
    wxString m_fontList;
    wxString m_fontKeyNames;
    wxString m_line;
    wxString m_word;
    wxString m_commandText;
    wxString m_trailingText;
    wxString m_wordName;
    wxArrayString m_listedKeywords;
    wxArrayString m_oneValueCommands;
    wxString m_formPath, m_imagePath, m_maskPath, m_jdtPath;
    wxString m_dbSeparator;
    wxString m_nmpMarker;
    wxString m_fontSwitch;
    wxString m_keywordOnlyCommands;
    wxString m_noDialogCommands;
    wxString m_rpeInfoFirst, m_rpeInfoSecond;
    wxString m_cplValue;
    wxString m_dfpWords, m_dfpValue;
    wxString m_ccPrefix;
    wxArrayString m_jobVariables;
    wxArrayString m_caretVariables;
    wxArrayString m_dbfRecords, m_ixfRecords, m_ixcRecords, m_ixbRecords, m_ixrRecords;
    wxArrayString m_systemVariables;
    wxArrayString m_xmlVariables;
    wxArrayString m_dateTimeVariables;
    wxArrayString m_formatParamNames, m_formatParamValues;
    wxArrayString m_paramNames, m_paramValues;
    wxArrayString m_pptDefinitions, m_patternDefinitions, m_colorDefinitions, m_gepKeyDefinitions,
        m_batDefinitions;
    MyTextCtrl* m_popupField = nullptr;
    bool m_lineMode = false;
    bool m_hasCaretVariables = false;
    bool m_insertInLine = false;
    bool m_largeFont = false;
    bool m_insideRPE = false;
    int m_charWidth = 0, m_charHeight = 0;
    int m_extraWidth = 0, m_extraHeight = 0;
    int m_lastChartType = 0;
    wxString m_qmfDir;
    ZORPRenderClient* m_renderClient = nullptr;
    FontCollection* m_fonts = nullptr;
    ColorKeyCollection* m_colorKeys = nullptr;
    ColorListCollection* m_colorLists = nullptr;
    GEPKeyCollection* m_gepKeys = nullptr;
    TraceLog* m_trace = nullptr;
    wxConfigBase* m_config = nullptr;
    HelpController* m_help = nullptr;
    wxString m_language;
    bool m_isWindows2000 = false;
    bool m_layoutSet[16] = {};
    int m_layoutPos[16] = {};
    wxString m_layoutValues[16];
    ZORPProject* m_project = nullptr;

private:
    // The owner search over the tokens of `it`, the cursor at `at` of its
    // text; reachedCut is set when the search ran to an end of the text that
    // is cut (cutBefore, cutAfter) before it concluded.
    OwnerSearch SearchOwner(ZORPTokenIterator& it, unsigned at, bool cutBefore, bool cutAfter, bool& reachedCut) const;
    void ShowRefusal(const wxString& keyword, const wxString& text);
    int ClampPos(long pos) const;
    // The text the command splice replaces: [start, end).
    void CommandRange(int& start, long& end) const;
    // The result is the first `head` characters of m_text, then `inserted`,
    // then m_text from `tailFrom` on (which may lie before `head`: the text
    // between is then given twice).
    void Splice(int head, const wxString& inserted, long tailFrom);
};

// One-value command definitions, shared by every request.
extern wxArrayString OneValueCommands;
