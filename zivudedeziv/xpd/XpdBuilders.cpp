// The XML-processing builders' table: the commands whose edit opens each
// dialog and the command menu's items that insert through it.
#include "XpdBuilders.h"

#include "BuilderTable.h"

namespace {

const BuilderEntry kXpdBuilders[] = {
    {"ZORPXPDItemCmd", [](MyMenu& m, const MyMenu::BuilderCall& c) {
         MyMenu::ClearDerivedListsBuilt();  // a nested request builds them again
         return ZORPXPDItemCmd(m, c.action, c.keyword);
     }, "BEGINXPD BTA BTS"},
};

const InsertEntry kXpdInserts[] = {
    {143, "BEGINXPD", "ZORPXPDItemCmd", false},
    {144, "BTA", "ZORPXPDItemCmd", false},
    {145, "BTS", "ZORPXPDItemCmd", false},
};

}  // namespace

BuilderTable XpdBuilderTable() { return MakeBuilderTable(kXpdBuilders, kXpdInserts); }
