// The construction table of the element classes: one row per command kind
// says which flags a class sets, which scanner it runs, which contexts it
// looks up, which operands it records, which context stack it updates and
// which class key it gives. Every class constructor runs Build with its row.
#include "SourceElementClasses.h"

#include "LHSImpl.h"
#include "ZORPToken.h"
#include "ZORPTokenIterator.h"

#include <cstring>
#include <iterator>
#include <vector>

namespace {

// Turns a table row into a finished element. LHSCreateElement picks the class for a kind, the
// constructor hands the row from SpecOf to Build, and Build copies the flags, runs the scanner,
// looks up contexts, maps the scanned operands to named fields and records the element in the
// parse state. That state is shared between elements, so the order in which they are created
// matters. The sync code later relies on the flags and operand fields set here. Build copies each
// of these flag bits into one member, or into two for the style colours.
enum Flag : unsigned int {
    F_DRAWS = 1u << 0,
    F_TEXT_SETTINGS = 1u << 1,
    F_SHOWS = 1u << 2,
    F_BYPASS = 1u << 3,
    F_STYLE_COLOURS = 1u << 4,  // style from text colour and from gradient colour
    F_DRAWBM = 1u << 5,
    F_DRAWBRM = 1u << 6,
    F_ICALL = 1u << 7,
    F_SCALL = 1u << 8,
    // Presets m_movedThisCycle, so the element starts out as already moved. The next two flags do
    // the same for resizing and syncing.
    F_NEVER_MOVED = 1u << 9,
    F_NEVER_RESIZED = 1u << 10,
    // While this preset stands, DoSyncFontAndGraphicProps returns at its first check, before it
    // reads any settings.
    F_NEVER_SYNCED = 1u << 11,
};

// Selects the context searches Build makes after scanning. The last value runs the position search
// first and the settings search second.
enum Lookup { L_NONE, L_UNIT, L_POSITION, L_POSITION_AND_SETTINGS };

// Selects the branch of Build that assigns operand numbers to fields. Kinds share a value when
// their operands have the same layout, so a change to one branch affects each row that names it.
enum Slots {
    S_NONE,
    S_BOX,       // x y width height style = operands 1-5
    S_CHART,     // width, height = operands 2, 3
    S_RADIUS,    // radius = operand 2
    S_STYLE2,    // style = operand 2
    S_MOVETO,
    S_MOVEH,
    S_COLUMN,    // SHMF family
    S_PARAGRAPH, // SHP family
    S_SHX,
    S_SHPATH,
    S_GLYPH,
    S_CUTMARK,
    S_SETFONT,
    S_INDEXFONT,
    S_SETTXC,
    S_INDEXCOLOR,
    S_SETTXB,
    S_INDEXBAT,
    S_SETLSP,
    S_SETUNIT,
    S_SETCOLWIDTH,
};

// Selects the parse state slot the element takes at its depth, and with it the slots it clears
// there. K_NONE leaves the state as it was.
enum Stack {
    K_NONE,
    K_MOVETO,
    K_MOVEH,
    K_MOVEHR,
    K_NL,
    K_SETFONT,
    K_SETTXC,
    K_SETTXB,
    K_SETLSP,
    K_SETUNIT,
    K_SETCOLWIDTH,
};

}  // namespace

// A new kind needs a row here, a constructor, and a case in LHSCreateElement. Without the row,
// SpecOf falls back to an empty spec and the element is built without scanning.
struct SourceElementImpl::ClassSpec {
    ZORP_SOURCE_ELEMENT_TYPE kind;
    unsigned int flags;
    LHSScanner scanner;
    // Handed to the scanner together with max, unchanged. Build itself does not test them; it goes
    // by the number of operands found and by slotMin.
    int n;
    int max;
    Lookup lookup;
    Slots slots;
    // Zero where the branch copes with missing operands by itself, as S_SETFONT does by storing
    // -1.
    int slotMin;  // operands needed before the slots are recorded
    Stack stack;
    // A key with a percent sign is a template that Build fills with operand texts; other keys are
    // used as they stand.
    const char* key;
    bool state;  // element of the state array
};

namespace {

using Spec = SourceElementImpl;

// Box kinds have a style but no text settings. A text colour change therefore rewrites their style
// operand, while font and background changes end early in DoSyncFontAndGraphicProps.
constexpr unsigned int kBox = F_DRAWS | F_STYLE_COLOURS;
constexpr unsigned int kChart = F_DRAWS | F_TEXT_SETTINGS;
// Kinds that show text also take text settings. Either flag alone is enough to pass the text check
// in DoSyncFontAndGraphicProps, which is how charts and barcodes get through it.
constexpr unsigned int kShow = F_DRAWS | F_TEXT_SETTINGS | F_SHOWS;
constexpr unsigned int kCode = F_DRAWS | F_TEXT_SETTINGS;

}  // namespace

// Pastes the short names onto ZORP_SE_ and LHS_SCAN_, so both must exist as enumerators. The
// values are positional and have to follow the field order of ClassSpec.
#define ROW(kind, flags, scanner, n, max, lookup, slots, slotMin, stack, key, state) \
    {ZORP_SE_##kind, flags, LHS_SCAN_##scanner, n, max, lookup, slots, slotMin, stack, key, state}

// Rows are found by kind and not by position, so they can be reordered freely as long as no kind
// appears twice. SHMF and SHMf are separate kinds that differ in case, with equal settings and the
// same key.
static const SourceElementImpl::ClassSpec kClassTable[] = {
    ROW(DRAWB, kBox, BOX, 5, 5, L_UNIT, S_BOX, 5, K_NONE, "bx1", false),
    ROW(DRAWBM, kBox | F_DRAWBM, BOX, 8, 8, L_UNIT, S_BOX, 8, K_NONE, "bx3", false),
    ROW(DRAWBR, kBox, BOX, 6, 6, L_UNIT, S_BOX, 6, K_NONE, "bx2", false),
    ROW(DRAWBRM, kBox | F_DRAWBRM, BOX, 9, 9, L_UNIT, S_BOX, 9, K_NONE, "bx4", false),
    ROW(DRAWBAR, kChart, CHART, 3, 4, L_POSITION_AND_SETTINGS, S_CHART, 3, K_NONE, "bar", false),
    ROW(DRAWC, kBox, BOX, 5, 5, L_UNIT, S_BOX, 5, K_NONE, "drc", false),
    ROW(DRAWCRV, kChart, CHART, 3, 4, L_POSITION_AND_SETTINGS, S_CHART, 3, K_NONE, "crv", false),
    ROW(DRAWPIE, kChart, CHART, 2, 3, L_POSITION_AND_SETTINGS, S_RADIUS, 2, K_NONE, "pie", false),
    ROW(DRAWPOL, kBox, POLYGON, 2, 2, L_UNIT, S_STYLE2, 2, K_NONE, "pol", false),
    ROW(DRAWPAR, kChart, CHART, 3, 5, L_POSITION_AND_SETTINGS, S_CHART, 3, K_NONE, "par", false),
    ROW(DRAWPATH, kBox, PATH, 2, 2, L_UNIT, S_STYLE2, 2, K_NONE, "pth", false),
    ROW(DRAWRDR, kChart, CHART, 2, 3, L_POSITION_AND_SETTINGS, S_RADIUS, 2, K_NONE, "rdr", false),
    ROW(ICALL, kChart | F_ICALL, ICALL, 0, 4, L_POSITION_AND_SETTINGS, S_NONE, 0, K_NONE, "ICA", false),
    ROW(MOVETO, 0, POSITION, 2, 2, L_UNIT, S_MOVETO, 2, K_MOVETO, "mvt %s %s", false),
    ROW(MOVEH, 0, POSITION, 1, 1, L_UNIT, S_MOVEH, 1, K_MOVEH, "mvh %s", false),
    ROW(MOVEHR, 0, POSITION, 1, 1, L_UNIT, S_MOVEH, 1, K_MOVEHR, "mvr %s", false),
    ROW(SCALL, kChart | F_SCALL, SCALL, 1, 5, L_POSITION_AND_SETTINGS, S_NONE, 0, K_NONE, "SCALL", false),
    ROW(SH, kShow, SHOW, 1, 2, L_POSITION_AND_SETTINGS, S_NONE, 0, K_NONE, "SH", false),
    ROW(SHL, kShow | F_BYPASS, SHOW, 1, 2, L_POSITION_AND_SETTINGS, S_NONE, 0, K_NONE, "SHL", false),
    ROW(SHMF, kShow | F_BYPASS, SHOW, 2, 4, L_POSITION_AND_SETTINGS, S_COLUMN, 2, K_NONE, "SHF", false),
    ROW(SHMf, kShow | F_BYPASS, SHOW, 2, 4, L_POSITION_AND_SETTINGS, S_COLUMN, 2, K_NONE, "SHF", false),
    ROW(SHmf, kShow, SHOW, 2, 4, L_POSITION_AND_SETTINGS, S_COLUMN, 2, K_NONE, "SHf", false),
    ROW(SHGLYPH, kShow | F_BYPASS, GLYPH, 2, 3, L_POSITION_AND_SETTINGS, S_GLYPH, 0, K_NONE, "SHGL", false),
    ROW(SHP, kShow | F_BYPASS, PARAGRAPH, 2, 4, L_POSITION_AND_SETTINGS, S_PARAGRAPH, 2, K_NONE, "SHP", false),
    ROW(SHp, kShow, PARAGRAPH, 2, 4, L_POSITION_AND_SETTINGS, S_PARAGRAPH, 2, K_NONE, "SHp", false),
    ROW(SHR, kShow | F_BYPASS, SHOW, 1, 2, L_POSITION_AND_SETTINGS, S_NONE, 0, K_NONE, "SHR", false),
    ROW(SHr, kShow, SHOW, 1, 2, L_POSITION_AND_SETTINGS, S_NONE, 0, K_NONE, "SHr", false),
    ROW(SHC, kShow | F_BYPASS, SHOW, 1, 2, L_POSITION_AND_SETTINGS, S_NONE, 0, K_NONE, "SHC", false),
    ROW(SHc, kShow, SHOW, 1, 2, L_POSITION_AND_SETTINGS, S_NONE, 0, K_NONE, "SHc", false),
    ROW(SHJ, kShow | F_BYPASS, SHOW, 1, 2, L_POSITION_AND_SETTINGS, S_NONE, 0, K_NONE, "SHJ", false),
    ROW(SHj, kShow, SHOW, 1, 2, L_POSITION_AND_SETTINGS, S_NONE, 0, K_NONE, "SHj", false),
    ROW(SHT, kShow | F_BYPASS, PARAGRAPH, 2, 4, L_POSITION_AND_SETTINGS, S_COLUMN, 2, K_NONE, "SHT", false),
    ROW(SHt, kShow, PARAGRAPH, 2, 4, L_POSITION_AND_SETTINGS, S_COLUMN, 2, K_NONE, "SHt", false),
    ROW(SHX, kShow | F_BYPASS | F_STYLE_COLOURS, SHOW, 4, 5, L_POSITION_AND_SETTINGS, S_SHX, 4, K_NONE, "SHX",
        false),
    ROW(SHPATH, kShow | F_BYPASS | F_STYLE_COLOURS | F_NEVER_MOVED, SHOW, 4, 4, L_POSITION_AND_SETTINGS, S_SHPATH,
        4, K_NONE, "STH", false),
    ROW(FILLOMR, kCode, BARCODE, 1, 2, L_POSITION_AND_SETTINGS, S_NONE, 0, K_NONE, "omr", false),
    ROW(PDF417, kCode, PDF417, 1, 2, L_POSITION_AND_SETTINGS, S_NONE, 0, K_NONE, "pd4", false),
    ROW(MAXICODE, kCode, BARCODE, 2, 3, L_POSITION_AND_SETTINGS, S_NONE, 0, K_NONE, "mxc", false),
    ROW(QRCODE, kCode, QRCODE, 1, 5, L_POSITION_AND_SETTINGS, S_NONE, 0, K_NONE, "qrc", false),
    ROW(DATAMATRIX, kCode, DATAMATRIX, 1, 5, L_POSITION_AND_SETTINGS, S_NONE, 0, K_NONE, "dmx", false),
    ROW(USPS4CB, kCode, USPS4CB, 2, 3, L_POSITION_AND_SETTINGS, S_NONE, 0, K_NONE, "4cb", false),
    ROW(CUTMARK, F_DRAWS | F_NEVER_RESIZED | F_NEVER_SYNCED, CUTMARK, 5, 5, L_UNIT, S_CUTMARK, 5, K_NONE, "cmk",
        false),
    ROW(SETFONT, 0, SETFONT, 3, 3, L_UNIT, S_SETFONT, 0, K_SETFONT, "SETFONT", true),
    ROW(SETLSP, 0, BACK, 1, 1, L_UNIT, S_SETLSP, 0, K_SETLSP, "SETLSP", true),
    ROW(SETTXB, 0, BACK, 1, 1, L_NONE, S_SETTXB, 0, K_SETTXB, "SETTxB", true),
    ROW(SETTXC, 0, BACK_ARRAY, 1, 1, L_NONE, S_SETTXC, 0, K_SETTXC, "SETTxC", true),
    ROW(SETUNIT, 0, BACK, 1, 1, L_NONE, S_SETUNIT, 0, K_SETUNIT, "SETUNIT", true),
    ROW(SETCOLWIDTH, 0, FIXED, 1, 1, L_NONE, S_SETCOLWIDTH, 0, K_SETCOLWIDTH, "SETCOLWIDTH", true),
    ROW(BCALL, F_DRAWS, BCALL, 1, 1, L_POSITION, S_NONE, 0, K_NONE, "BCALL", true),
    ROW(FCALL, F_DRAWS, FCALL, 1, 1, L_POSITION, S_NONE, 0, K_NONE, "FCALL", true),
    ROW(INDEXFONT, 0, INDEXFONT, 4, 4, L_UNIT, S_INDEXFONT, 0, K_NONE, "INDEXFONT", true),
    ROW(INDEXCOLOR, 0, BACK_ARRAY, 2, 2, L_NONE, S_INDEXCOLOR, 0, K_NONE, "INDEXCOLOR", true),
    ROW(INDEXBAT, 0, BACK, 2, 2, L_NONE, S_INDEXBAT, 0, K_NONE, "INDEXBAT", true),
    ROW(NL, 0, FIXED, 0, 0, L_NONE, S_NONE, 0, K_NL, "NL", true),
    ROW(RUN, F_DRAWS, FIXED, 0, 0, L_NONE, S_NONE, 0, K_NONE, "RUN", true),
    ROW(RUNDD, F_DRAWS, FIXED, 0, 0, L_NONE, S_NONE, 0, K_NONE, "RUNDD", true),
    ROW(RUNTIF, F_DRAWS, FIXED, 0, 0, L_NONE, S_NONE, 0, K_NONE, "RUNTIF", true),
};

#undef ROW

// Asked for every element's key: the rows by kind, looked up once.
const SourceElementImpl::ClassSpec& SourceElementImpl::SpecOf(ZORP_SOURCE_ELEMENT_TYPE kind) {
    // Stands in for kinds without a row: no flags, no scanner, an empty key, and state set to
    // true. It is declared before byKind because the initialiser below takes its address.
    static const ClassSpec none = {ZORP_SE_NONE, 0, LHS_SCAN_NONE, 0, 0, L_NONE, S_NONE, 0, K_NONE, "", true};
    // Built once, on the first call. The pointers stay valid because the table and the fallback
    // row are both static.
    static const std::vector<const ClassSpec*> byKind = [] {
        // One entry per kind from 0 to ZORP_SE_NONE, each starting at the fallback row. A kind
        // numbered above ZORP_SE_NONE would not be reachable, so that enumerator has to stay the
        // highest.
        std::vector<const ClassSpec*> rows(size_t(ZORP_SE_NONE) + 1, &none);
        // The first row of a kind wins.
        for (auto it = std::rbegin(kClassTable); it != std::rend(kClassTable); ++it)
            if (it->kind >= 0 && it->kind <= ZORP_SE_NONE) rows[size_t(it->kind)] = &*it;
        return rows;
    }();
    // The range check comes before the indexing, so a value outside the enum range gives the
    // fallback row instead of reading past the vector.
    return kind >= 0 && kind <= ZORP_SE_NONE ? *byKind[size_t(kind)] : none;
}

// Bytes stored for this one element come first, such as the filled-in move keys from Build, then
// the lkf flag, then the key of the kind. The view owns no text, so it should not be kept beyond
// the element or a change to its bytes.
std::string_view SourceElementImpl::ClassKey() const {
    const std::string_view bytes = m_lists.Bytes();
    if (!bytes.empty()) return bytes;
    if (m_lkfFlag) return "lkf";
    return SpecOf(m_type).key;
}

bool LHSIsStateKind(ZORP_SOURCE_ELEMENT_TYPE kind) { return SourceElementImpl::IsStateKind(kind); }

// A kind without a row counts as a state kind, because the fallback row has state set.
bool SourceElementImpl::IsStateKind(ZORP_SOURCE_ELEMENT_TYPE kind) { return SpecOf(kind).state; }

// Runs once per element, from the constructor body. The steps depend on their order: the operands
// exist only after the scan, the slots are read from them, and the key template needs the slots.
// The contexts are looked up before the element enters its own stack slot.
void SourceElementImpl::Build(const ZORPToken& keyword, const ClassSpec& spec) {
    const unsigned int f = spec.flags;
    m_drawsOnPage = f & F_DRAWS;
    m_takesTextSettings = f & F_TEXT_SETTINGS;
    m_showsText = f & F_SHOWS;
    m_bypassesHorizontalMove = f & F_BYPASS;
    m_styleFromTextColour = m_styleFromGradientColour = f & F_STYLE_COLOURS;
    m_drawbmFlag = f & F_DRAWBM;
    m_drawbrmFlag = f & F_DRAWBRM;
    m_icallFlag = f & F_ICALL;
    m_scallFlag = f & F_SCALL;
    // These three are set outright, so whatever they held before is lost; kinds without the flags
    // start the cycle as not yet handled.
    m_movedThisCycle = f & F_NEVER_MOVED;
    m_resizedThisCycle = f & F_NEVER_RESIZED;
    m_syncedThisCycle = f & F_NEVER_SYNCED;

    RunScanner(keyword, spec.scanner, spec.n, spec.max);

    switch (spec.lookup) {
    case L_POSITION_AND_SETTINGS:
        FindPositionContexts();
        FindSettingContexts();
        break;
    case L_POSITION: FindPositionContexts(); break;
    case L_UNIT: FindUnitContext(); break;
    case L_NONE: break;
    }

    // Operands in text order (1-based) and bracketed members (1-based).
    const LHSTokenList op = m_lists.Operands();
    const LHSTokenList mem = m_lists.Members();
    const int count = int(op.size());
    // An operand that is not there gives -1, which later tests treat as absent. With two operands
    // O(3) is -1, so a SETFONT without a second size needs no special case. M does the same for
    // bracketed members.
    auto O = [&](int k) { return k >= 1 && k <= count ? op[size_t(k - 1)] : -1L; };
    auto M = [&](int k) { return k >= 1 && k <= int(mem.size()) ? mem[size_t(k - 1)] : -1L; };
    // Guards the layouts that make sense only when complete. For DRAWBM, with a slotMin of 8,
    // seven operands leave the position, size and style fields unset.
    const bool enough = count >= spec.slotMin;
    switch (spec.slots) {
    case S_NONE: break;
    case S_BOX:
        if (enough) {
            m_xOperand = O(1), m_yOperand = O(2), m_widthOperand = O(3), m_heightOperand = O(4);
            m_styleOperand = O(5);
        }
        break;
    case S_CHART:
        if (enough) m_widthOperand = O(2), m_heightOperand = O(3);
        break;
    case S_RADIUS:
        if (enough) RadiusOperand() = O(2);
        break;
    case S_STYLE2:
        if (enough) m_styleOperand = O(2);
        break;
    case S_MOVETO:
        if (enough) m_xOperand = O(1), m_yOperand = O(2);
        break;
    case S_MOVEH:
        if (enough) {
            // A bracketed operand is represented by its right bracket, so the position and style
            // are then taken from the members. Otherwise the operand is the position itself.
            if (Kind(O(1)) & ZORPToken::RIGHT_BRACKET) {
                m_xOperand = M(1);
                m_styleOperand = M(2);
            } else {
                m_xOperand = O(1);
            }
        }
        break;
    case S_COLUMN:
        // The last operand marks where a column width can be inserted, and a width is present only
        // from three operands on. With two, operand 2 is the insert point; with three, operand 2
        // is the width and operand 3 the insert point.
        if (count >= 2) m_columnWidthInsertToken = O(count);
        if (count >= 3) m_columnWidthOperand = O(2);
        break;
    case S_PARAGRAPH: {
        if (count >= 2) m_columnWidthInsertToken = O(count);
        const int members = int(mem.size());
        // Width and height are counted from the end of the array, and the last member is not read.
        // With five members the height is member 4 and the width member 3; with three they are
        // members 2 and 1. Non-numeric members are passed over.
        if (members >= 3) {
            if (IsNumeric(M(members - 1))) m_heightOperand = M(members - 1);
            if (IsNumeric(M(members - 2))) m_widthOperand = M(members - 2);
        }
        // Operand 2 is taken as the column width only if the array gave neither width nor height,
        // so one element does not end up with two sources for its width.
        if (count >= 3 && m_widthOperand < 0 && m_heightOperand < 0) m_columnWidthOperand = O(2);
        break;
    }
    case S_SHX:
        if (enough) m_styleOperand = O(3), m_columnWidthInsertToken = O(4);
        break;
    case S_SHPATH:
        if (enough) m_columnWidthInsertToken = O(4);
        break;
    case S_GLYPH:
        // Goes by the number of bracketed members and not by the operand count, so the width can
        // be recorded without the height.
        if (mem.size() >= 2) m_widthOperand = M(2);
        if (mem.size() >= 4) m_heightOperand = M(4);
        break;
    case S_CUTMARK:
        if (enough) m_xOperand = O(1), m_yOperand = O(2), m_heightOperand = O(3), m_widthOperand = O(4);
        break;
    case S_SETFONT:
        FontNameOperand() = O(1), FontSizeOperand() = O(2), SecondSizeOperand() = O(3);
        break;
    case S_INDEXFONT:
        // The index name comes first, which shifts the font operands one place compared with
        // SETFONT. It is registered only if the operand exists.
        if (count >= 1) RegisterIndexName(Text(O(1)));
        FontNameOperand() = O(2), FontSizeOperand() = O(3), SecondSizeOperand() = O(4);
        break;
    case S_SETTXC:
        // Reads both spellings that BuildSetTxcText writes: in [/Red 0.5] SETTXC the members are
        // colour and shade, while in /Red SETTXC the operand is the colour. An array with one
        // member leaves the shade at -1.
        if (!mem.empty()) ColourOperand() = M(1), ShadeOperand() = M(2);
        else ColourOperand() = O(1);
        break;
    case S_INDEXCOLOR:
        if (count >= 1) RegisterIndexName(Text(O(1)));
        if (!mem.empty()) ColourOperand() = M(1), ShadeOperand() = M(2);
        else ColourOperand() = O(2);
        break;
    case S_SETTXB: BackgroundOperand() = O(1); break;
    case S_INDEXBAT:
        if (count >= 1) RegisterIndexName(Text(O(1)));
        BackgroundOperand() = O(2);
        break;
    case S_SETLSP: SpacingOperand() = O(1); break;
    case S_SETUNIT: UnitOperand() = O(1); break;
    case S_SETCOLWIDTH: m_columnWidthOperand = O(1); break;
    }

    // The slots hold plain pointers to this element, so it has to outlive their use. Changes are
    // made at the element's own depth, and slots at other depths are left alone.
    LHSParseState& s = State();
    const int d = m_depth;
    switch (spec.stack) {
    case K_NONE: break;
    case K_MOVETO:
        // A new absolute position makes earlier horizontal moves at this depth obsolete, so both
        // are cleared.
        s.SetSlot(LHS_STACK_MOVETO, d, this);
        s.SetSlot(LHS_STACK_MOVEH, d, nullptr);
        s.SetSlot(LHS_STACK_MOVEHR, d, nullptr);
        break;
    case K_MOVEH:
        // MOVEH and MOVEHR replace each other, so at most one of the two slots is filled after
        // either command.
        s.SetSlot(LHS_STACK_MOVEH, d, this);
        s.SetSlot(LHS_STACK_MOVEHR, d, nullptr);
        break;
    case K_MOVEHR:
        s.SetSlot(LHS_STACK_MOVEHR, d, this);
        s.SetSlot(LHS_STACK_MOVEH, d, nullptr);
        break;
    case K_NL:
        // A new line ends the horizontal moves but leaves the MOVETO slot, which still holds the
        // last absolute position.
        s.SetSlot(LHS_STACK_NL, d, this);
        s.SetSlot(LHS_STACK_MOVEH, d, nullptr);
        s.SetSlot(LHS_STACK_MOVEHR, d, nullptr);
        break;
    case K_SETFONT:
        // A direct SETFONT drops the font selection at this depth, so the older selection no
        // longer stands beside it. Text colour and background work the same way.
        s.SetSlot(LHS_STACK_SETFONT, d, this);
        s.SetSlot(LHS_STACK_FONT_SELECTION, d, nullptr);
        break;
    case K_SETTXC:
        s.SetSlot(LHS_STACK_SETTXC, d, this);
        s.SetSlot(LHS_STACK_COLOUR_SELECTION, d, nullptr);
        break;
    case K_SETTXB:
        s.SetSlot(LHS_STACK_SETTXB, d, this);
        s.SetSlot(LHS_STACK_BACKGROUND_SELECTION, d, nullptr);
        break;
    case K_SETLSP: s.SetSlot(LHS_STACK_SETLSP, d, this); break;
    case K_SETUNIT:
        // A unit made from a named resource is a default and stays out of the stack, where it
        // would otherwise take the place of a command in the source. This relies on m_isDefault
        // being set before Build runs.
        if (!m_isDefault) s.SetSlot(LHS_STACK_SETUNIT, d, this);
        break;
    case K_SETCOLWIDTH:
        if (!m_isDefault) s.SetSlot(LHS_STACK_SETCOLWIDTH, d, this);
        break;
    }

    // A block adopts the elements its procedure made (the slot is a block's
    // only in a block).
    SourceElementImpl* SourceElementImpl::*container = nullptr;
    // The member pointer names the back link for this kind of block. For a BCALL that is m_bcall,
    // the field DoSyncFontAndGraphicProps tests to choose between editing in the block and
    // wrapping the element.
    if (spec.kind == ZORP_SE_BCALL) container = &SourceElementImpl::m_bcall;
    else if (spec.kind == ZORP_SE_FCALL) container = &SourceElementImpl::m_fcall;
    else if (spec.kind == ZORP_SE_SCALL) container = &SourceElementImpl::m_scall;
    if (container && ProcStart() >= 0) m_memberCount = AdoptMembers(container, ProcStart());

    // The positioning keys carry their operand texts ("mvt %s %s", "mvh %s"),
    // kept as the bytes they are; the other keys are the table's.
    if (std::strchr(spec.key, '%')) {
        // The texts are used in this order: a MOVETO with operands 100 and 200 turns mvt %s %s
        // into mvt 100 200. The test on used keeps the index inside this array, and a further %s
        // would be copied as plain text.
        const LHSTokenIndex operands[] = {m_xOperand, m_yOperand};
        std::string key;
        size_t used = 0;
        for (const char* k = spec.key; *k; ++k) {
            if (k[0] == '%' && k[1] == 's' && used < 2) {
                key += TextBytes(operands[used++]);
                ++k;
            } else {
                key += *k;
            }
        }
        // From here on ClassKey returns these bytes instead of the template in the table.
        m_lists.SetBytes(key);
    }
    // Comes last, when the operands, contexts, member count and key bytes are in place.
    SetElementKeys();
}

// BASE has to be the direct base in the class declaration, or the initialiser does not compile.
// Build runs in the body, once the base part is complete.
#define LHS_ELEMENT_CONSTRUCTOR(NAME, BASE)                                                                \
    SourceElement_##NAME::SourceElement_##NAME(ZORP_SOURCE_ELEMENT_TYPE kind, const ZORPToken& keyword,    \
                                               ZORPTokenIterator& tokens, TextResourceProxy* proxy,        \
                                               TraceLog* trace, LHSImpl* owner)                            \
        : BASE(kind, &tokens, proxy, trace, owner) {                                                       \
        Build(keyword, SpecOf(kind));                                                                      \
    }

LHS_ELEMENT_CONSTRUCTOR(DRAWB, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(DRAWBM, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(DRAWBR, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(DRAWBRM, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(DRAWBAR, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(DRAWC, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(DRAWCRV, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(DRAWPIE, SourceElementRadiusBase)
LHS_ELEMENT_CONSTRUCTOR(DRAWPOL, SourceElementCoordinatesBase)
LHS_ELEMENT_CONSTRUCTOR(DRAWPAR, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(DRAWPATH, SourceElementCoordinatesBase)
LHS_ELEMENT_CONSTRUCTOR(DRAWRDR, SourceElementRadiusBase)
LHS_ELEMENT_CONSTRUCTOR(ICALL, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(MOVETO, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(MOVEH, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(MOVEHR, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(SCALL, SourceElementBlockBase)
LHS_ELEMENT_CONSTRUCTOR(SH, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(SHL, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(SHMF, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(SHmf, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(SHGLYPH, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(SHP, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(SHp, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(SHR, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(SHr, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(SHC, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(SHc, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(SHJ, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(SHj, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(SHT, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(SHt, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(SHX, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(SHPATH, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(FILLOMR, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(PDF417, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(MAXICODE, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(QRCODE, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(DATAMATRIX, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(USPS4CB, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(CUTMARK, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(SETFONT, SourceElementFontBase)
LHS_ELEMENT_CONSTRUCTOR(SETLSP, SourceElementSpacingBase)
LHS_ELEMENT_CONSTRUCTOR(SETTXB, SourceElementBackgroundBase)
LHS_ELEMENT_CONSTRUCTOR(SETTXC, SourceElementColourBase)
LHS_ELEMENT_CONSTRUCTOR(BCALL, SourceElementBlockBase)
LHS_ELEMENT_CONSTRUCTOR(FCALL, SourceElementBlockBase)
LHS_ELEMENT_CONSTRUCTOR(INDEXFONT, SourceElementFontBase)
LHS_ELEMENT_CONSTRUCTOR(INDEXCOLOR, SourceElementColourBase)
LHS_ELEMENT_CONSTRUCTOR(INDEXBAT, SourceElementBackgroundBase)
LHS_ELEMENT_CONSTRUCTOR(NL, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(RUN, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(RUNDD, SourceElementImpl)
LHS_ELEMENT_CONSTRUCTOR(RUNTIF, SourceElementImpl)

#undef LHS_ELEMENT_CONSTRUCTOR

SourceElement_SETUNIT::SourceElement_SETUNIT(ZORP_SOURCE_ELEMENT_TYPE kind, const ZORPToken& keyword,
                                             ZORPTokenIterator& tokens, TextResourceProxy* proxy, TraceLog* trace,
                                             LHSImpl* owner, const wxString& resourceName)
    : SourceElementUnitBase(kind, &tokens, proxy, trace, owner) {
    // Both lines have to come before Build, which reads m_isDefault when it decides whether the
    // element takes the stack slot.
    m_isDefault = !resourceName.empty();
    SetResourceName(resourceName);
    Build(keyword, SpecOf(kind));
    // Has to follow Build, which scans the source and records the unit operand.
    ReadUnit();
}

SourceElement_SETCOLWIDTH::SourceElement_SETCOLWIDTH(ZORP_SOURCE_ELEMENT_TYPE kind, const ZORPToken& keyword,
                                                     ZORPTokenIterator& tokens, TextResourceProxy* proxy,
                                                     TraceLog* trace, LHSImpl* owner, const wxString& resourceName)
    : SourceElementImpl(kind, &tokens, proxy, trace, owner) {
    // Set before Build for the same reason as in SETUNIT: a default column width must not enter
    // the stack.
    m_isDefault = !resourceName.empty();
    SetResourceName(resourceName);
    Build(keyword, SpecOf(kind));
}

// Returns a raw pointer from new, so the caller has to see to its lifetime, or nullptr for a kind
// without a class. The element is already built on return, and the parse state may already point
// to it.
SourceElementImpl* LHSCreateElement(ZORP_SOURCE_ELEMENT_TYPE kind, const ZORPToken& keyword,
                                    ZORPTokenIterator& tokens, TextResourceProxy* proxy, TraceLog* trace,
                                    LHSImpl* owner) {
#define MAKE(NAME)     \
    case ZORP_SE_##NAME: return new SourceElement_##NAME(kind, keyword, tokens, proxy, trace, owner);
    switch (kind) {
        MAKE(DRAWB) MAKE(DRAWBM) MAKE(DRAWBR) MAKE(DRAWBRM) MAKE(DRAWBAR) MAKE(DRAWC) MAKE(DRAWCRV)
        MAKE(DRAWPIE) MAKE(DRAWPOL) MAKE(DRAWPAR) MAKE(DRAWPATH) MAKE(DRAWRDR) MAKE(ICALL) MAKE(MOVETO)
        MAKE(MOVEH) MAKE(MOVEHR) MAKE(SCALL) MAKE(SH) MAKE(SHL) MAKE(SHmf) MAKE(SHGLYPH) MAKE(SHP)
        MAKE(SHp) MAKE(SHR) MAKE(SHr) MAKE(SHC) MAKE(SHc) MAKE(SHJ) MAKE(SHj) MAKE(SHT) MAKE(SHt) MAKE(SHX)
        MAKE(SHPATH) MAKE(FILLOMR) MAKE(PDF417) MAKE(MAXICODE) MAKE(QRCODE) MAKE(DATAMATRIX) MAKE(USPS4CB)
        MAKE(CUTMARK) MAKE(SETFONT) MAKE(SETLSP) MAKE(SETTXB) MAKE(SETTXC) MAKE(SETUNIT) MAKE(SETCOLWIDTH)
        MAKE(BCALL) MAKE(FCALL) MAKE(INDEXFONT) MAKE(INDEXCOLOR) MAKE(INDEXBAT) MAKE(NL) MAKE(RUN)
        MAKE(RUNDD) MAKE(RUNTIF)
    case ZORP_SE_SHMF:
    // One class serves both kinds. The kind is passed on, so Build still picks the row that
    // belongs to it.
    case ZORP_SE_SHMf: return new SourceElement_SHMF(kind, keyword, tokens, proxy, trace, owner);
    default: return nullptr;
    }
#undef MAKE
}
