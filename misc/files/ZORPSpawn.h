// Starting a program from its argument vector, without a shell. posix_spawn
// starts it vfork-style: the IDE, which can hold hundreds of megabytes of
// pages, pays neither fork's copy of its page tables nor a copy-on-write fault
// on each page it writes afterwards.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

struct ZORPSpawnOptions {
    // The child's standard output (-1: the caller's).
    int stdoutFd = -1;
    // The child's environment (null: the caller's).
    char* const* envp = nullptr;
};

// The child's process id, or -1 with the reason in *error. The child keeps
// the standard descriptors and no other.
pid_t ZORPSpawn(const std::vector<std::string>& argv, const ZORPSpawnOptions& options, std::string* error);

// Collects the child's exit status once it ends (on a thread of its own), so
// that nothing started and forgotten stays a zombie.
void ZORPReapWhenEnded(pid_t pid);
