// Resource limits of the render program: one runaway job must not take the
// machine's memory.
#pragma once

// Lets the address space grow by at most megs megabytes beyond what the
// program holds now (its own start-up, the interpreter); a job that wants more
// fails with a memory error. megs <= 0: no limit. False when it cannot be set.
bool ZORPRendLimitAddressSpace(long megs);

// Gives back the limit the program started with (for a program it starts).
void ZORPRendRestoreAddressSpace();

// Default of the setting "render_memory_limit_megs".
extern const long ZORPRendDefaultMemoryLimitMegs;

// Default of the setting "render_idle_exit_seconds": how long the program
// runs on with no client connected (0 or less: for ever).
extern const long ZORPRendDefaultIdleExitSeconds;

// Default of the setting "render_interpreter_idle_seconds": how long the
// program's interpreter stays unused before it ends to give its memory back
// (0 or less: it stays once started).
extern const long ZORPRendDefaultInterpreterIdleSeconds;
