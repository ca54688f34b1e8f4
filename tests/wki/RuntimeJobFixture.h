// A service over real Ghostscript that runs small jobs from files and gives
// their back channel and error report.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestUtil.h"
#include "ZORPServiceInterface.h"

namespace zorptest {

class RuntimeJobErrors : public WKIObserver {
public:
    void NotifyWKIError(wxString& text) override { error = text.ToStdString(); }
    std::string error;
};

class RuntimeJob : public ::testing::Test {
protected:
    void SetUp() override {
        service.reset(ZORPServiceInterfaceFactory::Create(nullptr, nullptr, nullptr, wxString(), false, false));
        ASSERT_TRUE(service);
        service->RegisterObserver(&errors);
        service->Start();
    }
    void TearDown() override {
        if (service)
            service->UnregisterObserver(&errors);
    }
    // Runs a job file holding the bytes; the run's result.
    int Run(const std::string& job) {
        errors.error.clear();
        const std::string path = dir.Join("job" + std::to_string(++jobs) + ".ps");
        EXPECT_TRUE(WriteFile(path, job));
        return service->RunFile(path, 1, "unk");
    }
    std::string Channel() { return std::string(service->GetBackChannel().mb_str(wxConvISO8859_1)); }

    TempDir dir;
    std::unique_ptr<ZORPServiceInterface> service;
    RuntimeJobErrors errors;
    int jobs = 0;
};

// A job and a line its report must hold.
struct RuntimeJobForm {
    const char* job;
    const char* report;
};

}  // namespace zorptest
