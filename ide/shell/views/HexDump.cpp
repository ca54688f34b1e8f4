/*
 * Formats a string as hex dump text, row by row: the offset, the cells in hex, then the same bytes
 * as characters.
 */
#include "HexDump.h"

#include <cstdio>
#include <string>

wxString FormatHexDumpRow(const wxString& bytes, size_t offset) {
    static const char digits[] = "0123456789ABCDEF";
    char head[24];
    std::snprintf(head, sizeof head, "%06zx", offset);
    std::string cells = head;
    wxString characters;
    for (size_t i = 0; i < HexDumpRowBytes; ++i) {
        cells += i % 8 == 0 ? "  " : " ";  // two blanks before each group of eight cells
        const size_t at = offset + i;
        // Past the end, blanks keep the character column aligned in a short last row.
        if (at >= bytes.length()) {
            cells += "  ";
            continue;
        }
        // Only the low eight bits count: 0x141 prints as 41.
        const unsigned byte = static_cast<unsigned>(bytes[at].GetValue()) & 0xFF;
        cells += digits[byte >> 4];
        cells += digits[byte & 0xF];
        characters += byte < 0x20 ? wxUniChar('.') : wxUniChar(byte);
    }
    return wxString::FromAscii(cells.c_str()) + "  " + characters + "\n";
}

wxString FormatHexDumpRows(const wxString& bytes, void (*bump)()) {
    wxString rows;
    for (size_t offset = 0; offset < bytes.length(); offset += HexDumpRowBytes) {
        // Calls bump after each 1024 bytes, never before the first row.
        if (offset != 0 && offset % 1024 == 0 && bump) bump();
        rows += FormatHexDumpRow(bytes, offset);
    }
    return rows;
}
