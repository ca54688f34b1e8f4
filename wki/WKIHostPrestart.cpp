#include "WKIHostPrestart.h"

#include "WKIHostProcess.h"

#include <mutex>

namespace {

// The one host waiting to be taken over.
struct Waiting {
    std::mutex mutex;
    std::unique_ptr<WKIHostProcess> host;
};

Waiting& TheWaiting() {
    static Waiting waiting;
    return waiting;
}

}  // namespace

WKIHostPrestart::WKIHostPrestart(wxConfigBase* config) {
    const std::string program = WKIFindHostProgram(config);
    Waiting& w = TheWaiting();
    if (program.empty()) {
        // The interpreter runs in this process: a host started ahead ends.
        std::unique_ptr<WKIHostProcess> unused;
        std::lock_guard<std::mutex> lock(w.mutex);
        unused = std::move(w.host);
        return;
    }
    {
        // One started earlier for the same program (by the program's
        // launcher, before this process's libraries loaded) serves.
        std::lock_guard<std::mutex> lock(w.mutex);
        if (w.host && w.host->Program() == program) return;
    }
    auto host = std::make_unique<WKIHostProcess>();
    std::string ignored;  // the service's own start reports a host that does not start
    if (!host->Spawn(program, WKINewHostServiceName(), ignored)) return;
    std::unique_ptr<WKIHostProcess> other;  // one for another program ends
    std::lock_guard<std::mutex> lock(w.mutex);
    other = std::move(w.host);
    w.host = std::move(host);
}

WKIHostPrestart::~WKIHostPrestart() {
    std::unique_ptr<WKIHostProcess> left;
    {
        Waiting& w = TheWaiting();
        std::lock_guard<std::mutex> lock(w.mutex);
        left = std::move(w.host);
    }
    // (its destructor kills and reaps it)
}

std::unique_ptr<WKIHostProcess> WKIHostPrestart::Take(const std::string& program) {
    Waiting& w = TheWaiting();
    std::lock_guard<std::mutex> lock(w.mutex);
    if (!w.host || w.host->Program() != program) return nullptr;
    return std::move(w.host);
}
