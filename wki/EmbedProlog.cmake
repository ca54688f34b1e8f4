# Writes the run-time's family files IN ("|"-separated, in load order) as one
# C++ byte array into OUT.
string(REPLACE "|" ";" parts "${IN}")
set(hex "")
foreach(part IN LISTS parts)
  file(READ ${part} part_hex HEX)
  string(APPEND hex "${part_hex}")
endforeach()
string(LENGTH "${hex}" len)
math(EXPR n "${len} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE ${OUT} "// Generated from wki/runtime/*.ps; do not edit.\n#include <cstddef>\nextern const unsigned char WKIPrologData[] = {${bytes} 0};\nextern const std::size_t WKIPrologSize = ${n};\n")
