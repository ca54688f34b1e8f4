// The state of one parse of a text resource, shared by the component and the
// elements it makes (one parse at a time).
#pragma once

#include "SourceElement.h"
#include "ZORPResourceType.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class LHSImpl;
class SourceElementImpl;
class TextResourceProxy;
class TraceLog;
class ZORPTokenIterator;

// What the elements of one parse share: their component, resource, tokens
// and trace, and the resource as they answer it, read once per parse.
struct LHSResourceInfo {
    LHSImpl* owner = nullptr;
    TextResourceProxy* proxy = nullptr;
    ZORPTokenIterator* tokens = nullptr;
    TraceLog* trace = nullptr;
    wxString name;
    wxString psName;  // the PostScript string form, as the reconcile keys write it
    ZORP_RESOURCE_TYPE type = ZORP_RESOURCE_UNK;
    int codePage = -1;
};

// The context stacks, one slot per brace depth.
enum LHSContextStack {
    LHS_STACK_MOVETO,
    LHS_STACK_MOVEH,
    LHS_STACK_MOVEHR,
    LHS_STACK_NL,
    LHS_STACK_SETFONT,
    LHS_STACK_SETTXB,
    LHS_STACK_SETTXC,
    LHS_STACK_SETUNIT,
    LHS_STACK_SETLSP,
    LHS_STACK_SETCOLWIDTH,
    LHS_STACK_FONT_SELECTION,
    LHS_STACK_COLOUR_SELECTION,
    LHS_STACK_BACKGROUND_SELECTION,
    LHS_STACK_COUNT
};

// A name defined by INDEXFONT, INDEXCOLOR or INDEXBAT.
struct LHSIndexRecord {
    wxString name;
    SourceElementImpl* element;
};

// The text settings in force for an element (the innermost of each kind):
// the same for all the elements between two setting commands, so shared.
struct LHSSettingContexts {
    SourceElementImpl* setFont = nullptr;
    SourceElementImpl* setTxb = nullptr;
    SourceElementImpl* setTxc = nullptr;
    SourceElementImpl* setLsp = nullptr;
    SourceElementImpl* setColWidth = nullptr;
    SourceElementImpl* indexFont = nullptr;
    SourceElementImpl* indexColor = nullptr;
    SourceElementImpl* indexBat = nullptr;

    bool operator==(const LHSSettingContexts& o) const {
        return setFont == o.setFont && setTxb == o.setTxb && setTxc == o.setTxc && setLsp == o.setLsp &&
               setColWidth == o.setColWidth && indexFont == o.indexFont && indexColor == o.indexColor &&
               indexBat == o.indexBat;
    }
    bool Empty() const { return *this == LHSSettingContexts(); }
};

// Line ends: the three the lexer makes, and another (its text kept apart).
enum LHSLineEnd : uint8_t { LHS_LINE_END_CRLF, LHS_LINE_END_LF, LHS_LINE_END_CR, LHS_LINE_END_OTHER };

struct LHSParseState {
    int pageCounter = 0;
    bool linkFrame = false;
    bool qmfLine = false;
    // The last line end read, as the code of a common one or as its text.
    LHSLineEnd lineEnd = LHS_LINE_END_CRLF;
    wxString otherLineEnd;
    int depth = -1;
    std::vector<SourceElementImpl*> stacks[LHS_STACK_COUNT];
    std::vector<std::unique_ptr<LHSIndexRecord>> registry;
    // Every element made in this parse, in order (not owned).
    std::vector<SourceElementImpl*> elements;
    // Token collectors of the operand scanners, filled from the keyword backwards.
    std::vector<long> allTokens;
    std::vector<long> operandTokens;
    std::vector<long> arrayTokens;
    // What the last element made shares with the next ones.
    std::shared_ptr<const LHSResourceInfo> resource;
    std::shared_ptr<const LHSSettingContexts> settings;

    void Reset(bool openLevel);
    void OpenLevel();
    // Slot of a stack at the given depth, null outside the stacks.
    SourceElementImpl* Slot(LHSContextStack stack, int depth) const;
    void SetSlot(LHSContextStack stack, int depth, SourceElementImpl* element);
    void ClearCollectors();
    void SetLineEnd(const std::string& bytes);
    // The settings shared with the last element that had the same; null for none.
    std::shared_ptr<const LHSSettingContexts> ShareSettings(const LHSSettingContexts& contexts);
};

// Read-only tables of the component: command table and the word lists.
struct LHSTables {
    struct Command {
        ZORP_SOURCE_ELEMENT_TYPE kind;
        wxString keyword;
        std::string bytes;
    };
    std::vector<Command> commands;
    std::unordered_set<std::string> valueOperators;
    std::unordered_set<std::string> valueKeywords;
    std::unordered_set<std::string> psOperators;
    wxString insertBegin;  // translated insert-section texts
    wxString insertEnd;

    void Fill();
    void Clear();
    ZORP_SOURCE_ELEMENT_TYPE Lookup(const std::string& keyword) const;
    bool IsValueOperator(const std::string& s) const { return valueOperators.count(s) != 0; }
    bool IsValueKeyword(const std::string& s) const { return valueKeywords.count(s) != 0; }
    bool IsPsOperator(const std::string& s) const { return psOperators.count(s) != 0; }
};

// A translated text of the catalog as bytes for the source.
wxString LHSTranslatedBytes(const char* text);
