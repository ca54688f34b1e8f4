// What the toolkit writes to standard error while a flow runs: GTK, GDK and
// GLib report a widget drawn or laid out with a size it cannot have there.
#pragma once

#include "TestUtil.h"

#include <cstdio>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

class ToolkitMessages {
public:
    // Standard error goes to a file in the folder until Take.
    explicit ToolkitMessages(const std::string& file) : m_file(file) {
        std::fflush(stderr);
        m_saved = dup(2);
        const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            dup2(fd, 2);
            close(fd);
        }
    }
    ~ToolkitMessages() { Restore(); }
    ToolkitMessages(const ToolkitMessages&) = delete;
    ToolkitMessages& operator=(const ToolkitMessages&) = delete;

    // The toolkit's lines written since; standard error is given back (and
    // gets everything written meanwhile).
    std::string Take() {
        Restore();
        const std::string text = zorptest::ReadFile(m_file);
        std::fputs(text.c_str(), stderr);
        std::istringstream lines(text);
        std::string line, found;
        while (std::getline(lines, line))
            for (const char* domain : {"Gtk-", "Gdk-", "GLib-", "GLib-GObject-"})
                if (line.find(domain) != std::string::npos) {
                    found += line + "\n";
                    break;
                }
        return found;
    }

private:
    void Restore() {
        if (m_saved < 0) return;
        std::fflush(stderr);
        dup2(m_saved, 2);
        close(m_saved);
        m_saved = -1;
    }
    std::string m_file;
    int m_saved = -1;
};

}  // namespace
