// Focus moves while the resource notebook fills its pages attach nothing to
// the hex view.
#include "AppFixture.h"
#include "views/HexView.h"
#include "notebook/ResourceNotebook.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPResource.h"
#include "ZORPResourceType.h"
#include "ui/ZORPTextCtrl.h"

#include <memory>

namespace {

// Checks that a focus change handled while the notebook's Populate is deleting its old page leaves
// the hex view unattached, and that the same call attaches the control once the fill is done. The
// test fills the notebook once, hooks the destruction of the page that fill made, and fills it
// again, so that the focus handler runs in the middle of the second fill.
class HexViewFocusTest : public AppTest {};

wxWindow* PageTitled(wxBookCtrlBase* book, const wxString& title) {
    for (size_t i = 0; i < book->GetPageCount(); ++i)
        if (book->GetPageText(i) == title) return book->GetPage(i);
    return nullptr;
}

}  // namespace

TEST_F(HexViewFocusTest, FocusDuringPopulateIsIgnored) {
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    const std::string job = files.Join("focus.zorp");
    ASSERT_TRUE(zorptest::WriteFile(job, "%!\n(x) SHL\n"));
    frame->OpenJob(job, "unk");
    ZORPResource* main = ZORPIDE().mainResource;
    ASSERT_NE(nullptr, main);
    ZORPTextCtrl* text = main->GetTextCtrl();
    ASSERT_NE(nullptr, text);
    HexView* hex = frame->GetHexView();
    // The hex view has to show: a hidden one attaches nothing on focus, and the check below would
    // then prove nothing.
    frame->ViewEnable(0x40);

    const std::string eps = files.Join("a.eps");
    ASSERT_TRUE(zorptest::WriteFile(eps, "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 1 1\n%%EndComments\n"));
    wxString kind("eps"), path = wxString::FromUTF8(eps);
    std::unique_ptr<ZORPResource> resource(CreateZORPResource(nullptr, nullptr, app->GetConfig(), nullptr, kind, path));
    ASSERT_NE(nullptr, resource);
    resource->m_type = ZORP_RESOURCE_EPS;
    ArrayOfZORPResource resources;
    resources.push_back(resource.get());
    ResourceNotebook* notebook = frame->GetNotebook();
    notebook->Populate(resources, false, wxArrayString());
    wxWindow* listPage = PageTitled(notebook, "ps/eps");
    ASSERT_NE(nullptr, listPage);

    // The next fill deletes the list page: its text resource gets the focus then.
    bool called = false;
    ZORPTextCtrl* attachedDuring = nullptr;
    listPage->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& event) {
        event.Skip();
        // Destroy events also propagate up from the page's children; only the page's own counts.
        if (event.GetEventObject() != listPage) return;
        called = true;
        // A focused resource that differs from the previous one normally attaches, so only the
        // running fill can prevent it here.
        ZORPIDE().focusedResource = main;
        ZORPIDE().previousFocusedResource = nullptr;
        frame->HandleTextCtrlFocus(text);
        attachedDuring = hex->GetTextResourceProxy();
    });
    notebook->Populate(resources, false, wxArrayString());
    ASSERT_TRUE(called);
    EXPECT_EQ(nullptr, attachedDuring);

    // Once filled, the same focus attaches the control.
    frame->HandleTextCtrlFocus(text);
    EXPECT_EQ(text, hex->GetTextResourceProxy());
}
