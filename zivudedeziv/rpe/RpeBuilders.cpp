// The RPE and record criteria builders' table: the commands whose edit opens each
// dialog and the command menu's items that insert through it.
#include "RpeBuilders.h"

#include "BuilderTable.h"

namespace {

const BuilderEntry kRpeBuilders[] = {
    {"ZORPRPEItemCmd", WithKeyword<ZORPRPEItemCmd>, "BEGINRPE RPEKEY FROMLINE"},
    {"ZORPGetFieldCmd", WithKeyword<ZORPGetFieldCmd>, "SETRCD SETPCD GETFIELD"},
};

const InsertEntry kRpeInserts[] = {
    {137, "BEGINRPE", "ZORPRPEItemCmd", false},
    {138, "RPEKEY", "ZORPRPEItemCmd", false},
    {139, "FROMLINE", "ZORPRPEItemCmd", false},
    {140, "SETRCD", "ZORPGetFieldCmd", false},
    {141, "SETPCD", "ZORPGetFieldCmd", false},
    {142, "GETFIELD", "ZORPGetFieldCmd", false},
};

}  // namespace

BuilderTable RpeBuilderTable() { return MakeBuilderTable(kRpeBuilders, kRpeInserts); }
