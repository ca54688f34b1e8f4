// The native control counts UTF-16 line starts when first asked for and keeps
// what it knows through edits: whatever it knows when an edit comes (nothing,
// the top, the middle, everything) and whatever it is asked first, its
// positions, line lengths and find results are those of the text it holds.
#include "TestUtil.h"
#include "TextEditorModel.h"
#include "ZORPTextCtrlFactory_MSW.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/stc/stc.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Lines of UTF-8 bytes as the styled text control breaks them, in UTF-16 units.
struct Layout {
    std::vector<long> starts;   // every line's start
    std::vector<long> lengths;  // every line's length without its break
    std::u16string text;
};

Layout LayoutOf(const std::string& bytes) {
    Layout r;
    r.starts.push_back(0);
    long lineEnd = 0;
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        const size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        if (c >= 0x10000) {
            r.text += char16_t(0xD800 + ((c - 0x10000) >> 10));
            r.text += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            r.text += char16_t(c);
        }
        i += n;
        const bool lf = c == '\n', cr = c == '\r' && (i == bytes.size() || bytes[i] != '\n');
        if (c != '\r' && c != '\n') lineEnd = long(r.text.size());
        if (lf || cr) {
            r.lengths.push_back(lineEnd - r.starts.back());
            r.starts.push_back(long(r.text.size()));
            lineEnd = long(r.text.size());
        }
    }
    r.lengths.push_back(long(r.text.size()) - r.starts.back());
    return r;
}

// Lines with every kind of break, characters of 1 to 4 bytes, a line longer
// than 64 kB and no final break.
std::string MakeText() {
    const char* pieces[] = {"abc ", "\xC3\xA9", "\xF0\x9F\x98\x80", "\xE6\x97\xA5", "q7", "(x) SHL"};
    const char* breaks[] = {"\n", "\r\n", "\r", "\n", "\n"};
    std::string text = "%!ZORP encoding='UTF-8'\n";
    zorptest::SeededRandom next(7);
    for (int line = 0; line < 2500; ++line) {
        // 70 kB, below the characters a line may hold.
        if (line == 1200)
            for (int k = 0; k < 10000; ++k) text += "\xF0\x9F\x98\x80\xE6\x97\xA5";
        for (unsigned k = next(8); k > 0; --k) text += pieces[next(6)];
        text += breaks[next(5)];
    }
    return text + "end";
}

std::string ValueOf(ZORPTextCtrl* c) {
    const wxString v = c->GetValue(false, true);
    return std::string(v.To8BitData().data(), v.length());
}

// Every line start and length, the end, positions across the text and find
// results, asked in the given order: 0 from the end back, 1 from the start,
// 2 scattered.
void ExpectLayout(ZORPTextCtrl* c, int order) {
    const Layout r = LayoutOf(ValueOf(c));
    const long lines = long(r.starts.size()), total = long(r.text.size());
    ASSERT_EQ(lines, c->GetNumberOfLines());
    std::vector<long> rows;
    for (long y = 0; y < lines; ++y) rows.push_back(y);
    if (order == 0) std::reverse(rows.begin(), rows.end());
    if (order == 2)
        for (size_t i = 0; i < rows.size(); ++i) std::swap(rows[i], rows[(i * 7919) % rows.size()]);
    for (long y : rows) {
        ASSERT_EQ(r.starts[size_t(y)], c->XYToPosition(0, y)) << y;
        ASSERT_EQ(r.lengths[size_t(y)], c->GetLineLength(y)) << y;
    }
    EXPECT_EQ(total, c->XYToPosition(0, lines));
    EXPECT_EQ(r.starts.back() + std::max(0L, r.lengths.back() - 1), c->GetLastPosition());
    std::vector<long> positions;
    for (long pos = 0; pos <= total + 2; pos += 37) positions.push_back(pos);
    for (long pos : {total - 1, total, total + 5}) positions.push_back(pos);
    if (order == 0) std::reverse(positions.begin(), positions.end());
    for (long pos : positions) {
        const long at = std::min(std::max(0L, pos), total);
        const long y = long(std::upper_bound(r.starts.begin(), r.starts.end(), at) - r.starts.begin()) - 1;
        long x = -1, row = -1;
        ASSERT_TRUE(c->PositionToXY(pos, &x, &row));
        ASSERT_EQ(y, row) << pos;
        ASSERT_EQ(at - r.starts[size_t(y)], x) << pos;
    }
    for (long from : {0L, total / 3, total - 40}) {
        const size_t found = r.text.find(u"q7", size_t(std::max(0L, from)));
        c->InitializeFind(from);
        EXPECT_EQ(found == std::u16string::npos ? -1L : long(found), c->FindText("q7", from, true, false, false))
            << from;
    }
}

}  // namespace

TEST(NativeLineStarts, KnownPrefixFollowsEditsAndAnswersLikeTheText) {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "t");
    ZORPTextCtrlFactory_MSW factory;
    zorptest::TempDir dir;
    const std::string path = dir.Join("job.zorp");
    zorptest::WriteFile(path, MakeText());
    const char* pieces[] = {"\r", "\n", "\r\n", "x\xF0\x9F\x98\x80", "ab\r\ncd\ne", "\n\n\n", "", "q7"};
    zorptest::SeededRandom next(99);
    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE(round);
        std::unique_ptr<ZORPTextCtrl> c(
            factory.Create(nullptr, nullptr, nullptr, nullptr, frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0));
        ASSERT_TRUE(c->LoadFile(wxString::FromUTF8(path.c_str())));
        const long lines = c->GetNumberOfLines(), last = c->GetLastPosition();
        // What the control knows when the edits come.
        long x = 0, y = 0;
        if (round % 4 == 1) c->PositionToXY(100, &x, &y);
        if (round % 4 == 2) c->XYToPosition(0, lines / 2);
        if (round % 4 == 3) c->XYToPosition(0, lines - 2);
        // Edits near the top, in the middle, across both and near the end:
        // through the interface, and as typed or dropped into the control,
        // where no position is asked of the index first.
        wxStyledTextCtrl* stc = static_cast<wxStyledTextCtrl*>(c->GetWindow());
        for (int e = 0; e < 3; ++e) {
            const unsigned where = unsigned(round + e) % 4;
            if ((round / 4 + e) % 2 == 0) {
                const long span = where == 2 ? last / 2 : long(next(6));
                const long a = where == 0 ? long(next(400)) : where == 3 ? last - 300 + long(next(300)) : last / 3;
                c->Replace(a, std::min(a + span, c->GetLastPosition()), pieces[next(8)]);
            } else {
                const int count = stc->GetLineCount();
                const int first = where == 0 ? int(next(100)) : where == 3 ? count - 1 - int(next(50)) : count / 3;
                const int end = std::min(count - 1, where == 2 ? first + count / 2 : first + int(next(3)));
                const int a = stc->PositionFromLine(first), b = stc->PositionFromLine(end);
                stc->DeleteRange(a, b - a);
                stc->InsertText(a, wxString::FromUTF8(pieces[next(8)]));
            }
            if (e == 1 && round % 3 == 0) c->Undo();
        }
        ExpectLayout(c.get(), round % 3);
        c.reset();
    }
    frame->Destroy();
}
