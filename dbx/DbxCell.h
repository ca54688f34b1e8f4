// One fetched value seen in place: in a bound fetch buffer, in the spool's
// read buffer or in a Value. Nothing is owned; the bytes stay valid until the
// holder moves on to its next row.
#pragma once

#include "DbxRecords.h"

#include <cstddef>
#include <cstdint>

struct DbxCell {
    int16_t cType = SQL_C_CHAR;
    bool isNull = false;
    // Fixed-size types: the value's bytes (Value::CTypeToSize of them, at most
    // 16); character data: its bytes, NUL not counted, nullptr when none.
    const void* data = nullptr;
    size_t length = 0;

    const char* Text() const { return data ? static_cast<const char*>(data) : ""; }

    // A value of its own (the text copied); false when out of memory.
    bool CopyTo(Value& v) const;

    static DbxCell Of(const Value& v) {
        DbxCell c;
        c.cType = v.m_cType;
        c.isNull = v.m_isNull;
        if (v.CTypeToSize() > 0) {
            c.data = &v.m_data;
            c.length = size_t(v.CTypeToSize() < 16 ? v.CTypeToSize() : 16);
        } else {
            c.data = v.m_data.text;
            c.length = v.TextLength();
        }
        return c;
    }
};
