#include "TextTestUtil.h"

#include <gtest/gtest.h>

using namespace zttest;

TEST(TextStorage, NewModelIsEmptyAndUnmodified) {
    wxTextEditorModel m;
    EXPECT_EQ(0u, m.GetLineCount());
    EXPECT_FALSE(m.IsModified());
    EXPECT_FALSE(m.IsTextChanged());
}
