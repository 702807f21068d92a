// Host names built from syllables, digits and common labels.

#include "bench/gen/NameMaker.h"

#include <array>
#include <string_view>

namespace {

// Picked by index with equal chance, so changing the order or number of entries changes the files
// a given seed produces.
constexpr std::array<std::string_view, 72> kSyllables = {
    "ad", "al", "an", "ar", "ba", "be", "bi",  "bo", "bu", "ca", "ce", "co",  "da", "de", "di",
    "do", "el", "en", "er", "fa", "fe", "fi",  "fo", "ga", "ge", "go", "ha",  "he", "hi", "in",
    "ka", "ki", "ko", "la", "le", "li", "lo",  "lu", "ma", "me", "mi", "mo",  "mu", "na", "ne",
    "ni", "no", "on", "or", "pa", "pe", "pi",  "po", "ra", "re", "ri", "ro",  "ru", "sa", "se",
    "si", "so", "ta", "te", "ti", "to", "tra", "un", "ve", "vi", "xo", "zen",
};

// ListMaker relies on "www" not being in this table, as its twins are not checked against new
// names.
constexpr std::array<std::string_view, 40> kSubdomains = {
    "ads",    "ad",     "adserver", "track", "tracking", "metrics", "stats", "analytics", "pixel", "cdn",
    "static", "img",    "media",    "api",   "m",        "mobile",  "t",     "s",         "click", "log",
    "events", "beacon", "tag",      "px",    "sync",     "rtb",     "bid",   "delivery",  "serve", "app",
    "go",     "link",   "mail",     "news",  "ww2",      "promo",   "srv",   "edge",      "c",     "data",
};

struct TopLevel {
    std::string_view text;
    unsigned weight;
};

// Weights in thousandths, roughly as top-level domains occur on ad and tracker lists.
constexpr std::array<TopLevel, 20> kTopLevels = {{
    {"com", 450}, {"net", 100},   {"org", 50},  {"ru", 40},    {"de", 30},     {"info", 30}, {"io", 25},
    {"xyz", 30},  {"top", 30},    {"cn", 25},   {"co.uk", 20}, {"com.br", 15}, {"jp", 15},   {"fr", 20},
    {"pl", 15},   {"online", 20}, {"site", 20}, {"club", 15},  {"tk", 20},     {"biz", 30},
}};

}  // namespace

void NameMaker::Append(std::string& out) {
    const uint32_t roll = random_.Below(100);
    // No subdomain for 38% of the names, one for 45%, two for 14% and three for 3%.
    const int subdomains = roll < 38 ? 0 : roll < 83 ? 1 : roll < 97 ? 2 : 3;
    for (int i = 0; i < subdomains; ++i) {
        AppendSubdomain(out);
        out.push_back('.');
    }
    AppendRegistrable(out);
    out.push_back('.');
    AppendTopLevel(out);
}

void NameMaker::AppendSyllables(std::string& out, int count) {
    for (int i = 0; i < count; ++i) {
        out.append(kSyllables[random_.Below(kSyllables.size())]);
    }
}

void NameMaker::AppendSubdomain(std::string& out) {
    // 55% of the labels come from the table, a fifth of them with a number from 0 to 39 behind, as
    // in "ads12". The others are one to three syllables.
    if (random_.Chance(550)) {
        out.append(kSubdomains[random_.Below(kSubdomains.size())]);
        if (random_.Chance(200)) {
            out.append(std::to_string(random_.Below(40)));
        }
        return;
    }
    AppendSyllables(out, 1 + static_cast<int>(random_.Below(3)));
    if (random_.Chance(150)) {
        out.append(std::to_string(random_.Below(1000)));
    }
}

void NameMaker::AppendRegistrable(std::string& out) {
    const uint32_t roll = random_.Below(100);
    // Two syllables for 30% of the names, three for 50% and four for 20%.
    AppendSyllables(out, roll < 30 ? 2 : roll < 80 ? 3 : 4);
    if (random_.Chance(60)) {
        out.push_back('-');
        // Syllables always follow the hyphen, so a label never ends in one.
        AppendSyllables(out, 2);
    }
    if (random_.Chance(120)) {
        out.append(std::to_string(random_.Below(100)));
    }
}

// Walks the table, taking each weight off the pick until it falls inside one: 560 less 450 for
// "com" is 110, less 100 for "net" is 10, which is below 50 and gives "org".
void NameMaker::AppendTopLevel(std::string& out) {
    unsigned pick = random_.Below(1000);
    for (const TopLevel& top : kTopLevels) {
        if (pick < top.weight) {
            out.append(top.text);
            return;
        }
        pick -= top.weight;
    }
    // The weights add up to 1000, so each pick ends inside the loop; this line serves only a table
    // that adds up to less.
    out.append(kTopLevels[0].text);
}
