// Helpers for the lexer tests: lexing into a compact, readable form.
#pragma once

#include "ZORPLexer.h"
#include "ZORPToken.h"

#include <string>
#include <vector>

namespace lextest {

inline std::string KindName(unsigned int type) {
    switch (type) {
        case ZORPToken::OPEN_STRING: return "OPEN_STRING";
        case ZORPToken::COMPOUND_NAME: return "COMPOUND_NAME";
        case ZORPToken::NUL_BYTE: return "NUL_BYTE";
        case ZORPToken::BROKEN_STRING: return "BROKEN_STRING";
        case ZORPToken::UNCLASSIFIED: return "UNCLASSIFIED";
        default: {
            const std::string dump = ZORPLexBytes(ZORPToken(type, "").GetDumpString());
            return dump.substr(0, dump.find(':'));
        }
    }
}

inline std::vector<ZORPToken> Lex(const std::string& text) {
    std::vector<ZORPToken> tokens;
    ZORPLexer lexer;
    EXPECT_TRUE(lexer.LexIt(tokens, text));
    return tokens;
}

// "KIND lexeme start-end" per token, joined by " | " (a token vector or an
// iterator's tokens).
template <class Tokens>
std::string Describe(const Tokens& tokens) {
    std::string out;
    for (const auto& t : tokens) {
        if (!out.empty()) out += " | ";
        out += KindName(t.GetType()) + " " + t.GetLexemeBytes() + " " + std::to_string(t.GetStartPos()) + "-" +
               std::to_string(t.GetEndPos());
    }
    return out;
}

// Just the kinds and lexemes: "KIND lexeme" joined by " | ".
inline std::string Kinds(const std::vector<ZORPToken>& tokens) {
    std::string out;
    for (const ZORPToken& t : tokens) {
        if (!out.empty()) out += " | ";
        out += KindName(t.GetType()) + " " + t.GetLexemeBytes();
    }
    return out;
}

}  // namespace lextest
