// Tests of the text that typing in a list builds: letters within the interval make one text, a
// pause starts another, one letter typed again and again goes from row to row.

#include "ui/TypeAhead.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr uint32_t kInterval = 1000;

struct Key {
    char16_t unit;
    uint32_t at;
};

// What each key asks for, written as the text, with a "+" in front when the search starts after
// the focused row; "-" for a key that asks for nothing.
std::vector<std::string> Searches(const std::vector<Key>& keys) {
    TypeAhead typeAhead;
    std::vector<std::string> searches;
    for (const Key& key : keys) {
        const std::optional<TypeAhead::Search> search = typeAhead.Type(key.unit, key.at, kInterval);
        searches.push_back(!search ? "-" : (search->afterFocus ? "+" : "") + search->text);
    }
    return searches;
}

TEST(TypeAhead, BuildsOneTextWithinTheIntervalAndStartsAnotherAfterAPause) {
    struct Case {
        const char* what;
        std::vector<Key> keys;
        std::vector<std::string> searches;
    };
    const Case cases[] = {
        {"one text", {{'a', 0}, {'d', 500}, {'s', 1400}}, {"a", "ad", "ads"}},
        {"a pause as long as the interval", {{'a', 0}, {'d', 1000}}, {"a", "d"}},
        {"a pause just short of it", {{'a', 0}, {'d', 999}}, {"a", "ad"}},
        {"one letter again and again", {{'a', 0}, {'a', 100}, {'a', 200}}, {"a", "+a", "+a"}},
        {"the same letter after a pause", {{'a', 0}, {'a', 1500}}, {"a", "a"}},
        {"a repeated letter, then another", {{'a', 0}, {'a', 100}, {'b', 200}}, {"a", "+a", "aab"}},
        {"a letter that comes back later", {{'a', 0}, {'b', 100}, {'a', 200}}, {"a", "ab", "aba"}},
        {"capitals are kept; the search ignores case", {{'A', 0}, {'d', 100}}, {"A", "Ad"}},
        {"the clock wraps", {{'a', 0xFFFFFF00u}, {'d', 0x100}}, {"a", "ad"}},
        {"a pause across the wrap of the clock", {{'a', 0xFFFFFF00u}, {'d', 0x400}}, {"a", "d"}},
        {"a short pause just before the clock wraps", {{'a', 0xFFFFFF00u}, {'d', 0xFFFFFFF0u}}, {"a", "ad"}},
        {"a character beyond ASCII, in UTF-8", {{u'\u00E9', 0}, {'t', 10}}, {"\xC3\xA9", "\xC3\xA9t"}},
        {"a surrogate pair", {{0xD83D, 0}, {0xDE00, 10}}, {"-", "\xF0\x9F\x98\x80"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Searches(c.keys), c.searches) << c.what;
    }
}

TEST(TypeAhead, TheIntervalIsTwiceTheDoubleClickTime) {
    EXPECT_EQ(TypeAheadInterval(500), 1000u);
    EXPECT_EQ(TypeAheadInterval(200), 400u);
}

}  // namespace
