// One edit request from the IDE's arguments to its result: the cursor's line
// and word, the request's fields, the context rules, the menu and the action
// of the mode, and the mapping between characters and bytes of multi-byte texts.
#include <wx/intl.h>
#include <wx/window.h>

#include "CommandText.h"
#include "CursorWalk.h"
#include "EditChange.h"
#include "FieldText.h"
#include "MBCSTokenizer.h"
#include "MBCSToken.h"
#include "MyMenu.h"
#include "PopupSeam.h"
#include "TextRightClickHandler.h"
#include "trace/TraceLog.h"
#include "SourceScan.h"
#include "ZORPToken.h"
#include "ZivudEdezivShared.h"

#include <algorithm>
#include <functional>
#include <future>
#include <string>
#include <system_error>

namespace {

// The default of a definition setting that was never loaded.
wxString Setting(size_t i) {
    static const char* const defaults[] = {"%%QMF", "(:)", "//:1"};
    return i < DefinitionSettings.size() ? DefinitionSettings[i] : wxString(defaults[i]);
}

bool IsWordKind(unsigned type) {
    return type == ZORPToken::KEYWORD || type == ZORPToken::UNKNOWN || type == ZORPToken::LITERAL;
}

bool IsBetweenKind(unsigned type) {
    switch (type) {
        case ZORPToken::COMMENT: case ZORPToken::STRING: case ZORPToken::HEXASCII:
        case ZORPToken::LEFT_BRACKET: case ZORPToken::RIGHT_BRACKET: case ZORPToken::LEFT_BRACE:
        case ZORPToken::RIGHT_BRACE: case ZORPToken::BLANKSPACE: case ZORPToken::FORMFEED:
        case ZORPToken::NEWLINE: case ZORPToken::EMPTY:
            return true;
        default:
            return false;
    }
}

// Position of the last line feed before p; -1 when there is none.
long LastLineFeedBefore(const wxString& text, size_t p) {
    if (p == 0) return -1;
    const size_t lf = text.rfind('\n', p - 1);
    return lf == wxString::npos ? -1 : long(lf);
}

void PageProcedureRule(EditRequest& request, const wxString& text, int k, MenuContext& c) {
    const bool inside = IsInsideBlockBefore("SETFORM", text, k) || IsInsideBlockBefore("SETBFORM", text, k) ||
                        IsInsideBlockBefore("ENDPAGE", text, k) || IsInsideTagAction(text, k);
    c.markingOn = inside;
    if (inside) request.m_insertInLine = true;
}

// How far around the cursor the request's tokens are read from a part of the
// text (FindOperandOwner): a lex of that part, not of the whole text.
const size_t kScanMargin = 4096;

// From this length on a text's bytes are narrowed on a thread of their own
// while its characters are walked.
const size_t kParallelLength = 1 << 16;

}  // namespace

bool TextRightClickHandler::PrepareRequest(EditRequest& request, RightClickArgs& args, MenuContext& context) {
    wxString& text = args.text;
    int cursor = std::max(0, args.cursor);
    bool converted = false;

    // Step 1: a multi-byte text's cursor becomes a byte position, and the
    // whole text is brought into string form in the resource's code page, so
    // that everything lexed afterwards reads its trail bytes alike. One walk
    // over the characters, without building them: a cursor past the last
    // character stands at its start. A large text's bytes for the scan of
    // step 4 are narrowed meanwhile: both only read the text.
    std::future<std::string> narrowing;
    if (args.encoding > 40 && text.length() >= kParallelLength) {
        try {
            narrowing = std::async(std::launch::async, &SourceScan::TextBytes, std::cref(text));
        } catch (const std::system_error&) {
            // Narrowed after the walk instead.
        }
    }
    request.m_backslashEnds.clear();
    if (args.encoding > 40) {
        const long encoding = FieldEncodingType(args.codePage);
        const long length = long(text.length());
        std::vector<long>& ends = request.m_backslashEnds;
        const CursorWalk walk = WalkToCursor(encoding, text, cursor, ends);
        const MBCS_Walk& head = walk.head;
        long b = head.start, index = head.chars;
        if (b >= length) {
            b = std::max(0L, head.previous);
            index = b < length ? head.chars - 1 : 0;
        }
        cursor = int(b);
        // What a change's range is counted from (EditChange.cpp).
        request.m_textChars = walk.total;
        request.m_cursorChar = index;
        request.m_cursorByte = b;
        // String form: every backslash trail byte is followed by an escaping
        // backslash; when one is not, each gets one.
        const bool escaped = std::all_of(ends.begin(), ends.end(),
                                         [&](long e) { return e < length && text[size_t(e)] == '\\'; });
        if (!escaped) {
            // The string form replaces the text: its bytes are narrowed anew.
            if (narrowing.valid()) narrowing.wait();
            narrowing = std::future<std::string>();
            wxString form;
            form.reserve(text.length() + ends.size());
            size_t from = 0;
            for (const long e : ends) {
                form.append(text, from, size_t(e) - from);
                form << '\\';
                from = size_t(e);
            }
            form.append(text, from, wxString::npos);
            cursor = int(b + long(std::upper_bound(ends.begin(), ends.end(), b) - ends.begin()));
            text.swap(form);
            args.original.swap(form);
            converted = true;
        } else {
            ends.clear();
        }
    }

    // Step 3: the cursor's line.
    const size_t cursorPos = std::min(size_t(cursor), text.length());
    const size_t afterLen = text.length() - cursorPos;
    size_t lineEnd = text.find_first_of("\r\n", cursorPos);
    if (lineEnd == wxString::npos) lineEnd = text.length();
    const size_t lineStart = cursorPos == 0 ? 0 : text.find_last_of("\r\n", cursorPos - 1) + 1;
    const wxString before = text.Mid(lineStart, cursorPos - lineStart);
    const wxString after = text.Mid(cursorPos, lineEnd - cursorPos);

    // Step 4: the word at the cursor, from the tokens around it as the whole
    // text's lex has them.
    int k = int(cursorPos);
    bool stepBack = false;
    wxString word;
    int wordStart = 0;
    bool lineInString = false;
    SourceScan scan(narrowing.valid() ? narrowing.get() : SourceScan::TextBytes(text),
                    lineStart > kScanMargin ? lineStart - kScanMargin : 0);
    {
        zorplex::ScanToken tok;
        if (lineStart > 0 && scan.TokenAt(lineStart, tok))
            lineInString = tok.start < lineStart &&
                           (tok.type & (ZORPToken::STRING | ZORPToken::OPEN_STRING | ZORPToken::BROKEN_STRING)) != 0;
        zorplex::ScanToken previous;
        const bool hasPrevious = k > 0 && scan.TokenAt(size_t(k - 1), previous);
        if (scan.TokenAt(size_t(k), tok)) {
            if (IsWordKind(tok.type)) {
                word = scan.Lexeme(tok);
                wordStart = int(tok.start);
            } else if (IsBetweenKind(tok.type) && hasPrevious && IsWordKind(previous.type)) {
                word = scan.Lexeme(previous);
                wordStart = int(previous.start);
                --k;
                stepBack = true;
            }
        }
    }
    request.m_scanFrom = scan.Restart();
    request.m_scanTo = scan.TokenEndAfter(cursorPos + kScanMargin);
    request.m_scanLength = text.length();

    // Step 5: the request's fields.
    request.m_qmfDir = m_qmfDir;
    request.m_pickX = args.pickX;
    request.m_pickY = args.pickY;
    request.m_resourceType = args.resourceType;
    // The request takes the text over: no copy of a large text.
    request.m_text.swap(text);
    request.m_sampleData.swap(args.sampleData);
    request.m_jobInfo = args.jobInfo;
    request.m_keywordPos = k;
    request.m_stepBack = stepBack ? 1 : 0;
    request.m_line = before + after;
    request.m_word = word;
    request.m_wordName = word.StartsWith("/") ? word.Mid(1) : word;
    request.m_cursorInWord = int(cursorPos) - wordStart;
    request.m_wordAfterCursor = wordStart + int(word.length()) - int(cursorPos);
    request.m_cursorPos = int(cursorPos);
    request.m_textAfterLen = int(afterLen);
    request.m_column = int(before.length());
    request.m_lineRestLen = int(after.length());
    request.m_lineStartsInString = lineInString;
    request.m_nmpMarker = Setting(0);
    request.m_dbSeparator = Setting(1);
    request.m_fontSwitch = Setting(2);
    CurrentNmpMarker = request.m_nmpMarker;
    request.m_project = args.project;
    request.m_hasCaretVariables = false;
    request.m_encoding = args.encoding;
    request.m_eolMode = args.eolMode;
    request.m_codePage = args.codePage;
    request.m_eol = LineEndForMode(args.eolMode);
    request.m_resultText.clear();
    request.m_resultPos = -1;
    request.m_replaceStart = -1;

    // Step 6: the job information.
    request.ReadJobInformation(this);

    // Step 7.
    request.m_lineBreak = request.m_eol;
    request.m_lineMode = request.m_insertInLine = request.m_insideRPE = false;
    context = MenuContext();

    // Step 8: the context rules.
    if (!SafeMode) {
        context.fromLineFound = context.rpeKeyFound = true;
    } else {
        ApplyContextRules(request, request.m_text, scan.Bytes(), context);
    }
    return converted;
}

void TextRightClickHandler::ApplyContextRules(EditRequest& request, const wxString& text, const std::string& bytes,
                                              MenuContext& c) {
    const int k = request.m_keywordPos;
    const wxString& type = request.m_resourceType;
    if (request.m_hasCaretVariables) c.rpeOn = false;
    if (text.StartsWith("<?xml"))
        c.fontsOn = c.layoutOn = c.markingOn = c.rpeOn = c.outputOn = c.printFileOn = c.cyclecopyOn =
            c.pageControlOn = c.pdfOn = c.jobDataOn = false;
    if (type == "frm" || type == "seg") c.rpeOn = c.printFileOn = c.cyclecopyOn = false;
    if (type == "dbm") c.rpeOn = c.printFileOn = false;
    if (type == "jdt") PageProcedureRule(request, text, k, c);
    if (type == "unk" || type == "mis") {
        // A mode command on the first line counts as found: it has no line
        // feed before it, so its position is -1 and the cursor is after it.
        long pos[4];
        bool found[4];
        const char* const modes[] = {"STARTLM", "STARTDBM", "STARTXML", "STARTTPM"};
        for (int m = 0; m < 4; ++m) {
            // Searched in the text's bytes (one per character): the same
            // positions, without a pass over wide characters.
            const size_t at = bytes.find(modes[m]);
            found[m] = at != std::string::npos;
            pos[m] = found[m] ? LastLineFeedBefore(text, at) : -1;
        }
        auto dataMode = [&](long p) {
            c.fontsOn = c.layoutOn = c.markingOn = c.rpeOn = c.pageControlOn = false;
            const bool before = k <= p;
            c.outputOn = c.printFileOn = before;
        };
        if (found[1]) {
            dataMode(pos[1]);
        } else if (found[3]) {
            dataMode(pos[3]);
        } else if (found[0]) {
            if (k <= pos[0]) {
                PageProcedureRule(request, text, k, c);
            } else {
                c.layoutOn = c.rpeOn = c.outputOn = c.printFileOn = c.cyclecopyOn = c.pageControlOn =
                    c.jobDataOn = false;
                request.m_lineMode = true;
                request.m_lineBreak = request.m_eol + request.m_ccPrefix + request.m_nmpMarker + " ";
            }
        } else if (found[2]) {
            if (k <= pos[2])
                PageProcedureRule(request, text, k, c);
            else
                c.fontsOn = c.layoutOn = c.markingOn = c.rpeOn = c.outputOn = c.printFileOn = c.cyclecopyOn =
                    c.pageControlOn = c.pdfOn = c.jobDataOn = false;
        } else if (bytes.find("SETJDT", size_t(std::max(0, k))) != std::string::npos &&
                   IsInsideProcBeforeNext("SETJDT", text, k)) {
            PageProcedureRule(request, text, k, c);
        }
    }
    if (!c.rpeOn) return;
    size_t s = 0;
    for (;;) {
        const size_t begin = bytes.find("BEGINRPE", s);
        const size_t end = bytes.find("ENDRPE", s);
        if (begin == std::string::npos || end == std::string::npos) return;
        const long b = LastLineFeedBefore(text, begin);
        if (b < k && size_t(k) < end) {
            request.m_insideRPE = true;
            const size_t from = size_t(std::max(0L, b));
            MyStringTokenizer words(text.Mid(from, end - from), "\t\n ", false);
            while (words.HasMoreTokens()) {
                const wxString w = words.NextToken();
                if (w == "FROMLINE") {
                    c.fromLineFound = true;
                    break;
                }
                if (w == "RPEKEY") {
                    c.rpeKeyFound = true;
                    break;
                }
            }
            return;
        }
        s = end + 1;
    }
}

int TextRightClickHandler::FinishRequest(EditRequest& request, int encoding, bool converted) {
    int pos = request.m_resultPos;
    if (pos < 0 || encoding <= 40) return pos;
    wxString& result = request.m_resultText;
    pos = std::min(pos, int(result.length()));
    const long textEncoding = FieldEncodingType(request.m_codePage);
    if (converted) {
        // The whole text goes back to its stored form.
        pos = int(MBCS_Tokenizer(result.Left(size_t(pos)), textEncoding, -1).RemoveAllEscapeChars().length());
        result = MBCS_Tokenizer(result, textEncoding, -1).RemoveAllEscapeChars();
    }
    MBCS_Tokenizer chars(result, textEncoding, -1);
    // A position after the last byte is after the last character.
    if (pos >= int(result.length())) return int(chars.GetCharCount());
    const long index = chars.GetTokenIndex(pos);
    return index < 0 ? 0 : int(index);
}

int TextRightClickHandler::HandleRightClick(wxString* resultText, wxWindow* parent, HelpController* help,
                                            int popupX, int popupY, long pickX, long pickY, int eolMode,
                                            int encoding, int codePage, wxString* resourceType, int cursor,
                                            wxString* text, wxString* sampleData, wxString* jobInfo,
                                            wxString* systemText, ZORPProject* project, int mode) {
    return Handle(resultText, nullptr, parent, help, popupX, popupY, pickX, pickY, eolMode, encoding, codePage,
                  resourceType, cursor, text, sampleData, jobInfo, systemText, project, mode);
}

int TextRightClickHandler::HandleRightClickRange(ZivudEdezivChange* change, wxWindow* parent, HelpController* help,
                                                 int popupX, int popupY, long pickX, long pickY, int eolMode,
                                                 int encoding, int codePage, wxString* resourceType, int cursor,
                                                 wxString* text, wxString* sampleData, wxString* jobInfo,
                                                 wxString* systemText, ZORPProject* project, int mode) {
    return Handle(nullptr, change, parent, help, popupX, popupY, pickX, pickY, eolMode, encoding, codePage,
                  resourceType, cursor, text, sampleData, jobInfo, systemText, project, mode);
}

int TextRightClickHandler::Handle(wxString* resultText, ZivudEdezivChange* change, wxWindow* parent,
                                  HelpController* help, int popupX, int popupY, long pickX, long pickY, int eolMode,
                                  int encoding, int codePage, wxString* resourceType, int cursor, wxString* text,
                                  wxString* sampleData, wxString* jobInfo, wxString* systemText,
                                  ZORPProject* project, int mode) {
    RightClickArgs args;
    args.pickX = int(pickX);
    args.pickY = int(pickY);
    args.eolMode = eolMode;
    args.encoding = encoding;
    args.codePage = codePage;
    if (resourceType) args.resourceType = *resourceType;
    args.cursor = cursor;
    if (jobInfo) args.jobInfo = *jobInfo;
    // The job's text is lent like the text when it is a string of its own,
    // and read from the text when it is the text itself: never copied.
    const bool lendSample = sampleData && sampleData != text;
    if (lendSample) args.sampleData.swap(*sampleData);
    // The system code page's text is not read by the request: not copied.
    (void)systemText;
    args.project = project;
    // The caller's text is lent to the request, not copied (a large text
    // takes four bytes a character here), and given back before returning;
    // taken last, as the caller may pass the same string for another
    // argument.
    if (text) args.text.swap(*text);

    m_busy = true;
    MethodTrace mt(m_trace, 512, "TextRightClickHandler::HandleRightClick()");
    m_help = help;
    CurrentHelpController = help;

    int pos = -1;
    {
        MyMenu request(parent, this);
        request.m_parent = parent;
        // A caller that takes the range gets no copy of the whole text.
        request.m_composeResult = resultText != nullptr;
        MenuContext context;
        const bool converted = PrepareRequest(request, args, context);
        if (sampleData && sampleData == text) request.m_sampleSource = converted ? &args.original : &request.m_text;
        if (mode == 0) {
            // Only the popup needs the menu's items: an edit at the caret
            // does not build them.
            request.BuildCommandMenu(context);
            ZivudEdezivPopupMenu(parent, &request, popupX, popupY);
        } else if (mode == 1) {
            wxCommandEvent event(wxEVT_MENU, 100);
            request.OnMenu(event);
        } else if (mode == 2) {
            ZivudEdezivMessageBox(_("General File Properties Not Yet Implemented"), _("Not Yet Implemented"),
                                  wxOK);
        }
        // The request holds the text as given, or its string form with the
        // text as given kept in args.
        wxString& given = converted ? args.original : request.m_text;
        pos = resultText ? FinishRequest(request, encoding, converted)
                         : FinishChange(request, encoding, converted, given, change);
        if (text) text->swap(given);
        if (lendSample) sampleData->swap(request.m_sampleData);
        if (resultText) *resultText = request.m_resultText;
    }
    if (parent) parent->SetFocus();
    m_busy = false;
    return pos;
}
