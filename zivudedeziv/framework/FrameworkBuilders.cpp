// The framework's builders' table: the font pickers, reached from the
// operand at the cursor, and the resource properties, from its menu item.
#include "FrameworkBuilders.h"

#include "BuilderTable.h"

namespace {

const BuilderEntry kFrameworkBuilders[] = {
    {"ZORPSelectFontCmd", ActionOnly<ZORPSelectFontCmd>, ""},
    {"ZORPSelectFontIndexCmd", ActionOnly<ZORPSelectFontIndexCmd>, ""},
    {"ZORPResourcePropertiesCmd", [](MyMenu& m, const MyMenu::BuilderCall& c) {
         return ZORPResourcePropertiesCmd(m, c.keyword, "jdt");
     }, ""},
};

}  // namespace

BuilderTable FrameworkBuilderTable() { return MakeBuilderTable(kFrameworkBuilders); }
