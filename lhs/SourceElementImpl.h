// Common implementation of SourceElement: the token range of one command with
// its operands, its keys, the setting commands in effect for it, and the edits
// it queues on the resource's token iterator (move, resize, delete, sync).
#pragma once

#include <optional>

#include "LHSParseState.h"
#include "SourceElement.h"
#include "TextResourceProxy.h"

#include <wx/arrstr.h>

#include <vector>

class LHSImpl;
class TraceLog;
class ZORPToken;

// Operand scanners of the element classes.
enum LHSScanner {
    LHS_SCAN_NONE,
    LHS_SCAN_FIXED,
    LHS_SCAN_POSITION,
    LHS_SCAN_BOX,
    LHS_SCAN_CHART,
    LHS_SCAN_SHOW,
    LHS_SCAN_PARAGRAPH,
    LHS_SCAN_POLYGON,
    LHS_SCAN_PATH,
    LHS_SCAN_ICALL,
    LHS_SCAN_FCALL,
    LHS_SCAN_SCALL,
    LHS_SCAN_BCALL,
    LHS_SCAN_BARCODE,
    LHS_SCAN_GLYPH,
    LHS_SCAN_PDF417,
    LHS_SCAN_QRCODE,
    LHS_SCAN_DATAMATRIX,
    LHS_SCAN_USPS4CB,
    LHS_SCAN_CUTMARK,
    LHS_SCAN_SETFONT,
    LHS_SCAN_INDEXFONT,
    LHS_SCAN_BACK,        // n significant tokens back
    LHS_SCAN_BACK_ARRAY,  // n tokens back, a closing bracket read as an array
};

class SourceElementImpl : public SourceElement {
public:
    SourceElementImpl(ZORP_SOURCE_ELEMENT_TYPE type, ZORPTokenIterator* tokens, TextResourceProxy* proxy,
                      TraceLog* trace, LHSImpl* owner);
    ~SourceElementImpl() override;
    SourceElementImpl(const SourceElementImpl&) = delete;
    SourceElementImpl& operator=(const SourceElementImpl&) = delete;

    // Interface slots.
    bool HasBeenReconciled() override;
    void SetReconciled(bool reconciled) override;
    void DoViewSource() override;
    void DoZivudEdezivProps(wxWindow* parent, wxPoint& where) override;
    void DoSyncFontAndGraphicProps(ZORP_SYNC_PROPS_TYPE kind) override;
    void DoMoveBy(double dx, double dy) override;
    void DoResize(double dx, double dy, double dw, double dh, bool vertical) override;
    void DoDelete() override;
    ZORP_SOURCE_ELEMENT_TYPE GetType() override;
    wxString GetFilename() override;
    wxString GetPageElementEquivalent() override;
    int GetPageNumber() override;
    long GetFilePosition() override;
    int GetRPEEntryIndex() override;
    bool RPEXDisplIsNull() override;
    bool RPEYDisplIsNull() override;
    wxString GetCRT() override;
    void SetCRT(wxString& crt) override;

    // Hooks of the setting and call-block classes; the base does nothing.
    virtual double ToPoints(double value);
    virtual double FromPoints(double value);
    virtual double FromDots(double value);
    virtual double ToDots(double value);
    virtual wxString GetNumberFormat();
    virtual int GetPrecision();
    virtual void SetFontName(const wxString& name);
    virtual void SetFontSizes(double x, double y);
    virtual void SetFontSize(const wxString& size);
    virtual void AddToFontSizes(double x, double y);
    virtual wxString GetFontName();
    virtual wxString GetFontSize();
    virtual wxString GetSecondFontSize();
    virtual wxString GetLineSpacing();
    virtual void SetTextColour(const wxString& colour);
    virtual wxString GetColourName();
    virtual wxString GetColourShade();
    virtual void SetBackground(const wxString& name);
    virtual void SetLineSpacingForFontSize(double size);
    virtual void SetLineSpacing(double value);
    virtual void AddToLineSpacing(double delta);
    virtual int GetMemberCount();
    virtual void NotifyMemberDeleted();
    virtual int GetZivudEdezivIndex();

    // Read access for the component and for tests.
    long GetCommandToken() const { return m_commandToken; }
    long GetFirstToken() const { return m_firstToken; }
    long GetLastToken() const { return m_lastToken; }
    long GetXOperand() const { return m_xOperand; }
    long GetYOperand() const { return m_yOperand; }
    long GetWidthOperand() const { return m_widthOperand; }
    long GetHeightOperand() const { return m_heightOperand; }
    long GetStyleOperand() const { return m_styleOperand; }
    long GetColumnWidthOperand() const { return m_columnWidthOperand; }
    long GetColumnWidthInsertToken() const { return m_columnWidthInsertToken; }
    int GetDepth() const { return m_depth; }
    const std::vector<long>& GetAllTokens() const { return m_allTokens; }
    const std::vector<long>& GetOperandTokens() const { return m_operandTokens; }
    const std::vector<long>& GetArrayTokens() const { return m_arrayTokens; }
    SourceElementImpl* GetContext(LHSContextStack which) const;
    SourceElementImpl* GetBcall() const { return m_bcall; }
    SourceElementImpl* GetFcall() const { return m_fcall; }
    SourceElementImpl* GetScall() const { return m_scall; }
    bool BypassesHorizontalMove() const { return m_bypassesHorizontalMove; }
    bool DrawsOnPage() const { return m_drawsOnPage; }
    bool WasMovedThisCycle() const { return m_movedThisCycle; }
    bool WasResizedThisCycle() const { return m_resizedThisCycle; }
    bool WasSyncedThisCycle() const { return m_syncedThisCycle; }
    const wxString& GetIndent() const { return m_indent; }
    const wxString& GetInnerIndent() const { return m_innerIndent; }
    const wxString& GetColourTint() const { return m_colourTint; }
    long GetViewFrom() const { return m_viewFrom; }
    long GetViewTo() const { return m_viewTo; }
    void MapRangeToCharacters(long from, long to);

    // Number and colour helpers shared by the family.
    static double RoundToDecimals(double value, int decimals);
    static wxString TrimTrailingZeros(wxString& text);
    wxString FormatNumber(double value, int precision);
    bool IsKnownColour(wxString colour);
    bool IsColourToken(const ZORPToken& token);
    wxString FormatColourForToken(const wxString& colour, unsigned int tokenKind);
    wxArrayString GetColourKeyNames();
    wxArrayString GetGraphicKeyNames();
    wxArrayString GetBackgroundKeyNames();

    // Describes what one element class does on construction.
    struct ClassSpec;

protected:

    // Runs the table-driven construction of the classes (flags, scanner,
    // contexts, slots, stack, keys).
    void Build(const ZORPToken& keyword, const ClassSpec& spec);
    static const ClassSpec& SpecOf(ZORP_SOURCE_ELEMENT_TYPE kind);
public:
    static bool IsStateKind(ZORP_SOURCE_ELEMENT_TYPE kind);
protected:
    // Gives a default element made outside a parse its resource name.
    void SetResourceName(const wxString& name);

    // Token access; null for an index outside the token array.
    // A copy of token index (none outside the text).
    std::optional<ZORPToken> TokenAt(long index) const;
    wxString Text(long index) const;
    unsigned int Kind(long index) const;
    static bool Present(long index) { return index >= 0; }
    bool IsNumeric(long index) const;
    LHSParseState& State() const;
    const LHSTables& Tables() const;

    // Collectors and scanners.
    void TakeCollectedTokens();
    void RecordAll(long index);
    void RecordOperand(long index);
    void RecordMember(long index);
    bool HasPrevious() const;
    ZORPToken Previous();
    ZORPToken PeekPrevious() const;
    ZORPToken PeekNext(unsigned int mask) const;
    void RecordKeyword(const ZORPToken& keyword);
    void FinishScan();
    void RunScanner(const ZORPToken& keyword, LHSScanner scanner, int n, int max);
    void CollectFixedOperands(int n);
    void CollectPositionOperands(int n);
    void CollectBoxOperands(int n);
    void CollectChartOperands(int n, int max);
    void CollectShowOperands(int n, int max);
    void CollectParagraphOperands(int n, int max);
    void CollectPolygonOperands(bool recordNested);
    void CollectICallOperands();
    void CollectFCallOperands();
    void CollectSCallOperands();
    void CollectBCallOperands();
    void CollectBarcodeOperands(int min, int max, bool readArrays);
    void CollectPdf417Operands(int min, int max);
    void CollectQrCodeOperands(int min, int max);
    void CollectDataMatrixOperands(int min, int max);
    void CollectUsps4cbOperands(int min, int max);
    void CollectCutMarkOperands();
    void CollectSetFontOperands();
    void CollectIndexFontOperands();
    void CollectTokensBack(int n, bool readArray);
    void CollectValueOperatorOperands(const std::string& name);
    void CollectPsOperatorOperands(const std::string& name);
    void CollectRpePosOperands();
    void SkipArrayBackward();
    void CollectArrayContents(bool recordNested);
    void SkipProcedureBackward();
    bool IsPsOperator(const ZORPToken& t) const;
    bool IsValueOperator(const ZORPToken& t) const;
    bool IsValueKeyword(const ZORPToken& t) const;

    // Keys and contexts.
    void SetElementKeys(const wxString& key);
    void FindPositionContexts();
    void FindSettingContexts();
    void FindUnitContext();
    int AdoptMembers(SourceElementImpl* SourceElementImpl::*container, long firstToken);
    void RegisterIndexName(const wxString& name);
    int IndentWidth(int depth, bool inner) const;
    void RequestRemoval(long from, long to);

    // Move and resize.
    void AddToNumberOperand(long token, double delta, bool wholeNumbersAsInteger, int precision);
    void SetNumberOperand(long token, double value, bool wholeNumber, int precision);
    int ReadIntOperand(long token) const;
    bool IsNumericOperand(long token) const;
    int ReadColumnWidthOperand() const;
    void InsertMoveTo(double x, double y);
    void InsertHorizontalMove(double x, bool relative);
    void InsertColumnWidth(int width);
    void DoResizeForShowPpTt(double dx, double dy, double dw, double dh, bool vertical);
    void DoResizeForShowGlyph(double dx, double dy, double dw, double dh);
    wxString CoordinateText(double value);
    wxString InsertedCommandComment() const;

    // Font and graphic synchronisation.
    void ReadCurrentSettings();
    void SyncFont(int kind);
    void SyncLineSpacing(const wxString& size);
    void SyncTextColour();
    void SyncTextBackground();
    wxString InsertSetFont(int kind);
    void InsertSetLsp(const wxString& size);
    void InsertSetTxc();
    void InsertSetTxb();
    void InsertSetting(const wxString& command, const wxString& inlineForm);
    wxString BuildSetFontText(wxString& out, int kind);
    bool GetFontContextOperands(wxString& name, wxString& size, wxString& second);
    bool BuildSetTxcText(wxString& out);
    bool GetColourContextOperands(wxString& colour, wxString& shade);
    wxString LineSpacingForSize(const wxString& size);
    void WrapInBcall(int kind);
    void ReplaceStyleOperand(const wxString& value);
    bool IsFontless() const;
    bool IsLocal(const SourceElementImpl* context) const;

    LHSImpl* m_owner;
    TextResourceProxy* m_proxy;
    ZORPTokenIterator* m_tokens;
    TraceLog* m_trace;
    long m_commandToken = -1;
    long m_styleOperand = -1;
    long m_firstToken = -1;
    long m_lastToken = -1;
    long m_xOperand = -1;
    long m_yOperand = -1;
    long m_widthOperand = -1;
    long m_heightOperand = -1;
    long m_columnWidthOperand = -1;
    long m_columnWidthInsertToken = -1;
    int m_depth = -1;
    std::vector<long> m_allTokens;
    std::vector<long> m_operandTokens;
    std::vector<long> m_arrayTokens;
    SourceElementImpl* m_moveTo = nullptr;
    SourceElementImpl* m_moveH = nullptr;
    SourceElementImpl* m_moveHR = nullptr;
    SourceElementImpl* m_setFont = nullptr;
    SourceElementImpl* m_setTxb = nullptr;
    SourceElementImpl* m_setTxc = nullptr;
    SourceElementImpl* m_setUnit = nullptr;
    SourceElementImpl* m_setLsp = nullptr;
    SourceElementImpl* m_setColWidth = nullptr;
    SourceElementImpl* m_indexFont = nullptr;
    SourceElementImpl* m_indexColor = nullptr;
    SourceElementImpl* m_indexBat = nullptr;
    SourceElementImpl* m_bcall = nullptr;
    SourceElementImpl* m_fcall = nullptr;
    SourceElementImpl* m_scall = nullptr;
    bool m_drawbmFlag = false;
    bool m_drawbrmFlag = false;
    bool m_showsText = false;
    bool m_bypassesHorizontalMove = false;
    bool m_rpeFlag = false;
    bool m_lkfFlag = false;
    bool m_icallFlag = false;
    bool m_scallFlag = false;
    bool m_drawsOnPage = false;
    bool m_afterSetLkf = false;
    bool m_inlineEdits = false;
    bool m_takesTextSettings = false;
    bool m_styleFromGradientColour = false;
    bool m_styleFromTextColour = false;
    wxString m_curFont;
    wxString m_curSize;
    wxString m_curTextColour;
    wxString m_curBackground;
    wxString m_curGraphicKey;
    bool m_curUnderline = false;
    bool m_movedThisCycle = false;
    bool m_resizedThisCycle = false;
    bool m_syncedThisCycle = false;
    wxString m_colourTint;
    wxString m_filename;
    wxString m_psFilename;
    wxString m_pageElementEquivalent;
    wxString m_lineEnd;
    wxString m_commandLexeme;
    wxString m_crt;
    ZORP_SOURCE_ELEMENT_TYPE m_type;
    ZORP_RESOURCE_TYPE m_resourceType = ZORP_RESOURCE_UNK;
    wxString m_indent;
    wxString m_innerIndent;
    int m_pageNumber = 0;
    long m_filePosition = -1;
    bool m_reconciled = false;
    long m_commandStart = -1;
    long m_commandEnd = -1;
    long m_elementStart = -1;
    long m_elementEnd = -1;
    long m_viewFrom = -1;
    long m_viewTo = -1;
    int m_codePage = -1;

    // Class-specific members used by the table (token indexes, -1 absent).
    long m_radiusOperand = -1;
    long m_procStart = -1;
    long m_procEnd = -1;
    int m_memberCount = 0;
    long m_startMarker = -1;
    long m_endMarker = -1;
    long m_fontNameOperand = -1;
    long m_fontSizeOperand = -1;
    long m_secondSizeOperand = -1;
    long m_colourOperand = -1;
    long m_shadeOperand = -1;
    long m_backgroundOperand = -1;
    long m_spacingOperand = -1;
    long m_unitOperand = -1;
    wxString m_unitName;
    wxString m_numberFormat;
    int m_precision = 0;
    bool m_isDefault = false;
};
