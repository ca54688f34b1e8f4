// libFuzzer target for the XML lexer and its token iterator (not part of the
// normal build; scripts/fuzz-smoke builds and runs it). The input, read as
// UTF-8 where it is valid and byte by byte where it is not, goes to the
// iterator's text constructor, so texts beyond Latin-1 reach it as well.
#include "XMLTokenIterator.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    wxString text = wxString::FromUTF8(bytes, size);
    if (text.empty() && size > 0) text = wxString::From8BitData(bytes, size);
    XMLTokenIterator it(text);
    size_t tokens = 0;
    while (it.HasMoreTokensForward()) {
        const XMLToken t = it.GetNextToken();
        if (t.GetStartPos() > t.GetEndPos() || t.GetEndPos() > it.GetText().size()) std::abort();
        ++tokens;
    }
    if (tokens != it.GetTokenCount() && it.IsValid()) std::abort();
    return 0;
}
