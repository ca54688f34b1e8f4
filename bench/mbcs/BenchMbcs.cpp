// Throughput of MBCS_Tokenizer over large Shift-JIS and UTF-8 texts and the
// cost of its position mapping. --smoke: small texts, one pass.
#include "MBCSTokenizer.h"

#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// A text of about `bytes` bytes built from a repeated line of mixed characters.
std::string MakeText(const std::string& line, size_t bytes) {
    std::string text;
    text.reserve(bytes + line.size());
    while (text.size() < bytes) text += line;
    return text;
}

void Run(const char* label, long encoding, const std::string& bytes, int passes, long lookups) {
    const wxString text = wxString::From8BitData(bytes.data(), bytes.size());
    MBCS_Tokenizer tokenizer;
    double best = 1e30;
    for (int i = 0; i < passes; ++i) {
        const auto start = Clock::now();
        tokenizer.SetString(text, encoding, -1);
        best = std::min(best, Seconds(start));
    }
    const long chars = tokenizer.GetCharCount();
    std::printf("%-10s %8.1f MB  %10ld chars  tokenize %7.3f s  %12.0f chars/s\n", label,
                double(bytes.size()) / (1024.0 * 1024.0), chars, best, double(chars) / best);

    std::mt19937_64 rng(42);
    std::uniform_int_distribution<long> bytePos(0, long(bytes.size()) - 1);
    std::uniform_int_distribution<long> charPos(0, chars - 1);
    long sink = 0;
    auto start = Clock::now();
    for (long i = 0; i < lookups; ++i) sink += tokenizer.GetTokenIndex(bytePos(rng));
    const double b2c = Seconds(start);
    start = Clock::now();
    for (long i = 0; i < lookups; ++i) sink += tokenizer.GetBytePosition(charPos(rng), false);
    const double c2b = Seconds(start);
    std::printf("%-10s byte->char %12.0f lookups/s   char->byte %12.0f lookups/s   (%ld)\n", label,
                double(lookups) / b2c, double(lookups) / c2b, sink & 1);
}

}  // namespace

int main(int argc, char** argv) {
    wxInitializer init;
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const size_t size = smoke ? 64 * 1024 : 16 * 1024 * 1024;
    const int passes = smoke ? 1 : 3;
    const long lookups = smoke ? 10000 : 2000000;

    // Shift-JIS: kanji and hiragana, ASCII, half-width katakana, a trail byte 5C.
    const std::string sjisLine =
        "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x65\x83\x4C\x83\x58\x83\x67 (text) 123 \xB1\xB2\xB3 \x95\x5C\x5C\r\n";
    // UTF-8: the same kind of mix.
    const std::string utf8Line =
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD (text) 123 \xC3\xA9\xF0\x9F\x98\x80\n";
    Run("Shift-JIS", MBCS_ENC_SJIS, MakeText(sjisLine, size), passes, lookups);
    Run("UTF-8", MBCS_ENC_UTF8, MakeText(utf8Line, size), passes, lookups);
    return 0;
}
