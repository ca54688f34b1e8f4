// Emptying the find-in-project view forgets its results: a double-click then
// opens nothing, and the next search starts afresh.
#include "AppFixture.h"
#include "find/FindInFilesView.h"
#include "ZORPResource.h"

namespace {

class FindResultsClearTest : public AppTest {};

}  // namespace

TEST_F(FindResultsClearTest, ClearedViewHoldsNoLocators) {
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    const std::string job = files.Join("find.zorp");
    ASSERT_TRUE(zorptest::WriteFile(job, "%!\n(x) SHL\n(y) SHL\n"));
    frame->OpenJob(job, "unk");
    ASSERT_NE(nullptr, ZORPIDE().mainResource);
    FindInFilesView* view = frame->GetFindInFilesView();
    ASSERT_NE(nullptr, view);

    ArrayOfZORPResource resources;
    resources.push_back(ZORPIDE().mainResource);
    view->Search(resources, "SHL", false, true);
    ASSERT_TRUE(view->HasResults());
    ASSERT_EQ(2u, view->GetLocators().size());
    ASSERT_FALSE(view->GetLocatorOfLine(1).empty());

    view->Clear();
    EXPECT_EQ("", view->GetValue());
    EXPECT_FALSE(view->HasResults());
    EXPECT_TRUE(view->GetLocators().empty());
    EXPECT_EQ("", view->GetLocatorOfLine(1));

    // A search after the clear shows its own results only.
    view->Search(resources, "(y)", false, true);
    EXPECT_TRUE(view->HasResults());
    ASSERT_EQ(1u, view->GetLocators().size());
    EXPECT_TRUE(view->GetValue().Contains("(3): (y) SHL")) << view->GetValue();
}
