// The job-parameter builders' table: the commands whose edit opens each
// dialog and the command menu's items that insert through it.
#include "ParamsBuilders.h"

#include "BuilderTable.h"

namespace {

const BuilderEntry kParamsBuilders[] = {
    {"ZORPSetParamsCmd", WithKeyword<ZORPSetParamsCmd>, "SETDDGPARAMS SETPARAMS"},
};

const InsertEntry kParamsInserts[] = {
    {134, "SETPARAMS", "ZORPSetParamsCmd", true},
};

}  // namespace

BuilderTable ParamsBuilderTable() { return MakeBuilderTable(kParamsBuilders, kParamsInserts); }
