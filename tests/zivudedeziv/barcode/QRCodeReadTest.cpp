// The QRCODE command read back, without a display.
#include "barcode/BarcodeQRCodeCommand.h"
#include "SmedTestSupport.h"

namespace {

// Reads QRCODE commands into QRCodeSettings without opening the dialog. At prepares a request with
// the caret inside the last QRCODE of a text, and ReadQRCodeCommand fills the settings while the
// request records the message boxes it raises. One test covers commands that are read, with or
// without a warning, and the other covers commands that are refused with a false result.
class QRCodeReadTest : public SmedTest {
protected:
    // The prepared request is kept in the fixture, because the caller gets a reference into it.
    // The next call replaces it, so a reference should not be used beyond that.
    RecordingRequest& At(const wxString& text) {
        p = Prepare(text, int(text.rfind("QRCODE")) + 2);
        return *p.request;
    }
    Prepared p;
};

}  // namespace

TEST_F(QRCodeReadTest, SettingsAndWarnings) {
    // Which duplicate wins depends on the key: the first /AC and the first /SAppend are kept, but
    // the last /QRver. Values out of range are still read, so version 41 reaches the settings
    // along with its warning.
    struct Case {
        const char* text;
        // Four parts split by bars: text, numeric data, options, placement. In the first case
        // these are (Hello), (123), v5 e3 and 100 0 22, the scale being the factor 1 as a
        // percentage.
        const char* read;     // fields read
        const char* message;  // the first box, "" for none
    } cases[] = {
        {"[/AC (Hello) /NC (123)] [/QRver 5 /ELevel 3] 1 0 22 QRCODE", "(Hello)|(123)|v5 e3|100 0 22", ""},
        {"X [/AC (Hi)] QRCODE", "(Hi)|||", ""},
        {"X [/AC (one) /AC (two)] QRCODE", "(one)|||",
         "Duplicate /AC string found.\n\nDuplicate or invalid keys will be ignored.\nInvalid values may appear in the "
         "dialog box.\n"},
        {"X [/AC (a)] [/QRver 2 /QRver 3] QRCODE", "(a)||v3|",
         "Duplicate /QRver value found.\n\nDuplicate or invalid keys will be ignored.\nInvalid values may appear in "
         "the dialog box.\n"},
        {"X [/AC (a)] [/QRver 41] QRCODE", "(a)||v41|",
         "The /QRver value of '41' is invalid.\n\nDuplicate or invalid keys will be ignored.\nInvalid values may "
         "appear in the dialog box.\n"},
        {"X [/AC (a)] [/SAppend [5]] QRCODE", "(a)||sa5/5|",
         "The /SAppend value of '[5]' is invalid.\n\nDuplicate or invalid keys will be ignored.\nInvalid values may "
         "appear in the dialog box.\n"},
        {"X [/AC (a)] [/SAppend [1 2] /SAppend [3 4]] QRCODE", "(a)||sa1/2|",
         "Duplicate /SAppend value found.\n\nDuplicate or invalid keys will be ignored.\nInvalid values may appear "
         "in the dialog box.\n"},
        {"X [/AC (a)] [/MPattern [1 9]] QRCODE", "(a)||mp1 9|",
         "The /MPattern value of '1 9' is invalid.\n\nDuplicate or invalid keys will be ignored.\nInvalid values may "
         "appear in the dialog box.\n"},
        {"X [/QRver 2] QRCODE", "||v2|", "At least one data string must be specified.\n"},
        {"X [/AC (a)] word 1 0 22 QRCODE", "(a)|||100 0 22", "Unrecognized parameters:  word\n"},
        {"X [/AC (a)] 1.5 0 7 QRCODE", "(a)|||150 0 0", "The 'Align' value '7' is invalid."},
        {"X [/AC (a)] 0 QRCODE", "(a)|||",
         "A Scale, Rotate, or Align parameter is missing or out of range.\n\nAll Scale, Rotate, and Align parameters "
         "will be ignored.\n"},
    };
    for (const Case& c : cases) {
        RecordingRequest& r = At(wxString(c.text) + "\n");
        QRCodeSettings s;
        // A warning doesn't stop the read: the result is true even when a box was raised.
        ASSERT_TRUE(ReadQRCodeCommand(r, "QRCODE", s)) << c.text;
        wxString options;
        // An option is listed only if its given flag is set, so a default value can't pass for one
        // that was read.
        if (s.versionGiven) options << " v" << s.version;
        if (s.errorLevelGiven) options << " e" << s.errorLevel;
        if (s.appendGiven) options << " sa" << s.appendPosition << "/" << s.appendTotal;
        if (s.maskPatternGiven) options << " mp" << s.maskPattern;
        wxString placement;
        // With 1.5 0 7 the bad alignment falls back to 0 and the rest is kept, giving 150 0 0. A
        // lone 0 drops the whole placement.
        if (s.placementGiven) placement << s.scale << " " << s.rotation << " " << s.alignment;
        // Trim(false) takes the leading blank off the option list.
        EXPECT_EQ(s.text + "|" + s.numeric + "|" + options.Trim(false) + "|" + placement, c.read) << c.text;
        if (*c.message) {
            ASSERT_GE(r.boxes.size(), 1u) << c.text;
            EXPECT_EQ(r.boxes[0].text, c.message) << c.text;
        } else {
            EXPECT_TRUE(r.boxes.empty()) << c.text;
        }
        // The replaced text starts at the first array (X stays).
        EXPECT_EQ(r.m_replaceStart, wxString(c.text).StartsWith("X") ? 2 : 0) << c.text;
    }
}

// Strings and options in one array are refused in either order. An option array alone is refused
// too, although the same array after X is read with a warning in the test above.
TEST_F(QRCodeReadTest, Refusals) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"QRCODE", "Error in Command Parameters."},
        {"X Y QRCODE", "Error in Command Parameters."},
        {"[/AC (a) /QRver 2] QRCODE", "String and option values can not appear in the same list."},
        {"[/QRver 2 /AC (a)] QRCODE", "String and option values can not appear in the same list."},
        {"[/QRver 2] QRCODE", "Error in Command Parameters."},
    };
    for (const Case& c : cases) {
        RecordingRequest& r = At(wxString(c.text) + "\n");
        QRCodeSettings s;
        EXPECT_FALSE(ReadQRCodeCommand(r, "QRCODE", s)) << c.text;
        ASSERT_GE(r.boxes.size(), 1u) << c.text;
        // The refusal is looked for in the last box, and by its beginning, so further text may
        // follow it.
        EXPECT_TRUE(r.boxes.back().text.StartsWith(c.message)) << c.text << ": " << r.boxes.back().text;
    }
}
