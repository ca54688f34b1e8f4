// Matching page elements with source elements, by position key (newer) and
// by description and page (older, "old_reconcile").
#include "RHSFakes.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>

using namespace rhstest;

namespace {

wxString Boxes(std::initializer_list<const char*> keys) {
    wxString text = OnePage();
    for (const char* key : keys) text << "CRT " << key << "\nbx1 1.0 01 0 0 0 20 20 -1 0\n";
    return text;
}

}  // namespace

TEST(RHSReconcile, PositionKeysMatchByResourceAndFirstPosition) {
    FakeLHS lhs;
    FakeSourceElement* a120 = lhs.Add("A:120,999");
    FakeSourceElement* b120 = lhs.Add("B:120,134");
    FakeSourceElement* rpe = lhs.Add("A:200,210", ZORP_SE_BEGINRPE);
    rpe->m_xNull = false;
    rpe->m_yNull = true;
    FakeSourceElement* first = lhs.Add("A:300,1");
    FakeSourceElement* second = lhs.Add("A:300,2");
    RecordingHandler handler;
    KeepingSink sink;
    std::unique_ptr<TraceLog> trace = MakeTrace(sink);
    RHSImpl rhs(&lhs, &handler, trace.get(), nullptr, nullptr, nullptr);

    rhs.NotifyCycleStart("A", Boxes({"A:120,134", "B:120,0", "A:200,5", "A:300,9", "A:300,9", "C:120,134", "A:121,0"}),
                         612, 792, 0, 1, 1);
    const PageElementList& e = rhs.GetPageElements();
    ASSERT_EQ(e.size(), 7u);
    EXPECT_EQ(e[0]->m_sourceElement, a120);
    EXPECT_EQ(e[1]->m_sourceElement, b120);
    EXPECT_TRUE(a120->m_reconciled);
    // A record-processing entry copies the displacement flags and stays unreconciled.
    EXPECT_EQ(e[2]->m_sourceElement, rpe);
    EXPECT_FALSE(rpe->m_reconciled);
    EXPECT_EQ(rpe->m_setReconciledCalls, 0);
    EXPECT_FALSE(e[2]->m_rpeXDisplIsNull);
    EXPECT_TRUE(e[2]->m_rpeYDisplIsNull);
    // The first of two equal keys wins, for every page element with that key.
    EXPECT_EQ(e[3]->m_sourceElement, first);
    EXPECT_EQ(e[4]->m_sourceElement, first);
    EXPECT_EQ(second->m_setReconciledCalls, 0);
    // Unknown resource, unknown position: unmatched and traced once each.
    EXPECT_EQ(e[5]->m_sourceElement, nullptr);
    EXPECT_EQ(e[6]->m_sourceElement, nullptr);
    EXPECT_EQ(sink.CountContaining("UNRECONCILED - RHS:"), 2);
    EXPECT_EQ(sink.CountContaining("UNRECONCILED - RHS:'C:120,134' - 'bx1 1.0 01 0 0 0 20 20 -1 0'"), 1);
    rhs.NotifyCycleEnd();

    // Another cycle traces its own unmatched elements again, once each.
    sink.m_lines.clear();
    rhs.NotifyCycleStart("A", Boxes({"C:1,1"}), 612, 792, 0, 1, 1);
    EXPECT_EQ(sink.CountContaining("UNRECONCILED"), 1);
    rhs.NotifyCycleEnd();
}

TEST(RHSReconcile, ElementsWithoutKeyAreSkippedSilently) {
    FakeLHS lhs;
    lhs.Add("A:1,2");
    KeepingSink sink;
    std::unique_ptr<TraceLog> trace = MakeTrace(sink);
    RHSImpl rhs(&lhs, nullptr, trace.get(), nullptr, nullptr, nullptr);
    // A fresh process has no source position yet.
    rhs.NotifyCycleStart("A", OnePage() + "bx1 1.0 01 0 0 0 20 20 -1 0\n", 612, 792, 0, 1, 1);
    ASSERT_EQ(rhs.GetPageElements().size(), 1u);
    EXPECT_EQ(rhs.GetPageElements()[0]->m_sourceElement, nullptr);
    EXPECT_EQ(sink.CountContaining("UNRECONCILED"), 0);
    rhs.NotifyCycleEnd();
}

TEST(RHSOldReconcile, ByDescriptionPageAndGroup) {
    wxFileConfig config(wxString(), wxString(), wxString(), wxString(), 0);
    config.Write("old_reconcile", "1x");
    FakeLHS lhs;
    FakeSourceElement* move = lhs.Add("a:1,1", ZORP_SE_MOVETO);
    move->m_equivalent = "a: mvt-like";
    FakeSourceElement* box1 = lhs.Add("a:2,2");
    box1->m_equivalent = "a: bx3";
    FakeSourceElement* box2 = lhs.Add("a:3,3");
    box2->m_equivalent = "a: bx1";
    RecordingHandler handler;
    RHSImpl rhs(&lhs, &handler, nullptr, nullptr, &config, nullptr);
    ASSERT_TRUE(RHSImpl::UsesOldReconcile());

    rhs.NotifyCycleStart("a", OnePage() + Lines({"bx3 1.0 01 0 0 0 50 50 -1 0", "bxm 1.0 01 0 0 0 50 50 1 0",
                                                 "bx1 1.0 01 0 0 0 20 20 -1 0", "bx1 1.0 01 0 0 0 20 20 -1 0"}),
                         612, 792, 0, 1, 1);
    const PageElementList& e = rhs.GetPageElements();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0]->m_sourceElement, box1);
    EXPECT_EQ(e[1]->m_sourceElement, box1);  // "bxm " after a match inherits it
    EXPECT_EQ(e[2]->m_sourceElement, box2);
    EXPECT_EQ(e[3]->m_sourceElement, nullptr);  // matched once per logical page
    EXPECT_TRUE(move->m_reconciled);           // reset to true, never matched
    rhs.NotifyCycleEnd();

    // A MOVETO with the same description as a record is never taken.
    move->m_equivalent = "a: bx1";
    box2->m_equivalent = "none";
    rhs.NotifyCycleStart("a", OnePage() + "bx1 1.0 01 0 0 0 20 20 -1 0\n", 612, 792, 0, 1, 1);
    EXPECT_EQ(rhs.GetPageElements()[0]->m_sourceElement, nullptr);
    rhs.NotifyCycleEnd();
}

TEST(RHSOldReconcile, PageNumbersWrapOverTheResourcesPages) {
    wxFileConfig config(wxString(), wxString(), wxString(), wxString(), 0);
    config.Write("old_reconcile", "1");
    FakeLHS lhs;
    // The file's pages: the first registered element counts 0, later ones raise it to 2.
    FakeSourceElement* p1 = lhs.Add("a:1,1");
    p1->m_file = "a";
    p1->m_page = 1;
    p1->m_equivalent = "a: bx1";
    FakeSourceElement* p2 = lhs.Add("a:2,2");
    p2->m_file = "a";
    p2->m_page = 2;
    p2->m_equivalent = "a: bx1";
    RHSImpl rhs(&lhs, nullptr, nullptr, nullptr, &config, nullptr);
    // IDE page 5, one logical page: e = 4, wrapped to 4 mod 3 = 1.
    rhs.NotifyCycleStart("a", OnePage() + "bx1 1.0 01 0 0 0 20 20 -1 0\n", 612, 792, 0, 1, 5);
    EXPECT_EQ(rhs.GetPageElements()[0]->m_sourceElement, p1);
    rhs.NotifyCycleEnd();
    rhs.NotifyCycleStart("a", OnePage() + "bx1 1.0 01 0 0 0 20 20 -1 0\n", 612, 792, 0, 1, 3);
    EXPECT_EQ(rhs.GetPageElements()[0]->m_sourceElement, p2);
    rhs.NotifyCycleEnd();
}
