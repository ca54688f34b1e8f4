// The command menu of an edit request: the edit action, nine groups of
// commands to insert, job data capture, custom colour lists and SafeMode.
#include <wx/intl.h>

#include "MyMenu.h"
#include "TextRightClickHandler.h"
#include "ZivudEdezivShared.h"

namespace {

// A group's items: id and label; id 0 is a separator, a negative id opens a
// submenu (id 6399) labelled by the text, -2 closes it.
struct Item {
    // Enable finds items by this id through the submenus too, so an id must stay unique across all
    // the groups.
    int id;
    const char* label;
};

// MakeGroup compares ids with these two values before it appends anything, so they can never serve
// as real menu ids.
const int kSubmenu = -1;
const int kEndSubmenu = -2;

// The order of the entries is the order on screen. Labels are plain literals here and are
// translated when the menu is built.
const Item kFonts[] = {{106, "Index Font"}, {108, "Index Font Kerning"}, {109, "Index Color"},
                       {110, "Index BATkey"}, {130, "Index Line Spacing"}, {111, "Index Sub/SuperScript"},
                       {227, "Index Align"}, {223, "Set Color Definition"}, {224, "Set GEP Definition"},
                       {131, "Define Layout"}, {132, "Set Layout"}, {0, ""}, {105, "Set Font"},
                       {107, "Set Font Kerning"}, {113, "Set Text Color"}, {114, "Set Text Bkgrd Attribute"},
                       {115, "Set Sub/SuperScript"}, {0, ""}, {116, "Set Variable"}, {117, "Store Variable"},
                       {175, "Save Current Context"}, {176, "Reset Current Context"}, {0, ""}, {225, "Set Date"}};

// BuildCommandMenu greys 152, 149 and 148, the linked-frame items, by id when page marking is off,
// so a changed id must be changed there too.
const Item kLayout[] = {{204, "Set Units"}, {202, "Set Coordinate Origin"}, {164, "Set Max Forms/BackForms"},
                        {170, "Set Form/BackForm"}, {146, "Shift Page Origin"}, {147, "Shift Form Origin"},
                        {212, "OneUp/TwoUp Printing"}, {0, ""}, {156, "Set Page Definitions"},
                        {157, "Set Page Size"}, {203, "Set Page Orientation"}, {153, "Set Page Margins"},
                        {154, "Set Page Frame"}, {155, "Set Page Grid"}, {171, "Set Page Numbering"}, {0, ""},
                        {161, "Set LineFeed Increment"}, {162, "Set LineSpacing Value"}, {168, "Set Tab Spacing"},
                        {133, "Set Tab Positions"}, {169, "Set Zebra Lines"}, {159, "Set Column Width"},
                        {163, "Set Widow/Orphan Control"}, {0, ""}, {152, "Set Linked Frames Mode"},
                        {149, "Go to Next Frame"}, {148, "Go to Specified Frame"}, {0, ""},
                        {127, "Initialize OMR Code for Mailer"}};

// The two submenus follow one another and are not nested. Each needs its closing entry, because
// MakeGroup attaches a submenu only when it reads that entry.
const Item kMarking[] = {{101, "Insert Image"}, {102, "Insert Segment"}, {119, "Insert Text"},
                         {128, "Insert Text on Path"}, {120, "Insert Glyph"}, {103, "Draw Box/Circle/Ellipse"},
                         {104, "Draw Polygon"}, {135, "Draw DDG Charts (bar/curve/pie/Pareto/radar)"},
                         {129, "Draw Path"}, {121, "Draw PDF417 Bar Code"}, {123, "Draw MaxiCode Bar Code"},
                         {124, "Draw DataMatrix Bar Code"}, {125, "Draw QRCode Bar Code"},
                         {126, "Draw USPS 4-State Bar Code"}, {122, "Fill OMR Grid"}, {226, "Draw Cut Marks"},
                         {0, ""}, {134, "Set Params (DDG, FILLOMR, Format...)"}, {136, "Move X and Y Position"},
                         {160, "Set Indentation (for SHP)"}, {183, "Set Absolute Position Mode"},
                         {184, "Cancel Clipping Area"}, {185, "Save Secondary Print Position"},
                         {kSubmenu, "RUN Commands"}, {174, "Insert RUN      (ZORP or PostScript)"},
                         {172, "Insert RUNDD  (Decomposed Docs)"}, {173, "Insert RUNTIF (Multi-page TIFF)"},
                         {kEndSubmenu, ""}, {kSubmenu, "TIFF Options"}, {206, "Set Ignore BadTiffs Option"},
                         {205, "Set Reverse Mode Option"}, {201, "Set TIFF Orientation Option"},
                         {186, "Set G4 PhotoMetric Tag Off"}, {kEndSubmenu, ""}};

// All seven ids are named again in the SafeMode rules of BuildCommandMenu; a new item stays
// enabled there unless it is added to one of those lists.
const Item kRpe[] = {{167, "New RPE Prefix Definition"}, {141, "New Page Criteria Definition (PCD)"},
                     {140, "New Record Criteria Definition (RCD)"}, {142, "New GETFIELD Command"},
                     {137, "New BEGINRPE Group"}, {139, "New FROMLINE Group"}, {138, "New RPEKEY Group"}};

const Item kOutput[] = {{118, "Set Media Requirements"}, {209, "Set Output Resolution"}, {192, "Mark End of Run"},
                        {193, "Mark End of Set"}, {196, "Start a Booklet"}, {195, "End a Booklet"},
                        {150, "Set Booklet Range to Print"}, {151, "Set Page Range to Print"},
                        {199, "Set Duplex Option"}, {0, ""}, {112, "Set Finishing Options"}, {0, ""},
                        {198, "Set Staple Option"}, {207, "Set Jog Option"}, {208, "Set Offset Option"},
                        {191, "Set MSPP Option"}, {kSubmenu, "Lumeno Options"}, {210, "Set Binding Option"},
                        {211, "Set Staple Details"}, {194, "Mark Start of Set"}, {kEndSubmenu, ""}};

const Item kPrintFile[] = {{213, "Start Line Mode Processing"}, {214, "Start DataBase Mode Processing"},
                           {215, "Start XML Mode Processing"}, {216, "Start TransPromo Mode Processing"},
                           {218, "Set Data File"}, {219, "Set Distribution List"},
                           {217, "Set Job Descriptor Ticket (JDT)"}, {222, "Z-Sort Imposition"}, {0, ""},
                           {221, "Skip Line Mode Data"}, {165, "Set Line Buffer Size"},
                           {200, "Set BackSpacing Option"}, {166, "Set Field Separator"},
                           {188, "Set Blank Stripping Off"}, {187, "Set First+Last Character Stripping On"},
                           {190, "Set OverPrint On"}};

const Item kCyclecopy[] = {{197, "Set Collation Option"}, {158, "Set Number of CycleCopies"}, {189, "Set CheckPoint"}};

const Item kPageControl[] = {{177, "Set Page Break"}, {179, "Skip Printing Current Page"}, {178, "Print Current Page"},
                             {182, "Print Current Page, New Sheet"}, {180, "Print Current Page, Back of New Sheet"},
                             {181, "Print Current Page, Front of New Sheet"}};

const Item kPdf[] = {{228, "Set PIF"}, {229, "Index PIF"}, {230, "Create Bookmark"}, {231, "Set PDF Destination"},
                     {232, "Set PDF Open Mode"}, {233, "Set PDF Info"}};

// Walks the table once, appending to `current`, which is either the group or the submenu being
// filled. The array size comes from the argument, so a table needs no end mark. The caller gets a
// new menu and must attach it to a parent, which then owns it.
template <size_t N>
wxMenu* MakeGroup(const Item (&items)[N]) {
    wxMenu* group = new wxMenu(0L);
    wxMenu* current = group;
    wxMenu* inner = nullptr;
    wxString innerLabel;
    for (const Item& item : items) {
        // There is one level of nesting: a second opening entry before the closing one would
        // replace `inner`, and the first submenu would never be attached.
        if (item.id == kSubmenu) {
            inner = new wxMenu(0L);
            // The label has to wait here, since the submenu is appended to the group only once it
            // is filled.
            innerLabel = wxGetTranslation(item.label);
            current = inner;
        } else if (item.id == kEndSubmenu) {
            // The parent takes ownership of the submenu here. All submenus share id 6399 with the
            // heading item of the command menu, so that id cannot single one of them out.
            group->Append(6399, innerLabel, inner);
            current = group;
            inner = nullptr;
        } else if (item.id == 0) {
            // Separators go to the menu being filled, so one between a submenu's entries would
            // divide the submenu and not the group.
            current->AppendSeparator();
        } else {
            current->Append(item.id, wxGetTranslation(item.label), wxString());
        }
    }
    return group;
}

}  // namespace

// Turns the context flags into menu items, top to bottom. It appends to this menu without clearing
// it, so it is meant to run once per menu object. The flags are read only now; a later change of
// context needs a new menu.
void MyMenu::BuildCommandMenu(const MenuContext& c) {
    Append(100, _("Edit This Cmd or Keyword"), wxString());
    AppendSeparator();
    Append(6399, _("Insert the Following Commands"), wxString());
    AppendSeparator();

    // Adds one group in its place. `make` is a function pointer and not a finished menu, so the
    // items of a switched-off group are never created.
    auto group = [this](int id, const char* label, bool on, wxMenu* (*make)(), const char* offLabel = nullptr) {
        if (on) {
            Append(id, wxGetTranslation(label), make());
        } else {
            // A switched-off group keeps its id and position as a plain item without a submenu, so
            // the menu's layout does not shift between contexts.
            Append(id, wxGetTranslation(offLabel ? offLabel : label), wxString());
            // Has to follow Append, because Enable looks the item up by its id.
            Enable(id, false);
        }
    };
    group(234, "Fonts, Colors and Variables", c.fontsOn, [] { return MakeGroup(kFonts); });
    group(235, "Page Layout", c.layoutOn, [] { return MakeGroup(kLayout); });
    // The three items exist only when the layout group was built, hence the test of layoutOn:
    // Enable on an id that is not in the menu is an error in wxWidgets.
    if (c.layoutOn && !c.markingOn)
        for (int id : {152, 149, 148}) Enable(id, false);
    group(236, "Page Marking", c.markingOn, [] { return MakeGroup(kMarking); });
    group(237, "RPE Items", c.rpeOn, [] { return MakeGroup(kRpe); });
    // Without SafeMode all seven RPE items stay enabled, wherever the cursor is.
    if (c.rpeOn && SafeMode) {
        if (m_insideRPE) {
            // Inside an RPE the five items that begin something new are greyed, and the last two
            // follow what was found around the cursor: with fromLineFound true and rpeKeyFound
            // false, 139 can be chosen and 138 cannot.
            for (int id : {167, 141, 140, 142, 137}) Enable(id, false);
            Enable(139, c.fromLineFound);
            Enable(138, c.rpeKeyFound);
        } else {
            // Outside an RPE it is the reverse: the five starting items stay enabled, and FROMLINE
            // and RPEKEY groups have nothing to belong to.
            Enable(139, false);
            Enable(138, false);
        }
    }
    group(239, "Output Device Control", c.outputOn, [] { return MakeGroup(kOutput); });
    group(240, "Print File Processing", c.printFileOn, [] { return MakeGroup(kPrintFile); });
    group(241, "Cyclecopy Control", c.cyclecopyOn, [] { return MakeGroup(kCyclecopy); });
    group(242, "Page Control", c.pageControlOn, [] { return MakeGroup(kPageControl); });
    // The one group with a second label: it reads "PIF" when it is switched off.
    group(243, "PDF Interactive Features", c.pdfOn, [] { return MakeGroup(kPdf); }, "PIF");
    Append(244, _("Job Data Capture"), wxString());
    Enable(244, c.jobDataOn);
    AppendSeparator();
    Append(245, _("Custom Color Lists"), wxString());
    // Label and tick both come from SafeMode as it stands during the build, so they agree with
    // each other. Check needs a checkable item, hence AppendCheckItem.
    AppendCheckItem(246, SafeMode ? _("ZivudEdeziv SafeMode On") : _("ZivudEdeziv SafeMode Off"), wxString());
    Check(246, SafeMode);
}
