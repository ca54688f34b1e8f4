// One class per recognised command. The classes differ only in what their
// construction table row says (SourceElementTable.cpp) and in the hooks a few
// of them replace (the intermediate bases below).
#pragma once

#include "SourceElementImpl.h"

class ZORPToken;

// SETUNIT: unit conversions and the number format of the unit.
class SourceElementUnitBase : public SourceElementImpl {
public:
    using SourceElementImpl::SourceElementImpl;
    double ToPoints(double value) override;
    double FromPoints(double value) override;
    double FromDots(double value) override;
    double ToDots(double value) override;
    wxString GetNumberFormat() override;
    int GetPrecision() override;
    const wxString& GetUnitName() const { return m_unitName; }

protected:
    // The unit's name and number precision, from its operand.
    void ReadUnit();

private:
    wxString m_unitName;
    int m_precision = 0;
};

// SETFONT, INDEXFONT.
class SourceElementFontBase : public SourceElementImpl {
public:
    using SourceElementImpl::SourceElementImpl;
    void SetFontName(const wxString& name) override;
    void SetFontSizes(double x, double y) override;
    void SetFontSize(const wxString& size) override;
    void AddToFontSizes(double x, double y) override;
    wxString GetFontName() override;
    wxString GetFontSize() override;
    wxString GetSecondFontSize() override;
};

// SETLSP.
class SourceElementSpacingBase : public SourceElementImpl {
public:
    using SourceElementImpl::SourceElementImpl;
    wxString GetLineSpacing() override;
    void SetLineSpacingForFontSize(double size) override;
    void SetLineSpacing(double value) override;
    void AddToLineSpacing(double delta) override;
};

// SETTXC, INDEXCOLOR.
class SourceElementColourBase : public SourceElementImpl {
public:
    using SourceElementImpl::SourceElementImpl;
    void SetTextColour(const wxString& colour) override;
    wxString GetColourName() override;
    wxString GetColourShade() override;

private:
    void RemoveColour();
};

// SETTXB, INDEXBAT.
class SourceElementBackgroundBase : public SourceElementImpl {
public:
    using SourceElementImpl::SourceElementImpl;
    void SetBackground(const wxString& name) override;
};

// FCALL, SCALL, BCALL: blocks that hold drawing elements.
class SourceElementBlockBase : public SourceElementImpl {
public:
    using SourceElementImpl::SourceElementImpl;
    void DoDelete() override;
    int GetMemberCount() override;
    void NotifyMemberDeleted() override;
    long GetStartMarker() const { return ClassSlot(2); }
    long GetEndMarker() const { return ClassSlot(3); }
    long GetProcStart() const { return ClassSlot(0); }
    long GetProcEnd() const { return ClassSlot(1); }
};

// DRAWPIE, DRAWRDR: resized through the radius.
class SourceElementRadiusBase : public SourceElementImpl {
public:
    using SourceElementImpl::SourceElementImpl;
    void DoResize(double dx, double dy, double dw, double dh, bool vertical) override;
};

// DRAWPOL, DRAWPATH: moved through their coordinate arrays.
class SourceElementCoordinatesBase : public SourceElementImpl {
public:
    using SourceElementImpl::SourceElementImpl;
    void DoMoveBy(double dx, double dy) override;
    // A polygon is not resized; a path resizes as every element.
    void DoResize(double dx, double dy, double dw, double dh, bool vertical) override;
};

#define LHS_ELEMENT_CLASS(NAME, BASE)                                                                  \
    class SourceElement_##NAME : public BASE {                                                         \
    public:                                                                                            \
        SourceElement_##NAME(ZORP_SOURCE_ELEMENT_TYPE kind, const ZORPToken& keyword,                  \
                             ZORPTokenIterator& tokens, TextResourceProxy* proxy, TraceLog* trace,     \
                             LHSImpl* owner);                                                          \
    };

LHS_ELEMENT_CLASS(DRAWB, SourceElementImpl)
LHS_ELEMENT_CLASS(DRAWBM, SourceElementImpl)
LHS_ELEMENT_CLASS(DRAWBR, SourceElementImpl)
LHS_ELEMENT_CLASS(DRAWBRM, SourceElementImpl)
LHS_ELEMENT_CLASS(DRAWBAR, SourceElementImpl)
LHS_ELEMENT_CLASS(DRAWC, SourceElementImpl)
LHS_ELEMENT_CLASS(DRAWCRV, SourceElementImpl)
LHS_ELEMENT_CLASS(DRAWPIE, SourceElementRadiusBase)
LHS_ELEMENT_CLASS(DRAWPOL, SourceElementCoordinatesBase)
LHS_ELEMENT_CLASS(DRAWPAR, SourceElementImpl)
LHS_ELEMENT_CLASS(DRAWPATH, SourceElementCoordinatesBase)
LHS_ELEMENT_CLASS(DRAWRDR, SourceElementRadiusBase)
LHS_ELEMENT_CLASS(ICALL, SourceElementImpl)
LHS_ELEMENT_CLASS(MOVETO, SourceElementImpl)
LHS_ELEMENT_CLASS(MOVEH, SourceElementImpl)
LHS_ELEMENT_CLASS(MOVEHR, SourceElementImpl)
LHS_ELEMENT_CLASS(SCALL, SourceElementBlockBase)
LHS_ELEMENT_CLASS(SH, SourceElementImpl)
LHS_ELEMENT_CLASS(SHL, SourceElementImpl)
LHS_ELEMENT_CLASS(SHMF, SourceElementImpl)
LHS_ELEMENT_CLASS(SHmf, SourceElementImpl)
LHS_ELEMENT_CLASS(SHGLYPH, SourceElementImpl)
LHS_ELEMENT_CLASS(SHP, SourceElementImpl)
LHS_ELEMENT_CLASS(SHp, SourceElementImpl)
LHS_ELEMENT_CLASS(SHR, SourceElementImpl)
LHS_ELEMENT_CLASS(SHr, SourceElementImpl)
LHS_ELEMENT_CLASS(SHC, SourceElementImpl)
LHS_ELEMENT_CLASS(SHc, SourceElementImpl)
LHS_ELEMENT_CLASS(SHJ, SourceElementImpl)
LHS_ELEMENT_CLASS(SHj, SourceElementImpl)
LHS_ELEMENT_CLASS(SHT, SourceElementImpl)
LHS_ELEMENT_CLASS(SHt, SourceElementImpl)
LHS_ELEMENT_CLASS(SHX, SourceElementImpl)
LHS_ELEMENT_CLASS(SHPATH, SourceElementImpl)
LHS_ELEMENT_CLASS(FILLOMR, SourceElementImpl)
LHS_ELEMENT_CLASS(PDF417, SourceElementImpl)
LHS_ELEMENT_CLASS(MAXICODE, SourceElementImpl)
LHS_ELEMENT_CLASS(QRCODE, SourceElementImpl)
LHS_ELEMENT_CLASS(DATAMATRIX, SourceElementImpl)
LHS_ELEMENT_CLASS(USPS4CB, SourceElementImpl)
LHS_ELEMENT_CLASS(CUTMARK, SourceElementImpl)
LHS_ELEMENT_CLASS(SETFONT, SourceElementFontBase)
LHS_ELEMENT_CLASS(SETLSP, SourceElementSpacingBase)
LHS_ELEMENT_CLASS(SETTXB, SourceElementBackgroundBase)
LHS_ELEMENT_CLASS(SETTXC, SourceElementColourBase)
LHS_ELEMENT_CLASS(BCALL, SourceElementBlockBase)
LHS_ELEMENT_CLASS(FCALL, SourceElementBlockBase)
LHS_ELEMENT_CLASS(INDEXFONT, SourceElementFontBase)
LHS_ELEMENT_CLASS(INDEXCOLOR, SourceElementColourBase)
LHS_ELEMENT_CLASS(INDEXBAT, SourceElementBackgroundBase)
LHS_ELEMENT_CLASS(NL, SourceElementImpl)
LHS_ELEMENT_CLASS(RUN, SourceElementImpl)
LHS_ELEMENT_CLASS(RUNDD, SourceElementImpl)
LHS_ELEMENT_CLASS(RUNTIF, SourceElementImpl)

#undef LHS_ELEMENT_CLASS

// SETUNIT and SETCOLWIDTH also serve as the defaults read from "qmf.def": a
// non-empty resource name names the element's file.
class SourceElement_SETUNIT : public SourceElementUnitBase {
public:
    SourceElement_SETUNIT(ZORP_SOURCE_ELEMENT_TYPE kind, const ZORPToken& keyword, ZORPTokenIterator& tokens,
                          TextResourceProxy* proxy, TraceLog* trace, LHSImpl* owner,
                          const wxString& resourceName = wxString());
};

class SourceElement_SETCOLWIDTH : public SourceElementImpl {
public:
    SourceElement_SETCOLWIDTH(ZORP_SOURCE_ELEMENT_TYPE kind, const ZORPToken& keyword, ZORPTokenIterator& tokens,
                              TextResourceProxy* proxy, TraceLog* trace, LHSImpl* owner,
                              const wxString& resourceName = wxString());
};

// One entry of a record-processing definition, read forwards from its "[".
class SourceElement_RPE : public SourceElementImpl {
public:
    SourceElement_RPE(long keyTokenIndex, int zivudEdezivIndex, int entryIndex, const wxString& rpeName,
                      const ZORPToken& leftBracket, ZORPTokenIterator& tokens, TextResourceProxy* proxy,
                      TraceLog* trace, LHSImpl* owner);
    ~SourceElement_RPE() override;

    void DoSyncFontAndGraphicProps(ZORP_SYNC_PROPS_TYPE kind) override;
    // The entry key alone, without the resource name.
    wxString GetPageElementEquivalent() override;
    int GetRPEEntryIndex() override;
    bool RPEXDisplIsNull() override;
    bool RPEYDisplIsNull() override;
    int GetZivudEdezivIndex() override;

    void SetIndexName(const wxString& name);
    bool IsValid() const { return m_rpeFlag; }
    long GetColourOperand() const { return ClassSlot(0); }

private:
    void CollectRpeEntryOperands(const ZORPToken& leftBracket);
    void CollectNestedForward(unsigned int open, unsigned int close, std::vector<long>& all,
                              std::vector<long>& contents);
    wxString EntryKey() const;

    int m_entryIndex;
    int m_zivudEdezivIndex;
    long m_entryCommandToken = -1;
    long m_xDisplOperand = -1;
    long m_yDisplOperand = -1;
    bool m_xDisplIsNull = false;
    bool m_yDisplIsNull = false;
    wxString m_entryCommandName;
    wxString m_rpeName;
    wxString m_indexName = "%s";
};

// One frame of a SETLKF list, read backwards from its "]".
class SourceElement_LKF : public SourceElementImpl {
public:
    SourceElement_LKF(long setLkfTokenIndex, const ZORPToken& rightBracket, ZORPTokenIterator& tokens,
                      TextResourceProxy* proxy, TraceLog* trace, LHSImpl* owner);

    // False when the frame's operands ran into the end of another list: the
    // list lost its opening bracket, and nothing before it belongs to it.
    bool FoundItsOpening() const { return m_foundOpening; }

private:
    void CollectLinkFrameOperands(const ZORPToken& rightBracket);

    bool m_foundOpening = false;
};

// Makes the element of a command kind; null for kinds without a class.
SourceElementImpl* LHSCreateElement(ZORP_SOURCE_ELEMENT_TYPE kind, const ZORPToken& keyword,
                                    ZORPTokenIterator& tokens, TextResourceProxy* proxy, TraceLog* trace,
                                    LHSImpl* owner);
// Whether elements of the kind go to the state array.
bool LHSIsStateKind(ZORP_SOURCE_ELEMENT_TYPE kind);
