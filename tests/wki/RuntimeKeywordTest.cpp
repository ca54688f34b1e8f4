// Every keyword the scanner knows is defined by the run-time prolog, loaded
// through the interpreter service. Words not defined yet are listed below, one
// list per part of the run-time still to come; the test fails when a listed
// word has become defined (take it off its list) or a word is undefined and
// not listed. (The language core, data modes, records, text, drawing,
// clipping, images and barcodes are all defined.)
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ZORPKeywords.h"
#include "ZORPServiceInterface.h"

namespace {

// Pages, layouts, frames, forms, PDF marks, output and finishing.
const std::vector<const char*> kMissingPage = {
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
    std::string job = "%!\n[";
    for (const char* kw : zorplex::kZORPKeywords) job += std::string(" (") + kw + ")";
    job += " ] { dup cvn where { pop pop } { (UNDEFINED ) print print (\\n) print } ifelse } forall\n";
    EXPECT_EQ(0, service.RunCode(job, 0, "unk"));
    std::set<std::string> undefined;
    std::istringstream lines(service.GetBackChannel().ToStdString());
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("UNDEFINED ", 0) == 0) undefined.insert(line.substr(10));
    return undefined;
}

}  // namespace

TEST(RuntimeKeywords, EveryKeywordIsDefinedOrListedAsMissing) {
    std::set<std::string> expected;
    for (const char* kw : kMissingPage) expected.insert(kw);

    std::unique_ptr<ZORPServiceInterface> service(
        ZORPServiceInterfaceFactory::Create(nullptr, nullptr, nullptr, wxString(), false, false));
    ASSERT_TRUE(service);
    service->Start();
    const std::set<std::string> undefined = UndefinedKeywords(*service);

    std::set<std::string> keywords(std::begin(zorplex::kZORPKeywords), std::end(zorplex::kZORPKeywords));
    for (const std::string& kw : expected) EXPECT_TRUE(keywords.count(kw)) << kw << " is no keyword of the scanner";
    for (const std::string& kw : undefined)
        EXPECT_TRUE(expected.count(kw)) << kw << " is not defined by the run-time";
    for (const std::string& kw : expected)
        EXPECT_TRUE(undefined.count(kw) || !keywords.count(kw)) << kw << " is defined now: take it off the missing list";
}
