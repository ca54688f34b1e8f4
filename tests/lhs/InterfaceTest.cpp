// The exported interfaces: default bodies, the command-name lookup, the version.
#include "LHSFakes.h"

#include <gtest/gtest.h>

using namespace lhstest;

namespace {

// Overrides nothing, so the fact that it can be created at all shows the interface has no pure
// virtual method, and its answers come from the default bodies.
class BareProxy : public TextResourceProxy {};
class BareElement : public SourceElement {};
class BareHandler : public LHSEventHandler {
public:
    ArrayOfTextResourceProxy& GetCurrentTextResourceProxies() override { return proxies; }
    // Leaves its output arguments untouched, so a caller keeps whatever it passed in.
    void GetCurrentFontAndGraphicsSettings(wxString&, wxString&, wxString&, wxString&, bool&, wxString&) override {}
    ArrayOfTextResourceProxy proxies;
};

}  // namespace

TEST(LHSInterfaces, DefaultBodies) {
    BareProxy proxy;
    EXPECT_EQ(proxy.GetType(), ZORP_RESOURCE_UNRECOGNIZED);
    EXPECT_EQ(proxy.GetCodePage(), -1);
    EXPECT_EQ(proxy.GetCharEncoding(), -1);
    EXPECT_EQ(proxy.GetWindow(), nullptr);
    // The default answer is busy; a proxy that is to count as idle has to override this, as
    // FakeProxy does.
    EXPECT_TRUE(proxy.AppIsBusy());
    EXPECT_TRUE(proxy.GetName().empty());
    EXPECT_EQ(proxy.GetZORPTokenIterator().GetTokens().size(), 0u);

    BareElement element;
    EXPECT_EQ(element.GetType(), ZORP_SE_NONE);
    EXPECT_EQ(element.GetPageNumber(), 0);
    EXPECT_TRUE(element.RPEXDisplIsNull());
    EXPECT_TRUE(element.RPEYDisplIsNull());
    EXPECT_TRUE(element.GetCRT().empty());
    EXPECT_TRUE(element.GetPageElementEquivalent().empty());

    BareHandler handler;
    EXPECT_TRUE(handler.NotifyCycleStart());
    EXPECT_TRUE(handler.NotifyCycleEnd());
    EXPECT_EQ(LHSVersion, "7.0.1");
}

// The lookup depends on a live component: the same call gives "NOT" before one exists, "MOVEH"
// while it lives, and "NOT" again once the inner scope has destroyed it.
TEST(LHSInterfaces, KeywordLookupLivesWithTheComponent) {
    EXPECT_EQ(ZORPSourceElementTypeToString(ZORP_SE_MOVEH), "NOT");
    {
        // Declared before the component so that it is destroyed after it, since the component is
        // given its address.
        BareHandler handler;
        LHSFactory factory;
        std::unique_ptr<LHS> lhs(factory.Create(&handler, nullptr, nullptr, nullptr, nullptr, -1, wxDefaultPosition,
                                                wxDefaultSize, 0));
        EXPECT_EQ(ZORPSourceElementTypeToString(ZORP_SE_MOVEH), "MOVEH");
        EXPECT_EQ(ZORPSourceElementTypeToString(ZORP_SE_SHmf), "SHmf");
        EXPECT_EQ(ZORPSourceElementTypeToString(ZORP_SE_NONE), "NOT");
        // No proxies: nothing to parse, nothing to commit.
        EXPECT_FALSE(lhs->NotifyCycleStart());
        EXPECT_FALSE(lhs->Commit());
        // Ending succeeds even though the start just returned false.
        EXPECT_TRUE(lhs->NotifyCycleEnd());
    }
    EXPECT_EQ(ZORPSourceElementTypeToString(ZORP_SE_MOVEH), "NOT");
}

TEST(LHSInterfaces, NoHandlerMakesNothing) {
    // With a null handler there is no source of proxies, so the start must report false and leave
    // the element list empty rather than dereference the pointer.
    LHSImpl lhs(nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(lhs.NotifyCycleStart());
    EXPECT_EQ(lhs.GetSourceElements().GetCount(), 0u);
}
