// The CUPS calls of the spooler, loaded on the first printer list or print
// job: the IDE must not load libcups (and its TLS, Kerberos and Avahi
// dependencies) at start-up for a feature most sessions never use.
#pragma once

#include "files/ZORPSharedLibrary.h"

#include <cups/cups.h>

struct CupsLibrary : ZORPSharedLibrary {
    decltype(&cupsGetDests2) getDests2 = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsCopyDestInfo) copyDestInfo = nullptr;
    decltype(&cupsCheckDestSupported) checkDestSupported = nullptr;
    decltype(&cupsFreeDestInfo) freeDestInfo = nullptr;
    decltype(&cupsLastError) lastError = nullptr;
    decltype(&cupsLastErrorString) lastErrorString = nullptr;
    decltype(&cupsServer) server = nullptr;
    decltype(&cupsEncryption) encryption = nullptr;
    decltype(&ippPort) port = nullptr;
    decltype(&httpConnect2) connect2 = nullptr;
    decltype(&httpClose) close = nullptr;
    decltype(&cupsCreateJob) createJob = nullptr;
    decltype(&cupsStartDocument) startDocument = nullptr;
    decltype(&cupsWriteRequestData) writeRequestData = nullptr;
    decltype(&cupsFinishDocument) finishDocument = nullptr;
    decltype(&cupsCancelJob2) cancelJob2 = nullptr;

    // The soname the library is built against.
    static const char* const DefaultFile;

    explicit CupsLibrary(const char* file = DefaultFile);

    // The process's one instance, loaded on the first call (thread-safe).
    static const CupsLibrary& Get();
};
