// Fuzz target for bounding the error texts the interpreter host and the render
// program hand over: any bytes, with or without an error report, come back
// as they were or within the bounds, the same through both string types.
#include "WKIErrorText.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Small inputs are stretched so that the bounds are reached.
    std::string text(reinterpret_cast<const char*>(data), size);
    if (!text.empty() && text.size() < 64) {
        const size_t repeat = (WKIErrorJobLinesBytes + WKIErrorReportBytes) / text.size() + 2;
        std::string grown;
        for (size_t i = 0; i < repeat; ++i) grown += text;
        text = grown + "BeginError: fuzz\n" + text;
    }
    const std::string bounded = WKIBoundErrorText(text);
    if (bounded != text && bounded.size() > WKIErrorJobLinesBytes + WKIErrorReportBytes + 512) std::abort();
    const wxString wide = WKIBoundErrorText(wxString::From8BitData(text.data(), text.size()));
    const wxScopedCharBuffer back = wide.To8BitData();
    if (std::string(back.data(), back.length()) != bounded) std::abort();
    return 0;
}
