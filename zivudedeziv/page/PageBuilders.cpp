// The page builders' table: the commands whose edit opens each
// dialog and the command menu's items that insert through it.
#include "PageBuilders.h"

#include "BuilderTable.h"

namespace {

// The adapter must fit the builder's signature: WithKeyword for those that take the keyword,
// ActionOnly for those that take just the action. One builder can serve several keywords,
// separated by blanks.
const BuilderEntry kPageBuilders[] = {
    {"ZORPDefineLayoutCmd", WithKeyword<ZORPDefineLayoutCmd>, "DEFINELAYOUT SETLAYOUT"},
    {"ZORPSetLKFCmd", WithKeyword<ZORPSetLKFCmd>, "SETLKF"},
    {"ZORPSetMediaCmd", WithKeyword<ZORPSetMediaCmd>, "SETMEDIA SETMEDIAT"},
    {"ZORPSetSkipCmd", WithKeyword<ZORPSetSkipCmd>, "SETSKIP"},
    {"ZORPSetPageDefCmd", ActionOnly<ZORPSetPageDefCmd>, "SETPAGEDEF"},
    {"ZORPSetFrameCmd", WithKeyword<ZORPSetFrameCmd>, "SETFRAME SETMARGIN SHIFT"},
    {"ZORPSetPageNumberCmd", ActionOnly<ZORPSetPageNumberCmd>, "SETPAGENUMBER"},
    {"ZORPSetZebraCmd", ActionOnly<ZORPSetZebraCmd>, "SETZEBRA"},
};

// The third column repeats a builder name from the table above, so a renamed builder must be
// changed in both. The keyword is empty in the rows whose builder takes none. SETMEDIAT has no row
// and is listed for editing only.
const InsertEntry kPageInserts[] = {
    {118, "SETMEDIA", "ZORPSetMediaCmd", false},
    {131, "DEFINELAYOUT", "ZORPDefineLayoutCmd", false},
    {132, "SETLAYOUT", "ZORPDefineLayoutCmd", false},
    {146, "SHIFT", "ZORPSetFrameCmd", false},
    {152, "SETLKF", "ZORPSetLKFCmd", false},
    {153, "SETMARGIN", "ZORPSetFrameCmd", false},
    {154, "SETFRAME", "ZORPSetFrameCmd", false},
    {156, "", "ZORPSetPageDefCmd", false},
    {163, "SETSKIP", "ZORPSetSkipCmd", false},
    {169, "", "ZORPSetZebraCmd", false},
    {171, "", "ZORPSetPageNumberCmd", false},
};

}  // namespace

BuilderTable PageBuilderTable() { return MakeBuilderTable(kPageBuilders, kPageInserts); }
