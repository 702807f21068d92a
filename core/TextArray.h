#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "core/StringPool.h"

// Asking a cleared array for its upper bound or an element, or for an element past its bounds.
class SubscriptError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// A growable array of texts indexed from 0: the domain array, the duplicates and the rejected
// lines. It is either allocated (elements 0 to its upper bound, at least one) or cleared (no
// elements at all). A new array holds one empty text.
//
// Texts live in the array's own pool; an element is a small handle with the first eight bytes of
// its text cached, so sorting millions of names moves 16-byte handles and mostly compares
// integers instead of chasing pointers.
class TextArray {
public:
    struct Element {
        uint64_t prefix;  // the first eight bytes, most significant first, zero-padded
        StringPool::Ref ref;
        uint32_t length;
    };

    TextArray() { Redim(0); }

    bool IsAllocated() const { return allocated_; }
    int32_t UBound() const;  // throws SubscriptError when cleared
    int32_t Count() const { return static_cast<int32_t>(elements_.size()); }  // 0 when cleared

    std::string_view Get(int32_t index) const { return Text(elements_[CheckedIndex(index)]); }
    void Set(int32_t index, std::string_view text) { elements_[CheckedIndex(index)] = Make(text); }

    void RedimPreserve(int32_t upper);   // elements 0..upper; existing ones kept, new ones empty
    void Redim(int32_t upper);           // elements 0..upper, all empty
    void Erase();                        // the cleared state
    void Append(std::string_view text);  // one more element, one above the upper bound
    void Reserve(int32_t count) { elements_.reserve(static_cast<size_t>(count)); }
    // Starts fetching the element's text from memory, for a pass that will read it soon.
    void PrefetchText(const Element& element) const;

    // Whole-array access for the sort and the de-duplication pass.
    std::span<Element> Elements() { return elements_; }
    std::span<const Element> Elements() const { return elements_; }
    std::string_view Text(const Element& element) const { return pool_.Get(element.ref, element.length); }
    static bool Less(const Element& a, const Element& b, const TextArray& owner);
    void Truncate(int32_t count);  // keeps the first count elements (count >= 1)

private:
    size_t CheckedIndex(int32_t index) const;
    Element Make(std::string_view text);

    StringPool pool_;
    std::vector<Element> elements_;
    bool allocated_ = false;
};
