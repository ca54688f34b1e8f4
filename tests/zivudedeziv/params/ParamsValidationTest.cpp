// OK checks of the job-parameter values: order, messages, fields and the
// /ScaleStep rewrite.
#include <gtest/gtest.h>

#include "params/ParamsValidation.h"

namespace {

int ParamsValidationKey(const char* key) { return params::FindParamKey(key); }

// Replaces the job's variables and colours by fixed rules: VARs is a string variable, VARi an
// integer variable, and a name starting with GR_ is a gradient.
ParamsValidationContext ValidationContext() {
    ParamsValidationContext ctx;
    for (const char* s : {"1", "(1)", "(2)"}) ctx.scaleStepChoices.Add(s);
    ctx.isStringVariable = [](const wxString& s) { return s == "VARs"; };
    ctx.isIntegerVariable = [](const wxString& s) { return s == "VARi"; };
    ctx.isGradientColor = [](const wxString& s) { return s.StartsWith("GR_"); };
    return ctx;
}

// The message for one checked key holding `value` ("" when it passes).
wxString Check(const char* key, const wxString& value) {
    ParamsValues v;
    v.present[ParamsValidationKey(key)] = true;
    v.values[ParamsValidationKey(key)] = value;
    const ParamsRefusal r = ValidateParamsValues(v, ValidationContext());
    // The refusal must name the key that was filled in, otherwise a matching message could come
    // from another check.
    if (r.refused) {
        EXPECT_EQ(r.key, ParamsValidationKey(key)) << key;
    }
    return r.refused ? r.message : wxString();
}

}  // namespace

// An empty message means that the value is accepted. Blank text is judged by key: a single space
// passes for /3DAngle but not for /PlotSymbol. For /AlignChar, 255.5 is a number outside 0 to 255
// and so out of range, while nan, inf and 0x10 are not accepted as numbers at all.
TEST(ParamsValidation, ValueRules) {
    struct Case {
        const char* key;
        const char* value;
        const char* message;
    } cases[] = {
        {"/3DAngle", " ", ""},
        {"/3DAngle", "", "3DAngle is checked but has no value"},
        {"/PlotSymbol", " ", "PlotSymbol is checked but Plot Symbol has no value"},
        {"/ScaleStep", "", "ScaleStep is checked but has no value"},
        {"/ScaleStep", "(5)", ""},
        {"/ScaleStep", "-5", "ScaleStep is checked but has an invalid value"},
        {"/ScaleStep", "(-5)", "ScaleStep is checked but has an invalid value"},
        {"/ScaleStep", "(5", "ScaleStep is checked but has an invalid value"},
        {"/ScaleStep", "+", "ScaleStep is checked but has an invalid value"},
        {"/ScaleStep", "()", "ScaleStep is checked but has an invalid value"},
        {"/ScaleStep", "VARs", ""},
        {"/AlignChar", "0", ""},
        {"/AlignChar", "255", ""},
        {"/AlignChar", "255.5", "AlignChar value is out of range"},
        {"/AlignChar", "-1", "AlignChar value is out of range"},
        {"/AlignChar", "12a", "AlignChar value is invalid"},
        {"/AlignChar", "nan", "AlignChar value is invalid"},
        {"/AlignChar", "inf", "AlignChar value is invalid"},
        {"/AlignChar", "0x10", "AlignChar value is invalid"},
        {"/AmPm", " [(AM) (PM)] ", ""},
        {"/AmPm", "(AM) (PM)", "AmPm parameter needs 2 strings inside [ ]"},
        {"/DaylightSaving", "[[1 2 3 4 5 6]]", ""},
        {"/DaysShort", "[(a)(b)(c)(d)(e)(f)]", "DaysShort parameter needs 7 strings inside [ ]"},
        {"/DefaultDate", "[2003 1 1 00 00 0 0]", ""},
        {"/TimeZone", "+60", ""},
        {"/TimeZone", "-300", ""},
        {"/TimeZone", "60.5", "TimeZone parameter needs an integer value (+- minutes from UTC)"},
        {"/TimeZone", "VARi", ""},
        {"/TimeZone", "\xAB" "tz\xBB", ""},
        {"/TimeZoneName", "[(CET) (CEST)]", ""},
        {"/3D", "", ""},
    };
    for (const Case& c : cases) {
        // Bytes are mapped one to one to characters, so the quote marks \xAB and \xBB around tz
        // arrive intact whatever the locale is.
        const wxString value = wxString::From8BitData(c.value);
        EXPECT_EQ(Check(c.key, value), c.message) << c.key << " " << c.value;
    }
}

TEST(ParamsValidation, ScaleStepNumberIsRewritten) {
    ParamsValues v;
    v.present[ParamsValidationKey("/ScaleStep")] = true;
    v.values[ParamsValidationKey("/ScaleStep")] = "5";
    EXPECT_FALSE(ValidateParamsValues(v, ValidationContext()).refused);
    // The validator changes the caller's object, so the values to write must be read after the
    // check: 5 has become (5).
    EXPECT_EQ(v.values[ParamsValidationKey("/ScaleStep")], "(5)");
}

TEST(ParamsValidation, ColoursTablesAndFields) {
    ParamsValues v;
    const int bg = ParamsValidationKey("/BGColor"), sep = ParamsValidationKey("/SliceSepColor");
    v.present[bg] = true;
    v.values[bg] = "GR_SUNSET";
    v.patterns[bg] = "P1";
    EXPECT_EQ(ValidateParamsValues(v, ValidationContext()).message,
              "If the Background color is a gradient, patterns are not allowed.");
    // Both texts are placeholders for no choice. With RED in place of the first, the missing
    // pattern no longer matters.
    v.values[bg] = "No Color";
    v.patterns[bg] = "No Pattern";
    EXPECT_EQ(ValidateParamsValues(v, ValidationContext()).message, "BGColor is checked but has no color or pattern.");
    v.values[bg] = "RED";
    EXPECT_FALSE(ValidateParamsValues(v, ValidationContext()).refused);

    v.present[sep] = true;
    v.values[sep] = "No Color";
    v.patterns[sep] = "No Pattern";
    v.present[ParamsValidationKey("/ColorTable")] = true;
    // Steps run in order: the empty colour table comes before the slice colour.
    EXPECT_EQ(ValidateParamsValues(v, ValidationContext()).message, "ColorTable is checked but has no colors or patterns");
    // Filling the table removes the earlier refusal, and the slice colour, wrong all along, is
    // reported next.
    v.colorTable.Add("RED");
    EXPECT_EQ(ValidateParamsValues(v, ValidationContext()).message, "SliceSepColor is checked but has no color or pattern.");
    // Clearing the mark is enough to end the refusal; the placeholder values stay in their slots
    // and are no longer looked at.
    v.present[sep] = false;

    v.present[ParamsValidationKey("/OMRconfig")] = true;
    v.omrConfig[0] = "1";
    v.omrConfig[1] = "2";
    // A single space counts as no value. Field 3 is empty too, but the first gap decides, so the
    // refusal points to index 2.
    v.omrConfig[2] = " ";
    const ParamsRefusal r = ValidateParamsValues(v, ValidationContext());
    EXPECT_EQ(r.message, "OMRconfig is checked but OMRconfig spacing has no value");
    EXPECT_EQ(r.field, 2);
    v.present[ParamsValidationKey("/OMRconfig")] = false;

    v.formatPresent = v.formatPCPresent = true;
    const ParamsRefusal f = ValidateParamsValues(v, ValidationContext());
    EXPECT_EQ(f.message, "A Format string is checked but has no value");
    EXPECT_EQ(f.formatBox, 0);
    // A format string belongs to no parameter key, so the key is -1 and formatBox tells which of
    // the two boxes is meant.
    EXPECT_EQ(f.key, -1);
    v.format = "#0";
    EXPECT_EQ(ValidateParamsValues(v, ValidationContext()).formatBox, 1);
}

TEST(ParamsValidation, WildcardForms) {
    // A star matches a run of characters, even an empty one, while brackets and parentheses stand
    // for themselves and must come in the order of the form.
    EXPECT_TRUE(MatchParamForm("[(a) (b)]", "[*(*)*(*)*]"));
    EXPECT_FALSE(MatchParamForm("[(a)]", "[*(*)*(*)*]"));
    EXPECT_TRUE(MatchParamForm("x[1]y", "*[*]*"));
    EXPECT_FALSE(MatchParamForm("x]y[", "*[*]*"));
    EXPECT_TRUE(MatchParamForm("", "*"));
    EXPECT_FALSE(MatchParamForm("", "[*]"));
    EXPECT_TRUE(MatchParamForm("[]", "[*]"));
    // A long text without a match ends promptly.
    EXPECT_FALSE(MatchParamForm(wxString('(', 10000), "[*(*)*(*)*(*)*(*)*(*)*(*)*(*)*]"));
}
