// Reading the job-information text into the edit request's name lists.
#include "CommandText.h"
#include "EditRequest.h"
#include "TextRightClickHandler.h"
#include "ZivudEdezivShared.h"

namespace {

// Turns the job-information text into the request's lists, line by line. An optional leading
// "rpeinfo" line is consumed first; the first three characters of each other line then decide
// which field or array receives it. Names defined by the job are afterwards merged into the name
// lists the request copied from its handler, so the request must be constructed and m_jobInfo set
// before the reading. Number-format defaults, the handler's variable lists, the search paths and
// two fixed command lists complete the request.
const char* const kFormatParams[] = {"/DecimalPoint", "/NSign",        "/FDecimalPoint", "/FNSign",
                                     "/FPunctuation", "/FPSign",       "/FDigit",        "/FLZDigit"};

// The literal pieces are joined without a separator, so each piece but the last must end in a
// blank; otherwise ENDOFSET and STARTOFSET would become one word.
const char* const kKeywordOnly =
    "ENDCLIP ABSPOS SAVEPP G4PMETRIC_off QSTRIP_on BSTRIP_off CHKPOINT OVERPRINT_on MSPP_on ENDOFRUN ENDOFSET "
    "STARTOFSET RSAVE RESET PAGEBRK SKIPPAGE NEWBACK NEWFRONT NEWSIDE NEWFRAME STARTBOOKLET ENDBOOKLET";

const char* const kNoDialog =
    "%%EOF %%QMF 2OF5 ADD ADVPAGE ARABIC AUTOGRID BCALL BLGRID BEGINIMP BEGINFRAME BEGINPAGE BEGINPCC BSTRIP CASE "
    "CASELOW CASETI CASEUP CODE39 CODE128 CS NOHYPHEN EAN8 EAN13 EAN128 ENDCASE ENDIMP ENDPAGE ENDPCC EXIST FBIND "
    "FSHOW GETINTV GETITEM IF ELSE ENDIF ENDIFALL EXIT HMS MAKEVMFILE MAKEVMFORM NL NMP_off POSTJPN POSTNET "
    "PROCESSPRZW QSTRIP REPEAT RPEDEF RPEPOS SETBAT SETENCODING SETEPATH SETFPATH SETFTSW SETGUNIT SETIPATH "
    "SETJPATH SETMAXCOPY SETMAXRES SETMPATH SETMULTIUP SETNMP SETOBIN SETOBINT SETPCC SETRPE SETVFU SLIPSHEET "
    "SOF_off SORT SPOOLNAME SUBSTFONT TLGRID UPCA UPDATE VSUB VSUB2 VSUB3 QMF QMFDEBUG QMFENTRY QMFRESDEF ENDRPE "
    "INDEXRPE COPYRANGE NEWGROUP FORMAT OMRSHOW CACHE PRECACHE SETPPATH SETPAT SETPPAT PDFDEVICE BINDDETAILS "
    "ENDXPD ETA ETS QMFEND BACK ENDJOB PRZWBEGIN SUB FOREACH GETDATE SHIFTDATE XMLATL XMLSYN SETCJKENCMAP "
    "SETCJKRULES SETV2HCONV SETV2HTABLE BEGINARBT ENDARBT BEGINARBM ENDARBM RELVAR SETARB BCOUNT IHEIGHT IWIDTH "
    "PLINES PSIZE SLENGTH SSIZE GLT MPR DAYS TRIO DIV MUL ROUND ETCLIP REPLACE KADSAMP BREAK";

// Finds a name anywhere in the text. The leading slash keeps similar names apart: "/FDecimalPoint"
// does not contain "/DecimalPoint".
bool HasFormatParam(const wxString& text) {
    for (const char* name : kFormatParams)
        if (text.Contains(name)) return true;
    return false;
}

}  // namespace

// Apart from m_ccPrefix, nothing collected is cleared first, so a second call on the same request
// would add the job's records and names again. A null handler is allowed and leaves out the lists
// copied from it.
void EditRequest::ReadJobInformation(TextRightClickHandler* handler) {
    wxArrayString lines;
    SplitLines(m_jobInfo, lines);

    // The "rpeinfo" line. An empty text has no line and reads as no records.
    if (!lines.empty()) {
        MyStringTokenizer words(lines[0], " \t", false);
        while (words.HasMoreTokens() && !lines.empty()) {
            // A first line of another kind stays in `lines` and is read as an ordinary record
            // below.
            if (words.NextToken() != "rpeinfo") break;
            const wxString first = words.NextToken();
            // "-1" stands for no value and leaves the field as it was.
            if (first != "-1") m_rpeInfoFirst = first;
            const wxString second = words.NextToken();
            if (second != "-1") m_rpeInfoSecond = second;
            lines.RemoveAt(0);
        }
    }

    m_ccPrefix.clear();
    for (const wxString& line : lines) {
        const wxString kind = line.Left(3);
        if (line.length() < 3) continue;
        if (kind == "var") {
            // Caret variables are cut down to their name, the others keep the whole line: "var
            // /^AB 12" is stored as "^AB". The cut needs a blank after the name, as BeforeLast
            // gives an empty string without one.
            if (line.Contains("/^"))
                m_caretVariables.Add(line.AfterFirst('/').BeforeLast(' '));
            else
                m_jobVariables.Add(line);
        } else if (kind == "ftl") {
            // For "ftl /F1 /AB x" this leaves "F1 /AB", from which the key "F1" and the font "AB"
            // are taken.
            const wxString t = line.AfterFirst('/').BeforeLast(' ');
            const wxString key = t.BeforeFirst(' ');
            const wxString font = t.AfterLast('/');
            // A key already listed keeps its entry. New ones go to the front, so the job's fonts
            // precede the handler's, the last one read first.
            if (!m_fontList.Contains(key + " "))
                m_fontList = "2 " + key + PadBlanks(7, key) + font + "\n" + m_fontList;
        } else if (kind == "ixf") {
            m_ixfRecords.Add(line);
        } else if (kind == "ixc") {
            m_ixcRecords.Add(line);
        } else if (kind == "ixb") {
            m_ixbRecords.Add(line);
        } else if (kind == "ixr") {
            m_ixrRecords.Add(line);
        } else if (kind == "dbf") {
            m_dbfRecords.Add(line);
        } else if (kind == "par") {
            // "par /X 1 2" gives the name "/X" and the value "1 2". Name and value go into paired
            // arrays under the same index, so both must be added together.
            const wxString rest = line.AfterFirst(' ');
            const wxString name = rest.BeforeFirst(' ');
            const wxString value = rest.AfterFirst(' ');
            if (HasFormatParam(rest)) {
                m_formatParamNames.Add(name);
                m_formatParamValues.Add(value);
            } else {
                m_paramNames.Add(name);
                m_paramValues.Add(value);
            }
        } else if (kind == "dbs") {
            m_dbSeparator = line.AfterLast(' ');
        } else if (kind == "cpl") {
            m_cplValue = line.AfterLast(' ');
        } else if (kind == "dfp") {
            m_dfpValue = line.AfterLast(' ');
            // From "dfp A B 7" the value is "7" and the words are "A B".
            m_dfpWords = line.AfterFirst(' ').BeforeLast(' ');
        } else if (kind == "pcc") {
            m_ccPrefix = "+";
        } else if (kind == "ppt") {
            m_pptDefinitions.Add(line.AfterFirst(' '));
        } else if (kind == "pat") {
            m_patternDefinitions.Add(line.AfterFirst(' '));
        } else if (kind == "col") {
            m_colorDefinitions.Add(line.AfterFirst(' '));
        } else if (kind == "gep") {
            m_gepKeyDefinitions.Add(line.AfterFirst(' '));
        } else if (kind == "bat") {
            m_batDefinitions.Add(line.AfterFirst(' '));
        }
    }

    wxString colorNames;
    AppendEntryNames(colorNames, m_colorDefinitions);
    // Job colours belong to the plain names, so they go in before the first custom list heading;
    // appended at the end, they would appear under the last custom list.
    const int separator = m_colorNames.Find(">>");
    if (separator != wxNOT_FOUND)
        m_colorNames.insert(size_t(separator), colorNames);
    else
        m_colorNames << colorNames;
    AppendEntryNames(m_gepNames, m_gepKeyDefinitions);
    AppendEntryNames(m_batNames, m_batDefinitions);
    AppendEntryNames(m_patternNames, m_patternDefinitions);

    if (handler) m_fontKeyNames = handler->m_fontKeyNames;

    // The defaults apply only as a full set: a single format parameter in the job keeps all eight
    // out.
    if (m_formatParamNames.empty()) {
        // Paired by index with the values below. The order differs from kFormatParams, where
        // "/FPunctuation" precedes "/FPSign", so using that table here would swap "43" and "44".
        const char* const names[] = {"/DecimalPoint", "/NSign",        "/FDecimalPoint", "/FNSign",
                                     "/FPSign",       "/FPunctuation", "/FDigit",        "/FLZDigit"};
        const char* const values[] = {"46", "45", "46", "45", "43", "44", "35", "64"};
        for (size_t i = 0; i < 8; ++i) {
            m_formatParamNames.Add(names[i]);
            m_formatParamValues.Add(values[i]);
        }
    }

    if (handler) {
        m_systemVariables = handler->m_systemVariables;
        m_dateTimeVariables = handler->m_dateTimeVariables;
    }
    if (!m_caretVariables.empty()) {
        m_hasCaretVariables = true;
        if (handler) m_xmlVariables = handler->m_xmlVariables;
        m_caretVariables.Sort();
    }

    // Each entry is stored whole under the first marker it contains, tested in this order; among
    // several entries with the same marker the last one wins.
    for (const wxString& entry : SearchPaths) {
        if (entry.Contains("IPATH"))
            m_imagePath = entry;
        else if (entry.Contains("FPATH"))
            m_formPath = entry;
        else if (entry.Contains("MPATH"))
            m_maskPath = entry;
        else if (entry.Contains("JPATH"))
            m_jdtPath = entry;
    }

    m_keywordOnlyCommands = kKeywordOnly;
    m_noDialogCommands = kNoDialog;
}
