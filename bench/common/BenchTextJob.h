// The text job of the start-up and first-page benchmarks: 40 lines of text a
// page, pages broken by PAGEBRK.
#pragma once

#include <string>

inline std::string MakeTextJob(int pages) {
    std::string job = "%!\nQMF\nPOINT SETUNIT ORITL PORT\n";
    for (int p = 1; p <= pages; ++p) {
        for (int line = 0; line < 40; ++line)
            job += "72 " + std::to_string(72 + 15 * line) + " MOVETO (page " + std::to_string(p) + " line " +
                   std::to_string(line) + ") SHL\n";
        job += "PAGEBRK\n";
    }
    return job;
}

// The large job of the memory benchmarks: about `bytes` of text, 40 lines a
// page, in single-byte Latin-1 or in UTF-8 (Japanese words).
inline std::string MakeLargeJob(size_t bytes, bool utf8) {
    std::string job = utf8 ? "%!ZORP encoding='UTF-8'\nQMF\n" : "%!\nQMF\n";
    const std::string word = utf8 ? "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E" : "Stra\xDF" "e";
    for (unsigned n = 0; job.size() + 80 < bytes; ++n) {
        job += "72 " + std::to_string(72 + 15 * (n % 40)) + " MOVETO (" + word + " line " + std::to_string(n) +
               ") SHL\n";
        if (n % 40 == 39) job += "PAGEBRK\n";
    }
    return job;
}
