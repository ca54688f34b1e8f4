// The text builders' table: the commands whose edit opens each
// dialog and the command menu's items that insert through it.
#include "TextBuilders.h"

#include "BuilderTable.h"

namespace {

// Each row gives a builder's name, its wrapped function and the blank-separated commands it edits.
// ActionOnly wraps the builders that take no keyword. An empty command list means no command's
// edit leads to that builder.
const BuilderEntry kTextBuilders[] = {
    {"ZORPSetFontCmd", WithKeyword<ZORPSetFontCmd>, "INDEXFONT SETFONT"},
    {"ZORPSetKernCmd", WithKeyword<ZORPSetKernCmd>, "INDEXKERN SETKERN"},
    {"ZORPIndexLSPCmd", WithKeyword<ZORPIndexLSPCmd>, "INDEXLSP"},
    {"ZORPIndexAlignCmd", WithKeyword<ZORPIndexAlignCmd>, "INDEXALIGN"},
    {"ZORPSetTabsCmd", WithKeyword<ZORPSetTabsCmd>, "SETTABS"},
    {"ZORPSetVarCmd", WithKeyword<ZORPSetVarCmd>, "SETVAR"},
    {"ZORPStoreVarCmd", WithKeyword<ZORPStoreVarCmd>, "STOREVAR"},
    {"ZORPSetDateCmd", WithKeyword<ZORPSetDateCmd>, "SETDATE"},
    {"ZORPLMSkipCmd", ActionOnly<ZORPLMSkipCmd>, "LMSKIP"},
    {"ZORPSelectSystemVariableCmd", ActionOnly<ZORPSelectSystemVariableCmd>, ""},
};

// The third column repeats a name from kTextBuilders, so a renamed builder must be changed in both
// tables. Several items may share one builder: 105 and 106 both lead to ZORPSetFontCmd and differ
// in their keyword.
const InsertEntry kTextInserts[] = {
    {105, "SETFONT", "ZORPSetFontCmd", false},
    {106, "INDEXFONT", "ZORPSetFontCmd", false},
    {107, "SETKERN", "ZORPSetKernCmd", false},
    {108, "INDEXKERN", "ZORPSetKernCmd", false},
    {116, "SETVAR", "ZORPSetVarCmd", false},
    {117, "STOREVAR", "ZORPStoreVarCmd", false},
    {130, "INDEXLSP", "ZORPIndexLSPCmd", false},
    {133, "SETTABS", "ZORPSetTabsCmd", false},
    {221, "", "ZORPLMSkipCmd", false},
    {225, "SETDATE", "ZORPSetDateCmd", false},
    {227, "INDEXALIGN", "ZORPIndexAlignCmd", false},
};

}  // namespace

BuilderTable TextBuilderTable() { return MakeBuilderTable(kTextBuilders, kTextInserts); }
