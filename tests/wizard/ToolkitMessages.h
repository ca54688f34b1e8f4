// The toolkit's messages (GTK, GLib, GDK, Pango warnings and criticals)
// written on standard error while a flow runs: the flow should write none.
#pragma once

#include "TestUtil.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace zorptest_layout {

// Standard error of this process goes to a file while this lives; the
// toolkit's warnings and criticals are read back from it.
class ToolkitMessages {
public:
    explicit ToolkitMessages(const std::string& path) : m_path(path) {
        fflush(stderr);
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

    // Restores standard error; the toolkit's lines written meanwhile (every
    // line is passed on to the real standard error too).
    std::vector<std::string> Restore() {
        if (m_saved < 0) return {};
        fflush(stderr);
        dup2(m_saved, 2);
        close(m_saved);
        m_saved = -1;
        std::vector<std::string> found;
        std::istringstream text(zorptest::ReadFile(m_path));
        for (std::string line; std::getline(text, line);) {
            fprintf(stderr, "%s\n", line.c_str());
            for (const char* kind : {"Gtk-", "GLib-", "GLib-GObject-", "Gdk-", "Pango-"})
                if (line.find(kind) != std::string::npos) {
                    found.push_back(line);
                    break;
                }
        }
        return found;
    }

private:
    std::string m_path;
    int m_saved = -1;
};

}  // namespace zorptest_layout
