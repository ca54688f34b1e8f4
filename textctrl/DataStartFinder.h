// The data-start command over a text held in one buffer: "START" after a
// blank, then LM, DBM, XML or TPM and a blank, outside comments and strings.
// The model and the native control's readers share it; only ASCII units
// matter, so a UTF-8 buffer and a UTF-16 one give the same command (at their
// own offsets).
#pragma once

#include <cstddef>
#include <string_view>
#include <type_traits>

namespace textdata {

inline bool IsBlankUnit(unsigned c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

template <class Unit>
unsigned UnitValue(Unit u) {
    return unsigned(std::make_unsigned_t<Unit>(u));
}

// Whether the units before `at` leave it in a comment (a '%' earlier on its
// line, outside parentheses) or in a string (more '(' than ')' before it).
template <class Unit>
bool InCommentOrString(const Unit* text, size_t at) {
    int depth = 0;
    bool leftLine = false, comment = false;
    for (size_t i = at; i-- > 0;) {
        const unsigned c = UnitValue(text[i]);
        if (c == '(') ++depth;
        else if (c == ')') --depth;
        else if (c == '\r' || c == '\n') {
            if (!comment) leftLine = true;
        } else if (c == '%' && !leftLine && depth == 0) {
            comment = true;
        }
    }
    return comment || depth > 0;
}

// Offset of the command's "START", -1 when there is none; *after gets the
// offset past its keyword. endIsBlank: the text goes on with a line break
// (a keyword may then end the buffer).
template <class Unit>
long FindDataStartIn(const Unit* text, size_t length, bool endIsBlank, size_t* after = nullptr) {
    static constexpr Unit kStart[] = {'S', 'T', 'A', 'R', 'T'};
    const std::basic_string_view<Unit> all(text, length);
    const std::basic_string_view<Unit> start(kStart, 5);
    auto unitAt = [&](size_t off) -> unsigned { return off < length ? UnitValue(text[off]) : 0; };
    auto keywordAt = [&](size_t off, const char* kw) {
        for (; *kw; ++kw, ++off)
            if (unitAt(off) != unsigned(*kw)) return false;
        return true;
    };
    for (size_t from = 0;;) {
        const size_t at = all.find(start, from);
        if (at == all.npos) return -1;
        from = at + 5;
        if (at == 0 || !IsBlankUnit(unitAt(at - 1))) continue;
        const size_t k = at + 5;
        size_t kw = 0;
        if (keywordAt(k, "LM"))
            kw = 2;
        else if (keywordAt(k, "DBM") || keywordAt(k, "XML") || keywordAt(k, "TPM"))
            kw = 3;
        if (!kw) continue;
        const bool blankAfter = k + kw < length ? IsBlankUnit(unitAt(k + kw)) : endIsBlank;
        if (!blankAfter) continue;
        from = k + kw;
        if (InCommentOrString(text, at)) continue;
        if (after) *after = k + kw;
        return long(at);
    }
}

}  // namespace textdata
