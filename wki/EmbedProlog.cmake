# Writes the prolog file IN as a C++ byte array into OUT.
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" len)
math(EXPR n "${len} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE ${OUT} "// Generated from zorprt.ps; do not edit.\n#include <cstddef>\nextern const unsigned char WKIPrologData[] = {${bytes} 0};\nextern const std::size_t WKIPrologSize = ${n};\n")
