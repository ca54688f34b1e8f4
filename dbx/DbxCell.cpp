#include "DbxCell.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

bool DbxCell::CopyTo(Value& v) const {
    v = Value();
    v.m_cType = cType;
    v.m_isNull = isNull;
    if (v.CTypeToSize() > 0) {
        if (data) std::memcpy(&v.m_data, data, std::min(length, sizeof v.m_data));
        return true;
    }
    // A NULL text read without bytes keeps no buffer, as the driver gave none.
    if (!data) return true;
    char* text = static_cast<char*>(std::malloc(length + 1));
    if (!text) return false;
    std::memcpy(text, data, length);
    text[length] = '\0';
    v.AdoptText(text, length);
    return true;
}
