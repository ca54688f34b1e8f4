// libFuzzer target for the scanners and the tokenizer (not part of the build):
//   clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined \
//     -I mbcs $(wx-config --cxxflags) tests/mbcs/fuzz/MbcsFuzz.cpp \
//     mbcs/MBCSToken.cpp mbcs/MBCSTokenizer.cpp mbcs/MBCSCodePage.cpp \
//     $(wx-config --libs base) -o mbcs_fuzz && ./mbcs_fuzz -max_total_time=60
// The first byte picks the encoding; the rest is the text.
#include "MBCSTokenizer.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const long encodings[] = {4,          8,          16,         32,         64,         128,
                                     256,        512,        0x8000,     0x10000,    0x20000,    0x40000,
                                     0x40000004, 0x40000008, 0x40000100, 0x40000200, 0x40008000, 0x40010000,
                                     0x10000000, 8192};
    if (size == 0) return 0;
    const long encoding = encodings[data[0] % (sizeof(encodings) / sizeof(encodings[0]))];
    const wxString text = wxString::From8BitData(reinterpret_cast<const char*>(data + 1), size - 1);
    MBCS_Tokenizer t(text, encoding, -1);
    long next = 0;
    if (MBCS_IsLexerEncoding(t.GetCharEncodingType())) {
        for (long i = 0; i < t.GetCharCount(); ++i) {
            const MBCSToken tok = t.GetToken(i);
            if (tok.GetStartPos() != next || tok.GetEndPos() < tok.GetStartPos()) std::abort();
            if (t.GetTokenIndex(tok.GetEndPos()) != i) std::abort();
            next = tok.GetEndPos() + 1;
        }
        if (next != long(size - 1)) std::abort();
    }
    t.Is_PSF();
    t.Get_PSF_String(data[0] & 1, data[0] & 2);
    t.Get_TWF_String();
    t.RemoveAllEscapeChars();
    t.GetStringArray();
    return 0;
}
