// Every tool of the main toolbar, the format toolbar, the tool palette and
// the preview, every resource tab and project tree entry shows a picture: not blank and not a single letter or sign drawn as a
// placeholder, at scales 1 and 2.
#include "AppFixture.h"
#include "frame/CommandImages.h"
#include "tools/FormatToolBar.h"
#include "notebook/NotebookImages.h"
#include "project/ProjectTreeImages.h"
#include "images/ZORPImages.h"

#include <wx/imaglist.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The picture's ink: opaque pixels away from the background colour.
struct Ink {
    int width = 0, height = 0;
    std::vector<bool> on;
    bool At(int x, int y) const { return on[y * width + x]; }
    int Count() const { return static_cast<int>(std::count(on.begin(), on.end(), true)); }
};

Ink InkOf(const wxImage& image) {
    Ink ink;
    ink.width = image.GetWidth();
    ink.height = image.GetHeight();
    const int br = image.GetRed(0, 0), bg = image.GetGreen(0, 0), bb = image.GetBlue(0, 0);
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x) {
            bool on;
            if (image.HasAlpha())
                on = image.GetAlpha(x, y) >= 128;
            else if (image.HasMask())
                on = !image.IsTransparent(x, y);
            else
                on = std::abs(image.GetRed(x, y) - br) + std::abs(image.GetGreen(x, y) - bg) +
                         std::abs(image.GetBlue(x, y) - bb) > 90;
            ink.on.push_back(on);
        }
    return ink;
}

double Overlap(const Ink& a, const Ink& b) {
    int both = 0, either = 0;
    for (size_t i = 0; i < a.on.size() && i < b.on.size(); ++i) {
        both += a.on[i] && b.on[i];
        either += a.on[i] || b.on[i];
    }
    return either ? static_cast<double>(both) / either : 0.0;
}

// The letters and signs the tools once showed, and the rest of the alphabet.
std::vector<wxString> Labels() {
    std::vector<wxString> labels = {"<", ">", "{", "#", "=", "[]", "!", "+", "?", "^", "|<", ">|", "-", "|",
                                    "^^", "vv", "#.", "#'", "--", "01"};
    for (char c = 'A'; c <= 'Z'; ++c) labels.push_back(wxString(c)), labels.push_back(wxString(char(c + 32)));
    for (char c = '0'; c <= '9'; ++c) labels.push_back(wxString(c));
    return labels;
}

// The label the picture looks most like, drawn as the placeholders were (a
// bold letter in the middle, 8 or 9 points at scale 1), or empty.
wxString LetterLike(const wxImage& image, int scale) {
    static const std::vector<wxString> labels = Labels();
    const Ink ink = InkOf(image);
    wxString best;
    double bestOverlap = 0.6;
    for (const wxString& label : labels)
        for (int points : {8, 9}) {
            const Ink glyph = InkOf(DrawGlyphImage(image.GetSize(), label, *wxBLACK, points * scale));
            const double overlap = Overlap(ink, glyph);
            if (overlap >= bestOverlap) best = label, bestOverlap = overlap;
        }
    return best;
}

void CheckTools(wxToolBar* bar, const char* barName) {
    ASSERT_NE(nullptr, bar) << barName;
    int checked = 0;
    // A strip of the pictures at scale 2 for a look at them after the run.
    wxImage strip(34 * static_cast<int>(bar->GetToolsCount()) + 2, 42);
    strip.SetRGB(wxRect(strip.GetSize()), 230, 230, 230);
    for (size_t pos = 0; pos < bar->GetToolsCount(); ++pos) {
        const wxToolBarToolBase* tool = bar->GetToolByPos(static_cast<int>(pos));
        // Separators, controls and the palette's unnamed spacers show nothing.
        if (!tool->IsButton() || tool->GetShortHelp().empty()) continue;
        ++checked;
        const wxBitmapBundle bundle = tool->GetNormalBitmapBundle();
        ASSERT_TRUE(bundle.IsOk()) << barName << ": " << tool->GetShortHelp();
        for (int scale : {1, 2}) {
            const wxSize size = bundle.GetDefaultSize() * scale;
            const wxImage image = bundle.GetBitmap(size).ConvertToImage();
            SCOPED_TRACE(testing::Message() << barName << ": " << tool->GetShortHelp() << " at scale " << scale);
            ASSERT_TRUE(image.IsOk());
            EXPECT_EQ(size, image.GetSize());
            const Ink ink = InkOf(image);
            const double share = static_cast<double>(ink.Count()) / (size.x * size.y);
            EXPECT_GE(share, 0.04) << "blank";
            EXPECT_EQ(wxString(), LetterLike(image, scale)) << "a letter";
            if (scale == 2) strip.Paste(image, 2 + 34 * static_cast<int>(pos), 2, wxIMAGE_ALPHA_BLEND_COMPOSE);
        }
    }
    EXPECT_GT(checked, 1) << barName;
    wxString file = wxString(ZORP_ARTIFACT_DIR "/tools-") + barName + ".png";
    file.Replace(" ", "-");
    strip.SaveFile(file, wxBITMAP_TYPE_PNG);
}

void CollectToolBars(wxWindow* window, std::vector<wxToolBar*>* bars) {
    if (auto* bar = dynamic_cast<wxToolBar*>(window)) bars->push_back(bar);
    for (wxWindow* child : window->GetChildren()) CollectToolBars(child, bars);
}

class ToolImagesTest : public AppTest {};

}  // namespace

TEST(ToolImageCheck, TakesALetterForALetter) {
    for (int scale : {1, 2})
        for (const char* text : {"N", "O", "[]", "|<", "T", "?"})
            EXPECT_EQ(wxString(text), LetterLike(DrawGlyphImage(wxSize(17, 17) * scale, text, wxColour(0, 0, 128),
                                                                9 * scale),
                                                 scale));
}

TEST_F(ToolImagesTest, EveryToolShowsAPictureAtScalesOneAndTwo) {
    root.SetValue("deploy_command", "deploy.sh %s");
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    CheckTools(frame->GetToolBar(), "main toolbar");
    ASSERT_NE(nullptr, frame->GetFormatToolBar());
    CheckTools(frame->GetFormatToolBar()->bar, "format toolbar");
    CheckTools(frame->GetToolPalette(), "tool palette");

    // And every other toolbar of the window (the preview's).
    std::vector<wxToolBar*> bars;
    CollectToolBars(frame, &bars);
    int others = 0;
    for (wxToolBar* bar : bars)
        if (bar != frame->GetToolBar() && bar != frame->GetFormatToolBar()->bar && bar != frame->GetToolPalette())
            ++others, CheckTools(bar, "preview toolbar");
    EXPECT_GE(others, 1);
}

TEST(ToolImageCheck, ResourceTabsShowPicturesNotLetters) {
    std::unique_ptr<wxImageList> images(CreateResourceTabImageList(true));
    ASSERT_GE(images->GetImageCount(), 16);
    for (int i = 0; i < images->GetImageCount(); ++i) {
        const wxImage image = images->GetBitmap(i).ConvertToImage();
        SCOPED_TRACE(testing::Message() << "tab image " << i);
        const Ink ink = InkOf(image);
        EXPECT_GE(static_cast<double>(ink.Count()) / (image.GetWidth() * image.GetHeight()), 0.04) << "blank";
        EXPECT_EQ(wxString(), LetterLike(image, 1)) << "a letter";
    }
}

// The project tree's pictures: drawn in their cell's left part, no letter, and
// telling apart what the tree tells apart (the kinds, the element states, the
// submission orders).
TEST(ToolImageCheck, ProjectTreeShowsPicturesNotLetters) {
    RegisterProjectTreeImages();
    std::vector<wxImage> images;
    for (int index = 0; index < ProjectTreeImageCount; ++index) {
        const wxString name = ProjectTreeImageName(index);
        SCOPED_TRACE(name);
        const wxImage image = ZORPGetImage(name);
        ASSERT_TRUE(image.IsOk());
        ASSERT_EQ(wxSize(30, 17), image.GetSize());
        EXPECT_EQ(wxColour(255, 255, 255), wxColour(image.GetRed(29, 16), image.GetGreen(29, 16), image.GetBlue(29, 16)));
        const wxImage motif = image.GetSubImage(wxRect(0, 0, 17, 17));
        const Ink ink = InkOf(motif);
        EXPECT_GE(static_cast<double>(ink.Count()) / (17 * 17), 0.08) << "blank";
        EXPECT_EQ(wxString(), LetterLike(motif, 1)) << "a letter";
        images.push_back(image);
    }
    const auto same = [&](int a, int b) {
        return images[a].GetSize() == images[b].GetSize() &&
               std::equal(images[a].GetData(), images[a].GetData() + 30 * 17 * 3, images[b].GetData());
    };
    // Each kind's seven states; the kinds with pictures of their own; the orders.
    for (int kind = 0; kind < 10; ++kind)
        for (int a = 0; a < 7; ++a)
            for (int b = a + 1; b < 7; ++b)
                EXPECT_FALSE(same(37 + kind + 10 * a, 37 + kind + 10 * b)) << ProjectTreeImageName(37 + kind + 10 * a);
    const std::vector<int> ownPictures = {0, 1, 3, 4, 5, 7, 8, 9};  // unk, mis, seg, img, frm, eps, dat, fnt
    for (size_t a = 0; a < ownPictures.size(); ++a)
        for (size_t b = a + 1; b < ownPictures.size(); ++b)
            EXPECT_FALSE(same(37 + ownPictures[a], 37 + ownPictures[b])) << ProjectTreeImageName(37 + ownPictures[a]);
    for (int a = 26; a <= 36; ++a)
        for (int b = a + 1; b <= 36; ++b) EXPECT_FALSE(same(a, b)) << ProjectTreeImageName(a);
    wxImage sheet(32 * 11, 19 * 10);
    sheet.SetRGB(wxRect(sheet.GetSize()), 200, 200, 200);
    for (int index = 0; index < ProjectTreeImageCount; ++index)
        sheet.Paste(images[index], 1 + 32 * (index % 11), 1 + 19 * (index / 11));
    sheet.Rescale(sheet.GetWidth() * 3, sheet.GetHeight() * 3).SaveFile(ZORP_ARTIFACT_DIR "/project-tree-images.png",
                                                                      wxBITMAP_TYPE_PNG);
}
