// The cycle as the IDE drives it: logical pages, page elements from the back
// channel, their links, keys and hot spots.
#include "RHSFakes.h"
#include "RHSRecord.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

using namespace rhstest;
using zorprhs::RealRect;

namespace {

// RHSImpl is given the addresses of lhs and handler, so both are declared before it. Members are
// destroyed in reverse order, which keeps the two alive until rhs is gone.
class RHSCycle : public testing::Test {
protected:
    // Only the text, resource name and zoom vary between tests. The default name "a" matters to
    // the expectations: it is the prefix in descriptions such as "a: pie", and the exs and exf
    // tests compare it with the names in their records.
    void Start(const wxString& text, const wxString& resource = "a", double zoom = 1.0) {
        rhs.NotifyCycleStart(resource, text, 612, 792, 0, zoom, 1);
    }
    const PageElementList& Elements() const { return rhs.GetPageElements(); }
    // An index past the end gives a null pointer, which the tests dereference without a check.
    // That is why each of them asserts the element count before it looks at single elements.
    PageElement* Element(size_t i) const { return i < Elements().size() ? Elements()[i] : nullptr; }
    // Google Test runs this after a failed ASSERT too. Some tests end the cycle themselves, so
    // ending it a second time must do no harm.
    void TearDown() override { rhs.NotifyCycleEnd(); }

    FakeLHS lhs;
    RecordingHandler handler;
    RHSImpl rhs{&lhs, &handler, nullptr, nullptr, nullptr, nullptr};
};

void ExpectBackchannelBox(const RealRect& r, double x, double y, double w, double h) {
    EXPECT_DOUBLE_EQ(r.x, x);
    EXPECT_DOUBLE_EQ(r.y, y);
    EXPECT_DOUBLE_EQ(r.width, w);
    EXPECT_DOUBLE_EQ(r.height, h);
}

}  // namespace

TEST_F(RHSCycle, LogicalPagesFromPlacementRecords) {
    // The page size from pgx and pgy applies to both placements. The bracketed numbers are read by
    // position: in "mup 1" the 0.5 pair is the scale, 90 the rotation, 300 the x offset and the
    // sixth number, 0, the y offset.
    Start(Lines({"pgx 595", "pgy 842", "mup 0 [1 1 0 0 612 0 792]", "mup 1 [0.5 0.5 90 300 612 0 792]"}));
    ASSERT_EQ(rhs.GetPageInfos().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const PageInfo& p = *rhs.GetPageInfos()[i];
        EXPECT_EQ(p.m_index, i);
        EXPECT_EQ(p.m_width, 595);
        EXPECT_EQ(p.m_height, 842);
    }
    const PageInfo& second = *rhs.GetPageInfos()[1];
    EXPECT_EQ(second.m_xScale, 0.5);
    EXPECT_EQ(second.m_yScale, 0.5);
    EXPECT_EQ(second.m_rotation, 90);
    EXPECT_EQ(second.m_xOffset, 300);
    EXPECT_EQ(second.m_fifth, 612);
    EXPECT_EQ(second.m_yOffset, 0);
    EXPECT_EQ(second.m_seventh, 792);
    // The handler hears of the pages once, with their total, and not once for each page.
    EXPECT_EQ(handler.m_events, std::vector<std::string>{"pages 2"});
}

TEST_F(RHSCycle, ShortPlacementRecordsAndNoPagesBuildNothing) {
    // Missing numbers read as 0; no "mup": no page and no element, CRT still followed.
    Start(Lines({"mup 0 [2", "end"}));
    ASSERT_EQ(rhs.GetPageInfos().size(), 1u);
    EXPECT_EQ(rhs.GetPageInfos()[0]->m_xScale, 2);
    EXPECT_EQ(rhs.GetPageInfos()[0]->m_yScale, 0);
    // The second text has no placement record, so the empty page list below also proves that the
    // page of the first cycle does not linger.
    rhs.NotifyCycleEnd();
    Start(Lines({"CRT a:5,9", "bx1 1.0 01 0 1 2 3 4 -1 0"}));
    EXPECT_TRUE(rhs.GetPageInfos().empty());
    EXPECT_TRUE(Elements().empty());
    EXPECT_EQ(rhs.GetSourcePositionText(), "a:5,9");
}

TEST(RHSCycleWithoutHandler, CollectsPagesWithoutCallingAMissingHandler) {
    FakeLHS lhs;
    RHSImpl rhs(&lhs, nullptr, nullptr, nullptr, nullptr, nullptr);
    rhs.NotifyCycleStart("a", OnePage(), 612, 792, 0, 1, 1);
    EXPECT_EQ(rhs.GetPageInfos().size(), 1u);
    rhs.NotifyCycleEnd();
}

TEST(RHSCycleWithoutLHS, OnlyResetsState) {
    RecordingHandler handler;
    RHSImpl rhs(nullptr, &handler, nullptr, nullptr, nullptr, nullptr);
    // The text holds a page and a complete bx1 record. The empty lists therefore come from the
    // null first constructor argument, not from a lack of input.
    rhs.NotifyCycleStart("a", OnePage() + "bx1 1.0 01 0 1 2 30 40 -1 0\n", 612, 792, 0, 1, 1);
    EXPECT_TRUE(rhs.GetPageInfos().empty());
    EXPECT_TRUE(rhs.GetPageElements().empty());
    EXPECT_TRUE(handler.m_events.empty());
}

TEST_F(RHSCycle, MoveMarkAndPieWithTheirKeys) {
    // Each element takes the CRT position in force at its own record, so the two CRT lines give
    // the move mark and the pie different keys. In the pie record, 1.0 is the unit, 00 the two
    // origin digits, the next 0 the orientation, then come the box and the RPE index -1.
    Start(Lines({"pgx 612", "pgy 792", "mup 0 [1 1 0 0 612 0 792]", "CRT a:1,0", "mvt", "CRT a:2,0",
                 "pie 1.0 00 0 10 20 30 40 -1 0", "end", "bx1 1.0 00 0 10 20 30 40 -1 0"}));
    ASSERT_EQ(rhs.GetPageInfos().size(), 1u);
    EXPECT_EQ(rhs.GetPageInfos()[0]->m_width, 612);
    EXPECT_EQ(rhs.GetPageInfos()[0]->m_xScale, 1);
    ASSERT_EQ(Elements().size(), 2u);  // nothing after the top-level end
    PageElement* move = Element(0);
    PageElement* pie = Element(1);
    EXPECT_EQ(move->m_key, "a:1,0");
    EXPECT_EQ(pie->m_key, "a:2,0");
    EXPECT_EQ(pie->m_unit, zorprhs::ZORP_UNIT_POINT);
    EXPECT_EQ(pie->m_origin, 0);
    EXPECT_EQ(pie->m_commandOrigin, 0);
    EXPECT_EQ(pie->m_orientation, 0);
    EXPECT_EQ(RealRect(pie->m_x, pie->m_y, pie->m_width, pie->m_height), RealRect(10, 20, 30, 40));
    EXPECT_EQ(pie->m_rpeIndex, -1);
    EXPECT_EQ(pie->m_description, "a: pie");
    EXPECT_EQ(pie->m_moveOwner, move);
    EXPECT_EQ(move->m_children, PageElementList{pie});
    EXPECT_TRUE(pie->m_hotSpot.IsResizable());
}

TEST_F(RHSCycle, TextRecordWithVerticalFlag) {
    // The first two records differ only in the case of the flag: /V sets vertical and /v does not.
    // The RPE index stands after the flag, or straight after the string when there is none, as in
    // the STH record with its 5.
    Start(OnePage() + Lines({"SHP 72.0 01 0 10 20 30 40 1 (abc) /V 3 0", "SHP 72.0 01 0 10 20 30 40 1 (abc) /v 3 0",
                             "STH 1.0 00 0 1 2 3 4 0 (x) 5 0"}));
    ASSERT_EQ(Elements().size(), 3u);
    PageElement* e = Element(0);
    EXPECT_EQ(e->m_unit, zorprhs::ZORP_UNIT_INCH);
    EXPECT_EQ(e->m_origin, 1);
    EXPECT_EQ(e->m_commandOrigin, 0);
    EXPECT_EQ(RealRect(e->m_x, e->m_y, e->m_width, e->m_height), RealRect(10, 20, 30, 40));
    EXPECT_TRUE(e->m_vertical);
    EXPECT_EQ(e->m_rpeIndex, 3);
    // The record names entry 3, but no rpk or rpf came before it, so the description carries this
    // notice in place of a key.
    EXPECT_EQ(e->m_description, "SHP, rpe - NO PRECEDING RPK/F");
    EXPECT_FALSE(Element(1)->m_vertical);
    EXPECT_EQ(Element(2)->m_commandOrigin, 2);  // STH, whatever its digits say
    EXPECT_EQ(Element(2)->m_rpeIndex, 5);
}

TEST_F(RHSCycle, KeywordEndsAtTheFirstSpace) {
    // Six records give three elements. A tab straight after bx1 becomes part of the keyword, a
    // leading space leaves the keyword empty, and BX1 fails because case counts. The third, fourth
    // and last records are the ones that match.
    Start(OnePage() + Lines({"bx1\t1.0 01 0 1 2 30 40 -1 0", " bx1 1.0 01 0 1 2 30 40 -1 0",
                             "bx1 1.0 01 0 1 2 30 40 -1 0", "bx1  1.0\t01 0 1 2 30 40 -1 0", "BX1 1.0 01 0 1 2 3 4",
                             "bx1"}));
    ASSERT_EQ(Elements().size(), 3u);
    // Runs of separators after the keyword count as one.
    EXPECT_EQ(Element(1)->m_unit, zorprhs::ZORP_UNIT_POINT);
    EXPECT_EQ(Element(1)->m_width, 30);
    // A record with no fields reads zeros: DOT3, empty box, RPE index 0.
    EXPECT_EQ(Element(2)->m_unit, 0);
    EXPECT_EQ(Element(2)->m_width, 0);
    EXPECT_EQ(Element(2)->m_rpeIndex, 0);
}

TEST(RHSRecordFields, UnitTextsAndNumbers) {
    struct Case { const char* text; int unit; };
    // The text selects the unit. Other tests here tie 1.0, value 2, to ZORP_UNIT_POINT and 72.0,
    // value 5, to ZORP_UNIT_INCH. Text that names no unit, such as 7.5 or an empty field, falls
    // back to 0 and raises no error.
    const Case units[] = {{"0.24", 0}, {"10.2", 0}, {"0.3", 1}, {"1.0", 2}, {"28.3465", 3},
                          {"2.834", 4}, {"72.0", 5}, {"7.5", 0}, {"", 0}};
    for (const Case& c : units) EXPECT_EQ(UnitFromScaleText(c.text), c.unit) << c.text;

    // Leading spaces are skipped, digits are read up to the first other character, and the rest is
    // ignored. Without digits the result is 0, and a number too large for an int stops at the
    // nearest limit instead of wrapping.
    EXPECT_EQ(RecordInt("  -12abc"), -12);
    EXPECT_EQ(RecordInt("x"), 0);
    EXPECT_EQ(RecordInt("99999999999999999999"), INT_MAX);
    EXPECT_EQ(RecordInt("-99999999999999999999"), INT_MIN);
    EXPECT_DOUBLE_EQ(RecordReal("194.5"), 194.5);
    // The longest valid start of the text counts: -1.5e2 is -150 and the x is dropped, while in
    // "3e" the exponent has no digits and only the 3 remains.
    EXPECT_DOUBLE_EQ(RecordReal("-1.5e2x"), -150);
    EXPECT_DOUBLE_EQ(RecordReal("3e"), 3);
    EXPECT_DOUBLE_EQ(RecordReal(".5"), 0.5);
    EXPECT_DOUBLE_EQ(RecordReal("[1"), 0);
    EXPECT_DOUBLE_EQ(RecordReal("1,5"), 1);  // C locale: no decimal comma
    EXPECT_DOUBLE_EQ(RecordReal("1e999"), kMaxRecordReal);
    EXPECT_DOUBLE_EQ(RecordReal("1e-999"), 0);
    // The C function strtod would accept these words. Here they read as 0, so a record cannot
    // bring an infinity or a NaN into the box arithmetic.
    EXPECT_DOUBLE_EQ(RecordReal("inf"), 0);
    EXPECT_DOUBLE_EQ(RecordReal("nan"), 0);
}

TEST_F(RHSCycle, OriginDigits) {
    Start(OnePage() + Lines({"bx1 1.0 9 0 1 2 3 4 -1 0", "bx1 1.0 10 0 1 2 3 4 -1 0", "bx1 1.0 123 0 1 2 3 4 -1 0",
                             "bx1 1.0 00 0 1 2 3 4 -1 0"}));
    ASSERT_EQ(Elements().size(), 4u);
    // The pairs are command origin, then origin, and here each comes out as 0 or 1. A lone 9 sets
    // only the origin, 10 sets only the command origin, and 123 sets both.
    const int expected[4][2] = {{0, 1}, {1, 0}, {1, 1}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Element(i)->m_commandOrigin, expected[i][0]) << i;
        EXPECT_EQ(Element(i)->m_origin, expected[i][1]) << i;
    }
}

TEST_F(RHSCycle, BoxGroupsAndTheLongerMemberRecordsAfterBx4) {
    // The record layout of bxm depends on the latest group leader. After bx4 an extra field, here
    // x, stands before the index; reading such a member in the short form would take x as the
    // index, which RecordInt turns into 0. The next bx3 must switch the short form back on.
    Start(OnePage() + Lines({"bx3 1.0 01 0 0 0 50 50 -1 0", "bxm 1.0 01 0 0 0 50 50 7 0", "bxm 1.0 01 0 0 0 50 50 8 0",
                             "bx4 1.0 01 0 0 0 50 50 x 4 0", "bxm 1.0 01 0 0 0 50 50 x 9 0",
                             "bx3 1.0 01 0 0 0 50 50 -1 0", "bxm 1.0 01 0 0 0 50 50 6 0"}));
    ASSERT_EQ(Elements().size(), 7u);
    PageElement* bx3 = Element(0);
    // The leader is the first entry in its own child list, so code that walks the children of a
    // group meets the leader as well.
    EXPECT_EQ(bx3->m_children, (PageElementList{bx3, Element(1), Element(2)}));
    EXPECT_TRUE(bx3->m_isGroupLeader);
    EXPECT_EQ(Element(1)->m_rpeIndex, 7);
    EXPECT_EQ(Element(2)->m_rpeIndex, 8);
    EXPECT_EQ(Element(1)->m_groupLeader, bx3);
    EXPECT_TRUE(Element(1)->m_description.empty());
    EXPECT_EQ(Element(3)->m_rpeIndex, 4);
    EXPECT_EQ(Element(4)->m_rpeIndex, 9);  // one more field after bx4
    EXPECT_EQ(Element(4)->m_groupLeader, Element(3));
    EXPECT_EQ(Element(6)->m_rpeIndex, 6);  // the short form again after bx3

    // Members answer with their leader's source element.
    FakeSourceElement source("a:1,2");
    bx3->m_sourceElement = &source;
    EXPECT_EQ(Element(1)->GetSourceElement(), &source);
    EXPECT_EQ(Element(2)->GetSourceElement(), &source);
}

TEST_F(RHSCycle, MemberWithoutGroup) {
    // A member with no bx3 or bx4 before it is kept as an element of its own. It has no leader,
    // which code that follows m_groupLeader must allow for.
    Start(OnePage() + "bxm 1.0 01 0 0 0 50 50 7 0\n");
    ASSERT_EQ(Elements().size(), 1u);
    EXPECT_EQ(Element(0)->m_groupLeader, nullptr);
    EXPECT_TRUE(Element(0)->m_description.empty());
    EXPECT_TRUE(Element(0)->m_hotSpot.IsResizable());
}

TEST_F(RHSCycle, MoveMarksAndLastMoves) {
    Start(OnePage() + Lines({"mvt", "SH 1.0 01 0 0 0 10 10 (a) -1 0", "mvh", "SH 1.0 01 0 0 0 10 10 (b) -1 0",
                             "SHL 1.0 01 0 0 0 10 10 (c) -1 0"}));
    ASSERT_EQ(Elements().size(), 5u);
    PageElement* mvt = Element(0);
    // The mvt mark owns all three text elements, even those after mvh. The mvh mark does not take
    // over ownership; it only becomes the last move of the SH record that follows it.
    EXPECT_EQ(Element(1)->m_moveOwner, mvt);
    EXPECT_EQ(Element(3)->m_moveOwner, mvt);
    EXPECT_EQ(Element(1)->m_lastMove, nullptr);
    EXPECT_EQ(Element(3)->m_lastMove, Element(2));
    EXPECT_EQ(Element(4)->m_lastMove, nullptr);  // SHL takes no last move
    PageElementList related;
    Element(1)->CollectRelated(related);
    // Related elements are the others under the same move owner. The element itself is left out,
    // and so is the mvh mark at index 2.
    EXPECT_EQ(related, (PageElementList{Element(3), Element(4)}));
}

TEST_F(RHSCycle, RecordProcessingKeysAndEntries) {
    // List positions after the dropped duplicate: rpk (A) is 0, its entries 1 and 2, rpk (B) 3,
    // the next two entries 4 and 5, rpk null 6 and rpf 7. "(A) k v" and "(A) (k) (v)" count as the
    // same key because both are brought to one form before they are compared.
    Start(OnePage() + Lines({"rpk (A) k v", "rpe 1.0 01 0 0 0 10 10 0 0 x 1 0", "rpe 1.0 01 0 0 0 10 10 0 0 x 2 0",
                             "rpk (B) k v", "rpk (A) (k) (v)", "rpe 1.0 01 0 0 0 10 10 0 0 x 2 0",
                             "rpe 1.0 01 0 0 0 10 10 0 0 x 3 0", "rpk null k v", "rpf (A) /x y"}));
    ASSERT_EQ(Elements().size(), 8u);  // the second rpk (A) is dropped
    PageElement* rpkA = Element(0);
    EXPECT_EQ(rpkA->m_description, "rpk (A):(k):(v)");
    EXPECT_EQ(Element(3)->m_description, "rpk (B):(k):(v)");
    // The duplicate made rpk (A) the key in force again.
    EXPECT_EQ(Element(4)->m_rpk, rpkA);
    EXPECT_EQ(Element(5)->m_description, "rpe 3, rpk (A):(k):(v)");
    EXPECT_TRUE(Element(5)->m_isRPE);
    EXPECT_EQ(rpkA->m_children, (PageElementList{Element(1), Element(2), Element(4), Element(5)}));
    // A null name is replaced by the resource name, which is "a" in this cycle.
    EXPECT_EQ(Element(6)->m_description, "rpk (a):(k):(v)");
    EXPECT_EQ(Element(7)->m_description, "rpk (A):(x):(y)");

    // Related entries share the RPE index.
    PageElementList related;
    Element(2)->CollectRelated(related);
    // Elements 2 and 4 both have index 2 under rpk (A). The rpk (B) record between them does not
    // part them.
    EXPECT_EQ(related, PageElementList{Element(4)});
}

TEST_F(RHSCycle, EntryWithoutKey) {
    Start(OnePage() + "rpe 1.0 01 0 0 0 10 10 0 0 x 1 0\n");
    ASSERT_EQ(Elements().size(), 1u);
    EXPECT_EQ(Element(0)->m_description, "a: rpe - NO PRECEDING RPK/F");
}

TEST_F(RHSCycle, LinkFrameAnchorsWhileTheFirstDigitIsNine) {
    // The records with 90 and 91 follow the frame directly and are tied to it. The one with 01
    // ends the run for good, so the last record stays unlinked although its first digit is 9
    // again.
    Start(OnePage() + Lines({"lkf 1.0 01 0 100 100 100 50", "bx1 1.0 90 0 0 0 10 10 -1 0", "bx1 1.0 91 0 0 0 10 10 -1 0",
                             "bx1 1.0 01 0 0 0 10 10 -1 0", "bx1 1.0 91 0 0 0 10 10 -1 0"}));
    ASSERT_EQ(Elements().size(), 5u);
    PageElement* frame = Element(0);
    EXPECT_TRUE(frame->m_isLinkFrame);
    EXPECT_EQ(frame->m_description, "a: lkf");
    EXPECT_EQ(Element(1)->m_linkFrame, frame);
    EXPECT_EQ(Element(2)->m_linkFrame, frame);
    EXPECT_EQ(Element(3)->m_linkFrame, nullptr);
    EXPECT_EQ(Element(4)->m_linkFrame, nullptr);
    // A link to a frame takes resizing away from a bx1 that would otherwise have it, as element 3
    // shows.
    EXPECT_FALSE(Element(1)->m_hotSpot.IsResizable());
    EXPECT_TRUE(Element(3)->m_hotSpot.IsResizable());
    // 100 x 50 pixels widened to 112 x 56.
    ExpectBackchannelBox(frame->m_hotSpot.m_box, 94, 97, 112, 56);
}

TEST_F(RHSCycle, PlacementMinimums) {
    Start(OnePage() + Lines({"bx1 1.0 01 0 100 100 4 30 -1 0", "pol 1.0 01 0 100 100 4 30 -1 0",
                             "pol 1.0 01 0 100 100 30 2 -1 0"}));
    ASSERT_EQ(Elements().size(), 3u);
    // The width grows from 4 to 11, and the left edge goes back by 3, the whole part of 7 / 2. The
    // height of 30 is above the minimum and is not touched.
    ExpectBackchannelBox(Element(0)->m_hotSpot.m_box, 97, 100, 11, 30);  // resizable: 11 wide about the centre
    ExpectBackchannelBox(Element(1)->m_hotSpot.m_box, 98, 100, 5, 30);   // not resizable: 5 wide, 2 to the left
    ExpectBackchannelBox(Element(2)->m_hotSpot.m_box, 100, 98, 30, 5);
    // The reference box starts as a copy of the widened box, not of the box in the record.
    EXPECT_EQ(Element(0)->m_hotSpot.m_ref, Element(0)->m_hotSpot.m_box);
}

TEST_F(RHSCycle, HotSpotsSortedByAreaWithEqualAreasInArrayOrder) {
    // The areas are 50, 50 and 25, so the third element comes first and the two equal ones keep
    // their record order. With small spots in front, a walk that stops at the first hit finds a
    // small spot lying on a large one.
    Start(OnePage() + Lines({"pol 1.0 01 0 0 0 10 5 -1 0", "pol 1.0 01 0 0 0 5 10 -1 0", "pol 1.0 01 0 0 0 5 5 -1 0",
                             "exs 1.0 01 0 40 40 0 0 0 (a) -1 0"}));
    ASSERT_EQ(Elements().size(), 4u);
    const std::vector<HotSpot*>& spots = rhs.GetHotSpots();
    // The segment call's own record gives it no box: it is never listed.
    ASSERT_EQ(spots.size(), 3u);
    EXPECT_EQ(spots[0], &Element(2)->m_hotSpot);
    EXPECT_EQ(spots[1], &Element(0)->m_hotSpot);
    EXPECT_EQ(spots[2], &Element(1)->m_hotSpot);
    // Ids follow the element array and not the sorted list, so even the unlisted segment call has
    // one.
    for (size_t i = 0; i < Elements().size(); ++i) EXPECT_EQ(Element(i)->m_hotSpot.GetId(), static_cast<int>(i));
}

TEST_F(RHSCycle, SegmentBoxesAndMarkers) {
    // Records between exs and its end make no elements here; they only supply the box of the call.
    // The cases are a bbx, which overrides the pie at 500, then an empty segment, and last two
    // pies without a bbx.
    Start(OnePage() + Lines({"CRT a:1,5", "mvt", "exs 1.0 01 0 200 200 0 0 0 (seg) -1 0", "CRT s:1,1", "mvt",
                             "bbx 1.0 01 0 10 20 30 40", "pie 1.0 01 0 500 500 10 10 -1 0", "end",
                             "exs 1.0 01 0 300 300 0 0 0 (empty) -1 0", "CRT s:2,2", "end",
                             "exs 1.0 01 0 0 0 0 0 0 (two) -1 0", "pie 1.0 01 0 10 10 20 20 -1 0",
                             "pie 1.0 01 0 50 50 20 20 -1 0", "end"}));
    ASSERT_EQ(Elements().size(), 4u);  // mvt and three segment calls
    PageElement* bbxCall = Element(1);
    EXPECT_TRUE(bbxCall->m_isSegmentCall);
    EXPECT_EQ(bbxCall->m_key, "a:1,5");  // the position in force at its exs record
    ExpectBackchannelBox(bbxCall->m_hotSpot.m_box, 10, 20, 30, 40);  // exactly the bbx box
    EXPECT_TRUE(bbxCall->m_children.empty());
    EXPECT_TRUE(Element(0)->m_children.empty());  // segment elements take no move owner

    PageElement* marker = Element(2);
    EXPECT_TRUE(marker->m_pointMarker);
    // With nothing to measure, the call gets a square of 16 centred on its own point: 300 - 8 =
    // 292.
    ExpectBackchannelBox(marker->m_hotSpot.m_box, 292, 292, 16, 16);
    EXPECT_EQ(marker->m_key, "s:1,1");  // set inside the first segment, in force at this exs
    EXPECT_EQ(rhs.GetSourcePositionText(), "s:2,2");  // the last one set inside

    // The pies span 10 to 30 and 50 to 70 on both axes, so the union runs from 10 to 70, which is
    // 60 wide and high.
    ExpectBackchannelBox(Element(3)->m_hotSpot.m_box, 10, 10, 60, 60);  // the union of both pies
}

TEST_F(RHSCycle, SegmentOfTheResourceItselfGivesOrdinaryElements) {
    // The segment name equals the resource name, so its contents become elements as if they stood
    // at the top level. The call itself is listed after them.
    Start(OnePage() + Lines({"exs 1.0 01 0 0 0 0 0 0 (a) -1 0", "pie 1.0 01 0 10 10 20 20 -1 0", "end",
                             "bx1 1.0 01 0 0 0 20 20 -1 0"}));
    ASSERT_EQ(Elements().size(), 3u);
    EXPECT_EQ(Element(0)->m_description, "a: pie");
    EXPECT_TRUE(Element(1)->m_isSegmentCall);
    EXPECT_EQ(Element(1)->m_description, "a: SCALL");
    EXPECT_EQ(Element(2)->m_description, "a: bx1");
}

TEST_F(RHSCycle, FormsAndShifts) {
    // Each exf opens a level with its own name and shift, and end returns to the outer one. The
    // name is the first operand; null keeps the current resource and ignores (x), while y takes
    // the name from the last operand.
    Start(OnePage() + Lines({"fsh 0 0 0 5 6", "exf (form1) 0 0 0", "fsh 0 0 0 1 2", "bx1 1.0 01 0 0 0 20 20 -1 0",
                             "end", "bx1 1.0 01 0 0 0 20 20 -1 0", "exf null 0 0 (x)", "bx1 1.0 01 0 0 0 20 20 -1 0",
                             "end", "exf y 0 0 (form2)", "bx1 1.0 01 0 0 0 20 20 -1 0", "end"}));
    ASSERT_EQ(Elements().size(), 4u);
    EXPECT_EQ(Element(0)->m_resourceName, "form1");
    EXPECT_EQ(Element(0)->m_shiftX, 1);
    EXPECT_EQ(Element(0)->m_shiftY, 2);
    EXPECT_EQ(Element(1)->m_resourceName, "a");
    EXPECT_EQ(Element(1)->m_shiftX, 5);  // the outer level's shift again
    EXPECT_EQ(Element(2)->m_resourceName, "a");
    EXPECT_EQ(Element(3)->m_resourceName, "form2");
}

TEST_F(RHSCycle, SourcePositionTextKeepsItsLeadingSpaceAndSurvivesTheCycle) {
    // Only one space separates CRT from its text, and the second belongs to the position. The
    // second cycle below has no CRT record, so its key can only come from the position kept from
    // the first.
    Start(OnePage() + Lines({"CRT  x", "bx1 1.0 01 0 0 0 20 20 -1 0"}));
    ASSERT_EQ(Elements().size(), 1u);
    EXPECT_EQ(Element(0)->m_key, " x");
    rhs.NotifyCycleEnd();
    Start(OnePage() + "bx1 1.0 01 0 0 0 20 20 -1 0\n");
    EXPECT_EQ(Element(0)->m_key, " x");
}

TEST_F(RHSCycle, HostileRecordsStayDefined) {
    wxString text = OnePage();
    text << "bx1 1.0 01 0 1e300 -1e300 1e300 1e300 -1 0\n"
         << "pol 1.0 01 0 -1e308 1e308 -1e308 1e308 99999999999999 0\n"
         << "ICA 1.0 01 0 1 1 1 1 0 1e300 0 0 0 0\n"
         << "exs 1.0 01 0 1e300 1e300 0 1e300 0 (s) -1 0\nend\n"
         << "mup 1 [1e300 -1e300 1e300 1e300 0 1e300 0]\n";
    // Deep nesting is read without exhausting the stack.
    for (int i = 0; i < 5000; ++i) text << "exf (f) 0 0 0\n";
    text << "bx1 1.0 01 0 0 0 20 20 -1 0\n";
    Start(text, "a", 1e300);
    // The five are bx1, pol, ICA, the segment call and the bx1 at the innermost level. Bad numbers
    // must not cost an element, and mup adds a page only.
    EXPECT_GE(Elements().size(), 5u);
    rhs.NotifyCycleEnd();
    Start(text, "a", 1.0);
    EXPECT_GE(Elements().size(), 5u);
}

// Keys take the PostScript string form of the system code page, as the
// source elements' keys do.
TEST_F(RHSCycle, KeysInThePostScriptStringFormOfTheSystemCodePage) {
    const wxString records = OnePage() + "CRT a(1):1,2\nbx1 1.0 01 0 0 0 20 20 -1 0\n";
    {
        // The inner scope destroys this override before the one for 932 is made, so the two never
        // overlap.
        zorptest::EnvOverride codePage("ZORP_CODEPAGE", "1252");
        Start(records);
        ASSERT_EQ(Elements().size(), 1u);
        EXPECT_EQ(Element(0)->m_key, "a(1):1,2");
        rhs.NotifyCycleEnd();
    }
    zorptest::EnvOverride codePage("ZORP_CODEPAGE", "932");
    Start(records);
    ASSERT_EQ(Elements().size(), 1u);
    EXPECT_EQ(Element(0)->m_key, "a\\(1\\):1,2");
}

// Coordinates beyond any page are held to a bound before they become
// integers: no overflow at any zoom, whatever the job printed.
TEST_F(RHSCycle, HugeCoordinatesAreClampedAtEveryZoom) {
    // The huge values stand in turn as position, as size and with both signs, since sums such as x
    // plus width can leave the range of an int as easily as a single value.
    const char* const records[] = {"bxm 0 X 2 1e38 2 2", "bxm 0 X 1e38 1e38 1e38 1e38",
                                   "bx1 1.0 01 0 -1e38 -1e38 1e38 1e38 -1 0", "bx1 1.0 01 0 1e38 1e38 -1e38 1e38 -1 0"};
    for (double zoom : {1.0, 3.0, 16.0}) {
        for (const char* record : records) {
            // This also runs before the first Start, when no cycle is open, and must then do
            // nothing harmful.
            rhs.NotifyCycleEnd();
            // (the sanitizers stop the test on an overflow)
            Start(wxString("mup\n") + record + "\n", "a", zoom);
            EXPECT_EQ(Elements().size(), 1u) << record;
        }
    }
    // The bound lies below 1e38 and holds for both signs, while ordinary values pass unchanged.
    EXPECT_DOUBLE_EQ(RecordReal("1e38"), kMaxRecordReal);
    EXPECT_DOUBLE_EQ(RecordReal("-1e38"), -kMaxRecordReal);
    EXPECT_DOUBLE_EQ(RecordReal("-12.5"), -12.5);
}
