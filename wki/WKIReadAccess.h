// What a job may read. Jobs are untrusted: they read the files of their job
// and project, the resource library, the interpreter's folders, fonts and data
// files anywhere else, but not the system's process and device views (/proc,
// /sys, /dev: the environment, other programs' state) nor the home folder's
// dot-entries (keys, tokens, other programs' settings).
//
// Patterns are Ghostscript's: "/a/b/*" admits everything below /a/b, a
// pattern without "*" that one file.
#pragma once

#include <string>
#include <vector>

// The patterns admitted at the interpreter's start: every entry of "/" but
// proc, sys and dev, and along the way down to the home folder every entry
// but the one that leads there; in the home folder its entries but the
// dot-entries; the user's font folders. home: an absolute folder, or empty
// (then "/" is admitted as a whole but for proc, sys and dev). Admitted
// entries come as patterns of their shortest beginnings that begin no refused
// entry ("/tmp/a*"), so that a crowded folder gives few patterns.
std::vector<std::string> WKIReadPatterns(const std::string& home, const std::string& dataHome);

// WKIReadPatterns kept: made again only when a folder they were made from
// has changed since (a few folders' times are read instead of all their
// entries: a crowded temporary folder on the way to the home folder costs a
// start and every run milliseconds). A folder changed so shortly before it
// was read that a later change could carry the same time is read again.
class WKIReadPatternCache {
public:
    const std::vector<std::string>& Patterns(const std::string& home, const std::string& dataHome);

private:
    struct Stamp {
        std::string folder;
        unsigned long long device = 0, inode = 0;
        long long seconds = 0, nanoseconds = 0;
        bool operator==(const Stamp& other) const;
    };
    static bool Take(const std::string& folder, Stamp& stamp);
    bool Current(const std::string& home, const std::string& dataHome) const;

    bool m_valid = false;
    std::string m_home, m_dataHome;
    std::vector<Stamp> m_stamps;
    std::vector<std::string> m_patterns;
};

// The pattern admitting what lies below folder (the job's, its project's,
// the interpreter's or the resource library's), or empty when a job may not
// read all of it: a relative path, /proc, /sys or /dev or what lies below,
// the home folder or a folder above it (its dot-entries would come with it).
// A folder the user chose inside a dot-entry is admitted.
std::string WKIFolderReadPattern(const std::string& folder, const std::string& home);

// The home folder ($HOME when absolute, else empty) and the data folder
// ($XDG_DATA_HOME when absolute, else <home>/.local/share).
std::string WKIHomeFolder();
std::string WKIDataHome(const std::string& home);
