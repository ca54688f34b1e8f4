// The edit request's menu: construction, event table and the dispatch of the
// command ids to the builders, and the splicing of their results.
#include "MyMenu.h"

#include <wx/arrstr.h>
#include <wx/intl.h>
#include <wx/settings.h>
#include <wx/window.h>

#include "BuilderTable.h"
#include "CommandText.h"
#include "trace/TraceLog.h"
#include "ZivudEdezivShared.h"

namespace {

// A function-local static exists from its first use on and is shared by every MyMenu.
// SetBuilderStandIn writes through this reference; while the function is empty, RunBuilder runs
// the real builders.
MyMenu::BuilderStandIn& StandIn() {
    static MyMenu::BuilderStandIn standIn;
    return standIn;
}

int CharWidthOf(wxWindow* w) { return w ? w->GetCharWidth() : 0; }
int CharHeightOf(wxWindow* w) { return w ? w->GetCharHeight() : 0; }
int CaptionOf(wxWindow* w) { return wxSystemSettings::GetMetric(wxSYS_CAPTION_Y, w); }

}  // namespace

// Ids 234 to 243 lie between the ranges and are not routed by this table. A new command id has to
// fall inside a range here and also be accepted by the id chain in OnMenu.
wxBEGIN_EVENT_TABLE(MyMenu, wxMenu)
    EVT_MENU_RANGE(100, 233, MyMenu::OnMenu)
    EVT_MENU_RANGE(244, 247, MyMenu::OnMenu)
wxEND_EVENT_TABLE()

MyMenu::MyMenu(wxWindow* window, TextRightClickHandler* handler)
    : wxMenu(0L), EditRequest(handler, CharWidthOf(window), CharHeightOf(window), CaptionOf(window)) {}

MyMenu::MyMenu(const wxString& title, long style) : wxMenu(title, style), EditRequest() {}

MyMenu::~MyMenu() = default;

void MyMenu::SetBuilderStandIn(BuilderStandIn standIn) { StandIn() = std::move(standIn); }

bool MyMenu::RunBuilder(const char* builder, int action, const wxString& keyword, int definition,
                        bool textFlowAllowed) {
    const BuilderEntry* entry = FindBuilder(builder);
    wxCHECK_MSG(entry, false, wxString::Format("no builder %s", builder));
    const BuilderCall call{entry->name, action, keyword, definition, textFlowAllowed};
    if (StandIn()) return StandIn()(*this, call);
    return entry->run(*this, call);
}

// Order matters: single-word replacements are tried before whole commands, and moving a test can
// change which dialog opens for a word that fits several. operandEdit tells OnMenu to splice over
// the word instead of the command. It may be set while the result is false, because OnMenu reads
// it only together with editDone.
bool MyMenu::RunEditAction(bool& operandEdit) {
    const OwnerSearch owner = FindOperandOwner();
    bool editDone = false;
    // Operand pickers: the word at the cursor is replaced.
    if (IsGEPName(m_word)) {
        operandEdit = true;
        return owner.colourOwner ? RunBuilder("ZORPSelectColorKeyCmd", 300, m_word)
                                 : RunBuilder("ZORPSelectGEPColorCmd", 300, m_word, -1, owner.textFlowAllowed);
    }
    if (IsColorSpec(m_wordName) || IsPatternSpec(m_wordName)) {
        operandEdit = true;
        return owner.drawingOwner ? RunBuilder("ZORPSelectGEPColorCmd", 300, m_word, -1, owner.textFlowAllowed)
                                  : RunBuilder("ZORPSelectColorKeyCmd", 300, m_word);
    }
    if (m_wordName == "TPATH" || m_wordName == "ITCLIP" || m_wordName == "OTCLIP") {
        if (owner.drawingOwner) {
            editDone = RunBuilder("ZORPSelectGEPColorCmd", 300, m_word, -1, owner.textFlowAllowed);
            operandEdit = true;
        } else {
            ShowMessage(wxString::Format(_("The %s qualifier is not valid for this command and will be ignored."),
                                         m_wordName),
                        _("Error in Parameters"), wxOK | wxICON_EXCLAMATION);
        }
    }
    // IsFontName puts a slash in front of the name it is given when its first list has no match,
    // so it gets a copy; IsBATName below must still see m_wordName unchanged.
    wxString fontName = m_wordName;
    const char* picker = nullptr;
    if (IsFontName(fontName))
        picker = "ZORPSelectFontCmd";
    else if (IsBATName(m_wordName))
        picker = "ZORPSelectBATKeyCmd";
    else if (IsIndexFontName(m_word))
        picker = "ZORPSelectFontIndexCmd";
    else if (IsSystemVariable(m_word))
        picker = "ZORPSelectSystemVariableCmd";
    if (picker) {
        operandEdit = true;
        return RunBuilder(picker, 300, m_word);
    }
    // Command dialogs. The lexer reads a NUL byte as a token break, so a
    // command rebuilt from its operands would lose it: refuse the edit.
    if (m_line.Find(wxUniChar(0)) != wxNOT_FOUND) {
        ShowParamsError(m_word);
        return false;
    }
    // LookupOperand strips parentheses and blanks from its argument, so it works on a copy and the
    // builder still receives m_word. A hit sets definition to the row in m_listedKeywords; a miss
    // leaves it at -1.
    wxString word = m_word;
    int definition = -1;
    if (LookupOperand(word, &definition)) return RunBuilder("ZORPListedKeywordCmd", 300, m_word, definition);
    if (IsKeywordOnlyCommand(m_word)) return RunBuilder("ZORPKeywordOnlyCmd", 300, m_word);
    if (const BuilderEntry* entry = FindEditBuilder(m_word)) return RunBuilder(entry->name, 300, m_word);
    if (IsNoDialogCommand(m_word)) return RunBuilder("ZORPNoDialogCmd", 300, m_word);
    return editDone;
}

// Merges the blank-separated lists in table order and skips words already present: "A B" and "B C"
// give A, B, C.
wxArrayString MyMenu::DialogKeywords() {
    wxArrayString words;
    auto add = [&](const char* list) {
        for (const wxString& word : wxSplit(list, ' '))
            if (!word.empty() && words.Index(word) == wxNOT_FOUND) words.Add(word);
    };
    for (const BuilderTable& table : BuilderTables()) {
        for (std::size_t i = 0; i < table.insertCount; ++i) add(table.inserts[i].keyword);
        for (std::size_t i = 0; i < table.builderCount; ++i) add(table.builders[i].editKeywords);
    }
    return words;
}

// An id without a row and a refused page marking both give false, so nothing is inserted. The
// confirmation comes first, so no builder runs for a refused insert.
bool MyMenu::RunInsertAction(int id) {
    const InsertEntry* row = FindInsertEntry(id);
    if (!row) return false;
    if (row->marking && !ConfirmPageMarkingInsert(m_text, m_keywordPos)) return false;
    return RunBuilder(row->builder, 301, row->keyword);
}

void MyMenu::OnMenu(wxCommandEvent& event) {
    MethodTrace mt(m_trace, event, "MyMenu::OnMenu()");
    const int id = event.GetId();
    bool editDone = false, operandEdit = false, inserted = false;
    if (id == 100) {
        editDone = RunEditAction(operandEdit);
    } else if (id == 245) {
        RunBuilder("ZORPCustomColorListsCmd", 0, wxString());
    } else if (id == 246) {
        SafeMode = !SafeMode;
    } else if (id == 247) {
        RunBuilder("ZORPResourcePropertiesCmd", 0, "sample.jdt");
    } else if ((id > 100 && id <= 233) || id == 244) {
        inserted = RunInsertAction(id);
    }
    // Applied once per event, after the builders and before any splice, even when nothing is
    // spliced. ConfirmPageMarkingInsert, called earlier on the insert path, still gets the
    // unshifted position.
    m_keywordPos += m_stepBack;
    // A command splice (an insert with a range is one too) must not take NUL
    // bytes with it.
    const bool rangeSplice = (editDone && !operandEdit) || (inserted && m_replaceStart >= 0 && m_replaceEnd >= 0);
    // When NUL bytes would be lost, the builder's result is dropped and the message shown in its
    // place. Operand edits and inserts without a range go straight to their splice.
    if (rangeSplice && CommandSpliceDropsNul())
        ShowParamsError(m_word);
    else if (editDone && operandEdit)
        SpliceOperand();
    else if (editDone)
        SpliceCommand();
    else if (inserted)
        SpliceInsert();
}
