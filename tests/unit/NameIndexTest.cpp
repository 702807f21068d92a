// Tests of the index of a list's names: open addressing in parts, removal by backward shift, the
// undo scan of a roll-back.

#include "core/NameIndex.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/PartThreads.h"

namespace {

std::string Name(int i) { return "host" + std::to_string(i) + ".example"; }

std::optional<IndexedName> Insert(NameIndex& index, std::string_view name) {
    return index.Insert(NameIndex::HashOf(name), name);
}

bool Remove(NameIndex& index, std::string_view name) {
    const std::optional<NameIndex::Place> place = index.Find(NameIndex::HashOf(name), name);
    if (place) {
        index.RemoveAt(*place);
    }
    return place.has_value();
}

// Names of every length up to past three hashed words, each in a buffer of its own size (so that a
// read past its end shows under the address sanitizer): a name is found again in any case, and a
// name that differs in its last letter is another name.
TEST(NameIndex, NamesOfEveryLengthAreFoundInAnyCase) {
    const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    const auto exact = [](std::string text) { return std::vector<char>(text.begin(), text.end()); };
    NameIndex index;
    for (size_t length = 1; length <= 30; ++length) {
        std::string name = letters.substr(length % 5, length);
        std::string upper = name;
        for (char& c : upper) {
            c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        }
        std::string other = name;
        other.back() = '-';
        const std::vector<char> nameBytes = exact(name), upperBytes = exact(upper), otherBytes = exact(other);
        const std::string_view nameView(nameBytes.data(), length), upperView(upperBytes.data(), length),
            otherView(otherBytes.data(), length);
        const std::optional<IndexedName> filed = Insert(index, nameView);
        ASSERT_TRUE(filed) << name;
        EXPECT_EQ(index.Text(*filed), name);
        EXPECT_TRUE(index.Contains(upperView)) << upper;
        EXPECT_FALSE(Insert(index, upperView)) << upper;
        EXPECT_TRUE(Insert(index, otherView)) << other;
    }
    EXPECT_FALSE(Insert(index, ""));
    EXPECT_FALSE(index.Contains(""));
}

// Filing and removing in a random order, against a set: the runs of buckets that removals leave
// behind must still lead to every name filed, through every growth of the tables and from tables
// that are nearly half full, where runs are long and wrap around the end.
TEST(NameIndex, RemovalsLeaveEveryOtherNameFoundAndTheirNamesFreeToFileAgain) {
    for (const int names : {40, 200, 5000}) {
        SCOPED_TRACE(names);
        std::mt19937 random(static_cast<unsigned>(names));
        NameIndex index;
        std::set<int> filed;
        for (int step = 0; step < 20 * names; ++step) {
            const int name = static_cast<int>(random() % static_cast<unsigned>(names));
            if (random() % 3 == 0) {
                ASSERT_EQ(Remove(index, Name(name)), filed.erase(name) == 1) << Name(name);
            } else {
                ASSERT_EQ(Insert(index, Name(name)).has_value(), filed.insert(name).second) << Name(name);
            }
            if (step % (names / 4) == 0) {
                for (int each = 0; each < names; ++each) {
                    ASSERT_EQ(index.Contains(Name(each)), filed.count(each) == 1) << Name(each);
                }
            }
        }
    }
}

// A roll-back takes out the names filed since its mark, also those filed on one thread per part,
// and frees their texts; those filed before stay found with their texts, and the names rolled back
// can be filed again.
TEST(NameIndex, ARollBackTakesOutEveryNameFiledSinceItsMark) {
    NameIndex index;
    std::vector<IndexedName> before;
    for (int i = 0; i < 3000; ++i) {
        before.push_back(*Insert(index, Name(i)));
    }
    const NameIndex::Mark mark = index.GetMark();
    FileOnePartAThread(3000, 70000, Name, [&](uint32_t hash, int i) { index.Insert(hash, Name(i)); });
    ASSERT_TRUE(index.Contains(Name(69999)));
    index.RollBack(mark);
    for (int i = 0; i < 70000; ++i) {
        ASSERT_EQ(index.Contains(Name(i)), i < 3000) << i;
    }
    for (int i = 0; i < 3000; ++i) {
        ASSERT_EQ(index.Text(before[static_cast<size_t>(i)]), Name(i));
    }
    for (int i = 3000; i < 70000; ++i) {
        ASSERT_TRUE(Insert(index, Name(i))) << i;
    }
}

// An add that fails once its name is filed takes the name back: it is no longer found, its text is
// freed (filed again, it lies where it lay), and the names filed before it stay.
TEST(NameIndex, AWithdrawnNameLeavesItsPartAsBefore) {
    NameIndex index;
    for (int i = 0; i < 100; ++i) {
        Insert(index, Name(i));
    }
    const std::string last = Name(100);
    const uint32_t hash = NameIndex::HashOf(last);
    const NameIndex::Tentative filed = *index.InsertTentatively(hash, last, NameIndex::Stored::AsGiven);
    index.Withdraw(hash, filed);
    EXPECT_FALSE(index.Contains(last));
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(index.Contains(Name(i))) << i;
    }
    EXPECT_EQ(index.Insert(hash, last), filed.name);
}

// A name as filed is found by where its text lies, wherever the removals of other names have
// moved its bucket; a name removed is no longer found so, nor is one filed again after it.
TEST(NameIndex, AFiledNameIsFoundByItsTextsPlaceAfterRemovals) {
    NameIndex index;
    std::vector<IndexedName> filed;
    for (int i = 0; i < 3000; ++i) {
        filed.push_back(*Insert(index, Name(i)));
    }
    for (int i = 0; i < 3000; i += 3) {
        ASSERT_TRUE(Remove(index, Name(i)));
    }
    for (int i = 0; i < 3000; ++i) {
        const uint32_t hash = NameIndex::HashOf(Name(i));
        const std::optional<NameIndex::Place> byName = index.Find(hash, filed[static_cast<size_t>(i)]);
        ASSERT_EQ(byName.has_value(), i % 3 != 0) << i;
        if (byName) {
            const NameIndex::Place byText = *index.Find(hash, Name(i));
            ASSERT_EQ(byName->part, byText.part) << i;
            ASSERT_EQ(byName->bucket, byText.bucket) << i;
        }
    }
    ASSERT_TRUE(Insert(index, Name(0)));
    EXPECT_FALSE(index.Find(NameIndex::HashOf(Name(0)), filed[0]));
}

// A new spelling of a filed name takes its bucket: the name is found in any case under it, by its
// new text's place and not by the old one's, and it cannot be filed a second time.
TEST(NameIndex, ARespelledNameKeepsItsBucketUnderItsNewText) {
    NameIndex index;
    for (int i = 0; i < 100; ++i) {
        Insert(index, Name(i));
    }
    const uint32_t hash = NameIndex::HashOf("Ads.Example");
    const IndexedName old = *Insert(index, "Ads.Example");
    const NameIndex::Place place = *index.Find(hash, old);
    const IndexedName respelled = index.Respell(place, "ads.EXAMPLE");
    EXPECT_EQ(index.Text(respelled), "ads.EXAMPLE");
    const std::optional<NameIndex::Place> found = index.Find(hash, respelled);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->bucket, place.bucket);
    EXPECT_FALSE(index.Find(hash, old));
    EXPECT_TRUE(index.Contains("ADS.example"));
    EXPECT_FALSE(Insert(index, "ads.example"));
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(index.Contains(Name(i))) << i;
    }
}

}  // namespace
