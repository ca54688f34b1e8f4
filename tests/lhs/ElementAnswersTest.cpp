// Every answer of every element of a multi-page job with every command kind
// (texts, settings, images, drawings, barcodes, blocks, record entries, link
// frames, Shift_JIS and UTF-8 texts), and the source written back after the
// moves, resizes, synchronisations and deletions of all of them, against the
// answers recorded in data/element-answers.txt. The element's storage may
// change; none of its answers may.
//
// ZORP_LHS_RECORD_ANSWERS=1 writes the file anew from the build under test.
#include "LHSFakes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace lhstest;

namespace {

// The directory macro must expand to a string literal, since it is joined to the file name at
// compile time.
const char* const kAnswersFile = LHS_TEST_DATA_DIR "/element-answers.txt";

// A readable, exact form of a text: bytes outside printable ASCII escaped.
std::string Esc(const wxString& s) {
    // Quotes and backslashes are escaped too, so two different texts never look alike. Line breaks
    // come out as \x0D and \x0A, which keeps each answer on its line, as the line by line
    // comparison needs.
    std::string out = "\"";
    for (wxUniChar c : s) {
        const unsigned v = c.GetValue();
        char buf[16];
        if (v == '\\' || v == '"') {
            out += '\\';
            out += char(v);
        } else if (v >= 0x20 && v < 0x7F) {
            out += char(v);
        } else {
            std::snprintf(buf, sizeof buf, v < 0x100 ? "\\x%02X" : "\\u%04X", v);
            out += buf;
        }
    }
    return out + "\"";
}

// Byte strings go through the same escaping, so committed texts and element answers read alike in
// the file.
std::string Esc(const std::string& bytes) { return Esc(Bytes(bytes)); }

std::string Num(double v) {
    char buf[64];
    // Ten significant digits hide the noise in the last bits of a double: 0.1 + 0.2 is recorded as
    // 0.3.
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

// The job: four resources over several pages.
const char* const kMain =
    "%!PS\r\n"
    "MM SETUNIT 8 SETCOLWIDTH\r\n"
    "/F1 /NHE 10 12 INDEXFONT /C1 [/RED ~50] INDEXCOLOR /B1 /BK1 INDEXBAT\r\n"
    "/NHE 10 SETFONT 12 SETLSP /BLUE SETTXC /BK1 SETTXB\r\n"
    "100 200 MOVETO (Stra\xDF" "e) SH 12.5 MOVEH (Name) SHL 3 MOVEHR (r) SHR\r\n"
    "[40 /ST] MOVEH (c) SHC (j) 50 SHJ NL (x) SHc (y) SHj (z) SHr\r\n"
    "(Total) 3 2 GETINTV 100 SHMF (m) 120 SHmf (M) 1 2 SHMf\r\n"
    "[(para) (two)] 300 SHP [(p) 40 50] 200 SHp (t) 300 SHT (t2) 200 SHt\r\n"
    "(x) /RED 90 SHX (path) 0 1 2 SHPATH [/g 10 20 30] SHGLYPH\r\n"
    "F1 C1 B1 (indexed) SH\r\n"
    "/RED~50 SETTXC (tinted) SH 1 2 3 4 /BLUE~25 DRAWB /C2 [/BLUE~75 X] INDEXCOLOR C2 (c2) SH\r\n"
    "PAGEBRK\r\n"
    "10 20 30 40 /RED DRAWB 10 20 30 40 1 2 3 /RED DRAWBM 1 2 3 4 5 /BLUE DRAWBR\r\n"
    "1 2 3 4 5 6 7 8 /RED DRAWBRM 5 6 7 8 BOX1 DRAWC\r\n"
    "[1 2 3] 40 50 DRAWBAR [1 2] 40 50 /L DRAWCRV 9 25 DRAWPIE 9 1 2 3 /L DRAWPIE\r\n"
    "[0 0 10 0 10 10] /RED DRAWPOL [0 0 [1 2] 5 5] GRAD DRAWPATH (p) 40 50 DRAWPAR 8 12 DRAWRDR\r\n"
    "(img.tif) 0 1 ICALL (seg) [1 2] CACHE { (s) SH } SCALL\r\n"
    "{ /NHB 9 SETFONT (in) SH 5 5 MOVETO (a) SH } FCALL\r\n"
    "%#TESK+: Begin\r\n{\r\n   /NHE 12 SETFONT\r\n   (b1) SH\r\n   (b2) SH\r\n} BCALL\r\n%#TESK-: End\r\n"
    "\r\n"
    "PAGEBRK\n"
    "(omr) FILLOMR [1 2] (d) PDF417 (m) 2 MAXICODE [1] [2] QRCODE (d) DATAMATRIX (a) (b) USPS4CB\n"
    "1 2 3 4 5 CUTMARK 10 RPEPOS 1 2 3 CUTMARK\n"
    "[[0 0 100 200 1] [100 0 100 200 2]] SETLKF (linked) SH 5 MOVEHR (more) SH\n"
    "BEGINRPE /CUST RPEKEY\n"
    "[{ 1 2 ICALL } 0 10 0 20 null /F1 x y /RED]\n"
    "[1 0 10 0 20 null /F1 x]\n"
    "[1 null 11 0 21 5 /F1 x y [/RED X]]\n"
    "/NEXT FROMLINE [2 0 12 0 22 0 /F1 x y BLUE]\n"
    "ENDRPE /IDX INDEXRPE\n"
    "(run.ps) RUN (dd) RUNDD (t.tif) RUNTIF\r"
    "PAGEBRK\r"
    "{ { 7 8 MOVETO (deep) SH } FCALL (after) SH } FCALL\r"
    "%%QMF line\n1 2 MOVETO (q) SH\n"
    "CM SETUNIT 1.25 2.5 MOVETO (cm) SH 3 4 5 6 /RED DRAWB\n"
    // Positioning keys of operands that are no plain numbers.
    "(Stra\xDF" "e) /x\xE9 MOVETO (k) SH 123456789.125 MOVEH (l) SHL MOVETO [1 /S] MOVEHR (m) SH\n";

// Shift_JIS texts: a second byte 0x5C ("\") and 0x7B ("{"), guillemets.
const char* const kShiftJis =
    "POINT SETUNIT\n"
    "72 100 MOVETO (\x93\xFA\x96\x7B\x8C\xEA) SH\n"
    "72 115 MOVETO (\x95\x5C\x8E\xA6 \xAB" "name" "\xBB) SHL\n"
    "PAGEBRK\n"
    "% \x83\x52\x83\x81\x83\x93\x83\x67\n"
    "72 130 MOVETO (\x83\x65\x83\x4C\x83\x58\x83\x67) SHP 10 20 30 40 /RED DRAWB\n";

// The encoding is named in the text as well as by the code page in the table below. Its characters
// take two or three bytes each, so byte and character positions drift apart.
const char* const kUtf8 =
    "%!ZORP encoding='UTF-8'\n"
    "INCH SETUNIT 1 2 MOVETO (\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E) SH\n"
    "PAGEBRK 2 3 MOVETO (\xC3\xA4\xC3\xB6) SHL 1 1 2 2 /RED DRAWB\n";

// The texts come before the SETUNIT, so they are answered without a unit of the form's own. The
// MOVETO sits between two texts inside the block, so only the second one follows it.
const char* const kForm = "(a) SH { (b) SH 1 2 MOVETO (c) SHL } FCALL DOT3 SETUNIT 1 2 3 4 /RED DRAWB\n";

// One input text with the name, type and code page it is added to the job under.
struct Resource {
    const char* name;
    const char* text;
    ZORP_RESOURCE_TYPE type;
    int codePage;
};

// The place in this table is the number behind "commit" and "proxy" in the recorded answers, so a
// change of order or a new entry in between calls for a new recording. The names are part of the
// test: one lies outside ASCII, and one has parentheses, which need escaping in PostScript form.
const Resource kResources[] = {
    {"main.ps", kMain, ZORP_RESOURCE_JDT, 1252},
    {"\xE6\x97\xA5\xE6\x9C\xAC.ps", kShiftJis, ZORP_RESOURCE_JDT, 932},
    {"utf8 (x).ps", kUtf8, ZORP_RESOURCE_JDT, 65001},
    {"form.frm", kForm, ZORP_RESOURCE_FRM, 1252},
};

// A complete job with the four resources added but no cycle run yet; callers run Cycle themselves,
// so they can set the handler's values first.
struct AnswerJob {
    // Must stay declared before the job: members are built in this order, and the job's
    // initializer reads the library's configuration.
    Library lib{"INCH SETUNIT\n8 SETCOLWIDTH\n"};
    Job job{lib.config.get()};
    // Kept in the order of kResources, so an index here and an index there mean the same resource.
    std::vector<FakeProxy*> proxies;
    AnswerJob() {
        for (const Resource& r : kResources) proxies.push_back(job.Add(r.name, r.text, r.type, r.codePage));
    }
    // Every element: the visible ones, then the state ones.
    std::vector<SourceElementImpl*> Elements() {
        // The position in this list is the element's "#" number in the recorded file. As the
        // visible ones come first, those numbers are also their positions in Visible().
        std::vector<SourceElementImpl*> all;
        for (ArrayOfSourceElement* a : {&job.lhs.GetSourceElements(), &job.lhs.GetStateElements()})
            for (size_t i = 0; i < a->GetCount(); ++i) all.push_back(static_cast<SourceElementImpl*>((*a)[i]));
        return all;
    }
    // Hands out the base class pointers, which is what the edit actions take.
    std::vector<SourceElement*> Visible() {
        std::vector<SourceElement*> v;
        for (size_t i = 0; i < job.lhs.GetSourceElements().GetCount(); ++i)
            v.push_back(job.lhs.GetSourceElements()[i]);
        return v;
    }
    std::string Committed() {
        std::string out;
        // Emptied first, so that what is found afterwards was written by this commit and not by an
        // earlier one.
        for (FakeProxy* p : proxies) p->values.clear();
        // A resource that was not written shows as a bare dash, which differs from one written
        // with an empty text, shown as two quotes.
        job.lhs.Commit();
        for (size_t i = 0; i < proxies.size(); ++i)
            out += "  commit " + std::to_string(i) + ": " +
                   (proxies[i]->values.empty() ? std::string("-") : Esc(proxies[i]->values.back())) + "\n";
        return out;
    }
};

template <typename List>
std::string Indexes(const List& list) {
    std::string s = "[";
    // The cast to long fixes the overload of to_string whatever the list's element type is. Tokens
    // 3, 4 and 5 give "[3 4 5]", and an empty list gives "[]".
    for (size_t i = 0; i < list.size(); ++i) s += (i ? " " : "") + std::to_string(long(list[i]));
    return s + "]";
}

// The answers of one element; contexts named by their place in the list.
std::string Answers(SourceElementImpl* e, const std::map<const SourceElementImpl*, std::string>& names) {
    // Addresses change from run to run, so a context is written by name: "-" for none, and "?" for
    // an element that is in neither list and is not one of the two defaults.
    auto name = [&](const SourceElementImpl* c) {
        if (!c) return std::string("-");
        auto it = names.find(c);
        return it == names.end() ? std::string("?") : it->second;
    };
    std::ostringstream o;
    // Flags come out as 0 or 1, and some are written without a space between them. The layout is
    // part of the recorded file, so any change to these lines needs a new recording.
    o << "  type " << e->GetType() << " file " << Esc(e->GetFilename()) << " page " << e->GetPageNumber()
      << " pos " << e->GetFilePosition() << "\n";
    o << "  pee " << Esc(e->GetPageElementEquivalent()) << " crt " << Esc(e->GetCRT()) << " reconciled "
      << e->HasBeenReconciled() << "\n";
    o << "  rpe " << e->GetRPEEntryIndex() << " " << e->RPEXDisplIsNull() << e->RPEYDisplIsNull() << " zivud "
      << e->GetZivudEdezivIndex() << "\n";
    o << "  tokens cmd " << e->GetCommandToken() << " first " << e->GetFirstToken() << " last " << e->GetLastToken()
      << " x " << e->GetXOperand() << " y " << e->GetYOperand() << " w " << e->GetWidthOperand() << " h "
      << e->GetHeightOperand() << " style " << e->GetStyleOperand() << " col " << e->GetColumnWidthOperand()
      << " colins " << e->GetColumnWidthInsertToken() << " depth " << e->GetDepth() << "\n";
    o << "  all " << Indexes(e->GetAllTokens()) << " ops " << Indexes(e->GetOperandTokens()) << " members "
      << Indexes(e->GetArrayTokens()) << "\n";
    o << "  contexts";
    // Asks for the context on every stack, so a new stack adds a column to each element's line.
    for (int s = 0; s < LHS_STACK_COUNT; ++s) o << " " << name(e->GetContext(LHSContextStack(s)));
    o << " blocks " << name(e->GetBcall()) << " " << name(e->GetFcall()) << " " << name(e->GetScall()) << "\n";
    o << "  flags bypass " << e->BypassesHorizontalMove() << " draws " << e->DrawsOnPage() << " done "
      << e->WasMovedThisCycle() << e->WasResizedThisCycle() << e->WasSyncedThisCycle() << "\n";
    o << "  indent " << Esc(e->GetIndent()) << " inner " << Esc(e->GetInnerIndent()) << " tint "
      << Esc(e->GetColourTint()) << " view " << e->GetViewFrom() << "," << e->GetViewTo() << "\n";
    o << "  units " << Num(e->ToPoints(10)) << " " << Num(e->FromPoints(10)) << " " << Num(e->FromDots(300)) << " "
      << Num(e->ToDots(1)) << " " << Esc(e->GetNumberFormat()) << " " << e->GetPrecision() << "\n";
    o << "  font " << Esc(e->GetFontName()) << " " << Esc(e->GetFontSize()) << " " << Esc(e->GetSecondFontSize())
      << " lsp " << Esc(e->GetLineSpacing()) << " colour " << Esc(e->GetColourName()) << " "
      << Esc(e->GetColourShade()) << " members " << e->GetMemberCount() << "\n";
    // The last four getters groups exist only in certain classes. The cast yields null for the
    // others, which then simply have no such line.
    if (auto* b = dynamic_cast<SourceElementBlockBase*>(e))
        o << "  block markers " << b->GetStartMarker() << " " << b->GetEndMarker() << " proc " << b->GetProcStart()
          << " " << b->GetProcEnd() << "\n";
    if (auto* u = dynamic_cast<SourceElementUnitBase*>(e)) o << "  unit " << Esc(u->GetUnitName()) << "\n";
    if (auto* r = dynamic_cast<SourceElement_RPE*>(e))
        o << "  rpe colour " << r->GetColourOperand() << " valid " << r->IsValid() << "\n";
    if (auto* l = dynamic_cast<SourceElement_LKF*>(e)) o << "  lkf opening " << l->FoundItsOpening() << "\n";
    return o.str();
}

std::map<const SourceElementImpl*, std::string> Names(AnswerJob& j) {
    std::map<const SourceElementImpl*, std::string> names;
    const auto all = j.Elements();
    for (size_t i = 0; i < all.size(); ++i) names[all[i]] = "#" + std::to_string(i);
    // Set after the numbered ones, so these two names win should a default also be in a list. The
    // addresses hold for this one job only; each job needs its own map.
    names[j.job.lhs.GetDefaultUnit()] = "defunit";
    names[j.job.lhs.GetDefaultColumnWidth()] = "defcol";
    return names;
}

// Builds the whole record in a fixed order: the untouched answers, then viewing and dialogs, then
// the setters, and last one block per edit action. The steps on the first job change its answers,
// so they must not be moved ahead of the ones that read them.
std::string AllAnswers() {
    std::string out;
    {
        AnswerJob j;
        // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
        // function that returns a string.
        EXPECT_TRUE(j.job.Cycle());
        const auto names = Names(j);
        const auto all = j.Elements();
        out += "elements " + std::to_string(all.size()) + " visible " + std::to_string(j.Visible().size()) + "\n";
        for (const SourceElementImpl* d : {j.job.lhs.GetDefaultUnit(), j.job.lhs.GetDefaultColumnWidth()})
            out += "default\n" + Answers(const_cast<SourceElementImpl*>(d), names);
        // All elements are asked before the first one is viewed, since viewing changes the view
        // range that is part of these answers.
        for (size_t i = 0; i < all.size(); ++i) out += "#" + std::to_string(i) + "\n" + Answers(all[i], names);
        // Viewing and the property dialog, then the answers they change.
        for (size_t i = 0; i < all.size(); ++i) {
            wxPoint where(1, 2);
            all[i]->DoViewSource();
            all[i]->DoZivudEdezivProps(nullptr, where);
            out += "view #" + std::to_string(i) + " " + std::to_string(all[i]->GetViewFrom()) + "," +
                   std::to_string(all[i]->GetViewTo()) + "\n";
        }
        // The calls are listed by resource, each in the order in which its elements were asked, so
        // a call that reaches the wrong proxy shows up as well.
        for (size_t p = 0; p < j.proxies.size(); ++p) {
            out += "proxy " + std::to_string(p) + " views";
            for (auto& v : j.proxies[p]->views) out += " " + std::to_string(v.first) + "," + std::to_string(v.second);
            out += "\nproxy " + std::to_string(p) + " dialogs";
            for (auto& e : j.proxies[p]->edits) out += " " + std::to_string(e.first) + ":" + Esc(e.second);
            out += "\n";
        }
        // Each element gets a text of its own and the flag alternates, so both true and false are
        // read back: element 3 gives the text "set:3" and 0. This comes last on this job because
        // it overwrites the original CRT answers.
        for (size_t i = 0; i < all.size(); ++i) {
            wxString crt = "set:" + wxString::Format("%zu", i);
            all[i]->SetCRT(crt);
            all[i]->SetReconciled(i % 2 == 0);
            out += "set #" + std::to_string(i) + " " + Esc(all[i]->GetCRT()) + " " +
                   std::to_string(all[i]->HasBeenReconciled()) + "\n";
        }
    }
    // The edits, each on a fresh job: what is written back, and the
    // per-cycle answers the edits change.
    struct Action {
        const char* name;
        // A plain function pointer is enough, as none of the lambdas captures anything. The second
        // argument is the element's place in the visible list, which only "delete-odd" uses.
        void (*run)(SourceElement*, size_t);
    } actions[] = {
        {"move", [](SourceElement* e, size_t) { e->DoMoveBy(1.5, -2); }},
        {"move-x", [](SourceElement* e, size_t) { e->DoMoveBy(-3, 0); }},
        {"resize", [](SourceElement* e, size_t) { e->DoResize(1, 2, 3.25, 4, false); }},
        {"resize-v", [](SourceElement* e, size_t) { e->DoResize(0, 0, 0, -4, true); }},
        {"delete-odd", [](SourceElement* e, size_t i) { if (i % 2) e->DoDelete(); }},
        {"sync-dialog", [](SourceElement* e, size_t) { e->DoSyncFontAndGraphicProps(ZORP_SYNC_FONT_DIALOG); }},
        {"sync-name", [](SourceElement* e, size_t) { e->DoSyncFontAndGraphicProps(ZORP_SYNC_FONT_NAME); }},
        {"sync-size", [](SourceElement* e, size_t) { e->DoSyncFontAndGraphicProps(ZORP_SYNC_FONT_SIZE); }},
        {"sync-colour", [](SourceElement* e, size_t) { e->DoSyncFontAndGraphicProps(ZORP_SYNC_TEXT_COLOR); }},
        {"sync-back",
         [](SourceElement* e, size_t) { e->DoSyncFontAndGraphicProps(ZORP_SYNC_UNDERLINE_OR_BACKGROUND); }},
        {"sync-graphic", [](SourceElement* e, size_t) { e->DoSyncFontAndGraphicProps(ZORP_SYNC_GRAPHIC_KEY); }},
        {"sync-gradient", [](SourceElement* e, size_t) { e->DoSyncFontAndGraphicProps(ZORP_SYNC_GRADIENT_COLOR); }},
    };
    for (const Action& a : actions) {
        // A new job for each action, so that no edit builds on the text or the per-cycle flags
        // left by the one before.
        AnswerJob j;
        // The values the sync actions take over, set before the cycle is run. The size 14 is used
        // by no font in the texts, so a size sync has something to change, and the colour has both
        // a name in parentheses and a tint behind the "~".
        j.job.handler.font = "NHB";
        j.job.handler.size = "14";
        j.job.handler.colour = "(PANTONE 123)~25";
        j.job.handler.background = "BK1";
        j.job.handler.graphic = "GRAD";
        EXPECT_TRUE(j.job.Cycle());
        // Copied before the first edit, so that a deletion cannot shift the numbers by which
        // "delete-odd" picks its elements.
        const auto visible = j.Visible();
        for (size_t i = 0; i < visible.size(); ++i) a.run(visible[i], i);
        out += std::string("action ") + a.name + "\n";
        // Fetched anew after the edits. The flags and tints are read before the commit below, so
        // they show the state that the edits themselves left behind.
        const auto all = j.Elements();
        for (size_t i = 0; i < all.size(); ++i)
            out += "  #" + std::to_string(i) + " done " + std::to_string(all[i]->WasMovedThisCycle()) +
                   std::to_string(all[i]->WasResizedThisCycle()) + std::to_string(all[i]->WasSyncedThisCycle()) +
                   " tint " + Esc(all[i]->GetColourTint()) + "\n";
        out += j.Committed();
    }
    return out;
}

// Splits at "\n"; a line break at the very end adds no empty line, so "a\nb\n" gives two lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(LHSElementAnswers, EveryGetterOfEveryElementAsRecorded) {
    const std::string now = AllAnswers();
    // The variable only has to be present; its value is not looked at, so even "0" starts a
    // recording.
    if (std::getenv("ZORP_LHS_RECORD_ANSWERS")) {
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before the test leaves. Binary mode keeps the line ends the same on every platform.
        std::ofstream(kAnswersFile, std::ios::binary) << now;
        // Leaves the test as skipped, so a recording run does not pass for a comparison.
        GTEST_SKIP() << "recorded " << kAnswersFile;
    }
    std::ifstream in(kAnswersFile, std::ios::binary);
    ASSERT_TRUE(in) << kAnswersFile;
    std::stringstream recorded;
    recorded << in.rdbuf();
    const auto want = Lines(recorded.str()), got = Lines(now);
    // Catches an empty answers file, which opens without error but has nothing to compare.
    ASSERT_FALSE(want.empty());
    int shown = 0;
    for (size_t i = 0; i < std::max(want.size(), got.size()) && shown < 20; ++i) {
        const std::string w = i < want.size() ? want[i] : "<none>", g = i < got.size() ? got[i] : "<none>";
        if (w != g) {
            ADD_FAILURE() << "line " << i + 1 << "\n  recorded: " << w << "\n  now:      " << g;
            ++shown;
        }
    }
}

// Every command kind of the table is in the job (so that every class is
// asked), in the visible or the state list.
TEST(LHSElementAnswers, TheJobHoldsEveryKind) {
    AnswerJob j;
    ASSERT_TRUE(j.job.Cycle());
    std::set<int> kinds;
    for (SourceElementImpl* e : j.Elements()) kinds.insert(e->GetType());
    // Relies on the kinds being numbered without gaps from ZORP_SE_DRAWB up to ZORP_SE_NONE. A
    // kind added in between fails here until one of the texts uses it or it joins the exceptions
    // below.
    for (int k = ZORP_SE_DRAWB; k < ZORP_SE_NONE; ++k) {
        const auto kind = ZORP_SOURCE_ELEMENT_TYPE(k);
        // Kinds that make no element of their own.
        if (kind == ZORP_SE_PAGEBRK || kind == ZORP_SE_SETCOL || kind == ZORP_SE_SETGEP) continue;
        // EXPECT lets the loop go on, so one run names all the kinds that are absent.
        EXPECT_TRUE(kinds.count(k)) << ZORPSourceElementTypeToString(kind);
    }
}
