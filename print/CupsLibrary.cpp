/*
 * Opens the CUPS library and fills a table of function pointers by symbol name, through which
 * callers reach libcups. Get holds the shared instance, made with the default file name.
 */
#include "CupsLibrary.h"

const char* const CupsLibrary::DefaultFile = ZORP_CUPS_SONAME;

// Each name must be the function its member's type is taken from: the lookup is by text, so the
// compiler can't notice a mismatch.
CupsLibrary::CupsLibrary(const char* file) : ZORPSharedLibrary(file) {
    Resolve(getDests2, "cupsGetDests2");
    Resolve(freeDests, "cupsFreeDests");
    Resolve(getNamedDest, "cupsGetNamedDest");
    Resolve(copyDestInfo, "cupsCopyDestInfo");
    Resolve(checkDestSupported, "cupsCheckDestSupported");
    Resolve(freeDestInfo, "cupsFreeDestInfo");
    Resolve(lastError, "cupsLastError");
    Resolve(lastErrorString, "cupsLastErrorString");
    Resolve(server, "cupsServer");
    Resolve(encryption, "cupsEncryption");
    Resolve(port, "ippPort");
    Resolve(connect2, "httpConnect2");
    Resolve(close, "httpClose");
    Resolve(createJob, "cupsCreateJob");
    Resolve(startDocument, "cupsStartDocument");
    Resolve(writeRequestData, "cupsWriteRequestData");
    Resolve(finishDocument, "cupsFinishDocument");
    Resolve(cancelJob2, "cupsCancelJob2");
}

const CupsLibrary& CupsLibrary::Get() {
    static const CupsLibrary library;
    return library;
}
