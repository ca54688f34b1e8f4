// The job builders' table: the commands whose edit opens each
// dialog and the command menu's items that insert through it.
#include "JobBuilders.h"

#include "BuilderTable.h"

namespace {

// A row joins a builder's name, a call adapter and the blank-separated keywords whose edit opens
// it. The adapter follows the builder's signature: WithKeyword for those taking menu, action and
// keyword, ActionOnly for ZORPZSortCmd, which takes no keyword, and a lambda where further
// arguments are needed. An empty keyword list means that no edit keyword is claimed here, yet the
// row must stay, since the insert rows below refer to the builder by name.
const BuilderEntry kJobBuilders[] = {
    {"ZORPImageCallCmd", WithKeyword<ZORPImageCallCmd>, "ICALL SCALL FCALL"},
    {"ZORPSetFormCmd", WithKeyword<ZORPSetFormCmd>, "SETFORM SETBFORM"},
    {"ZORPRunCmd", WithKeyword<ZORPRunCmd>, "RUN RUNDD RUNTIF"},
    {"ZORPStartModeCmd", WithKeyword<ZORPStartModeCmd>,
     "STARTLM STARTDBM STARTXML STARTTPM SETPROJECT SETJDT SETLMFILE SETDLFILE"},
    {"ZORPOneValueCmd", [](MyMenu& m, const MyMenu::BuilderCall& c) {
         // The two extra arguments are fixed for calls through the table: no command text and no
         // parent window. The keyword list that follows is one string split over two literals, so
         // the blank after SETCOLWIDTH must stay, or it would run together with SETINDENT into one
         // word.
         return ZORPOneValueCmd(m, c.action, c.keyword, wxString(), nullptr);
     }, "SETGRID SETPAGESIZE FORMSHIFT GOTOFRAME BOOKLETRANGE PAGERANGE SETCYCLECOPY SETCOLWIDTH "
     "SETINDENT SETLFI SETLSP SETMAXFORM SETMAXBFORM SETBUFSIZE SETDBSEP SETRPEPREFIX SETTAB SETUTAB"},
    {"ZORPKeywordOnlyCmd", WithKeyword<ZORPKeywordOnlyCmd>, ""},
    {"ZORPListedKeywordCmd", [](MyMenu& m, const MyMenu::BuilderCall& c) {
         // This builder also needs the call's definition number, which its three-argument
         // neighbours do not take.
         return ZORPListedKeywordCmd(m, c.action, c.keyword, c.definition);
     }, ""},
    {"ZORPSetFinishingCmd", WithKeyword<ZORPSetFinishingCmd>, "SETFINISHING"},
    {"ZORPSetPBrkCmd", WithKeyword<ZORPSetPBrkCmd>, "SETPBRK"},
    {"ZORPAccLogCmd", WithKeyword<ZORPAccLogCmd>, "ACCLOG"},
    {"ZORPZSortCmd", ActionOnly<ZORPZSortCmd>, "ZSORT"},
};

// A row gives the menu item's number, the command's keyword and the builder's name, which must
// match a name in kJobBuilders exactly. Numbers rise, none occurs twice, and gaps such as 163 and
// 171 have no row. The ZSORT row leaves its keyword empty, as its builder takes none.
// ZORPKeywordOnlyCmd inserts the keyword it is given as the whole command, so case and endings
// such as _on matter. Some commands can be edited but have no insert row: SETBFORM, for one, is
// reached by ticking the back side box in the SETFORM dialog.
const InsertEntry kJobInserts[] = {
    {101, "ICALL", "ZORPImageCallCmd", true},
    {102, "SCALL", "ZORPImageCallCmd", true},
    {112, "SETFINISHING", "ZORPSetFinishingCmd", false},
    {147, "FORMSHIFT", "ZORPOneValueCmd", false},
    {148, "GOTOFRAME", "ZORPOneValueCmd", false},
    {149, "NEWFRAME", "ZORPKeywordOnlyCmd", false},
    {150, "BOOKLETRANGE", "ZORPOneValueCmd", false},
    {151, "PAGERANGE", "ZORPOneValueCmd", false},
    {155, "SETGRID", "ZORPOneValueCmd", false},
    {157, "SETPAGESIZE", "ZORPOneValueCmd", false},
    {158, "SETCYCLECOPY", "ZORPOneValueCmd", false},
    {159, "SETCOLWIDTH", "ZORPOneValueCmd", false},
    {160, "SETINDENT", "ZORPOneValueCmd", true},
    {161, "SETLFI", "ZORPOneValueCmd", false},
    {162, "SETLSP", "ZORPOneValueCmd", false},
    {164, "SETMAXFORM", "ZORPOneValueCmd", false},
    {165, "SETBUFSIZE", "ZORPOneValueCmd", false},
    {166, "SETDBSEP", "ZORPOneValueCmd", false},
    {167, "SETRPEPREFIX", "ZORPOneValueCmd", false},
    {168, "SETTAB", "ZORPOneValueCmd", false},
    {170, "SETFORM", "ZORPSetFormCmd", false},
    {172, "RUNDD", "ZORPRunCmd", true},
    {173, "RUNTIF", "ZORPRunCmd", true},
    {174, "RUN", "ZORPRunCmd", true},
    {175, "RSAVE", "ZORPKeywordOnlyCmd", false},
    {176, "RESET", "ZORPKeywordOnlyCmd", false},
    {177, "SETPBRK", "ZORPSetPBrkCmd", false},
    {178, "PAGEBRK", "ZORPKeywordOnlyCmd", false},
    {179, "SKIPPAGE", "ZORPKeywordOnlyCmd", false},
    {180, "NEWBACK", "ZORPKeywordOnlyCmd", false},
    {181, "NEWFRONT", "ZORPKeywordOnlyCmd", false},
    {182, "NEWSIDE", "ZORPKeywordOnlyCmd", false},
    {183, "ABSPOS", "ZORPKeywordOnlyCmd", true},
    {184, "ENDCLIP", "ZORPKeywordOnlyCmd", true},
    {185, "SAVEPP", "ZORPKeywordOnlyCmd", true},
    {186, "G4PMETRIC_off", "ZORPKeywordOnlyCmd", true},
    {187, "QSTRIP_on", "ZORPKeywordOnlyCmd", false},
    {188, "BSTRIP_off", "ZORPKeywordOnlyCmd", false},
    {189, "CHKPOINT", "ZORPKeywordOnlyCmd", false},
    {190, "OVERPRINT_on", "ZORPKeywordOnlyCmd", false},
    {191, "MSPP_on", "ZORPKeywordOnlyCmd", false},
    {192, "ENDOFRUN", "ZORPKeywordOnlyCmd", false},
    {193, "ENDOFSET", "ZORPKeywordOnlyCmd", false},
    {194, "STARTOFSET", "ZORPKeywordOnlyCmd", false},
    {195, "ENDBOOKLET", "ZORPKeywordOnlyCmd", false},
    {196, "STARTBOOKLET", "ZORPKeywordOnlyCmd", false},
    {197, "COLLATE_on", "ZORPListedKeywordCmd", false},
    {198, "STAPLE_on", "ZORPListedKeywordCmd", false},
    {199, "DUPLEX_on", "ZORPListedKeywordCmd", false},
    {200, "BACKSPF_on", "ZORPListedKeywordCmd", false},
    {201, "TIFORI_on", "ZORPListedKeywordCmd", true},
    {202, "ORIBL", "ZORPListedKeywordCmd", false},
    {203, "PORT", "ZORPListedKeywordCmd", false},
    {204, "SETUNIT", "ZORPListedKeywordCmd", false},
    {205, "IREVERSE_on", "ZORPListedKeywordCmd", true},
    {206, "IGNOREBT_on", "ZORPListedKeywordCmd", true},
    {207, "JOG_on", "ZORPListedKeywordCmd", false},
    {208, "OFFSET_on", "ZORPListedKeywordCmd", false},
    {209, "SETRES", "ZORPListedKeywordCmd", false},
    {210, "BIND_on", "ZORPListedKeywordCmd", false},
    {211, "STAPLEDETAILS", "ZORPListedKeywordCmd", false},
    {212, "TWOUP", "ZORPListedKeywordCmd", false},
    {213, "STARTLM", "ZORPStartModeCmd", false},
    {214, "STARTDBM", "ZORPStartModeCmd", false},
    {215, "STARTXML", "ZORPStartModeCmd", false},
    {216, "STARTTPM", "ZORPStartModeCmd", false},
    {217, "SETJDT", "ZORPStartModeCmd", false},
    {218, "SETLMFILE", "ZORPStartModeCmd", false},
    {219, "SETDLFILE", "ZORPStartModeCmd", false},
    {220, "SETPROJECT", "ZORPStartModeCmd", false},
    {222, "", "ZORPZSortCmd", false},
    {244, "ACCLOG", "ZORPAccLogCmd", true},
};

}  // namespace

// Both arrays live as long as the program, so their rows stay valid for the returned table whether
// it copies them or refers to them. Their sizes come from the initialisers, so a new row needs no
// count changed.
BuilderTable JobBuilderTable() { return MakeBuilderTable(kJobBuilders, kJobInserts); }
