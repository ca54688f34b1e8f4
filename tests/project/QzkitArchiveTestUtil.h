// Helpers for archive tests: hand-made tar headers and zip entries, running
// the system's archivers without a shell, listing a folder.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace zorptest {

// One tar header block with a valid checksum. magic: "" (none), "ustar  " or "ustar".
std::string TarHeader(const std::string& name, char type, const std::string& data, unsigned mode = 0644,
                      const std::string& link = "", const std::string& magic = "ustar  ");
// Header plus data padded to whole blocks.
std::string TarEntry(const std::string& name, char type, const std::string& data, unsigned mode = 0644,
                     const std::string& link = "");
// Two zero blocks and padding to a whole 10,240-byte record.
std::string TarEnd(const std::string& body);

struct ZipEntry {
    std::string name;
    std::string data;
    bool symlink = false;   // made on Unix with the link file kind
    unsigned mode = 0644;  // may carry a file kind (S_IFIFO)
};
// Writes a zip through minizip with exactly these names.
bool WriteZip(const std::string& path, const std::vector<ZipEntry>& entries);
// Names of a zip's entries in order.
std::vector<std::string> ZipNames(const std::string& path);

// Runs a program with an argument vector (no shell); its exit code.
int RunProgram(const std::vector<std::string>& argv, const std::string& folder = "");

// Every path below root (relative), folders with a trailing '/'.
std::set<std::string> Tree(const std::string& root);

}  // namespace zorptest
