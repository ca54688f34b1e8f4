// One edit request from the IDE's arguments to its result: the cursor's line
// and word, the request's fields, the context rules, the menu and the action
// of the mode, and the mapping between characters and bytes of multi-byte texts.
#include <wx/intl.h>
#include <wx/window.h>

#include "CommandText.h"
#include "EditChange.h"
#include "FieldText.h"
#include "MBCSCodePage.h"
#include "MBCSTokenizer.h"
#include "MyMenu.h"
#include "PopupSeam.h"
#include "TextRightClickHandler.h"
#include "trace/TraceLog.h"
#include "ZORPTokenIterator.h"
#include "ZivudEdezivShared.h"

#include <algorithm>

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

// Lexer encoding of the resource's text: its code page, else the system's.
long TextEncoding(int codePage) { return CodePageToEncodingType(FieldCodePage(codePage)); }

// Byte position of a character index (the last character's start past the end).
long CharToByte(const MBCS_Tokenizer& tk, long index) {
    if (tk.GetCharCount() == 0) return 0;
    index = std::max(0L, std::min(index, tk.GetCharCount()));
    long b = tk.GetToken(index).GetStartPos();
    if (b < 0) b = tk.GetToken(index - 1).GetStartPos();
    return std::max(0L, b);
}

}  // namespace

bool TextRightClickHandler::PrepareRequest(EditRequest& request, RightClickArgs& args, MenuContext& context) {
    wxString& text = args.text;
    int cursor = std::max(0, args.cursor);
    bool converted = false;

    // Step 1: a multi-byte text's cursor becomes a byte position, and the
    // whole text is brought into string form in the resource's code page, so
    // that everything lexed afterwards reads its trail bytes alike.
    if (args.encoding > 40) {
        const long encoding = TextEncoding(args.codePage);
        MBCS_Tokenizer chars(text, encoding, -1);
        const long b = std::min(CharToByte(chars, cursor), long(text.length()));
        cursor = int(b);
        // What a change's range is counted from (EditChange.cpp).
        request.m_textChars = chars.GetCharCount();
        request.m_cursorChar = b < long(text.length()) ? std::max(0L, chars.GetTokenIndex(b)) : 0;
        if (!chars.Is_PSF()) {
            const wxString head = MBCS_Tokenizer(text.Left(size_t(b)), encoding, -1).Get_PSF_String(false, false);
            text = head + MBCS_Tokenizer(text.Mid(size_t(b)), encoding, -1).Get_PSF_String(false, false);
            cursor = int(head.length());
            converted = true;
        }
    }

    // Step 3: the cursor's line.
    const size_t cursorPos = std::min(size_t(cursor), text.length());
    wxString before = text.Left(cursorPos);
    wxString after = text.Mid(cursorPos);
    const size_t afterLen = after.length();
    const size_t afterEnd = std::min(after.find('\r'), after.find('\n'));
    if (afterEnd != wxString::npos) after.Truncate(afterEnd);
    if (!before.empty()) {
        const size_t cr = before.rfind('\r'), lf = before.rfind('\n');
        size_t cut = wxString::npos;
        if (cr != wxString::npos) cut = cr;
        if (lf != wxString::npos && (cut == wxString::npos || lf > cut)) cut = lf;
        if (cut != wxString::npos) before = before.Mid(cut + 1);
    }

    // Step 4: the word at the cursor.
    int k = int(cursorPos);
    bool stepBack = false;
    wxString word;
    int wordStart = 0;
    bool lineInString = false;
    {
        ZORPTokenIterator it;
        it.SetString(text, ZORPToken::SIGNIFICANT_TYPES, nullptr);
        const size_t lineStart = cursorPos - before.length();
        if (lineStart > 0) {
            const long s = it.SeekToPosition(unsigned(lineStart));
            lineInString = s >= 0 && it[unsigned(s)].GetStartPos() < lineStart &&
                           (it[unsigned(s)].GetType() & (ZORPToken::STRING | ZORPToken::OPEN_STRING |
                                                         ZORPToken::BROKEN_STRING)) != 0;
        }
        const long i = it.SeekToPosition(unsigned(k));
        if (i >= 0) {
            const ZORPToken tok = it[unsigned(i)];
            if (IsWordKind(tok.GetType())) {
                word = tok.GetLexeme();
                wordStart = int(tok.GetStartPos());
            } else if (IsBetweenKind(tok.GetType()) && k > 0) {
                const long j = it.SeekToPosition(unsigned(k - 1));
                if (j >= 0 && IsWordKind(it[unsigned(j)].GetType())) {
                    word = it[unsigned(j)].GetLexeme();
                    wordStart = int(it[unsigned(j)].GetStartPos());
                    --k;
                    stepBack = true;
                }
            }
        }
    }

    // Step 5: the request's fields.
    request.m_qmfDir = m_qmfDir;
    request.m_pickX = args.pickX;
    request.m_pickY = args.pickY;
    request.m_resourceType = args.resourceType;
    request.m_text = text;
    request.m_sampleData = args.sampleData;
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
        ApplyContextRules(request, text, context);
    }
    return converted;
}

void TextRightClickHandler::ApplyContextRules(EditRequest& request, const wxString& text, MenuContext& c) {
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
            const size_t at = text.find(modes[m]);
            found[m] = at != wxString::npos;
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
        } else if (IsInsideProcBeforeNext("SETJDT", text, k)) {
            PageProcedureRule(request, text, k, c);
        }
    }
    if (!c.rpeOn) return;
    size_t s = 0;
    for (;;) {
        const size_t begin = text.find("BEGINRPE", s);
        const size_t end = text.find("ENDRPE", s);
        if (begin == wxString::npos || end == wxString::npos) return;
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
    const long textEncoding = TextEncoding(request.m_codePage);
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
    if (text) args.text = *text;
    if (sampleData) args.sampleData = *sampleData;
    if (jobInfo) args.jobInfo = *jobInfo;
    if (systemText) args.systemText = *systemText;
    args.project = project;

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
        request.BuildCommandMenu(context);
        if (mode == 0) {
            ZivudEdezivPopupMenu(parent, &request, popupX, popupY);
        } else if (mode == 1) {
            wxCommandEvent event(wxEVT_MENU, 100);
            request.OnMenu(event);
        } else if (mode == 2) {
            ZivudEdezivMessageBox(_("General File Properties Not Yet Implemented"), _("Not Yet Implemented"),
                                  wxOK);
        }
        if (resultText) {
            pos = FinishRequest(request, encoding, converted);
            *resultText = request.m_resultText;
        } else {
            pos = FinishChange(request, encoding, converted, text ? *text : wxString(), change);
        }
    }
    if (parent) parent->SetFocus();
    m_busy = false;
    return pos;
}
