/*
 * Pins the unit factors to their exact rounding and the shared strings to their exact characters,
 * so that an innocent-looking edit of either fails here.
 */
#include "text/ZORPConstants.h"

#include <gtest/gtest.h>

TEST(Constants, UnitFactorsCarryTheirRounding) {
    EXPECT_DOUBLE_EQ(MMPerInch, 1 / 0.0393700787);
    // The factor is the inverse of a rounded number and lies about 2.6e-8 above 25.4. The others
    // share that rounding, such as 1440 * 0.0393700787 = 56.692913328 twips.
    EXPECT_NE(MMPerInch, 25.4);
    EXPECT_NEAR(MMPerInch, 25.400000025908, 1e-9);
    EXPECT_NEAR(TwipsPerMM, 56.692913328, 1e-9);
    EXPECT_NEAR(MMPerTwip, 0.017638888906881, 1e-15);
    EXPECT_NEAR(PointsPerMM, 2.8346456664, 1e-10);
    EXPECT_NEAR(MMPerPoint, 0.35277777813761, 1e-13);
}

TEST(Constants, StringsHoldTheirCharactersInOrder) {
    EXPECT_EQ(LineEndChars, "\n\r");
    EXPECT_EQ(DosLineEnd, "\r\n");
    EXPECT_EQ(NativeLineEnd, "\r\n");
    EXPECT_EQ(XmlLineEnd, "\r\n");
    EXPECT_EQ(CRLFMarker, "<CR><LF>");
    EXPECT_EQ(DosLineEndMarker, "<CR><LF>");
    EXPECT_EQ(CRLFHexEntities, "&#x0D;&#x0A;");
    EXPECT_EQ(InvalidFileNameChars.length(), 22u);
    EXPECT_EQ(InvalidXmlTagChars.length(), 33u);
    EXPECT_EQ(XmlSpecialChars, "&<>'\"\r\n");
    for (const char* c : {" ", "\t", "\r", "\n"}) EXPECT_TRUE(InvalidFileNameChars.Contains(c)) << c;
    for (const char* c : {" ", "@", "#", "%", "+", "="}) EXPECT_TRUE(InvalidXmlTagChars.Contains(c)) << c;
    // These are allowed in file names but not in XML tags, so the two sets can't be merged.
    for (const char* c : {"@", "#", "%", "+", "="}) EXPECT_FALSE(InvalidFileNameChars.Contains(c)) << c;
    EXPECT_TRUE(ZORPProgramSubDir.empty());
    EXPECT_EQ(ConfigKeyVizoDir, "qmfcdir");
    EXPECT_EQ(XmlHeaderFormat, "<?xml version='%s' encoding='%s'?>");
}
