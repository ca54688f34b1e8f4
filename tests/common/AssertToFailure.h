// Turns wxWidgets assertions into test failures: under Xvfb an assertion's
// dialog would wait forever for an answer.
#pragma once

#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/string.h>

namespace zorptest {

inline void AssertToFailure(const wxString& file, int line, const wxString& func,
                            const wxString& cond, const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "wx assertion in " << func.utf8_str().data() << ": " << cond.utf8_str().data()
        << (msg.empty() ? "" : " - ") << msg.utf8_str().data();
}

}  // namespace zorptest
