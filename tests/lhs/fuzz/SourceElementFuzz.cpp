// Fuzz target for the source elements: the input is a job's text; one cycle
// reads it, every visible element is moved, resized and deleted, and the
// result committed. Built as a libFuzzer program in a clang build; the normal
// build runs the seed corpus through it as a test.
#include "LHSFakes.h"

#include <cstdint>

using lhstest::Job;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Job job;
    job.Add("f.ps", std::string(reinterpret_cast<const char*>(data), size));
    job.Cycle();
    for (size_t i = 0; i < job.Visible(); ++i) {
        SourceElement* e = job.lhs.GetSourceElements()[i];
        e->DoMoveBy(3, 4);
        e->DoResize(1, 1, 2, 2, false);
        e->DoDelete();
    }
    job.lhs.Commit();
    return 0;
}
