/*
 * Checks a callback that lets through every nth call, a tokenizer, and small string containers.
 * All of them keep state between calls: the callback counts towards its interval, and the
 * tokenizer remembers its position. Tests therefore often reuse one object to show which calls
 * reset that state. The containers answer a missing item with an empty string, not an error.
 */
#include "ui/RegulatedCallback.h"
#include "text/ZORPStringClasses.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class StringClassesCountingCallback : public RegulatedCallback {
public:
    using RegulatedCallback::RegulatedCallback;
    // The pointer leads to the loop counter in NotifyTimes, so the value is copied here before the
    // counter moves on.
    void Callback(void* data) override { passed.push_back(*static_cast<int*>(data)); }
    std::vector<int> passed;
};

// Returns everything the object has recorded so far, not just the calls made here, so reusing an
// object adds to its earlier list.
std::vector<int> NotifyTimes(StringClassesCountingCallback& cb, int calls) {
    for (int i = 1; i <= calls; ++i) cb.Notify(&i);
    return cb.passed;
}

TEST(RegulatedCallback, PassesEveryNthCall) {
    StringClassesCountingCallback every;
    EXPECT_EQ(NotifyTimes(every, 3), (std::vector<int>{1, 2, 3}));
    StringClassesCountingCallback third(3);
    EXPECT_EQ(NotifyTimes(third, 7), (std::vector<int>{3, 6}));
    StringClassesCountingCallback zero(0);
    EXPECT_TRUE(NotifyTimes(zero, 5).empty());
    StringClassesCountingCallback negative(-3);  // stored as 0
    EXPECT_TRUE(NotifyTimes(negative, 5).empty());
    negative.SetInterval(-3);  // stored as given: every third call passes
    EXPECT_EQ(NotifyTimes(negative, 6), (std::vector<int>{3, 6}));
    StringClassesCountingCallback restart(2);
    NotifyTimes(restart, 1);
    // One call is already counted. Without the restart the next call, with value 1, would pass
    // instead of the one with value 2.
    restart.SetInterval(2);  // the count restarts
    EXPECT_EQ(NotifyTimes(restart, 2), (std::vector<int>{2}));
}

std::vector<wxString> Tokens(const wxString& s, bool returnDelimiters) {
    FastStringTokenizer tokenizer(s, ",", returnDelimiters);
    std::vector<wxString> out;
    while (tokenizer.HasMoreTokens()) out.push_back(tokenizer.NextToken());
    return out;
}

TEST(FastStringTokenizer, SplitsWithAndWithoutDelimiters) {
    using V = std::vector<wxString>;
    EXPECT_EQ(Tokens("a,,b", false), (V{"a", "b"}));
    EXPECT_EQ(Tokens("a,,b", true), (V{"a", ",", ",", "b"}));
    EXPECT_EQ(Tokens("a,", false), (V{"a"}));
    // Empty tokens are dropped at the start and in the middle, but a second delimiter at the end
    // still gives one.
    EXPECT_EQ(Tokens("a,,", false), (V{"a", ""}));
    EXPECT_EQ(Tokens(",a", false), (V{"a"}));
    EXPECT_EQ(Tokens(",a", true), (V{",", "a"}));
    EXPECT_EQ(Tokens("", false), V{});
    EXPECT_EQ(Tokens("abc", false), (V{"abc"}));
    // Bytes above 127 are ordinary characters.
    EXPECT_EQ(Tokens(wxString::From8BitData("\x93\x5c,x"), false), (V{wxString::From8BitData("\x93\x5c"), "x"}));
}

TEST(FastStringTokenizer, LookAheadCountAndSetString) {
    FastStringTokenizer tokenizer(",a,b,c", ",", false);
    // Looking ahead skips the leading delimiter but doesn't move on, so the next read gives the
    // same token.
    EXPECT_EQ(tokenizer.LookAheadNextToken(), "a");
    EXPECT_EQ(tokenizer.NextToken(), "a");
    EXPECT_EQ(tokenizer.NextToken(), "b");
    // Counting covers the whole string and not just what is left. As it also moves the position
    // back to the start, it must not be called inside a reading loop.
    EXPECT_EQ(tokenizer.CountTokens(), 3);
    EXPECT_EQ(tokenizer.NextToken(), "a");  // counting restarted at the beginning

    FastStringTokenizer withDelims("x;y", ";", true);
    EXPECT_EQ(withDelims.NextToken(), "x");
    EXPECT_EQ(withDelims.LookAheadNextToken(), ";");
    EXPECT_EQ(withDelims.NextToken(), ";");
    EXPECT_EQ(withDelims.GetNextToken(), "y");
    EXPECT_FALSE(withDelims.HasMoreToken());

    FastStringTokenizer reused("first,second,third", ",", false);
    // Two reads move the position well into the old string, so a position kept by SetString would
    // show up below.
    reused.NextToken();
    reused.NextToken();
    reused.SetString("p,q", ",", false);  // reads the new string from its start
    EXPECT_EQ(reused.NextToken(), "p");
    EXPECT_EQ(reused.NextToken(), "q");
    EXPECT_FALSE(reused.HasMoreTokens());

    // The copy takes over the position as well: both continue with "b", and reading from one
    // doesn't move the other.
    FastStringTokenizer copy(tokenizer);
    EXPECT_EQ(copy.NextToken(), tokenizer.NextToken());
}

TEST(StackAndMapString, BasicOperations) {
    StackString stack;
    EXPECT_TRUE(stack.IsEmpty());
    stack.Push("a");
    stack.Push("b");
    EXPECT_EQ(stack.Pop(), "b");
    EXPECT_EQ(stack.Pop(), "a");
    EXPECT_TRUE(stack.IsEmpty());
    // An empty stack gives an empty string, so IsEmpty is needed to tell it from a pushed empty
    // text.
    EXPECT_EQ(stack.Pop(), "");

    MapString map;
    map.Add("k1", "v1");
    map.Add("k2", "v2");
    map.Add("k1", "new");  // one entry, now last
    EXPECT_EQ(map.GetCount(), 2u);
    wxString key, value;
    // The index is zero-based and follows the order of adding. As k1 was added again, k2 is at 0
    // and k1 at 1.
    map.Item(key, value, 1);
    EXPECT_EQ(key, "k1");
    EXPECT_EQ(value, "new");
    EXPECT_EQ(map.Value("absent"), "");
    EXPECT_EQ(map.Value("K1"), "");  // case-sensitive
    // An empty value therefore can't be stored, which fits Value returning an empty string for an
    // absent key.
    map.Add("k2", "");  // an empty value removes the key
    EXPECT_EQ(map.GetCount(), 1u);
    // Both variables still hold the entry read above, so this shows that an index out of range
    // clears them.
    map.Item(key, value, 5);
    EXPECT_TRUE(key.empty() && value.empty());
    map.Remove("k1");
    EXPECT_EQ(map.GetCount(), 0u);
    map.Add("x", "y");
    map.Empty();
    EXPECT_EQ(map.GetCount(), 0u);
}

}  // namespace
