// Widths of the classic one-dialog wizards.
#include "classic/ClassicLayout.h"

#include <gtest/gtest.h>

namespace {

using namespace zorpwiz;

TEST(ClassicLayout, DialogWidthRules) {
    struct Case {
        int base, caption, content, width;
    } cases[] = {
        // English form dialog at character width 7: a caption of up to 186
        // pixels keeps 620; one of 200 widens to 663, whose 70 % holds 420.
        {620, 186, ClassicContentWidth(7, 7, 60, 54), 620},
        {620, 200, ClassicContentWidth(7, 7, 60, 54), 663},
        // English line-mode dialog: captions of 250 pixels give 830.
        {670, 250, ClassicContentWidth(7, 7, 75, 68), 830},
        // Content wider than 70 %: 9 x 68 = 612 > 546 widens 780 to 873.
        {780, 100, ClassicContentWidth(9, 9, 75, 68), 873},
        // No base width: nothing to widen from.
        {0, 100, 100, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ClassicDialogWidth(c.base, c.caption, c.content), c.width) << c.caption;
    EXPECT_EQ(ClassicContentWidth(7, 6, 60, 54), 6 * 60);  // the mean truncates
    EXPECT_EQ(ClassicContentWidth(7, 8, 60, 54), 7 * 54);
}

TEST(ClassicLayout, SizeTablesByLanguage) {
    struct Case {
        const char* language;
        bool wide;
        int formBase, formPercent, lmBase;
    } cases[] = {
        {"en", false, 620, 49, 670}, {"en", true, 720, 49, 780}, {"de", false, 650, 50, 690},
        {"it", true, 760, 46, 850},  {"ja", false, 670, 49, 750}, {"zh_TW", true, 770, 49, 880},
        {"nl", false, 630, 50, 690}, {"pt", true, 750, 48, 800},  {"xx", false, 650, 48, 700},
    };
    for (const Case& c : cases) {
        const wxArrayInt form = FormDialogSizes(c.language, c.wide);
        const wxArrayInt lm = LmDialogSizes(c.language, c.wide);
        ASSERT_EQ(form.size(), 2u);
        ASSERT_EQ(lm.size(), 2u);
        EXPECT_EQ(form[0], c.formBase) << c.language;
        EXPECT_EQ(form[1], c.formPercent) << c.language;
        EXPECT_EQ(lm[0], c.lmBase) << c.language;
        EXPECT_EQ(lm[1], 42) << c.language;
    }
}

}  // namespace
