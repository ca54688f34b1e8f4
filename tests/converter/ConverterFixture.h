// Fixture documents made by the tests themselves: a two-page PDF (coloured
// boxes and text) by Ghostscript and a ".doc" by the office suite.
#pragma once

#include <string>

namespace convtest {

// The PostScript source of the two-page fixture.
const char* TwoPagePostScript();
// Writes the two-page PDF to path; false when gs is missing or fails.
bool MakeTwoPagePdf(const std::string& path);
// Writes a ".doc" with a few lines of text to path via the office suite;
// false when it is missing or fails.
bool MakeDoc(const std::string& path);
// Whether the office suite is installed.
bool HaveOffice();
// Runs a program with arguments (no shell); its exit status, -1 when it did not start.
int Run(const std::string& program, const std::initializer_list<std::string>& args);
// Writes an executable shell script.
bool WriteScript(const std::string& path, const std::string& body);

}  // namespace convtest
