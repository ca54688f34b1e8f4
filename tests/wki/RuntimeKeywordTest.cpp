// Every keyword the scanner knows is defined by the run-time prolog, loaded
// through the interpreter service. Words not defined yet are listed below, one
// list per part of the run-time still to come; the test fails when a listed
// word has become defined (take it off its list) or a word is undefined and
// not listed.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "ZORPKeywords.h"
#include "ZORPServiceInterface.h"

namespace {

// Language core, variables, data modes, records and job parameters.
const char* const kMissingCore[] = {
    "4CBVER", "ABSPOS", "ACCLOG", "ADD", "BCOUNT", "BEGINARBM", "BEGINARBT", "BEGINPCC", "BEGINRPE", "BEGINXPD",
    "BPCOUNT", "BREAK", "BSTRIP", "BSTRIP_off", "BTA", "BTRIM", "BTS", "CASE", "CASELOW", "CASETI", "CASEUP",
    "CHKPOINT", "CIEQ", "CINE", "COPYRANGE", "CPCOUNT", "CS", "CURLINE", "DAYS", "DIV", "DUPLEX_off", "DUPLEX_on",
    "ELSE", "ENDARBM", "ENDARBT", "ENDCASE", "ENDIF", "ENDJOB", "ENDOFRUN", "ENDPCC", "ENDRPE", "ENDXPD", "ETA",
    "ETS", "EXIST", "EXIT", "F2S", "FOREACH", "FORMAT", "FRCOUNT", "FRLEFT", "FROMLINE", "GETDATE", "GETFIELD",
    "GETINTV", "GETITEM", "GLT", "GRIDSKIP", "HMS", "HPOS", "HPOS2", "IF", "IHEIGHT", "INDEXRPE", "IWIDTH",
    "LMSKIP", "LNCOUNT", "LPCOUNT", "LPINDEX", "MAXVER", "MPR", "MUL", "NEWGROUP", "NMP_off", "PAGEH", "PAGEW",
    "PLINES", "PPCOUNT", "PSIZE", "QMFDEBUG", "QMFEND", "QMFENTRY", "QMFRESDEF", "QMFVER", "QSTRIP", "QSTRIP_on",
    "QZJVER", "RELVAR", "REPEAT", "REPLACE", "RESET", "ROUND", "RPCOUNT", "RPEDEF", "RPEKEY", "RPEPOS", "RPLEFT",
    "SETARB", "SETBUFSIZE", "SETDATE", "SETDBSEP", "SETDDGPARAMS", "SETDLFILE", "SETGRID", "SETJDT", "SETLMFILE",
    "SETMARGIN", "SETMEDIA", "SETNMP", "SETPAGESIZE", "SETPARAMS", "SETPCC", "SETPCD", "SETRCD", "SETRPE",
    "SETRPEPREFIX", "SETSKIP", "SETVAR", "SHEETH", "SHEETW", "SHIFT", "SHIFTDATE", "SLENGTH", "SORT", "SSIZE",
    "STARTDBM", "STARTLM", "STARTTPM", "STARTXML", "STOREVAR", "SUB", "SVPOS", "TRIO", "TUMBLEDUPLEX_off",
    "TUMBLEDUPLEX_on", "UPDATE", "VPOS", "VSUB", "VSUB2", "VSUB3", "WKIVER", "XMLATL", "XMLATN", "XMLATV", "XMLDTH",
    "XMLPAR", "XMLPATH", "XMLSYN", "XMLTAG", "XMLVAL", "ZSORT", "ZSPAGE",
};

// Text, drawing, clipping, images and barcodes.
const char* const kMissingDrawing[] = {
    "2OF5", "417VOZ", "ARABIC", "BACKSP_off", "BACKSPF_on", "BACKSPP_on", "BEGINIMP", "CODE128", "CODE39", "COLW",
    "CUTMARK", "DATAMATRIX", "DEVEVO", "DRAWCRV", "DRAWPAR", "DRAWPATH", "DRAWPIE", "DRAWPOL", "DRAWRDR", "DUDUDO",
    "DUZODI", "EAN128", "EAN13", "EAN8", "ENDCLIP", "ENDIMP", "ETCLIP", "FILLOMR", "G4PMETRIC_off", "HDISP",
    "IGNOREBT_off", "IGNOREBT_on", "INDEXALIGN", "INDEXKERN", "INDEXLSP", "INDEXSST", "IREVERSE_off", "IREVERSE_on",
    "ITCLIP", "KADSAMP", "LSP", "MAKEVMFILE", "MAKEVMFORM", "MAXICODE", "NOHYPHEN", "OMRINIT", "OMRSHOW", "OTCLIP",
    "OVERPRINT_on", "PDF417", "POSTJPN", "POSTNET", "PRECACHE", "PRODUCT", "QRCODE", "RUNDD", "RUNTIF",
    "SETCJKENCMAP", "SETCJKRULES", "SETFTSW", "SETINDENT", "SETKERN", "SETLFI", "SETMAXRES", "SETPAT", "SETPPAT",
    "SETRES", "SETTAB", "SETTABS", "SETTXS", "SETUTAB", "SETV2HCONV", "SETV2HTABLE", "SHGLYPH", "SHPATH", "SHPOS",
    "SUBSTFONT", "TIFORI_off", "TIFORI_on", "TPATH", "UPCA", "USPS4CB", "VDISP", "VEDORI", "YINIT",
};

// Pages, layouts, frames, forms, PDF marks, output and finishing.
const char* const kMissingPage[] = {
    "ADVPAGE", "AUTOGRID", "BACK", "BEGINFRAME", "BEGINPAGE", "BINDDETAILS", "BIND_off", "BIND_on", "BLGRID",
    "BOOKLETRANGE", "BOOKMARK", "COLLATE_dbm", "COLLATE_off", "COLLATE_on", "DEFINELAYOUT", "PRZWBEGIN", "PRZWCMD",
    "PRZWPAR", "ENDBOOKLET", "ENDOFSET", "ENDPAGE", "FBIND", "FORMSHIFT", "GOTOFRAME", "INDEXPIF", "JOG_on",
    "JOG_off", "MSPP_on", "NEWBACK", "NEWFRAME", "NEWFRONT", "NEWPOS", "NEWSIDE", "OFFSET_off", "OFFSET_on",
    "ONEUP", "PAGERANGE", "PDFDEVICE", "PDFDEST", "PDFINFO", "PDFOPEN", "PROCESSPRZW", "RSAVE", "SAVEPP",
    "SETBFORM", "SETCYCLECOPY", "SETEPATH", "SETFINISHING", "SETFRAME", "SETGUNIT", "SETIPATH", "SETJPATH",
    "SETLAYOUT", "SETLKF", "SETMAXCOPY", "SETMAXBFORM", "SETMAXFORM", "SETMEDIAT", "SETMPATH", "SETMULTIUP",
    "SETOBIN", "SETOBINT", "SETPAGEDEF", "SETPAGENUMBER", "SETPBRK", "SETPIF", "SETPPATH", "SETVFU", "SETZEBRA",
    "SKIPPAGE", "SLIPSHEET", "SOF_off", "SPOOLNAME", "STAPLEDETAILS", "STAPLE_off", "STAPLE_on", "STARTBOOKLET",
    "STARTOFSET", "TLGRID", "TWOUP",
};

// The keywords the run-time leaves undefined, as the back channel reports them.
std::set<std::string> UndefinedKeywords(ZORPServiceInterface& service) {
    // The job is one PostScript array of strings followed by a procedure that forall applies to
    // each of them. Strings are used because a bare keyword between the brackets would be executed
    // while the array is being built.
    std::string job = "%!\n[";
    // Each keyword goes in as a string literal, so CASE adds " (CASE)". Nothing is escaped here: a
    // keyword holding a backslash or an unbalanced parenthesis would change the literal and spoil
    // the job.
    for (const char* kw : zorplex::kZORPKeywords) job += std::string(" (") + kw + ")";
    // The where operator looks the name up in the dictionary stack without running it. For a
    // defined word it leaves the string, the dictionary and true; ifelse takes the boolean and the
    // two pops clear the rest. For an undefined word it leaves the string and false, so the second
    // print writes the word itself after the prefix. Either way the stack is level again for the
    // next keyword.
    job += " ] { dup cvn where { pop pop } { (UNDEFINED ) print print (\\n) print } ifelse } forall\n";
    // A fatal ASSERT cannot be used in a function that returns a value, so a failed run is
    // recorded and the parsing goes on. A job that breaks off early prints too few lines, which
    // makes listed words look defined; look at this failure before touching the lists.
    EXPECT_EQ(0, service.RunCode(job, 0, "unk"));
    std::set<std::string> undefined;
    std::istringstream lines(service.GetBackChannel().ToStdString());
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("UNDEFINED ", 0) == 0) undefined.insert(line.substr(10));
    return undefined;
}

}  // namespace

// The lists must match the undefined keywords exactly, in both directions. The word checks are
// EXPECTs, so one run names every word that is out of step.
TEST(RuntimeKeywords, EveryKeywordIsDefinedOrListedAsMissing) {
    std::set<std::string> expected;
    for (const char* kw : kMissingCore) expected.insert(kw);
    for (const char* kw : kMissingDrawing) expected.insert(kw);
    for (const char* kw : kMissingPage) expected.insert(kw);

    std::unique_ptr<ZORPServiceInterface> service(
        ZORPServiceInterfaceFactory::Create(nullptr, nullptr, nullptr, wxString(), false, false));
    // Stops the test on a null service, which the calls below would dereference.
    ASSERT_TRUE(service);
    service->Start();
    const std::set<std::string> undefined = UndefinedKeywords(*service);

    std::set<std::string> keywords(std::begin(zorplex::kZORPKeywords), std::end(zorplex::kZORPKeywords));
    // Catches a misspelt or dropped word in the lists, which the job never asks about because it
    // is built from the scanner's table alone.
    for (const std::string& kw : expected) EXPECT_TRUE(keywords.count(kw)) << kw << " is no keyword of the scanner";
    for (const std::string& kw : undefined)
        EXPECT_TRUE(expected.count(kw)) << kw << " is not defined by the run-time";
    // A listed word that is no keyword passes here, since it can never be reported undefined and
    // the first loop has already named it. A listed keyword such as CASE fails once the run-time
    // defines it: it is then missing from the undefined set but still in the scanner's table.
    for (const std::string& kw : expected)
        EXPECT_TRUE(undefined.count(kw) || !keywords.count(kw)) << kw << " is defined now: take it off the missing list";
}
