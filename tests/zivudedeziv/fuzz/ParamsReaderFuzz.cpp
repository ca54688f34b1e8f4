// libFuzzer target for the parameter-dictionary reader (not part of the
// normal build; scripts/fuzz-smoke builds and runs it). The input is split
// into operands at blanks, with "[", "]", "(", ")", "%" and line ends as
// operands of their own, the way the command splitter hands them over.
#include "params/ParamsDictionary.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wxArrayString ops;
    std::string op;
    auto flush = [&] {
        if (!op.empty()) ops.Add(wxString::From8BitData(op.data(), op.size()));
        op.clear();
    };
    for (size_t i = 0; i < size; ++i) {
        const char c = char(data[i]);
        if (c == ' ' || c == '\t' || c == '\r') {
            flush();
        } else if (c == '[' || c == ']' || c == '(' || c == ')' || c == '%' || c == '\n') {
            flush();
            ops.Add(wxString::From8BitData(&c, 1));
        } else {
            op += c;
        }
    }
    flush();
    ops.Add("SETPARAMS");
    ParamsValues values;
    ReadParamsOperands(ops, "\n", values);
    for (const wxString& key : values.comments) TakeParamComments(values.comments, key, "\n");
    return 0;
}
