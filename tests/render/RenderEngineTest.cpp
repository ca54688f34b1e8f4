// Request handling of the render service against a stand-in interpreter.
#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/fileconf.h>
#include <wx/image.h>

#include <cstdio>

#include "FakeService.h"
#include "TestUtil.h"
#include "ZORPRendConfig.h"
#include "ZORPRenderEngine.h"

namespace {

// Checks the render engine without a real interpreter: records are parsed or executed directly,
// and the outcome is read from a fake service's notes, from reply files in a temporary folder and
// from the clipboard. A record is a line of fields split by "|": device, scale, resolution, width,
// height, a four-letter verb, then what the verb needs. The first tests take the parsing helpers
// and settings readers alone; the fixture's tests run whole requests and compare return value,
// reply and order of service calls. The engine unregisters its observer from the service when it
// is destroyed, so the service has to outlive it.
TEST(RenderRecord, NumbersAndFields) {
    // The scale falls back to 1.0 for text without a number, for zero, negative and non-finite
    // values, and for one as small as 0.0005. The integer takes leading digits and gives 0 where
    // there are none: "0.5x" is scale 0.5 but integer 0, while "80px" gives 80 for both.
    struct { const char* text; double scale; long integer; } cases[] = {
        {"1.0", 1.0, 1},      {"2.000000", 2.0, 2}, {"0", 1.0, 0},     {"abc", 1.0, 0},
        {"", 1.0, 0},         {"0.0005", 1.0, 0},   {"0.5x", 0.5, 0},  {" 72", 72.0, 72},
        {"-3", 1.0, -3},      {"nan", 1.0, 0},      {"inf", 1.0, 0},   {"80px", 80.0, 80},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(ZORPRenderScale(c.text), c.scale) << c.text;
        EXPECT_EQ(ZORPRenderLeadingInteger(c.text), c.integer) << c.text;
    }
    // Fields count from 1 and an empty one keeps its place, so TEMP is field 6 here. The last
    // field keeps its line end, and a field past the end reads as empty.
    const auto req = ZORPRenderRequest::Parse("a||c|d|e|TEMP|x|y\n");
    EXPECT_EQ(req.Field(2), "");
    EXPECT_EQ(req.Field(6), "TEMP");
    EXPECT_EQ(req.Field(8), "y\n");
    EXPECT_EQ(req.Field(9), "");
    // Rest returns what follows the given field with its separators intact, which lets a job's
    // code contain "|".
    EXPECT_EQ(req.Rest(6), "x|y\n");
    EXPECT_EQ(req.Rest(8), "");
    EXPECT_EQ(ZORPRenderRequest::Parse("x|x|x|x|x|PING").Rest(6), "");

    // A closing "\n" or "\r\n" is cut from a file name.
    EXPECT_EQ(ZORPRenderFileName("/tmp/out.bmp\n"), "/tmp/out.bmp");
    EXPECT_EQ(ZORPRenderFileName("/tmp/out.bmp\r\n"), "/tmp/out.bmp");
    // The bytes c3 a9 are valid UTF-8 and read as one character. A lone e9 is not, so there each
    // byte stands for the character of the same value.
    EXPECT_EQ(ZORPRenderFileName("/tmp/\xc3\xa9.bmp"), wxString::FromUTF8("/tmp/\xc3\xa9.bmp"));
    EXPECT_EQ(ZORPRenderFileName("/tmp/\xe9.bmp"), wxString::From8BitData("/tmp/\xe9.bmp"));
    EXPECT_EQ(ZORPRenderFileName("C:\\qmf\\a.lm"), "C:/qmf/a.lm");
}

// The program's numeric settings: a value that is not a whole number (or
// does not fit) gives the default; times stop at a year.
TEST(RenderSettings, NumbersSecondsAndTheClipboard) {
    struct {
        const char* text;  // null: the key is missing
        // The year's cap touches only the seconds: 9999999999 stays whole as a number but becomes
        // 365 * 24 * 3600 = 31536000 as a time. Negative values pass through both readers. The
        // expected number needs a 64-bit long.
        long number, seconds;
    } cases[] = {
        {nullptr, 7, 7},  {"", 7, 7},       {"abc", 7, 7},     {"12x", 7, 7},    {"1e3", 7, 7},
        {"1.5", 7, 7},    {" 30 ", 30, 30}, {"0", 0, 0},       {"-5", -5, -5},   {"+9", 9, 9},
        {"99999999999999999999", 7, 7},     {"9999999999", 9999999999L, 365L * 24 * 3600},
    };
    for (const auto& c : cases) {
        // Empty names and no style flags leave the config without a file behind it, so each case
        // sees just the key it wrote.
        wxFileConfig config(wxString(), wxString(), wxString(), wxString(), 0);
        if (c.text) config.Write("key", wxString(c.text));
        EXPECT_EQ(ZORPRendReadNumber(&config, "key", 7), c.number) << (c.text ? c.text : "(missing)");
        EXPECT_EQ(ZORPRendReadSeconds(&config, "key", 7), c.seconds) << (c.text ? c.text : "(missing)");
    }
    EXPECT_EQ(ZORPRendReadNumber(nullptr, "key", 7), 7);
    // The switch goes by digits, not words: "10" turns the clipboard on as "1" does, while "yes"
    // leaves it off.
    for (const auto& [text, clipboard] : {std::pair("1", true), std::pair("10", true), std::pair("0", false),
                                          std::pair("yes", false), std::pair("", false)}) {
        wxFileConfig config(wxString(), wxString(), wxString(), wxString(), 0);
        config.Write("use_clipboard", wxString(text));
        EXPECT_EQ(ZORPRendUsesClipboard(&config), clipboard) << text;
    }
}

// Holds what an engine works on. A test keeps its engine in a local variable, so the engine goes
// before these members do; its handlers capture the fixture and its end calls into the service.
class RenderEngineTest : public testing::Test {
protected:
    // Just the expected path; nothing is created here.
    void SetUp() override { replyFile = dir.Join("temp/_rend.bmp"); }
    // "*" stands for the test's own temporary folder, which keeps the empty string free to mean
    // that there is no install folder.
    std::unique_ptr<ZORPRenderEngine> Make(bool clipboard = false, const wxString& vsdir = "*") {
        auto e = std::make_unique<ZORPRenderEngine>(&service, vsdir == "*" ? wxString(dir.Path()) : vsdir,
                                                    clipboard);
        e->SetExitHandler([this] { ++exits; });
        e->SetRestartHandler([this] {
            ++restarts;
            // Read at the time of the call, so a test can change the outcome between two requests
            // to the same engine.
            return restartWorks;
        });
        return e;
    }
    // Searches all calls so far, so it stays true once an earlier request has set parameters.
    bool ParamsSet() const {
        return std::find(service.calls.begin(), service.calls.end(), "SetRenderParameters") != service.calls.end();
    }
    // A file that is missing or no bitmap gives an image whose IsOk is false; callers check that
    // before they read pixels.
    static wxImage Load(const std::string& path) {
        wxImage img;
        img.LoadFile(path, wxBITMAP_TYPE_BMP);
        return img;
    }

    zorptest::TempDir dir;
    std::string replyFile;
    FakeService service;
    int exits = 0, restarts = 0;
    bool restartWorks = true;
};

TEST_F(RenderEngineTest, ControlVerbsSetNoRenderParameters) {
    auto engine = Make();
    EXPECT_EQ(engine->GetReplyFile(), wxString(replyFile));
    EXPECT_TRUE(engine->Execute("x|x|x|x|x|PING"));
    EXPECT_TRUE(engine->Execute("x|x|x|x|x|RSET"));
    EXPECT_TRUE(engine->Execute("x|x|x|x|x|EXIT"));
    EXPECT_TRUE(engine->Execute("x|x|x|x|x|RSTR"));
    // The handler still runs and is counted, which makes two restarts below, but its false result
    // becomes the request's.
    restartWorks = false;
    EXPECT_FALSE(engine->Execute("x|x|x|x|x|RSTR"));
    EXPECT_FALSE(ParamsSet());
    // No interpreter was started: there was none to reset.
    EXPECT_EQ(std::count(service.calls.begin(), service.calls.end(), "Reset"), 0);
    // TEMP runs a job and so starts the interpreter; only then does RSET have something to reset.
    ASSERT_TRUE(engine->Execute("mswindll|1.0|72|8|8|TEMP|x\n"));
    EXPECT_TRUE(engine->Execute("x|x|x|x|x|RSET"));
    EXPECT_EQ(std::count(service.calls.begin(), service.calls.end(), "Reset"), 1);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(restarts, 2);
}

size_t CountOf(const std::vector<std::string>& calls, const char* name) {
    return size_t(std::count(calls.begin(), calls.end(), name));
}

// The interpreter starts with the first request that runs a job, before its
// render parameters are set, and once only; a start file's error is no part
// of that request.
TEST_F(RenderEngineTest, InterpreterStartsWithTheFirstRequestThatRuns) {
    auto engine = Make();
    // None of these runs a job. PGXY and the unknown verb do set render parameters, yet even that
    // must not start the interpreter.
    for (const char* record : {"x|x|x|x|x|PING", "x|x|x|x|x|PGXY", "x|x|x|x|x|NOPE", "x|x|x|x|x|RSET"})
        engine->Execute(record);
    EXPECT_EQ(CountOf(service.calls, "Start"), 0u);
    EXPECT_FALSE(engine->IsInterpreterStarted());

    // Each verb gets a fresh service and engine, because a start happens once per engine and an
    // earlier verb would hide it.
    for (const char* verb : {"TEMP", "FILE", "RC2F", "RF2B", "RF2F"}) {
        FakeService fresh;
        fresh.startError = true;
        ZORPRenderEngine other(&fresh, dir.Path(), false);
        const std::string out = dir.Join("o.bmp");
        // The path is given twice so that one record suits each verb: FILE, RC2F and RF2F read a
        // name and then a source, RF2B a file and then a page, TEMP takes both as code.
        EXPECT_TRUE(other.Execute(std::string("mswindll|1.0|72|8|8|") + verb + "|" + out + "|" + out + "\n")) << verb;
        // Ends the test before the two index accesses below could read past the list.
        ASSERT_GE(fresh.calls.size(), 2u) << verb;
        EXPECT_EQ(fresh.calls[0], "Start") << verb;
        EXPECT_EQ(fresh.calls[1], "SetRenderParameters") << verb;
        EXPECT_TRUE(other.IsInterpreterStarted());
        other.Execute(std::string("mswindll|1.0|72|8|8|") + verb + "|" + out + "|" + out + "\n");
        EXPECT_EQ(CountOf(fresh.calls, "Start"), 1u) << verb;
    }
}

// After the idle time the interpreter ends; the next request starts it
// again and gets the same result; no idle time, or none passed: it stays.
TEST_F(RenderEngineTest, IdleInterpreterEndsAndTheNextRequestStartsItAgain) {
    using namespace std::chrono_literals;
    auto engine = Make();
    int starts = 0;  // the memory limit is set from each start
    engine->SetStartHandler([&] { ++starts; });
    // The time is passed in, so an hour can go by without waiting.
    EXPECT_FALSE(engine->EndIdleInterpreter(ZORPRenderEngine::Clock::now() + 1h));  // never started
    ASSERT_TRUE(engine->Execute("mswindll|1.0|72|30|20|TEMP|(x) SHL\n"));
    const std::string first = zorptest::ReadFile(replyFile);
    ASSERT_FALSE(first.empty());
    EXPECT_FALSE(engine->EndIdleInterpreter(ZORPRenderEngine::Clock::now() + 1h));  // no idle time set

    engine->SetInterpreterIdleTime(60s);
    // Taken after the request, so the engine's own last use is no later than this: 61 s from here
    // is surely more than the 60 s allowed, and 30 s is well within them.
    const auto used = ZORPRenderEngine::Clock::now();
    EXPECT_FALSE(engine->EndIdleInterpreter(used + 30s));
    EXPECT_EQ(CountOf(service.calls, "EndInterpreter"), 0u);
    EXPECT_TRUE(engine->EndIdleInterpreter(used + 61s));
    EXPECT_FALSE(engine->IsInterpreterStarted());
    EXPECT_FALSE(engine->EndIdleInterpreter(used + 62s));  // ended once
    EXPECT_EQ(CountOf(service.calls, "EndInterpreter"), 1u);

    // A reset of an ended interpreter starts nothing; the next render does.
    EXPECT_TRUE(engine->Execute("x|x|x|x|x|RSET"));
    EXPECT_EQ(CountOf(service.calls, "Reset"), 0u);
    // Removed so that the comparison below can succeed only if the second render writes the file
    // again.
    std::remove(replyFile.c_str());
    ASSERT_TRUE(engine->Execute("mswindll|1.0|72|30|20|TEMP|(x) SHL\n"));
    EXPECT_EQ(CountOf(service.calls, "Start"), 2u);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(zorptest::ReadFile(replyFile), first);
    // The idle time counts again from that request.
    EXPECT_FALSE(engine->EndIdleInterpreter(ZORPRenderEngine::Clock::now() + 30s));
}

TEST_F(RenderEngineTest, UnknownVerbFailsAfterSettingParameters) {
    auto engine = Make();
    EXPECT_FALSE(engine->Execute("x|x|x|x|x|NOPE"));
    // Parameters go to the service before the verb is looked at, so even a failed request changes
    // them. The "x" fields arrive as scale 1.0 and width 0.
    EXPECT_TRUE(ParamsSet());
    EXPECT_EQ(service.device, "x");
    EXPECT_DOUBLE_EQ(service.scale, 1.0);
    EXPECT_EQ(service.width, 0);
    EXPECT_FALSE(engine->Execute("mswindll|1.0|72|80|40|TEM"));  // three letters are no verb
    EXPECT_FALSE(engine->Execute(""));
}

TEST_F(RenderEngineTest, TempRendersTheRestIntoTheReplyFile) {
    auto engine = Make();
    int ticks = 0;
    // Ticks travel from the service through the engine's observer to this handler, one call for
    // each of the three.
    engine->GetObserver().SetTickHandler([&] { ++ticks; });
    service.ticks = 3;
    // Longer verbs count by their first four letters; the code keeps its "|".
    ASSERT_TRUE(engine->Execute("mswindll|0|72|80|40|TEMPORARY|(a|b) SHL\n"));
    EXPECT_EQ(service.device, "mswindll");
    EXPECT_DOUBLE_EQ(service.scale, 1.0);
    EXPECT_EQ(service.resolution, 72);
    EXPECT_EQ(service.width, 80);
    EXPECT_EQ(service.height, 40);
    EXPECT_EQ(service.code, "(a|b) SHL\n");
    // A TEMP record has no page field; code is run with page 1.
    EXPECT_EQ(service.page, 1);
    EXPECT_EQ(ticks, 3);
    wxImage img = Load(replyFile);
    ASSERT_TRUE(img.IsOk());
    EXPECT_EQ(img.GetWidth(), 80);
    EXPECT_EQ(img.GetHeight(), 40);
    EXPECT_EQ(img.GetRed(40, 20), 255);
    EXPECT_EQ(img.GetGreen(40, 20), 0);

    // Byte strings pass unchanged: guillemets and other 8-bit bytes.
    ASSERT_TRUE(engine->Execute("mswindll|1.0|72|8|8|TEMP|(\xAB" "v\xBB)\n"));
    EXPECT_EQ(service.code, wxString::From8BitData("(\xAB" "v\xBB)\n"));
}

TEST_F(RenderEngineTest, FailedRenderLeavesTheReplyFile) {
    auto engine = Make();
    ASSERT_TRUE(zorptest::MakeDirs(dir.Join("temp")));
    // A marker: if it is still there at the end, none of the failed requests wrote to the file.
    ASSERT_TRUE(zorptest::WriteFile(replyFile, "old"));
    // The fake delivers a bitmap before the error, so the engine must not save a picture until the
    // run's outcome is known.
    service.reportError = true;
    EXPECT_FALSE(engine->Execute("mswindll|1.0|72|80|40|TEMP|100 200 MOVETO\n"));
    service.reportError = false;
    // Here the run itself returns 0 and reports no error. The service still holds the picture of
    // the run before, so success has to depend on a bitmap from this run.
    service.produceBitmap = false;
    EXPECT_FALSE(engine->Execute("mswindll|1.0|72|80|40|TEMP|x\n"));
    EXPECT_FALSE(engine->Execute("mswindll|1.0|72|80|40|RF2B|/a.lm|1"));
    EXPECT_EQ(zorptest::ReadFile(replyFile), "old");
}

TEST_F(RenderEngineTest, FileVerbs) {
    auto engine = Make();
    const std::string out = dir.Join("out.bmp");
    service.colour = *wxBLUE;
    ASSERT_TRUE(engine->Execute("mswindll|1.0|72|30|20|FILE|" + out + "|(x) SHL\n"));
    EXPECT_EQ(service.code, "(x) SHL\n");
    wxImage img = Load(out);
    ASSERT_TRUE(img.IsOk());
    EXPECT_EQ(img.GetSize(), wxSize(30, 20));
    EXPECT_EQ(img.GetBlue(0, 0), 255);

    // A file that cannot be written is a failed request.
    EXPECT_FALSE(engine->Execute("mswindll|1.0|72|30|20|FILE|" + dir.Join("no/such/dir.bmp") + "|x\n"));

    // Cleared so that the exact list below covers RC2F alone. It has no "Start", since the FILE
    // request above already started the interpreter, and it shows that the output file is set
    // before the code runs.
    service.calls.clear();
    ASSERT_TRUE(engine->Execute("tiffg4|1.0|72|612|792|RC2F|/tmp/o3.tif|(x) SHL\n"));
    EXPECT_EQ(service.device, "tiffg4");
    EXPECT_EQ(service.outputFile, "/tmp/o3.tif");
    EXPECT_EQ(service.code, "(x) SHL\n");
    EXPECT_EQ(service.calls, (std::vector<std::string>{"SetRenderParameters", "SetOutputFile", "RunCode"}));

    // The record's line end is no part of the input file's name.
    ASSERT_TRUE(engine->Execute("tiffg4|1.0|72|612|792|RF2F|/tmp/o4.tif|/qmf/demo/billb.lm\n"));
    EXPECT_EQ(service.outputFile, "/tmp/o4.tif");
    EXPECT_EQ(service.file, "/qmf/demo/billb.lm");
    // RF2F has no page field either, and passes page 1.
    EXPECT_EQ(service.page, 1);
    service.reportError = true;
    EXPECT_FALSE(engine->Execute("tiffg4|1.0|72|612|792|RF2F|/tmp/o4.tif|/qmf/demo/billb.lm\n"));
}

TEST_F(RenderEngineTest, RenderFilePageToBitmap) {
    auto engine = Make();
    // Only "|" splits fields, so the space in the path survives; the field after the path is the
    // page.
    ASSERT_TRUE(engine->Execute("mswindll|2.000000|72|10|20|RF2B|/jobs/a b.lm|3"));
    EXPECT_EQ(service.file, "/jobs/a b.lm");
    EXPECT_EQ(service.page, 3);
    EXPECT_DOUBLE_EQ(service.scale, 2.0);
    EXPECT_TRUE(Load(replyFile).IsOk());
}

TEST_F(RenderEngineTest, PageSizeGoesToTheReplyFile) {
    auto engine = Make();
    // Swapped against the fake's defaults, so the reply can only match if both values come from
    // the service in the right order.
    service.lastWidth = 792;
    service.lastHeight = 612;
    EXPECT_TRUE(engine->Execute("x|x|x|x|x|PGXY"));
    EXPECT_TRUE(ParamsSet());
    EXPECT_EQ(zorptest::ReadFile(replyFile), "792|612");
}

TEST_F(RenderEngineTest, NoInstallFolderWritesNothing) {
    // An empty folder, unlike "*", reaches the engine as it is.
    auto engine = Make(false, wxString());
    EXPECT_TRUE(engine->GetReplyFile().empty());
    // The render fails as its bitmap has nowhere to go, whereas PGXY below still reports success.
    EXPECT_FALSE(engine->Execute("mswindll|1.0|72|80|40|TEMP|x\n"));
    EXPECT_TRUE(engine->Execute("x|x|x|x|x|PGXY"));
}

TEST_F(RenderEngineTest, NoInterpreter) {
    // With a null service the engine answers PING by itself, refuses a render, and gives 0|0 as
    // the page size.
    ZORPRenderEngine engine(nullptr, dir.Path(), false);
    EXPECT_TRUE(engine.Execute("x|x|x|x|x|PING"));
    EXPECT_FALSE(engine.Execute("mswindll|1.0|72|80|40|TEMP|x\n"));
    EXPECT_TRUE(engine.Execute("x|x|x|x|x|PGXY"));
    EXPECT_EQ(zorptest::ReadFile(replyFile), "0|0");
}

TEST_F(RenderEngineTest, ClipboardReplies) {
    auto engine = Make(true);
    ASSERT_TRUE(engine->UsesClipboard());
    ASSERT_TRUE(engine->Execute("mswindll|1.0|72|16|12|TEMP|x\n"));
    ASSERT_TRUE(wxTheClipboard->Open());
    wxBitmapDataObject bmp;
    // The checks between Open and Close do not end the test on failure, so the clipboard is closed
    // in any case.
    EXPECT_TRUE(wxTheClipboard->IsSupported(wxDF_BITMAP));
    EXPECT_TRUE(wxTheClipboard->GetData(bmp));
    wxTheClipboard->Close();
    EXPECT_EQ(bmp.GetBitmap().GetSize(), wxSize(16, 12));

    EXPECT_TRUE(engine->Execute("x|x|x|x|x|PGXY"));
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTextDataObject text;
    EXPECT_TRUE(wxTheClipboard->GetData(text));
    wxTheClipboard->Close();
    EXPECT_EQ(text.GetText(), "612|792");
    EXPECT_FALSE(wxFileExists(replyFile));
    // Give up the ownership, so a later test in this process starts clean.
    if (wxTheClipboard->Open()) {
        wxTheClipboard->Clear();
        wxTheClipboard->Close();
    }
}

TEST_F(RenderEngineTest, ObserverIsUnregisteredWithTheEngine) {
    {
        // The inner block destroys the engine while the service lives on, so the pointer can be
        // looked at afterwards.
        auto engine = Make();
        EXPECT_NE(service.observer, nullptr);
    }
    EXPECT_EQ(service.observer, nullptr);
}

}  // namespace
