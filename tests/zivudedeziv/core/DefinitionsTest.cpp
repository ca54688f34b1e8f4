// Definition files, the edit request's construction and derived lists, the
// job-information records and the custom colour names.
#include "SmedTestSupport.h"

#include "keys/ZORPColorLists.h"
#include "core/ZivudEdezivShared.h"

namespace {

// Returns a copy of the shared list, so a test can keep it as a snapshot and compare it after
// another handler has loaded and gone.
wxArrayString Settings() { return DefinitionSettings; }

}  // namespace

// The list has three fixed places: the SETNMP value, the SETDBSEP value and the SETFTSW pair. A
// command that is absent or not accepted leaves the default in its place.
TEST_F(SmedTest, DefinitionSettingsFollowTheOrderRule) {
    struct Case {
        const char* def;
        const char* nmp;
        const char* dbsep;
        const char* ftsw;
    };
    // A SETNMP that comes after SETDBSEP is passed over, so the third file keeps %%QMF. In the
    // fourth, the first SETNMP stands in a comment and %%YY counts. A SETFTSW flag of 0 gives the
    // same "//:1" as a file without the command.
    const Case cases[] = {
        {"(%%AB) SETNMP (;) SETDBSEP (//) 2 SETFTSW", "%%AB", "(;)", "//:2"},
        {"(//) 0 SETFTSW", "%%QMF", "(:)", "//:1"},
        {"(;) SETDBSEP (%%AB) SETNMP", "%%QMF", "(;)", "//:1"},
        {"% (%%XX) SETNMP\n(%%YY) SETNMP", "%%YY", "(:)", "//:1"},
        {"", "%%QMF", "(:)", "//:1"},
        {"(%%AB) SETNMP (;)", "%%AB", "(:)", "//:1"},  // unfinished: default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.def);
        Write("src/qmf.def", c.def);
        TextRightClickHandler h(nullptr, nullptr, config.get());
        h.LoadDefinitions("", QmfDir());
        // Stops the case before the indexing below can run past a shorter list. The size is still
        // three in the last round, so loads do not pile up entries from earlier handlers.
        ASSERT_EQ(DefinitionSettings.size(), 3u);
        EXPECT_EQ(DefinitionSettings[0], c.nmp);
        EXPECT_EQ(DefinitionSettings[1], c.dbsep);
        EXPECT_EQ(DefinitionSettings[2], c.ftsw);
    }
}

TEST_F(SmedTest, SearchPathsAreReadReversedAndASecondHandlerChangesNothing) {
    // On disk each path ends in a single backslash right before its closing parenthesis. The
    // expected entries show that this backslash does not escape the parenthesis; otherwise the two
    // paths would run together.
    Write("src/zedoda.run", "% paths\n[ (C:\\forms\\) (D:\\forms\\) ] SETFPATH\n[ (/img/) ] SETIPATH\n");
    Write("src/qmf.def", "(%%AB) SETNMP");
    Handler();
    ASSERT_EQ(SearchPaths.size(), 2u);
    // An entry is the command name followed by the array's strings, last one first: C then D in
    // the file becomes D then C here.
    EXPECT_EQ(SearchPaths[0], "SETFPATH (D:\\forms\\) (C:\\forms\\)");
    EXPECT_EQ(SearchPaths[1], "SETIPATH (/img/)");
    const wxArrayString settings = Settings();
    {
        // The inner scope makes the second handler's destructor run before the checks that follow
        // it, so they cover its destruction as well as its load.
        TextRightClickHandler second(nullptr, nullptr, config.get());
        second.LoadDefinitions("", QmfDir());
        EXPECT_EQ(SearchPaths.size(), 2u);
        EXPECT_EQ(Settings(), settings);
    }
    // The first handler's data outlives the second.
    EXPECT_EQ(BarSampleCells.size(), 128u);
    EXPECT_EQ(Settings(), settings);
}

TEST_F(SmedTest, MissingLibraryGivesDefaultsOnly) {
    config->Write("qmfdir", "/nonexistent/qmf");
    TextRightClickHandler h(nullptr, nullptr, config.get());
    h.LoadDefinitions("", "/nonexistent/qmf");
    EXPECT_TRUE(SearchPaths.empty());
    // CLIP is built in rather than read from a file, so it heads the names and the definitions
    // even without a library.
    EXPECT_EQ(h.m_gepNames, "CLIP\n");
    EXPECT_EQ(h.m_gepDefinitions, "CLIP 2 BLACK 0 WHITE SETGEP\n");
    EXPECT_TRUE(h.m_batNames.empty());
    EXPECT_TRUE(h.m_fontList.StartsWith("//~REG   Regular font of current family\n"));
    EXPECT_EQ(h.m_fontList.Freq('\n'), 5u);
    EXPECT_EQ(h.m_systemVariables.size(), 36u);
    EXPECT_EQ(h.m_systemVariables[0], "BPCOUNT  integertype");
    EXPECT_EQ(h.m_dateTimeVariables[0], "D_DWL    Day(Sunday,Monday...)");
    EXPECT_EQ(h.m_xmlVariables.size(), 7u);
}

TEST_F(SmedTest, SampleCellsRunFourToARowInGroupsOfFourRows) {
    Handler();
    ASSERT_EQ(BarSampleCells.size(), 128u);
    EXPECT_EQ(PieSampleCells.size(), 96u);
    EXPECT_EQ(CurveSampleCells.size(), 16u);
    EXPECT_TRUE(ParetoSampleCells.empty());
    // Cells are 223 wide and 169 high. Columns touch (5 + 223 = 228), while rows vary: 7 + 169 =
    // 176, but the third starts at 346, one past the second's bottom of 345. After four rows the
    // gap is 20: 515 + 169 = 684, and the next group starts at 704.
    const struct {
        int index, left, top;
    } cells[] = {{0, 5, 7}, {1, 228, 7}, {4, 5, 176}, {8, 5, 346}, {12, 5, 515}, {16, 5, 704}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.index);
        const SampleCell& cell = BarSampleCells[size_t(c.index)];
        EXPECT_EQ(cell.left, c.left);
        EXPECT_EQ(cell.top, c.top);
        EXPECT_EQ(cell.right - cell.left, 223);
        EXPECT_EQ(cell.bottom - cell.top, 169);
    }
}

TEST_F(SmedTest, GEPBATAndEncodingFilesFillTheNameLists) {
    // SETCOL with six numbers puts GR in the GEP list, while PLAIN with three stays out of it.
    // DOTS goes to the patterns because of SETPAT, and neither the plain def nor the unfinished
    // last entry is listed.
    Write("src/qmf.gep",
          "/BOX1 2 BLACK 0 WHITE SETGEP\n/DOTS 1 2 3 SETPAT\n/GR [1 2 3 4 5 6] SETCOL\n/PLAIN [1 0 0] SETCOL\n"
          "/X 1 def\n/UNFINISHED 1 2");
    // Only a name with a closed array and SETBAT counts: UNDLG and UNDLR have no array of their
    // own, and OPEN's never ends.
    Write("src/qmf.bat", "/B1 [ 1 2 ] SETBAT /UNDLG /UL [ 3 ] SETBAT /UNDLR /OPEN [ 1 ");
    Write("src/qmf.def", "(%%QMF) SETNMP (fonts.enc) 0 SETENCODING");
    // The SUBSTFONT entry S gives no line. Names shorter than six characters are padded to six
    // before the separating blank, and LONGNAME is kept whole.
    Write("encoding/fonts.enc", "/STARTFF /F1 /Courier /LONGNAME /Helvetica /S SUBSTFONT /ENDFF");
    TextRightClickHandler& h = Handler();
    EXPECT_EQ(h.m_gepNames, "CLIP\nBOX1\nGR\n");
    EXPECT_EQ(h.m_gepDefinitions, "CLIP 2 BLACK 0 WHITE SETGEP\nBOX1 2 BLACK 0 WHITE SETGEP\nGR [1 2 3 4 5 6] SETCOL\n");
    EXPECT_EQ(h.m_patternNames, "DOTS\n");
    EXPECT_EQ(h.m_batNames, "B1\nUL\n");
    EXPECT_TRUE(h.m_fontList.EndsWith("2 F1     Courier\n2 LONGNAME Helvetica\n")) << h.m_fontList;
}

TEST_F(SmedTest, LargeFontRuleAndLineEnds) {
    // A character height of 16 is enough by itself, and so is a caption of 30. A caption of 31
    // raises the extra width from 20 to 27, while 15 with 29 stays just below both limits.
    const struct {
        int charHeight, caption;
        bool large;
        int extra;
    } fonts[] = {{16, 20, true, 20}, {13, 30, true, 20}, {13, 31, true, 27}, {15, 29, false, 0}, {13, -1, false, 0}};
    for (const auto& f : fonts) {
        const LargeFontMeasure m = ComputeLargeFont(f.charHeight, f.caption);
        EXPECT_EQ(m.large, f.large) << f.charHeight << " " << f.caption;
        EXPECT_EQ(m.extra, f.extra) << f.charHeight << " " << f.caption;
    }
    EXPECT_EQ(LineEndForMode(1), "\n");
    EXPECT_EQ(LineEndForMode(2), "\r\n");
    EXPECT_EQ(LineEndForMode(3), "\r");
    EXPECT_EQ(LineEndForMode(0), "");
    EXPECT_EQ(LineEndForMode(4), "");
    // Height and caption both qualify here, and the caption's larger width of 27 is the one used.
    EditRequest r(&Handler(), 8, 16, 31);
    EXPECT_TRUE(r.m_largeFont);
    EXPECT_EQ(r.m_extraWidth, 27);
    EXPECT_EQ(r.m_language, "en");
    EXPECT_EQ(r.m_lastChartType, -1);
    EXPECT_FALSE(r.m_isWindows2000);
    EXPECT_EQ(r.m_replaceEnd, -1);
    EXPECT_EQ(r.m_replaceLength, 0);
}

TEST_F(SmedTest, DerivedListsAreBuiltOncePerProcessAndRebuiltWhole) {
    Write("src/qmf.gep", "/Red 1 0 0 SETCOL\n/Blue [0 0 1] def\n/DOTS 1 SETPAT\n");
    config->Write("language", "de");
    TextRightClickHandler& h = Handler();
    { EditRequest first(&h, 8, 13, 20); }
    EditRequest second(&h, 8, 13, 20);
    EXPECT_EQ(second.m_language, "de");
    EXPECT_EQ(second.m_listedKeywords.size(), 17u);
    EXPECT_EQ(second.m_listedKeywords[0], "Collation Option:0:self:COLLATE_on:COLLATE_off:COLLATE_dbm");
    EXPECT_EQ(second.m_oneValueCommands.size(), 18u);
    // Both spellings count as colours, three numbers with SETCOL and a three-number array with
    // def. The SETPAT entry appears only among the patterns.
    EXPECT_EQ(second.m_colorNames, "No Color\nHCOLOR\nRed\nBlue\n");
    EXPECT_EQ(second.m_patternNames, "No Pattern\nDOTS\n");
    EXPECT_EQ(TransformKeywords.size(), 27u);
    EXPECT_EQ(OperatorWords.size(), 14u);
    // As after an XPD item dialog: the flag is cleared, the next request rebuilds.
    EditRequest::ClearDerivedListsBuilt();
    // Unchanged sizes after a forced rebuild show that the lists are replaced; appending would
    // give 34 keywords instead of 17.
    EditRequest third(&h, 8, 13, 20);
    EXPECT_EQ(third.m_listedKeywords.size(), 17u);
    EXPECT_EQ(third.m_patternNames, "No Pattern\nDOTS\n");
    EXPECT_EQ(third.m_colorNames, second.m_colorNames);
}

TEST_F(SmedTest, CustomListColorsKeepOnlyListsWithDefinedColours) {
    Write("src/qmf.gep", "/Red 1 0 0 SETCOL\n/Blue [0 0 1] def\n");
    TextRightClickHandler& h = Handler();
    ColorList warm, none, cool;
    warm.SetName("Warm");
    warm.AddToList("/Red");
    // No colour named Pink is defined, so it must drop out of Warm while Red stays. None has no
    // defined colour at all and must lose its heading too.
    warm.AddToList("/Pink");
    none.SetName("None");
    none.AddToList("/Nothing");
    cool.SetName("Cool");
    cool.AddToList("/Blue");
    h.m_colorLists->AddList(warm);
    h.m_colorLists->AddList(none);
    h.m_colorLists->AddList(cool);
    EditRequest r(&h, 8, 13, 20);
    // With no list name selected yet the result is empty, although all three lists are already
    // known to the handler.
    r.CollectCustomListColors();
    EXPECT_EQ(CustomListColorNames, "");
    h.m_colorLists->AddSelectedListName("Cool");
    h.m_colorLists->AddSelectedListName("None");
    h.m_colorLists->AddSelectedListName("Warm");
    r.CollectCustomListColors();
    // Cool comes before Warm as in the selection, not as in the order the lists were added.
    EXPECT_EQ(CustomListColorNames, ">>Cool<<\n/Blue\n>>Warm<<\n/Red\n");
}

TEST_F(SmedTest, JobInformationRecords) {
    Handler();
    EditRequest r(&Handler(), 8, 13, 20);
    // The ">>" line starts the custom part. A colour from a "col" record has to go in front of it,
    // which is why RED lands between A and ">>".
    r.m_colorNames = "A\n>>\nB\n";
    r.m_fontList = "2 F2     Times\n";
    // A -1 field reads as empty and a bare "pcc" gives "+". The gep and bat records stand after
    // the unknown "abc" and the bare "zz", so finding their names shows that reading goes on past
    // both.
    r.m_jobInfo =
        "rpeinfo ABC -1\npcc\nvar /^ORDER stringtype\nvar /TOTAL integertype\nvar /^AAA stringtype\n"
        "par /NSign (-)\npar /MyKey 12\ndfp A B C\nftl /F1 /Courier 0\nftl /F1 /Courier 0\ncol /RED x\n"
        "dbs x ;\nixf /A 1 /Helvetica\nabc whatever\nzz\ngep /G1 2 SETGEP\nbat (My Bat) 1\n";
    r.ReadJobInformation(&Handler());
    EXPECT_EQ(r.m_rpeInfoFirst, "ABC");
    EXPECT_EQ(r.m_rpeInfoSecond, "");
    EXPECT_EQ(r.m_ccPrefix, "+");
    ASSERT_EQ(r.m_caretVariables.size(), 2u);
    EXPECT_EQ(r.m_caretVariables[0], "^AAA");  // sorted
    EXPECT_EQ(r.m_caretVariables[1], "^ORDER");
    EXPECT_TRUE(r.m_hasCaretVariables);
    EXPECT_EQ(r.m_xmlVariables.size(), 7u);
    ASSERT_EQ(r.m_jobVariables.size(), 1u);
    EXPECT_EQ(r.m_jobVariables[0], "var /TOTAL integertype");
    // A single format "par" record takes the place of the eight defaults, and MyKey goes to the
    // other pair of lists.
    ASSERT_EQ(r.m_formatParamNames.size(), 1u);
    EXPECT_EQ(r.m_formatParamNames[0], "/NSign");
    EXPECT_EQ(r.m_formatParamValues[0], "(-)");
    EXPECT_EQ(r.m_paramNames[0], "/MyKey");
    EXPECT_EQ(r.m_paramValues[0], "12");
    EXPECT_EQ(r.m_dfpWords, "A B");
    EXPECT_EQ(r.m_dfpValue, "C");
    // The repeated "ftl" record adds its font once, ahead of the font already in the list.
    EXPECT_EQ(r.m_fontList, "2 F1     Courier\n2 F2     Times\n");
    EXPECT_EQ(r.m_colorNames, "A\nRED\n>>\nB\n");
    EXPECT_EQ(r.m_dbSeparator, ";");
    EXPECT_EQ(r.m_ixfRecords.size(), 1u);
    EXPECT_TRUE(r.m_gepNames.EndsWith("G1\n"));
    EXPECT_TRUE(r.m_batNames.EndsWith("(My Bat)\n"));
    EXPECT_TRUE(r.m_keywordOnlyCommands.StartsWith("ENDCLIP ABSPOS"));
    EXPECT_TRUE(r.IsNoDialogCommand("BREAK"));
}

TEST_F(SmedTest, JobInformationWithoutRecords) {
    for (const char* info : {"rpeinfo -1 -1", ""}) {
        SCOPED_TRACE(info);
        EditRequest r(&Handler(), 8, 13, 20);
        r.m_jobInfo = info;
        r.ReadJobInformation(&Handler());
        EXPECT_TRUE(r.m_rpeInfoFirst.empty());
        EXPECT_TRUE(r.m_jobVariables.empty());
        EXPECT_FALSE(r.m_hasCaretVariables);
        // Without a format "par" record the eight defaults appear.
        ASSERT_EQ(r.m_formatParamNames.size(), 8u);
        // Names and values are parallel lists, so the same index must give the pair.
        EXPECT_EQ(r.m_formatParamNames[4], "/FPSign");
        EXPECT_EQ(r.m_formatParamValues[4], "43");
    }
}

TEST_F(SmedTest, AppendEntryNamesNamesEveryEntry) {
    wxArrayString entries;
    entries.Add("/RED 1 0 0");
    entries.Add("(Light Blue) 0 0 1");
    // Entries without a closing parenthesis still produce a line each: "(odd" an empty one, "(a b"
    // the part up to and including its blank. The names therefore stay in step with the entries.
    entries.Add("(odd");
    entries.Add("(a b");
    wxString names;
    AppendEntryNames(names, entries);
    EXPECT_EQ(names, "RED\n(Light Blue)\n\n(a \n");
}
