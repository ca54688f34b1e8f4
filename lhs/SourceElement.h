// One recognised page-description command of an open text resource, as the
// page layout sees it, with the command kinds and the sync kinds of the
// format toolbar.
#pragma once

#include <wx/dynarray.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxWindow;

// Command kinds, named by their keywords (compared case-sensitively).
enum ZORP_SOURCE_ELEMENT_TYPE {
    ZORP_SE_DRAWB = 0,
    ZORP_SE_DRAWBM = 1,
    ZORP_SE_DRAWBR = 2,
    ZORP_SE_DRAWBRM = 3,
    ZORP_SE_DRAWBAR = 4,
    ZORP_SE_DRAWC = 5,
    ZORP_SE_DRAWCRV = 6,
    ZORP_SE_DRAWPIE = 7,
    ZORP_SE_DRAWPOL = 8,
    ZORP_SE_DRAWPAR = 9,
    ZORP_SE_DRAWPATH = 10,
    ZORP_SE_DRAWRDR = 11,
    ZORP_SE_ICALL = 12,
    ZORP_SE_MOVETO = 13,
    ZORP_SE_MOVEH = 14,
    ZORP_SE_MOVEHR = 15,
    ZORP_SE_SCALL = 16,
    ZORP_SE_SH = 17,
    ZORP_SE_SHL = 18,
    ZORP_SE_SHMF = 19,
    ZORP_SE_SHMf = 20,
    ZORP_SE_SHmf = 21,
    ZORP_SE_SHGLYPH = 22,
    ZORP_SE_SHP = 23,
    ZORP_SE_SHp = 24,
    ZORP_SE_SHR = 25,
    ZORP_SE_SHr = 26,
    ZORP_SE_SHC = 27,
    ZORP_SE_SHc = 28,
    ZORP_SE_SHJ = 29,
    ZORP_SE_SHj = 30,
    ZORP_SE_SHT = 31,
    ZORP_SE_SHt = 32,
    ZORP_SE_SHX = 33,
    ZORP_SE_SHPATH = 34,
    ZORP_SE_BEGINRPE = 35,
    ZORP_SE_FILLOMR = 36,
    ZORP_SE_PDF417 = 37,
    ZORP_SE_MAXICODE = 38,
    ZORP_SE_QRCODE = 39,
    ZORP_SE_DATAMATRIX = 40,
    ZORP_SE_USPS4CB = 41,
    ZORP_SE_CUTMARK = 42,
    ZORP_SE_SETLKF = 43,
    ZORP_SE_SETFONT = 44,
    ZORP_SE_SETLSP = 45,
    ZORP_SE_SETTXB = 46,
    ZORP_SE_SETTXC = 47,
    ZORP_SE_SETUNIT = 48,
    ZORP_SE_SETCOLWIDTH = 49,
    ZORP_SE_BCALL = 50,
    ZORP_SE_FCALL = 51,
    ZORP_SE_INDEXFONT = 52,
    ZORP_SE_INDEXCOLOR = 53,
    ZORP_SE_INDEXBAT = 54,
    ZORP_SE_NL = 55,
    ZORP_SE_PAGEBRK = 56,
    ZORP_SE_RUN = 57,
    ZORP_SE_RUNDD = 58,
    ZORP_SE_RUNTIF = 59,
    ZORP_SE_SETCOL = 60,
    ZORP_SE_SETGEP = 61,
    ZORP_SE_NONE = 62  // a text that is no command of the table
};

// Which setting of the format toolbar DoSyncFontAndGraphicProps applies.
enum ZORP_SYNC_PROPS_TYPE {
    ZORP_SYNC_FONT_DIALOG = 0,       // font name, size, colour and background at once
    ZORP_SYNC_FONT_NAME = 1,
    ZORP_SYNC_FONT_SIZE = 2,
    ZORP_SYNC_TEXT_COLOR = 3,        // a colour key that is no gradient fill
    ZORP_SYNC_UNDERLINE_OR_BACKGROUND = 4,
    ZORP_SYNC_GRAPHIC_KEY = 5,
    ZORP_SYNC_GRADIENT_COLOR = 6     // a colour key that is a gradient fill
};

// Every operation has a default body, so that a derived class overrides only
// what it needs. Elements live from one cycle start to the next cycle end.
class SourceElement {
public:
    SourceElement();
    SourceElement(const SourceElement& other);
    SourceElement& operator=(const SourceElement& other);
    virtual ~SourceElement();

    virtual bool HasBeenReconciled();                                          // false
    virtual void SetReconciled(bool reconciled);                               // nothing
    virtual void DoViewSource();                                               // nothing
    virtual void DoZivudEdezivProps(wxWindow* parent, wxPoint& where);         // nothing
    virtual void DoSyncFontAndGraphicProps(ZORP_SYNC_PROPS_TYPE kind);         // nothing
    // Differences already in the command's units.
    virtual void DoMoveBy(double dx, double dy);                               // nothing
    virtual void DoResize(double dx, double dy, double dw, double dh, bool vertical);  // nothing
    virtual void DoDelete();                                                   // nothing
    virtual ZORP_SOURCE_ELEMENT_TYPE GetType();                                // ZORP_SE_NONE
    virtual wxString GetFilename();                                            // empty
    // "<resource>: <class key>", the page-element key.
    virtual wxString GetPageElementEquivalent();                               // empty
    // Count of PAGEBRK seen before the command in its resource.
    virtual int GetPageNumber();                                               // 0
    // Byte offset of the end of the command's last token.
    virtual long GetFilePosition();                                            // 0
    // Entry slot of a record-processing entry, -1 for other elements.
    virtual int GetRPEEntryIndex();                                            // 0
    virtual bool RPEXDisplIsNull();                                            // true
    virtual bool RPEYDisplIsNull();                                            // true
    // "<resource>:<first>,<last>", the reconcile key.
    virtual wxString GetCRT();                                                 // empty
    virtual void SetCRT(wxString& crt);                                        // nothing
};

// Pointer arrays; they never own the elements.
WX_DEFINE_ARRAY_PTR(SourceElement*, ArrayOfSourceElement);

// The keyword of a kind from the live component's command table (the last
// table entry of that kind wins); "NOT" for a kind not in the table, and for
// every kind while no component exists.
wxString ZORPSourceElementTypeToString(ZORP_SOURCE_ELEMENT_TYPE kind);

// The PostScript string form of a resource name, as GetCRT writes it; the
// IDE's source-position markers must write the same text.
wxString LHSPostScriptName(const wxString& name);
