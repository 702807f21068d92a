#pragma once
// Arrays of texts for the tests of the sort and the de-duplication pass.

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/TextArray.h"

// The array holds exactly these texts, from index 0.
inline void Fill(TextArray& array, const std::vector<std::string>& texts) {
    array.Redim(static_cast<int32_t>(texts.size()) - 1);
    for (size_t i = 0; i < texts.size(); ++i) {
        array.Set(static_cast<int32_t>(i), texts[i]);
    }
}

// "n" and the number in eight digits, then ".example": in the numbers' order when sorted.
inline std::string NumberedName(int value) {
    char name[32];
    std::snprintf(name, sizeof name, "n%08d.example", value);
    return name;
}

inline std::string RandomText(std::mt19937& random, std::string_view alphabet, size_t shortest,
                              size_t longest) {
    std::string text(shortest + random() % (longest - shortest + 1), ' ');
    for (char& c : text) {
        c = alphabet[random() % alphabet.size()];
    }
    return text;
}

inline std::vector<std::string> RandomTexts(unsigned seed, std::string_view alphabet, int count,
                                            size_t shortest, size_t longest) {
    std::mt19937 random(seed);
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) {
        texts.push_back(RandomText(random, alphabet, shortest, longest));
    }
    return texts;
}
