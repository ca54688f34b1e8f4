// Memory of page images given back when they are freed.
#pragma once

// Page images (a megabyte and more each) come and go with every page a run
// draws. The C library would move blocks of that size onto its heap after
// the first is freed, where freed pages stay with the process; this keeps
// them mapped on their own, so that freeing one returns it to the system.
// Called once at a program's start, before its first page.
void WKIReturnFreedPagesToSystem();

// For the interpreter host, whose one job is to run: the memory a run takes
// (the interpreter's blocks, of half a megabyte, and its pages, up to a
// letter page at 150 dpi) stays with the process when the run gives it back,
// so that the next run does not fault it in anew, page by page (a third of
// a short run's time went on that). Freed memory at the heap's end beyond
// a few runs' worth still goes back, and all of it after a run with a long
// output (WKITrimFreeMemory). Called before the first run.
void WKIKeepRunMemory();

// Gives the blocks the C library holds freed back to the system, in every
// arena (the interpreter's thread has one of its own, which is not trimmed
// by itself). For after an interpreter instance or a large run went.
void WKITrimFreeMemory();
