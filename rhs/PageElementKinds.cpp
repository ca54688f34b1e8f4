// The 47 record kinds: which fields follow the common ones, which links an
// element takes, whether its hot spot may be resized, and its description.
#include "PageElement.h"

#include "RHSRecord.h"

namespace {

// The role picks the branch in CreatePageElement. Roles without a case of their own go to its
// default branch, which reads the common fields and then sorts out the links in a second switch.
enum Role {
    ROLE_MOVE_MARK,      // mvt mvh mvr: common construction only
    ROLE_PLAIN,          // no links
    ROLE_MOVE_OWNER,     // attaches to the last move-to
    ROLE_LAST_MOVE,      // also remembers the last mvh/mvr
    ROLE_BOX_GROUP3,     // bx3: opens a box group
    ROLE_BOX_GROUP4,     // bx4: opens a box group with longer bxm records
    ROLE_GROUP_MEMBER,   // bxm
    ROLE_RPE,            // rpe: member of the RPK in force
    ROLE_SEGMENT_CALL,   // exs
    ROLE_SEGMENT_BOX,    // bbx
    ROLE_LINK_FRAME,     // lkf
    ROLE_RPK,            // rpk
    ROLE_RPF             // rpf
};

struct Kind {
    const char* keyword;
    Role role;
    // Read only by the default branch; the link frame turns resizing on by itself.
    bool resizable;
    // Field numbers count from 1, the keyword. The default branch reads rpeField without testing
    // it for 0, so every kind that ends there needs a real number; the angle and vertical fields
    // are tested first.
    int rpeField;       // 0: none
    int angleField;     // 0: none
    int verticalField;  // 0: none
};

// In the order the dispatch tests them.
const Kind Kinds[] = {
    {"mvt", ROLE_MOVE_MARK, false, 0, 0, 0},     {"mvh", ROLE_MOVE_MARK, false, 0, 0, 0},
    {"mvr", ROLE_MOVE_MARK, false, 0, 0, 0},     {"bx1", ROLE_PLAIN, true, 9, 0, 0},
    {"bx2", ROLE_PLAIN, true, 10, 0, 0},         {"bx3", ROLE_BOX_GROUP3, true, 9, 0, 0},
    {"bx4", ROLE_BOX_GROUP4, true, 10, 0, 0},    {"bxm", ROLE_GROUP_MEMBER, true, 10, 0, 0},
    {"ICA", ROLE_MOVE_OWNER, false, 13, 10, 0},  {"pie", ROLE_MOVE_OWNER, true, 9, 0, 0},
    {"bar", ROLE_MOVE_OWNER, true, 9, 0, 0},     {"crv", ROLE_MOVE_OWNER, true, 9, 0, 0},
    {"pol", ROLE_PLAIN, false, 9, 0, 0},         {"pth", ROLE_PLAIN, false, 9, 0, 0},
    {"drc", ROLE_PLAIN, true, 9, 0, 0},          {"par", ROLE_MOVE_OWNER, true, 9, 0, 0},
    {"rdr", ROLE_MOVE_OWNER, true, 9, 0, 0},     {"SH", ROLE_LAST_MOVE, false, 10, 0, 0},
    {"SHL", ROLE_MOVE_OWNER, false, 10, 0, 0},   {"SHF", ROLE_MOVE_OWNER, false, 11, 0, 0},
    {"SHf", ROLE_LAST_MOVE, false, 11, 0, 0},    {"STH", ROLE_PLAIN, false, 11, 0, 0},
    {"SHP", ROLE_MOVE_OWNER, true, 12, 0, 11},   {"SHp", ROLE_MOVE_OWNER, true, 12, 0, 11},
    {"SHT", ROLE_MOVE_OWNER, true, 12, 0, 11},   {"SHt", ROLE_MOVE_OWNER, true, 12, 0, 11},
    {"SHR", ROLE_MOVE_OWNER, false, 10, 0, 0},   {"SHr", ROLE_LAST_MOVE, false, 10, 0, 0},
    {"SHC", ROLE_MOVE_OWNER, false, 10, 0, 0},   {"SHc", ROLE_LAST_MOVE, false, 10, 0, 0},
    {"SHJ", ROLE_MOVE_OWNER, false, 10, 0, 0},   {"SHj", ROLE_LAST_MOVE, false, 10, 0, 0},
    {"SHX", ROLE_MOVE_OWNER, false, 12, 10, 0},  {"SHGL", ROLE_MOVE_OWNER, true, 11, 0, 0},
    {"exs", ROLE_SEGMENT_CALL, false, 11, 8, 0}, {"bbx", ROLE_SEGMENT_BOX, false, 0, 0, 0},
    {"rpe", ROLE_RPE, false, 12, 10, 0},         {"rpf", ROLE_RPF, false, 0, 0, 0},
    {"rpk", ROLE_RPK, false, 0, 0, 0},           {"pd4", ROLE_PLAIN, false, 9, 0, 0},
    {"omr", ROLE_PLAIN, false, 9, 0, 0},         {"mxc", ROLE_PLAIN, false, 9, 0, 0},
    {"dmx", ROLE_PLAIN, false, 12, 10, 0},       {"qrc", ROLE_PLAIN, false, 12, 10, 0},
    {"4cb", ROLE_PLAIN, false, 12, 10, 0},       {"cmk", ROLE_PLAIN, false, 9, 0, 0},
    {"lkf", ROLE_LINK_FRAME, true, 0, 0, 0},
};

// The comparison is exact and case-sensitive, as it must be: SHP and SHp, or SHR and SHr, are
// separate rows, and the last two have different roles. The result points into the static table,
// so nobody frees it.
const Kind* FindKind(const wxString& keyword) {
    for (const Kind& kind : Kinds) {
        if (keyword == kind.keyword) return &kind;
    }
    return nullptr;
}

// Field 3: the origin digits, printed with at least two digits.
void ParseOriginDigits(PageElement& e, PageLayoutContext& c, int value) {
    // The first digit goes to m_commandOrigin, the second to m_origin. Value 1 prints as "01" and
    // gives 0 and 1; value 10 gives 1 and 0.
    const wxString digits = wxString::Format("%02d", value);
    e.m_commandOrigin = digits[0] != '0' ? 1 : 0;
    e.m_origin = digits[1] != '0' ? 1 : 0;
    // After an lkf, records whose first digit is 9 hang on that frame. The first record with
    // another digit ends the run, and because the flag is cleared before the next test, that
    // record is not anchored itself. Value 90 keeps the run open, value 10 closes it.
    if (digits[0] != '9' && !e.m_isLinkFrame) c.linkFramePending = false;
    // This makes IsAnchored() true, so the common fields must be read before any code decides
    // about move, group or RPK links.
    if (c.linkFrame && c.linkFramePending && !e.m_isLinkFrame) e.m_linkFrame = c.linkFrame;
    e.m_hotSpot.SetOwner(&e);
}

// Fields 2-8 (the segment call reads no size).
void ParseCommonFields(PageElement& e, PageLayoutContext& c, const RecordFields& f, bool withSize) {
    e.m_unit = UnitFromScaleText(f.Text(2));
    ParseOriginDigits(e, c, f.Int(3));
    e.m_orientation = f.Int(4);
    e.m_x = f.Real(5);
    e.m_y = f.Real(6);
    // The segment call has its angle in field 8, where other kinds have the height.
    if (withSize) {
        e.m_width = f.Real(7);
        e.m_height = f.Real(8);
    }
}

// Links both ways: the element knows its move-to and the move-to lists it as a child. Elements
// inside a segment are left out because AddElement deletes them once their box is used, and
// anchored ones because they belong to their link frame.
void AttachToMoveOwner(PageElement& e, PageLayoutContext& c, bool inSegment) {
    if (c.lastMoveTo && !inSegment && !e.IsAnchored()) {
        e.m_moveOwner = c.lastMoveTo;
        c.lastMoveTo->m_children.push_back(&e);
    }
}

// "<kw>: ..." with the resource, or the RPE forms.
wxString Describe(const PageElement& e, const wxString& keyword) {
    // A negative index means the element has no record-processing entry. m_rpeIndex and m_rpk must
    // both be set before this call, since they choose the form of the text.
    if (e.m_rpeIndex < 0) return e.m_resourceName + ": " + keyword;
    if (e.m_rpk) return wxString::Format("%s, rpe %d, %s", keyword, e.m_rpeIndex, e.m_rpk->m_description);
    return keyword + ", rpe - NO PRECEDING RPK/F";
}

// Brings names to one form, so that "abc" and "(abc)" give the same description and the duplicate
// search in CreatePageElement can match them.
wxString Parenthesised(const wxString& part) {
    return part.Find('(') == wxNOT_FOUND ? "(" + part + ")" : part;
}

}  // namespace

// Looks up the kind, creates the element and fills it according to its role. The context carries
// the last move-to, RPK, box group and link frame from one record to the next, so records must be
// passed in back-channel order.
PageElement* PageElementFactory::CreatePageElement(const wxString& resourceName, const wxString& record,
                                                   PageInfo* pageInfo, double shiftX, double shiftY,
                                                   PageElement* outerSegment, const PageElementList& pageElements) {
    PageLayoutContext& c = *m_context;
    const Kind* kind = FindKind(record.BeforeFirst(' '));
    if (!kind) return nullptr;
    const bool inSegment = outerSegment != nullptr;
    PageElement* e = new PageElement(m_context, resourceName, record, pageInfo, shiftX, shiftY);
    const RecordFields f(record);
    const wxString keyword(kind->keyword);

    switch (kind->role) {
    case ROLE_MOVE_MARK:
        // AddElement deletes marks met inside a segment, so only marks outside one are remembered
        // for later elements.
        if (!inSegment) {
            if (keyword == "mvt") {
                c.lastMoveTo = e;
                // A new move-to starts afresh: an mvh or mvr from before it no longer counts for
                // the elements that follow.
                c.lastMove = nullptr;
            } else {
                c.lastMove = e;
            }
        }
        break;

    case ROLE_RPK:
    case ROLE_RPF: {
        wxString resource = f.Text(2);
        wxString part1 = f.Text(3);
        if (kind->role == ROLE_RPK) {
            // An rpk without a resource of its own takes the name of the current one; an rpf keeps
            // the text "null".
            if (resource == "null") resource = "(" + c.resourceName + ")";
        } else {
            // With the slash gone, "/abc" becomes "(abc)" below, the same form as in an rpk
            // record.
            part1.Replace("/", "");
        }
        e->m_description = wxString::Format("rpk %s:%s:%s", resource, Parenthesised(part1), Parenthesised(f.Text(4)));
        c.rpk = e;
        // The description serves as the identity of an RPK. On a match the new element is dropped
        // and the earlier one comes into force again, so the rpe records that follow gather under
        // a single element.
        for (PageElement* existing : pageElements) {
            if (existing->m_description == e->m_description) {
                delete e;  // clears the context's RPK
                // Must come after the delete, which would otherwise clear the pointer again.
                c.rpk = existing;
                return nullptr;
            }
        }
        break;
    }

    case ROLE_SEGMENT_BOX:
        ParseCommonFields(*e, c, f, true);
        break;

    case ROLE_LINK_FRAME:
        c.linkFrame = e;
        c.linkFramePending = true;
        // Set before the common fields are read; otherwise ParseOriginDigits would end the pending
        // run at once or, with a leading 9, anchor the frame to itself.
        e->m_isLinkFrame = true;
        ParseCommonFields(*e, c, f, true);
        e->ResetBoxes();
        e->m_hotSpot.SetResizable(true);
        e->m_description = resourceName + ": lkf";
        break;

    case ROLE_SEGMENT_CALL:
        e->m_isSegmentCall = true;
        e->m_rpk = c.rpk;
        ParseCommonFields(*e, c, f, false);
        e->m_angle = f.Real(kind->angleField);
        e->m_rpeIndex = f.Int(kind->rpeField);
        e->m_description = Describe(*e, "SCALL");
        break;

    case ROLE_RPE:
        e->m_isRPE = true;
        ParseCommonFields(*e, c, f, true);
        // The RPK is noted even inside a segment, because the description needs it, but only a
        // lasting, unanchored element is listed among its children.
        if (c.rpk) {
            e->m_rpk = c.rpk;
            if (!inSegment && !e->IsAnchored()) c.rpk->m_children.push_back(e);
        }
        e->ResetBoxes();
        e->m_angle = f.Real(kind->angleField);
        e->m_rpeIndex = f.Int(kind->rpeField);
        e->m_description = e->m_rpk ? wxString::Format("rpe %d, %s", e->m_rpeIndex, e->m_rpk->m_description)
                                    : resourceName + ": rpe - NO PRECEDING RPK/F";
        break;

    default: {
        e->m_rpk = c.rpk;
        ParseCommonFields(*e, c, f, true);
        // Overrides the 0 or 1 just taken from the digits. MoveSelectedBy leaves elements with the
        // value 2 where they are.
        if (keyword == "STH") e->m_commandOrigin = 2;
        int rpeField = kind->rpeField;
        // A bxm has its index in field 10 after a bx4 and in field 9 after a bx3.
        if (kind->role == ROLE_GROUP_MEMBER && !c.groupFromBx4) --rpeField;  // the short form after bx3
        if (kind->angleField) e->m_angle = f.Real(kind->angleField);
        if (kind->verticalField) e->m_vertical = f.Text(kind->verticalField) == "/V";
        e->m_rpeIndex = f.Int(rpeField);
        switch (kind->role) {
        case ROLE_LAST_MOVE:
            // MoveSelectedBy reads this link to hold back the horizontal part when related
            // elements move along.
            if (!inSegment) e->m_lastMove = c.lastMove;
            AttachToMoveOwner(*e, c, inSegment);
            break;
        case ROLE_MOVE_OWNER:
            AttachToMoveOwner(*e, c, inSegment);
            break;
        case ROLE_BOX_GROUP3:
        case ROLE_BOX_GROUP4:
            // Noted inside segments too, because the layout of the following bxm records depends
            // on it even when no group is opened.
            c.groupFromBx4 = kind->role == ROLE_BOX_GROUP4;
            if (!inSegment) {
                c.boxGroup = e;
                e->m_isGroupLeader = true;
                // The leader is in its own list, so the list holds the whole group.
                if (!e->IsAnchored()) e->m_children.push_back(e);
            }
            break;
        case ROLE_GROUP_MEMBER:
            if (c.boxGroup && !inSegment) {
                e->m_groupLeader = c.boxGroup;
                if (!e->IsAnchored()) c.boxGroup->m_children.push_back(e);
            }
            break;
        default:
            break;
        }
        e->ResetBoxes();
        e->m_hotSpot.SetResizable(kind->resizable);
        if (kind->role != ROLE_GROUP_MEMBER) e->m_description = Describe(*e, keyword);
        break;
    }
    }

    // Uses the last CRT text read so far; ParseSegmentCall sets the key of a call again
    // afterwards.
    e->SetKeyFromCRT(c.crtText);
    return e;
}
