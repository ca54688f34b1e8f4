// Running out of memory while lexing is reported to the caller; the process
// goes on. Allocations above a set size fail while a test asks for it.
// The replacement operators pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <gtest/gtest.h>

#include "ZORPLexer.h"
#include "ZORPTokenIterator.h"
#include "ZORPTokenizer.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<size_t> g_failAbove{0};
}

namespace {
void* Allocate(size_t n) noexcept {
    const size_t limit = g_failAbove.load();
    if (limit != 0 && n > limit) return nullptr;
    return std::malloc(n ? n : 1);
}
}  // namespace

// Every plain form is replaced, so that each allocation and release pairs up.
void* operator new(size_t n) {
    if (void* p = Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t n) {
    if (void* p = Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new(size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

struct FailLargeAllocations {
    explicit FailLargeAllocations(size_t above) { g_failAbove = above; }
    ~FailLargeAllocations() { g_failAbove = 0; }
};

std::string Job() {
    std::string s;
    while (s.size() < 200000) s += "SETVAR /x (a string) 12 ADD\n";
    return s;
}

// A token a byte: the tokens' positions take twice the text.
std::string DenseJob() {
    std::string s;
    while (s.size() < 200000) s += "1 ";
    return s;
}

}  // namespace

TEST(ZORPOutOfMemory, LexerReportsFailureWithNoTokens) {
    const std::string job = Job();
    std::vector<ZORPToken> tokens;
    ZORPLexer lexer;
    {
        FailLargeAllocations fail(64 * 1024);
        EXPECT_FALSE(lexer.LexIt(tokens, job));
    }
    EXPECT_TRUE(tokens.empty());
    EXPECT_TRUE(lexer.LexIt(tokens, job));
    EXPECT_FALSE(tokens.empty());
}

TEST(ZORPOutOfMemory, IteratorKeepsTheTextWhenLexingFails) {
    const std::string job = DenseJob();
    const wxString text = ZORPLexText(job);
    ZORPTokenIterator it;
    {
        // Room for the text's copy, not for the tokens' positions.
        FailLargeAllocations fail(job.size() + job.size() / 8);
        EXPECT_EQ(it.SetString(text), 0);
    }
    EXPECT_EQ(it.GetCount(ZORPToken::ALL_TYPES), 0);
    EXPECT_TRUE(ZORPLexBytes(it.GetString()) == job);
    EXPECT_EQ(it.SetString(text), 1);
}

TEST(ZORPOutOfMemory, TokenizerReportsFailure) {
    const wxString text = ZORPLexText(Job());
    ZORPTokenizer tz;
    {
        FailLargeAllocations fail(64 * 1024);
        EXPECT_FALSE(tz.SetString(text));
    }
    EXPECT_EQ(tz.CountTokens(), 0);
}
