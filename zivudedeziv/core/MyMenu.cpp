// The edit request's menu: construction, event table and the dispatch of the
// command ids to the builders, and the splicing of their results.
#include "MyMenu.h"

#include <wx/arrstr.h>
#include <wx/intl.h>
#include <wx/settings.h>
#include <wx/window.h>

#include "CommandText.h"
#include "trace/TraceLog.h"
#include "ZivudEdezivShared.h"

enum class MyMenu::Builder {
    ImageCall, DrawBox, DrawPol, SetFont, SetKern, IndexColor, SetFinishing, SetVar, StoreVar, SetMedia,
    ShowString, SHGlyph, PDF417, FillOMR, MaxiCode, DataMatrix, QRCode, USPS4CB, OMRInit, SHPath, DrawPath,
    IndexLSP, DefineLayout, SetTabs, SetParams, DrawChart, Move, RPEItem, GetField, XPDItem, SetFrame, OneValue,
    KeywordOnly, SetLKF, SetPageDef, SetSkip, SetZebra, SetForm, SetPageNumber, Run, SetPBrk, ListedKeyword,
    StartMode, LMSkip, ZSort, SetCol, SetGEP, SetDate, CutMark, IndexAlign, SetPIF, Bookmark, PDFDest, PDFOpen,
    PDFInfo, AccLog, NoDialog, SelectColorKey, SelectGEPColor, SelectFont, SelectBATKey, SelectFontIndex,
    SelectSystemVariable, CustomColorLists, ResourceProperties
};

namespace {

MyMenu::BuilderStandIn& StandIn() {
    static MyMenu::BuilderStandIn standIn;
    return standIn;
}

int CharWidthOf(wxWindow* w) { return w ? w->GetCharWidth() : 0; }
int CharHeightOf(wxWindow* w) { return w ? w->GetCharHeight() : 0; }
int CaptionOf(wxWindow* w) { return wxSystemSettings::GetMetric(wxSYS_CAPTION_Y, w); }

using B = MyMenu::Builder;

const char* BuilderName(B b) {
    static const char* const names[] = {
        "ZORPImageCallCmd", "ZORPDrawBoxCmd", "ZORPDrawPolCmd", "ZORPSetFontCmd", "ZORPSetKernCmd",
        "ZORPIndexColorCmd", "ZORPSetFinishingCmd", "ZORPSetVarCmd", "ZORPStoreVarCmd", "ZORPSetMediaCmd",
        "ZORPShowStringCmd", "ZORPSHGlyphCmd", "ZORPPDF417Cmd", "ZORPFillOMRCmd", "ZORPMaxiCodeCmd",
        "ZORPDataMatrixCmd", "ZORPQRCodeCmd", "ZORPUSPS4CBCmd", "ZORPOMRInitCmd", "ZORPSHPathCmd",
        "ZORPDrawPathCmd", "ZORPIndexLSPCmd", "ZORPDefineLayoutCmd", "ZORPSetTabsCmd", "ZORPSetParamsCmd",
        "ZORPDrawChartCmd", "ZORPMoveCmd", "ZORPRPEItemCmd", "ZORPGetFieldCmd", "ZORPXPDItemCmd",
        "ZORPSetFrameCmd", "ZORPOneValueCmd", "ZORPKeywordOnlyCmd", "ZORPSetLKFCmd", "ZORPSetPageDefCmd",
        "ZORPSetSkipCmd", "ZORPSetZebraCmd", "ZORPSetFormCmd", "ZORPSetPageNumberCmd", "ZORPRunCmd",
        "ZORPSetPBrkCmd", "ZORPListedKeywordCmd", "ZORPStartModeCmd", "ZORPLMSkipCmd", "ZORPZSortCmd",
        "ZORPSetColCmd", "ZORPSetGEPCmd", "ZORPSetDateCmd", "ZORPCutMarkCmd", "ZORPIndexAlignCmd",
        "ZORPSetPIFCmd", "ZORPBookmarkCmd", "ZORPPDFDestCmd", "ZORPPDFOpenCmd", "ZORPPDFInfoCmd",
        "ZORPAccLogCmd", "ZORPNoDialogCmd", "ZORPSelectColorKeyCmd", "ZORPSelectGEPColorCmd",
        "ZORPSelectFontCmd", "ZORPSelectBATKeyCmd", "ZORPSelectFontIndexCmd", "ZORPSelectSystemVariableCmd",
        "ZORPCustomColorListsCmd", "ZORPResourcePropertiesCmd"};
    return names[int(b)];
}

// Insert actions: menu id, keyword passed with action 301, builder, and
// whether the page-marking question comes first.
struct InsertRow {
    int id;
    const char* keyword;
    B builder;
    bool marking;
};

const InsertRow kInserts[] = {
    {101, "ICALL", B::ImageCall, true},        {102, "SCALL", B::ImageCall, true},
    {103, "DRAWB", B::DrawBox, true},          {104, "", B::DrawPol, true},
    {105, "SETFONT", B::SetFont, false},       {106, "INDEXFONT", B::SetFont, false},
    {107, "SETKERN", B::SetKern, false},       {108, "INDEXKERN", B::SetKern, false},
    {109, "INDEXCOLOR", B::IndexColor, false}, {110, "INDEXBAT", B::IndexColor, false},
    {111, "INDEXSST", B::IndexColor, false},   {112, "SETFINISHING", B::SetFinishing, false},
    {113, "SETTXC", B::IndexColor, false},     {114, "SETTXB", B::IndexColor, false},
    {115, "SETTXS", B::IndexColor, false},     {116, "SETVAR", B::SetVar, false},
    {117, "STOREVAR", B::StoreVar, false},     {118, "SETMEDIA", B::SetMedia, false},
    {119, "SHL", B::ShowString, true},         {120, "SHGLYPH", B::SHGlyph, true},
    {121, "PDF417", B::PDF417, true},          {122, "FILLOMR", B::FillOMR, true},
    {123, "MAXICODE", B::MaxiCode, true},      {124, "DATAMATRIX", B::DataMatrix, true},
    {125, "QRCODE", B::QRCode, true},          {126, "USPS4CB", B::USPS4CB, true},
    {127, "OMRINIT", B::OMRInit, false},       {128, "SHPATH", B::SHPath, true},
    {129, "DRAWPATH", B::DrawPath, true},      {130, "INDEXLSP", B::IndexLSP, false},
    {131, "DEFINELAYOUT", B::DefineLayout, false}, {132, "SETLAYOUT", B::DefineLayout, false},
    {133, "SETTABS", B::SetTabs, false},       {134, "SETPARAMS", B::SetParams, true},
    {135, "DRAWBAR", B::DrawChart, true},      {136, "MOVETO", B::Move, true},
    {137, "BEGINRPE", B::RPEItem, false},      {138, "RPEKEY", B::RPEItem, false},
    {139, "FROMLINE", B::RPEItem, false},      {140, "SETRCD", B::GetField, false},
    {141, "SETPCD", B::GetField, false},       {142, "GETFIELD", B::GetField, false},
    {143, "BEGINXPD", B::XPDItem, false},      {144, "BTA", B::XPDItem, false},
    {145, "BTS", B::XPDItem, false},           {146, "SHIFT", B::SetFrame, false},
    {147, "FORMSHIFT", B::OneValue, false},    {148, "GOTOFRAME", B::OneValue, false},
    {149, "NEWFRAME", B::KeywordOnly, false},  {150, "BOOKLETRANGE", B::OneValue, false},
    {151, "PAGERANGE", B::OneValue, false},    {152, "SETLKF", B::SetLKF, false},
    {153, "SETMARGIN", B::SetFrame, false},    {154, "SETFRAME", B::SetFrame, false},
    {155, "SETGRID", B::OneValue, false},      {156, "", B::SetPageDef, false},
    {157, "SETPAGESIZE", B::OneValue, false},  {158, "SETCYCLECOPY", B::OneValue, false},
    {159, "SETCOLWIDTH", B::OneValue, false},  {160, "SETINDENT", B::OneValue, true},
    {161, "SETLFI", B::OneValue, false},       {162, "SETLSP", B::OneValue, false},
    {163, "SETSKIP", B::SetSkip, false},       {164, "SETMAXFORM", B::OneValue, false},
    {165, "SETBUFSIZE", B::OneValue, false},   {166, "SETDBSEP", B::OneValue, false},
    {167, "SETRPEPREFIX", B::OneValue, false}, {168, "SETTAB", B::OneValue, false},
    {169, "", B::SetZebra, false},             {170, "SETFORM", B::SetForm, false},
    {171, "", B::SetPageNumber, false},        {172, "RUNDD", B::Run, true},
    {173, "RUNTIF", B::Run, true},             {174, "RUN", B::Run, true},
    {175, "RSAVE", B::KeywordOnly, false},     {176, "RESET", B::KeywordOnly, false},
    {177, "SETPBRK", B::SetPBrk, false},       {178, "PAGEBRK", B::KeywordOnly, false},
    {179, "SKIPPAGE", B::KeywordOnly, false},  {180, "NEWBACK", B::KeywordOnly, false},
    {181, "NEWFRONT", B::KeywordOnly, false},  {182, "NEWSIDE", B::KeywordOnly, false},
    {183, "ABSPOS", B::KeywordOnly, true},     {184, "ENDCLIP", B::KeywordOnly, true},
    {185, "SAVEPP", B::KeywordOnly, true},     {186, "G4PMETRIC_off", B::KeywordOnly, true},
    {187, "QSTRIP_on", B::KeywordOnly, false}, {188, "BSTRIP_off", B::KeywordOnly, false},
    {189, "CHKPOINT", B::KeywordOnly, false},  {190, "OVERPRINT_on", B::KeywordOnly, false},
    {191, "MSPP_on", B::KeywordOnly, false},   {192, "ENDOFRUN", B::KeywordOnly, false},
    {193, "ENDOFSET", B::KeywordOnly, false},  {194, "STARTOFSET", B::KeywordOnly, false},
    {195, "ENDBOOKLET", B::KeywordOnly, false}, {196, "STARTBOOKLET", B::KeywordOnly, false},
    {197, "COLLATE_on", B::ListedKeyword, false}, {198, "STAPLE_on", B::ListedKeyword, false},
    {199, "DUPLEX_on", B::ListedKeyword, false}, {200, "BACKSPF_on", B::ListedKeyword, false},
    {201, "TIFORI_on", B::ListedKeyword, true}, {202, "ORIBL", B::ListedKeyword, false},
    {203, "PORT", B::ListedKeyword, false},    {204, "SETUNIT", B::ListedKeyword, false},
    {205, "IREVERSE_on", B::ListedKeyword, true}, {206, "IGNOREBT_on", B::ListedKeyword, true},
    {207, "JOG_on", B::ListedKeyword, false},  {208, "OFFSET_on", B::ListedKeyword, false},
    {209, "SETRES", B::ListedKeyword, false},  {210, "BIND_on", B::ListedKeyword, false},
    {211, "STAPLEDETAILS", B::ListedKeyword, false}, {212, "TWOUP", B::ListedKeyword, false},
    {213, "STARTLM", B::StartMode, false},     {214, "STARTDBM", B::StartMode, false},
    {215, "STARTXML", B::StartMode, false},    {216, "STARTTPM", B::StartMode, false},
    {217, "SETJDT", B::StartMode, false},      {218, "SETLMFILE", B::StartMode, false},
    {219, "SETDLFILE", B::StartMode, false},   {220, "SETPROJECT", B::StartMode, false},
    {221, "", B::LMSkip, false},               {222, "", B::ZSort, false},
    {223, "SETCOL", B::SetCol, false},         {224, "SETGEP", B::SetGEP, false},
    {225, "SETDATE", B::SetDate, false},       {226, "CUTMARK", B::CutMark, true},
    {227, "INDEXALIGN", B::IndexAlign, false}, {228, "SETPIF", B::SetPIF, false},
    {229, "INDEXPIF", B::SetPIF, false},       {230, "BOOKMARK", B::Bookmark, false},
    {231, "PDFDEST", B::PDFDest, false},       {232, "PDFOPEN", B::PDFOpen, false},
    {233, "PDFINFO", B::PDFInfo, false},       {244, "ACCLOG", B::AccLog, true}};

// The edit action's keyword table (exact letter case).
struct KeywordRow {
    const char* keywords;  // blank-separated
    B builder;
};

const KeywordRow kKeywords[] = {
    {"ICALL SCALL FCALL", B::ImageCall},
    {"INDEXFONT SETFONT", B::SetFont},
    {"INDEXKERN SETKERN", B::SetKern},
    {"INDEXCOLOR INDEXBAT INDEXSST SETTXC SETTXB SETTXS", B::IndexColor},
    {"DRAWB DRAWBR DRAWBM DRAWBRM DRAWC", B::DrawBox},
    {"DRAWPOL", B::DrawPol},
    {"BEGINRPE RPEKEY FROMLINE", B::RPEItem},
    {"SETRCD SETPCD GETFIELD", B::GetField},
    {"BEGINXPD BTA BTS", B::XPDItem},
    {"SETFRAME SETMARGIN SHIFT", B::SetFrame},
    {"SETGRID SETPAGESIZE FORMSHIFT GOTOFRAME BOOKLETRANGE PAGERANGE SETCYCLECOPY SETCOLWIDTH SETINDENT SETLFI "
     "SETLSP SETMAXFORM SETMAXBFORM SETBUFSIZE SETDBSEP SETRPEPREFIX SETTAB SETUTAB",
     B::OneValue},
    {"SETDDGPARAMS SETPARAMS", B::SetParams},
    {"DRAWBAR DRAWCRV DRAWPIE DRAWPAR DRAWRDR", B::DrawChart},
    {"SETZEBRA", B::SetZebra},
    {"SETFORM SETBFORM", B::SetForm},
    {"MOVETO MOVEH MOVEHR", B::Move},
    {"SETVAR", B::SetVar},
    {"STOREVAR", B::StoreVar},
    {"SETPAGENUMBER", B::SetPageNumber},
    {"SETMEDIA SETMEDIAT", B::SetMedia},
    {"SETLKF", B::SetLKF},
    {"SETSKIP", B::SetSkip},
    {"RUN RUNDD RUNTIF", B::Run},
    {"LMSKIP", B::LMSkip},
    {"SETPAGEDEF", B::SetPageDef},
    {"STARTLM STARTDBM STARTXML STARTTPM SETPROJECT SETJDT SETLMFILE SETDLFILE", B::StartMode},
    {"SHGLYPH", B::SHGlyph},
    {"PDF417", B::PDF417},
    {"FILLOMR", B::FillOMR},
    {"MAXICODE", B::MaxiCode},
    {"DATAMATRIX", B::DataMatrix},
    {"QRCODE", B::QRCode},
    {"USPS4CB", B::USPS4CB},
    {"OMRINIT", B::OMRInit},
    {"SHPATH", B::SHPath},
    {"DRAWPATH", B::DrawPath},
    {"INDEXLSP", B::IndexLSP},
    {"INDEXALIGN", B::IndexAlign},
    {"DEFINELAYOUT SETLAYOUT", B::DefineLayout},
    {"SETPIF INDEXPIF", B::SetPIF},
    {"BOOKMARK", B::Bookmark},
    {"PDFDEST", B::PDFDest},
    {"PDFOPEN", B::PDFOpen},
    {"PDFINFO", B::PDFInfo},
    {"ACCLOG", B::AccLog},
    {"SETPBRK", B::SetPBrk},
    {"ZSORT", B::ZSort},
    {"SETFINISHING", B::SetFinishing},
    {"SETCOL", B::SetCol},
    {"SETGEP", B::SetGEP},
    {"SETDATE", B::SetDate},
    {"CUTMARK", B::CutMark},
    {"SETTABS", B::SetTabs}};

bool InWordList(const char* list, const wxString& word) {
    wxString padded = wxString(" ") + list + " ";
    return !word.empty() && !word.Contains(" ") && padded.Contains(" " + word + " ");
}

const char kShowStringKeywords[] = "SHJ SHR SHC SHL SH SHX SHP SHT SHMF";

bool IsShowStringKeyword(const wxString& word) {
    return InWordList(kShowStringKeywords, word.Upper());
}

}  // namespace

wxBEGIN_EVENT_TABLE(MyMenu, wxMenu)
    EVT_MENU_RANGE(100, 233, MyMenu::OnMenu)
    EVT_MENU_RANGE(244, 247, MyMenu::OnMenu)
wxEND_EVENT_TABLE()

MyMenu::MyMenu(wxWindow* window, TextRightClickHandler* handler)
    : wxMenu(0L), EditRequest(handler, CharWidthOf(window), CharHeightOf(window), CaptionOf(window)) {}

MyMenu::MyMenu(const wxString& title, long style) : wxMenu(title, style), EditRequest() {}

MyMenu::~MyMenu() = default;

void MyMenu::SetBuilderStandIn(BuilderStandIn standIn) { StandIn() = std::move(standIn); }

bool MyMenu::RunBuilder(Builder b, int action, const wxString& keyword, int definition, bool textFlowAllowed) {
    if (b == B::XPDItem) ClearDerivedListsBuilt();  // a nested request builds them again
    if (StandIn()) return StandIn()(*this, BuilderCall{BuilderName(b), action, keyword, definition, textFlowAllowed});
    switch (b) {
        case B::ImageCall: return ZORPImageCallCmd(action, keyword);
        case B::DrawBox: return ZORPDrawBoxCmd(action, keyword);
        case B::DrawPol: return ZORPDrawPolCmd(action);
        case B::SetFont: return ZORPSetFontCmd(action, keyword);
        case B::SetKern: return ZORPSetKernCmd(action, keyword);
        case B::IndexColor: return ZORPIndexColorCmd(action, keyword);
        case B::SetFinishing: return ZORPSetFinishingCmd(action, keyword);
        case B::SetVar: return ZORPSetVarCmd(action, keyword);
        case B::StoreVar: return ZORPStoreVarCmd(action, keyword);
        case B::SetMedia: return ZORPSetMediaCmd(action, keyword);
        case B::ShowString: return ZORPShowStringCmd(action, keyword);
        case B::SHGlyph: return ZORPSHGlyphCmd(action, keyword);
        case B::PDF417: return ZORPPDF417Cmd(action, keyword);
        case B::FillOMR: return ZORPFillOMRCmd(action, keyword);
        case B::MaxiCode: return ZORPMaxiCodeCmd(action, keyword);
        case B::DataMatrix: return ZORPDataMatrixCmd(action, keyword);
        case B::QRCode: return ZORPQRCodeCmd(action, keyword);
        case B::USPS4CB: return ZORPUSPS4CBCmd(action, keyword);
        case B::OMRInit: return ZORPOMRInitCmd(action, keyword);
        case B::SHPath: return ZORPSHPathCmd(action, keyword);
        case B::DrawPath: return ZORPDrawPathCmd(action, keyword);
        case B::IndexLSP: return ZORPIndexLSPCmd(action, keyword);
        case B::DefineLayout: return ZORPDefineLayoutCmd(action, keyword);
        case B::SetTabs: return ZORPSetTabsCmd(action, keyword);
        case B::SetParams: return ZORPSetParamsCmd(action, keyword);
        case B::DrawChart: return ZORPDrawChartCmd(action, keyword);
        case B::Move: return ZORPMoveCmd(action, keyword);
        case B::RPEItem: return ZORPRPEItemCmd(action, keyword);
        case B::GetField: return ZORPGetFieldCmd(action, keyword);
        case B::XPDItem: return ZORPXPDItemCmd(action, keyword);
        case B::SetFrame: return ZORPSetFrameCmd(action, keyword);
        case B::OneValue: return ZORPOneValueCmd(action, keyword, wxString(), nullptr);
        case B::KeywordOnly: return ZORPKeywordOnlyCmd(action, keyword);
        case B::SetLKF: return ZORPSetLKFCmd(action, keyword);
        case B::SetPageDef: return ZORPSetPageDefCmd(action);
        case B::SetSkip: return ZORPSetSkipCmd(action, keyword);
        case B::SetZebra: return ZORPSetZebraCmd(action);
        case B::SetForm: return ZORPSetFormCmd(action, keyword);
        case B::SetPageNumber: return ZORPSetPageNumberCmd(action);
        case B::Run: return ZORPRunCmd(action, keyword);
        case B::SetPBrk: return ZORPSetPBrkCmd(action, keyword);
        case B::ListedKeyword: return ZORPListedKeywordCmd(action, keyword, definition);
        case B::StartMode: return ZORPStartModeCmd(action, keyword);
        case B::LMSkip: return ZORPLMSkipCmd(action);
        case B::ZSort: return ZORPZSortCmd(action);
        case B::SetCol: return ZORPSetColCmd(action, keyword);
        case B::SetGEP: return ZORPSetGEPCmd(action, keyword);
        case B::SetDate: return ZORPSetDateCmd(action, keyword);
        case B::CutMark: return ZORPCutMarkCmd(action, keyword);
        case B::IndexAlign: return ZORPIndexAlignCmd(action, keyword);
        case B::SetPIF: return ZORPSetPIFCmd(action, keyword);
        case B::Bookmark: return ZORPBookmarkCmd(action, keyword);
        case B::PDFDest: return ZORPPDFDestCmd(action, keyword);
        case B::PDFOpen: return ZORPPDFOpenCmd(action, keyword);
        case B::PDFInfo: return ZORPPDFInfoCmd(action, keyword);
        case B::AccLog: return ZORPAccLogCmd(action, keyword);
        case B::NoDialog: return ZORPNoDialogCmd(action, keyword);
        case B::SelectColorKey: return ZORPSelectColorKeyCmd(action);
        case B::SelectGEPColor: return ZORPSelectGEPColorCmd(action, textFlowAllowed);
        case B::SelectFont: return ZORPSelectFontCmd(action);
        case B::SelectBATKey: return ZORPSelectBATKeyCmd(action);
        case B::SelectFontIndex: return ZORPSelectFontIndexCmd(action);
        case B::SelectSystemVariable: return ZORPSelectSystemVariableCmd(action);
        case B::CustomColorLists: ZORPCustomColorListsCmd(); return false;
        case B::ResourceProperties: return ZORPResourcePropertiesCmd(keyword, "jdt");
    }
    return false;
}

bool MyMenu::RunEditAction(bool& operandEdit) {
    const OwnerSearch owner = FindOperandOwner();
    bool editDone = false;
    // Operand pickers: the word at the cursor is replaced.
    if (IsGEPName(m_word)) {
        operandEdit = true;
        return owner.colourOwner ? RunBuilder(B::SelectColorKey, 300, m_word)
                                 : RunBuilder(B::SelectGEPColor, 300, m_word, -1, owner.textFlowAllowed);
    }
    if (IsColorSpec(m_wordName) || IsPatternSpec(m_wordName)) {
        operandEdit = true;
        return owner.drawingOwner ? RunBuilder(B::SelectGEPColor, 300, m_word, -1, owner.textFlowAllowed)
                                  : RunBuilder(B::SelectColorKey, 300, m_word);
    }
    if (m_wordName == "TPATH" || m_wordName == "ITCLIP" || m_wordName == "OTCLIP") {
        if (owner.drawingOwner) {
            editDone = RunBuilder(B::SelectGEPColor, 300, m_word, -1, owner.textFlowAllowed);
            operandEdit = true;
        } else {
            ShowMessage(wxString::Format(_("The %s qualifier is not valid for this command and will be ignored."),
                                         m_wordName),
                        _("Error in Parameters"), wxOK | wxICON_EXCLAMATION);
        }
    }
    wxString fontName = m_wordName;
    Builder picker;
    bool hasPicker = true;
    if (IsFontName(fontName))
        picker = B::SelectFont;
    else if (IsBATName(m_wordName))
        picker = B::SelectBATKey;
    else if (IsIndexFontName(m_word))
        picker = B::SelectFontIndex;
    else if (IsSystemVariable(m_word))
        picker = B::SelectSystemVariable;
    else
        hasPicker = false;
    if (hasPicker) {
        operandEdit = true;
        return RunBuilder(picker, 300, m_word);
    }
    // Command dialogs. The lexer reads a NUL byte as a token break, so a
    // command rebuilt from its operands would lose it: refuse the edit.
    if (m_line.Find(wxUniChar(0)) != wxNOT_FOUND) {
        ShowParamsError(m_word);
        return false;
    }
    wxString word = m_word;
    int definition = -1;
    if (LookupOperand(word, &definition)) return RunBuilder(B::ListedKeyword, 300, m_word, definition);
    if (IsKeywordOnlyCommand(m_word)) return RunBuilder(B::KeywordOnly, 300, m_word);
    if (IsShowStringKeyword(m_word)) return RunBuilder(B::ShowString, 300, m_word);
    for (const KeywordRow& row : kKeywords)
        if (InWordList(row.keywords, m_word)) return RunBuilder(row.builder, 300, m_word);
    if (IsNoDialogCommand(m_word)) return RunBuilder(B::NoDialog, 300, m_word);
    return editDone;
}

wxArrayString MyMenu::DialogKeywords() {
    wxArrayString words;
    auto add = [&](const char* list) {
        for (const wxString& word : wxSplit(list, ' '))
            if (!word.empty() && words.Index(word) == wxNOT_FOUND) words.Add(word);
    };
    for (const InsertRow& row : kInserts) add(row.keyword);
    for (const KeywordRow& row : kKeywords) add(row.keywords);
    add(kShowStringKeywords);
    return words;
}

bool MyMenu::RunInsertAction(int id) {
    for (const InsertRow& row : kInserts) {
        if (row.id != id) continue;
        if (row.marking && !ConfirmPageMarkingInsert(m_text, m_keywordPos)) return false;
        return RunBuilder(row.builder, 301, row.keyword);
    }
    return false;
}

void MyMenu::OnMenu(wxCommandEvent& event) {
    MethodTrace mt(m_trace, event, "MyMenu::OnMenu()");
    const int id = event.GetId();
    bool editDone = false, operandEdit = false, inserted = false;
    if (id == 100) {
        editDone = RunEditAction(operandEdit);
    } else if (id == 245) {
        RunBuilder(B::CustomColorLists, 0, wxString());
    } else if (id == 246) {
        SafeMode = !SafeMode;
    } else if (id == 247) {
        RunBuilder(B::ResourceProperties, 0, "sample.jdt");
    } else if ((id > 100 && id <= 233) || id == 244) {
        inserted = RunInsertAction(id);
    }
    m_keywordPos += m_stepBack;
    // A command splice (an insert with a range is one too) must not take NUL
    // bytes with it.
    const bool rangeSplice = (editDone && !operandEdit) || (inserted && m_replaceStart >= 0 && m_replaceEnd >= 0);
    if (rangeSplice && CommandSpliceDropsNul())
        ShowParamsError(m_word);
    else if (editDone && operandEdit)
        SpliceOperand();
    else if (editDone)
        SpliceCommand();
    else if (inserted)
        SpliceInsert();
}
