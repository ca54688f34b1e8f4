// The interpreter host started ahead of the IDE's interpreter service: the
// host program loads its libraries and registers its service while the
// window is being built, and the service's first start takes it over instead
// of starting one of its own.
#pragma once

#include <memory>
#include <string>

class wxConfigBase;
class WKIHostProcess;

class WKIHostPrestart {
public:
    // Starts the host program the configuration names (without one: the
    // program beside this one), unless a host of that program is waiting
    // already; one of another program, or any when the interpreter runs in
    // this process, ends. Call it on a thread that outlives the host (the
    // main thread).
    explicit WKIHostPrestart(wxConfigBase* config);
    // A host nobody took over ends.
    ~WKIHostPrestart();
    WKIHostPrestart(const WKIHostPrestart&) = delete;
    WKIHostPrestart& operator=(const WKIHostPrestart&) = delete;

    // The host started ahead for program, if one is waiting; null otherwise.
    // Any thread; each host is taken once.
    static std::unique_ptr<WKIHostProcess> Take(const std::string& program);
};
