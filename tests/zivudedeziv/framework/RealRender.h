// The render program next to the test program, started for one test under
// an isolated home and ended with it. `client` stays null (and `why` says
// why) when the program is not built.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>
#include <wx/fileconf.h>

#include <memory>
#include <string>

#include "TestUtil.h"
#include "ipc/ZORPRenderClient.h"

// Finds the render program in the folder of the running test binary and gives a test a client
// connected to it. The constructor first prepares an ini file and a config that name the same
// vsdir inside the isolated home, then creates the client with that config. The destructor takes
// the process id, asks the program to exit, waits for it and ends with SIGKILL.
class RealRender {
public:
    RealRender() {
        char self[4096];
        // readlink writes no terminating zero, so the string below is built from the returned
        // length.
        const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
        if (n <= 0) return;
        std::string bin(self, size_t(n));
        bin = bin.substr(0, bin.rfind('/'));
        if (access((bin + "/zorprend").c_str(), X_OK) != 0) {
            why = "zorprend is not built";
            return;
        }
        const std::string vsdir = home.Root().Join("vs");
        const std::string folder = home.DataHome() + "/Orvan/ZORP/TESK";
        if (!zorptest::MakeDirs(vsdir + "/temp") || !zorptest::MakeDirs(folder) ||
            !zorptest::WriteFile(folder + "/tesk.ini", "vsdir=" + vsdir + "\nuse_clipboard=0\n"))
            return;
        config = std::make_unique<wxFileConfig>("t", "", wxString::FromUTF8(home.Root().Join("t.ini")), "",
                                                wxCONFIG_USE_LOCAL_FILE);
        config->Write("vsdir", wxString(vsdir));
        ZORPRenderClient::SetConnectAttempts(300, 100);
        client = std::make_unique<ZORPRenderClient>(nullptr, nullptr, config.get(), nullptr);
        if (!client->IsConnected()) why = "the render program did not answer";
    }
    ~RealRender() {
        if (!client) return;
        // Read before ServiceExit, because the wait below still needs it.
        const unsigned long pid = client->GetProcessId();
        client->ServiceExit();
        if (pid) {
            // Signal 0 delivers nothing and just tests that the process exists; 500 rounds of 20
            // ms give it about 10 seconds to leave.
            for (int i = 0; i < 500 && kill(pid_t(pid), 0) == 0; ++i) wxMilliSleep(20);
            kill(pid_t(pid), SIGKILL);
        }
    }
    RealRender(const RealRender&) = delete;
    RealRender& operator=(const RealRender&) = delete;

    // Members are destroyed in reverse order: the client goes before the config whose raw pointer
    // it was given, and the home goes last.
    zorptest::IsolatedHome home;
    std::unique_ptr<wxFileConfig> config;
    std::unique_ptr<ZORPRenderClient> client;
    std::string why;
};
