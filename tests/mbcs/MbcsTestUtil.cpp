/*
 * Converts UTF-8 test text to another encoding in a single iconv call and returns the raw bytes.
 */
#include "MbcsTestUtil.h"

#include <iconv.h>

#include <vector>

std::string Iconv(const std::string& utf8, const char* to) {
    iconv_t cd = iconv_open(to, "UTF-8");
    if (cd == (iconv_t)-1) return std::string();
    // Four output bytes per input byte, and 16 spare for short or empty text.
    std::vector<char> out(utf8.size() * 4 + 16);
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* o = out.data();
    size_t outLeft = out.size();
    const size_t rc = iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    if (rc == (size_t)-1) return std::string();
    return std::string(out.data(), out.size() - outLeft);
}
