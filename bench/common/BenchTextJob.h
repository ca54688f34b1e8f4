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
