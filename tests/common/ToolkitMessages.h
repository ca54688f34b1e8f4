// What the toolkit (GTK, GDK, GLib, Pango) writes on standard error while a
// flow runs: warnings and criticals of widgets laid out or drawn at a size
// they cannot have. Flows should write none.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "TestUtil.h"

namespace zorptest {

// Standard error of this process goes to a file while this lives.
class ToolkitMessages {
public:
    explicit ToolkitMessages(const std::string& path) : m_path(path) {
        std::fflush(stderr);
        m_saved = dup(2);
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (file >= 0) {
            dup2(file, 2);
            close(file);
        }
    }
    ~ToolkitMessages() { Restore(); }
    ToolkitMessages(const ToolkitMessages&) = delete;
    ToolkitMessages& operator=(const ToolkitMessages&) = delete;

    // Gives standard error back (with everything written meanwhile) and
    // returns the toolkit's lines among it; empty once restored.
    std::vector<std::string> Restore() {
        if (m_saved < 0) return {};
        std::fflush(stderr);
        dup2(m_saved, 2);
        close(m_saved);
        m_saved = -1;
        std::vector<std::string> found;
        std::istringstream text(ReadFile(m_path));
        for (std::string line; std::getline(text, line);) {
            std::fprintf(stderr, "%s\n", line.c_str());
            for (const char* domain : {"Gtk-", "Gdk-", "GLib-", "Pango-"})
                if (line.find(domain) != std::string::npos) {
                    found.push_back(line);
                    break;
                }
        }
        return found;
    }

    // The same lines as one text, a line each.
    std::string Take() {
        std::string text;
        for (const std::string& line : Restore()) text += line + "\n";
        return text;
    }

private:
    std::string m_path;
    int m_saved = -1;
};

}  // namespace zorptest
