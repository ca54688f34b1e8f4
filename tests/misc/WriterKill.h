// Writers stopped at a chosen byte: the writer runs in a child process whose
// file-size limit is that byte. Past it the kernel raises SIGXFSZ, which ends
// the child there (as a kill -9 would), or, ignored, fails the write as a full
// disk does. No timing: the cut falls exactly where asked.
#pragma once

#include <csignal>
#include <random>
#include <vector>

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zorptest {

enum class WriteCut { Kill, Fail };

// Runs writer (returning bool) in a child limited to `limit` bytes per file;
// the child's wait status.
template <class Writer>
int RunWithWriteLimit(off_t limit, WriteCut cut, Writer writer) {
    const pid_t child = fork();
    if (child == 0) {
        rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
        rlimit size{rlim_t(limit), rlim_t(limit)};
        setrlimit(RLIMIT_FSIZE, &size);
        signal(SIGXFSZ, cut == WriteCut::Kill ? SIG_DFL : SIG_IGN);
        _exit(writer() ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    return status;
}

// The same cut in this process, for a writer that shows a message on failure:
// writes past `limit` bytes fail (SIGXFSZ ignored) while the object lives.
class ScopedWriteLimit {
public:
    explicit ScopedWriteLimit(off_t limit) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_signal = signal(SIGXFSZ, SIG_IGN);
        rlimit size = m_old;
        size.rlim_cur = rlim_t(limit);
        setrlimit(RLIMIT_FSIZE, &size);
    }
    ~ScopedWriteLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        signal(SIGXFSZ, m_signal);
    }
    ScopedWriteLimit(const ScopedWriteLimit&) = delete;
    ScopedWriteLimit& operator=(const ScopedWriteLimit&) = delete;

private:
    rlimit m_old;
    void (*m_signal)(int);
};

inline bool KilledAtLimit(int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ; }

// Cut points through a write of `size` bytes: near the start, the middle and
// the end, and a few at random (the seed is in the trace of a failure).
inline std::vector<off_t> CutPoints(off_t size, unsigned seed) {
    std::vector<off_t> points = {1, size / 2, size - 1};
    std::mt19937 random(seed);
    std::uniform_int_distribution<off_t> pick(1, size - 1);
    for (int i = 0; i < 3; ++i) points.push_back(pick(random));
    return points;
}

}  // namespace zorptest
