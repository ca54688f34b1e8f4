// Every keyword the scanner knows is defined by the run-time prolog, loaded
// through the interpreter service.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "ZORPKeywords.h"
#include "ZORPServiceInterface.h"

namespace {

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

TEST(RuntimeKeywords, EveryKeywordIsDefined) {
    std::unique_ptr<ZORPServiceInterface> service(
        ZORPServiceInterfaceFactory::Create(nullptr, nullptr, nullptr, wxString(), false, false));
    ASSERT_TRUE(service);
    service->Start();
    for (const std::string& kw : UndefinedKeywords(*service)) ADD_FAILURE() << kw << " is not defined by the run-time";
}
