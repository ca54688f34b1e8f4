// Memory hints for large buffers written once from start to end (token
// arrays, texts narrowed or widened whole).
#pragma once

#include <cstddef>

namespace zorplex {

// Hint that a large buffer about to be filled should get huge pages.
void AdviseHugePages(void* data, size_t bytes);
// Maps the pages of a large buffer about to be written in one go: one call
// instead of a fault per page. Small pages only.
void PopulatePages(void* data, size_t bytes);
// Both: huge pages where the system gives them, mapped in one call.
void PreparePages(void* data, size_t bytes);

}  // namespace zorplex
