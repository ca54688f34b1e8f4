/*
 * Tests how the wizard's settings blocks are made ready for use and reset. Preparing a master
 * block returns a copy in which displayed choices are cut down to their keywords and entries that
 * don't apply are emptied. The reset functions work in place and touch only part of a data block.
 */
#include "settings/WizSettings.h"

#include <gtest/gtest.h>

using namespace zorpwiz;

// The joined path is written into the held block as well as the copy; the cut keywords are in the
// copy alone. From "F1 Helvetica Bold" the index is the first word and the name the last. A media
// size of "None" empties the page width and height, and the type "None" becomes empty too, while
// the color stays.
TEST(WizSettings, PreparedMasterBlock) {
    MasterFileSettings held;
    held.units = "MM (millimeter)";
    held.orientation = "ILAND (inverse landscape)";
    held.filePath = "/work/jobs";
    held.fileName = "newjob.dbm";
    held.fontChoice = "F1 Helvetica Bold";
    held.fontColor = "/BLACK";
    held.mediaSize = "None";
    held.pageWidth = "2480";
    held.pageHeight = "3508";
    held.mediaType = "None";
    held.mediaColor = "White";
    held.formFolder = "/forms/";
    held.accelerateForm = true;

    const MasterFileSettings copy = PrepareMasterSettings(held);
    EXPECT_EQ(copy.units, "MM");
    EXPECT_EQ(copy.orientation, "ILAND");
    EXPECT_EQ(copy.filePath, "/work/jobs/newjob.dbm");
    EXPECT_EQ(held.filePath, "/work/jobs/newjob.dbm");
    EXPECT_EQ(held.units, "MM (millimeter)");  // only the copy is cut
    EXPECT_EQ(copy.fontIndex, "F1");
    EXPECT_EQ(copy.fontName, "Bold");
    EXPECT_EQ(copy.fontColor, "BLACK");
    EXPECT_EQ(copy.pageWidth, "");
    EXPECT_EQ(copy.pageHeight, "");
    EXPECT_EQ(copy.mediaType, "");
    EXPECT_EQ(copy.mediaColor, "White");
    EXPECT_EQ(copy.formFolder, "");  // no form: no folder, no acceleration
    EXPECT_FALSE(copy.accelerateForm);

    MasterFileSettings withForm;
    withForm.filePath = "/work/jobs/";
    withForm.fileName = "a.frm";
    withForm.formFilePath = "/forms/a.frm";
    withForm.formFolder = "/forms/";
    withForm.accelerateForm = true;
    // With a size other than "None" the entered page width survives.
    withForm.mediaSize = "Custom";
    withForm.pageWidth = "100";
    const MasterFileSettings prepared = PrepareMasterSettings(withForm);
    EXPECT_EQ(prepared.filePath, "/work/jobs/a.frm");  // no second separator
    EXPECT_EQ(prepared.formFolder, "/forms/");
    EXPECT_TRUE(prepared.accelerateForm);
    EXPECT_EQ(prepared.pageWidth, "100");
}

TEST(WizSettings, DuplexKeywordsAndResets) {
    EXPECT_EQ(DuplexKeywordFromChoice("Regular Duplex"), "DUPLEX_on");
    EXPECT_EQ(DuplexKeywordFromChoice("Tumble Duplex"), "TUMBLEDUPLEX_on");
    EXPECT_EQ(DuplexKeywordFromChoice("None"), "DUPLEX_off");
    // An empty choice counts as no duplex, so the result is still a keyword.
    EXPECT_EQ(DuplexKeywordFromChoice(""), "DUPLEX_off");

    DataFileSettings dbm;
    dbm.numRecords = 9;
    dbm.delimiterChar = ";";
    dbm.stripQuotes = true;
    dbm.sourceFilePath = "/kept";
    ResetDbmDataSettings(dbm);
    // Counts go back to 1, not 0; the source path is no part of the reset.
    EXPECT_EQ(dbm.numRecords, 1);
    EXPECT_EQ(dbm.delimiterChar, "");
    EXPECT_FALSE(dbm.stripQuotes);
    EXPECT_EQ(dbm.sourceFilePath, "/kept");

    DataFileSettings lm;
    lm.numPages = 7;
    lm.jdtFileName = "x.jdt";
    lm.patternPageNumber = true;
    ResetLineModeDataSettings(lm);
    EXPECT_EQ(lm.numPages, 1);
    EXPECT_EQ(lm.jdtFileName, "");
    EXPECT_FALSE(lm.patternPageNumber);
}
