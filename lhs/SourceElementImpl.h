// Common implementation of SourceElement: the token range of one command with
// its operands, its keys, the setting commands in effect for it, and the edits
// it queues on the resource's token iterator (move, resize, delete, sync).
#pragma once

#include <optional>

#include "LHSElementStorage.h"
#include "LHSParseState.h"
#include "SourceElement.h"
#include "TextResourceProxy.h"

#include <wx/arrstr.h>

#include <cstdint>
#include <memory>
#include <string>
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

// What an element needs only once it is edited, viewed or synchronised: the
// toolbar's settings, the tint of the last colour read, the mapped view
// range, a reconcile key set from outside, an unusual line end.
struct LHSElementExtras {
    wxString curFont;
    wxString curSize;
    wxString curTextColour;
    wxString curBackground;
    wxString curGraphicKey;
    bool curUnderline = false;
    wxString colourTint;
    long viewFrom = -1;
    long viewTo = -1;
    bool crtSet = false;
    wxString crt;
    wxString lineEnd;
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
    LHSTokenList GetAllTokens() const { return m_lists.All(); }
    LHSTokenList GetOperandTokens() const { return m_lists.Operands(); }
    LHSTokenList GetArrayTokens() const { return m_lists.Members(); }
    SourceElementImpl* GetContext(LHSContextStack which) const;
    SourceElementImpl* GetBcall() const { return m_bcall; }
    SourceElementImpl* GetFcall() const { return m_fcall; }
    SourceElementImpl* GetScall() const { return m_scall; }
    bool BypassesHorizontalMove() const { return m_bypassesHorizontalMove; }
    bool DrawsOnPage() const { return m_drawsOnPage; }
    bool WasMovedThisCycle() const { return m_movedThisCycle; }
    bool WasResizedThisCycle() const { return m_resizedThisCycle; }
    bool WasSyncedThisCycle() const { return m_syncedThisCycle; }
    // Indents of the element's line and of a block's content, as at the parse.
    wxString GetIndent() const { return Spaces(IndentAtParse(false)); }
    wxString GetInnerIndent() const { return Spaces(IndentAtParse(true)); }
    const wxString& GetColourTint() const;
    long GetViewFrom() const { return m_extras ? m_extras->viewFrom : -1; }
    long GetViewTo() const { return m_extras ? m_extras->viewTo : -1; }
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
    // The class slots: a block's procedure and markers; a font's name and
    // sizes; a colour's colour and shade (a record entry's colour); the
    // operand of a pie's radius, a background, a spacing, a unit.
    LHSTokenIndex& ProcStart() { return m_classSlots[0]; }
    LHSTokenIndex& ProcEnd() { return m_classSlots[1]; }
    LHSTokenIndex& StartMarker() { return m_classSlots[2]; }
    LHSTokenIndex& EndMarker() { return m_classSlots[3]; }
    LHSTokenIndex& FontNameOperand() { return m_classSlots[0]; }
    LHSTokenIndex& FontSizeOperand() { return m_classSlots[1]; }
    LHSTokenIndex& SecondSizeOperand() { return m_classSlots[2]; }
    LHSTokenIndex& ColourOperand() { return m_classSlots[0]; }
    LHSTokenIndex& ShadeOperand() { return m_classSlots[1]; }
    LHSTokenIndex& RadiusOperand() { return m_classSlots[0]; }
    LHSTokenIndex& BackgroundOperand() { return m_classSlots[0]; }
    LHSTokenIndex& SpacingOperand() { return m_classSlots[0]; }
    LHSTokenIndex& UnitOperand() { return m_classSlots[0]; }
    LHSTokenIndex ClassSlot(int i) const { return m_classSlots[i]; }
    const LHSSettingContexts& Settings() const;
    LHSImpl* Owner() const { return m_resource->owner; }
    TextResourceProxy* Proxy() const { return m_resource->proxy; }
    ZORPTokenIterator* Tokens() const { return m_resource->tokens; }
    TraceLog* Trace() const { return m_resource->trace; }
    // Gives a default element made outside a parse its resource name.
    void SetResourceName(const wxString& name);
    const wxString& Filename() const;
    const wxString& PsFilename() const;
    ZORP_RESOURCE_TYPE ResourceType() const;
    // The class key of the page-element equivalent ("SH", "mvt 1 2"), as bytes.
    std::string_view ClassKey() const;
    wxString LineEnd() const;
    static wxString Spaces(int n);
    int IndentAtParse(bool inner) const;
    LHSElementExtras& Extras();

    // Token access; null for an index outside the token array.
    // A copy of token index (none outside the text).
    std::optional<ZORPToken> TokenAt(long index) const;
    wxString Text(long index) const;
    // The same as bytes, one per character (settles pending shifts: for the parse).
    std::string TextBytes(long index) const;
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
    // Records the positions the keys are made of; the key texts are put
    // together when asked for.
    void SetElementKeys();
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

    // Component, resource, tokens, trace; name, type and code page of the
    // resource: the same for every element of a parse, held once.
    std::shared_ptr<const LHSResourceInfo> m_resource;
    // The token lists; their bytes are the class key when it carries operand
    // texts (otherwise the class table's key is used).
    LHSTokenLists m_lists;
    std::unique_ptr<LHSElementExtras> m_extras;
    SourceElementImpl* m_moveTo = nullptr;
    SourceElementImpl* m_moveH = nullptr;
    SourceElementImpl* m_moveHR = nullptr;
    SourceElementImpl* m_setUnit = nullptr;
    // The text settings in force (null: none), shared with the neighbours.
    std::shared_ptr<const LHSSettingContexts> m_settings;
    SourceElementImpl* m_bcall = nullptr;
    SourceElementImpl* m_fcall = nullptr;
    SourceElementImpl* m_scall = nullptr;
    // Byte positions of the command keyword and of the whole element.
    LHSPosition m_commandStart;
    LHSPosition m_commandEnd;
    LHSPosition m_elementStart;
    LHSPosition m_elementEnd;
    LHSTokenIndex m_commandToken = -1;
    LHSTokenIndex m_styleOperand = -1;
    LHSTokenIndex m_firstToken = -1;
    LHSTokenIndex m_lastToken = -1;
    LHSTokenIndex m_xOperand = -1;
    LHSTokenIndex m_yOperand = -1;
    LHSTokenIndex m_widthOperand = -1;
    LHSTokenIndex m_heightOperand = -1;
    LHSTokenIndex m_columnWidthOperand = -1;
    LHSTokenIndex m_columnWidthInsertToken = -1;
    // Token indexes that one family of classes alone has (-1 absent), in
    // shared slots (see the slot accessors).
    LHSTokenIndex m_classSlots[4] = {-1, -1, -1, -1};
    int m_depth = -1;
    int m_pageNumber = 0;
    int m_memberCount = 0;
    ZORP_SOURCE_ELEMENT_TYPE m_type;
    // The line end before the element (another than the common three in the extras).
    LHSLineEnd m_lineEnd = LHS_LINE_END_CRLF;
    bool m_drawbmFlag : 1;
    bool m_drawbrmFlag : 1;
    bool m_showsText : 1;
    bool m_bypassesHorizontalMove : 1;
    bool m_rpeFlag : 1;
    bool m_lkfFlag : 1;
    bool m_icallFlag : 1;
    bool m_scallFlag : 1;
    bool m_drawsOnPage : 1;
    bool m_afterSetLkf : 1;
    bool m_inlineEdits : 1;
    bool m_takesTextSettings : 1;
    bool m_styleFromGradientColour : 1;
    bool m_styleFromTextColour : 1;
    bool m_movedThisCycle : 1;
    bool m_resizedThisCycle : 1;
    bool m_syncedThisCycle : 1;
    bool m_reconciled : 1;
    bool m_isDefault : 1;
    bool m_keysSet : 1;
};
