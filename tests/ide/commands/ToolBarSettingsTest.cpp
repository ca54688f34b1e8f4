// The toolbars follow the configuration and the fonts: the Deploy tool only
// with a command that has the place of the path, the combo widths by the
// measured character width and the custom colours.
#include "AppFixture.h"
#include "tools/FormatBarLists.h"
#include "tools/FormatToolBar.h"
#include "frame/ShellIds.h"

#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/toolbar.h>

TEST(ToolBarComboWidths, FollowTheWiderCharacterAndTheCustomColours) {
    struct Row {
        int windowWidth, systemWidth;
        bool custom;
        ToolBarComboWidths expected;
    };
    const Row rows[] = {
        {7, 7, false, {160, 345, 60, 145, 110, 145}},
        {7, 6, true, {160, 345, 60, 180, 110, 145}},
        {8, 6, false, {175, 365, 60, 145, 115, 155}},
        {6, 9, true, {175, 365, 60, 150, 115, 155}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.windowWidth << "/" << row.systemWidth << " custom " << row.custom);
        const ToolBarComboWidths got = ToolBarComboWidthsFor(row.windowWidth, row.systemWidth, row.custom);
        EXPECT_EQ(row.expected.resource, got.resource);
        EXPECT_EQ(row.expected.font, got.font);
        EXPECT_EQ(row.expected.size, got.size);
        EXPECT_EQ(row.expected.color, got.color);
        EXPECT_EQ(row.expected.background, got.background);
        EXPECT_EQ(row.expected.graphicKey, got.graphicKey);
    }
}

namespace {

class ToolBarSettingsTest : public AppTest {
protected:
    Frame* OpenJob() {
        EXPECT_TRUE(Start({}));
        Frame* frame = app->GetFrame();
        const std::string job = files.Join("job.zorp");
        EXPECT_TRUE(zorptest::WriteFile(job, "%!\n(x) SHL\n"));
        frame->OpenJob(job, "unk");
        EXPECT_TRUE(frame->IsJobLoaded());
        return frame;
    }
};

}  // namespace

TEST_F(ToolBarSettingsTest, DeployNeedsACommandWithThePlaceOfThePath) {
    root.SetValue("deploy_command", "deploy.sh");
    Frame* frame = OpenJob();
    EXPECT_EQ(nullptr, frame->GetToolBar()->FindById(ID_DEPLOY));
    EXPECT_FALSE(frame->IsCommandEnabled(ID_DEPLOY));

    // The update rule reads the key as it is now.
    app->GetConfig()->Write("deploy_command", wxString("deploy.sh %s"));
    EXPECT_TRUE(frame->IsCommandEnabled(ID_DEPLOY));
}

TEST_F(ToolBarSettingsTest, CombosTakeTheWidthsOfTheMeasuredFont) {
    root.SetValue("deploy_command", "deploy.sh %s");
    Frame* frame = OpenJob();
    EXPECT_NE(nullptr, frame->GetToolBar()->FindById(ID_DEPLOY));
    const ToolBarComboWidths widths = MeasureToolBarComboWidths(frame, app->GetConfig(), nullptr);
    EXPECT_TRUE(widths.font == 345 || widths.font == 365) << widths.font;
    // GTK may widen a combo for its items, never narrow it.
    EXPECT_GE(frame->GetResourceCombo()->GetSize().x, widths.resource);
    FormatToolBar* format = frame->GetFormatToolBar();
    ASSERT_NE(nullptr, format);
    EXPECT_GE(format->fontCombo->GetSize().x, widths.font);
    EXPECT_GE(format->colorCombo->GetSize().x, widths.color);
    EXPECT_GE(format->batCombo->GetSize().x, widths.background);
    EXPECT_GE(format->gepCombo->GetSize().x, widths.graphicKey);
}
