// The colour builders' table: the commands whose edit opens each
// dialog and the command menu's items that insert through it.
#include "ColorBuilders.h"

#include "BuilderTable.h"

namespace {

// The lambdas adapt builders whose parameters differ from the usual menu, action and keyword. The
// custom lists builder returns nothing, so its entry answers false. Six commands share
// ZORPIndexColorCmd, which tells them apart by the keyword it receives.
const BuilderEntry kColorBuilders[] = {
    {"ZORPSetColCmd", WithKeyword<ZORPSetColCmd>, "SETCOL"},
    {"ZORPSetGEPCmd", WithKeyword<ZORPSetGEPCmd>, "SETGEP"},
    {"ZORPIndexColorCmd", WithKeyword<ZORPIndexColorCmd>, "INDEXCOLOR INDEXBAT INDEXSST SETTXC SETTXB SETTXS"},
    {"ZORPCustomColorListsCmd", [](MyMenu& m, const MyMenu::BuilderCall&) {
         ZORPCustomColorListsCmd(m);
         return false;
     }, ""},
    {"ZORPSelectGEPColorCmd", [](MyMenu& m, const MyMenu::BuilderCall& c) {
         return ZORPSelectGEPColorCmd(m, c.action, c.textFlowAllowed);
     }, ""},
    {"ZORPSelectColorKeyCmd", ActionOnly<ZORPSelectColorKeyCmd>, ""},
    {"ZORPSelectBATKeyCmd", ActionOnly<ZORPSelectBATKeyCmd>, ""},
};

// The third column repeats a builder name from kColorBuilders, so a name changed there must change
// here too. The keyword beside it is one of those listed for that builder.
const InsertEntry kColorInserts[] = {
    {109, "INDEXCOLOR", "ZORPIndexColorCmd", false},
    {110, "INDEXBAT", "ZORPIndexColorCmd", false},
    {111, "INDEXSST", "ZORPIndexColorCmd", false},
    {113, "SETTXC", "ZORPIndexColorCmd", false},
    {114, "SETTXB", "ZORPIndexColorCmd", false},
    {115, "SETTXS", "ZORPIndexColorCmd", false},
    {223, "SETCOL", "ZORPSetColCmd", false},
    {224, "SETGEP", "ZORPSetGEPCmd", false},
};

}  // namespace

BuilderTable ColorBuilderTable() { return MakeBuilderTable(kColorBuilders, kColorInserts); }
