#pragma once
// The domain array, the duplicates and the rejected lines: growable arrays of text from index 0.

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string_view>

#include "core/ChunkedArray.h"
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
// Texts live in a pool; an element is a small handle with the first eight bytes of its text
// cached, so sorting millions of names moves 16-byte handles and mostly compares integers instead
// of chasing pointers. The handles lie in blocks of kBlockSize of them (1 MiB), so no allocation
// grows with the array's size. An array may share another's pool (the duplicates refer to the
// domain array's texts instead of copying them): a shared pool is only ever appended to, and an
// array that clears or rolls back its texts lets go of a shared pool instead of emptying it.
//
// Of the elements an array makes itself (the Append forms, Set), one made later never has a smaller
// reference than one made earlier, and has a greater one when the earlier holds a text: an empty
// element holds the reference the next text will get at least. So the references keep the order
// in which the elements were made, however they are sorted since.
class TextArray {
public:
    struct Element {
        uint64_t prefix;  // the first eight bytes, most significant first, zero-padded
        StringPool::Ref ref;
        uint32_t length;
    };
    static constexpr unsigned kBlockShift = 16;
    static constexpr size_t kBlockSize = size_t{1} << kBlockShift;

    // What RollBack returns to: the elements and the texts the array held at the time.
    struct Mark {
        size_t count;
        const StringPool* pool;
        StringPool::Mark texts;
        bool allocated;
    };

    TextArray() { Redim(0); }
    TextArray(TextArray&&) noexcept = default;
    TextArray& operator=(TextArray&&) noexcept = default;
    TextArray(const TextArray&) = delete;
    TextArray& operator=(const TextArray&) = delete;

    bool IsAllocated() const { return allocated_; }
    int32_t UBound() const;  // throws SubscriptError when cleared
    int32_t Count() const { return static_cast<int32_t>(elements_.size()); }  // 0 when cleared
    size_t Size() const { return elements_.size(); }

    std::string_view Get(int32_t index) const { return Text(elements_[CheckedIndex(index)]); }
    void Set(int32_t index, std::string_view text) { elements_[CheckedIndex(index)] = Make(text); }

    void RedimPreserve(int32_t upper);            // elements 0..upper; existing ones kept, new ones empty
    void Redim(int32_t upper);                    // elements 0..upper, all empty
    void Erase();                                 // the cleared state
    void Append(std::string_view text);           // one more element, one above the upper bound
    void AppendLowerCase(std::string_view text);  // the same, its ASCII letters in lower case
    // One more element with the text of source's element, without copying it: the first such text
    // makes this array share source's pool, when this one holds no texts of its own; otherwise
    // the text is copied.
    void AppendElementOf(const TextArray& source, const Element& element);
    // Makes this array share source's pool, as AppendElementOf does, when it holds no texts of its
    // own; true when it shares it, so that elements of source may be stored with At() as they are.
    bool ShareTextsOf(const TextArray& source);
    // Starts fetching the element's text from memory, for a pass that will read it soon.
    void PrefetchText(const Element& element) const;

    // Element access for the sort, the de-duplication pass and the writers, checked by assertions only:
    // At for any index below Size(); Run for the elements from first up to last (exclusive,
    // first < last <= Size()) that share first's block, as one span; ForEachRun for a range as such
    // spans, visit(span, index of its first element).
    Element& At(size_t index) { return elements_[index]; }
    const Element& At(size_t index) const { return elements_[index]; }
    std::span<Element> Run(size_t first, size_t last) { return elements_.Run(first, last); }
    std::span<const Element> Run(size_t first, size_t last) const { return elements_.Run(first, last); }
    template <typename Visit>
    void ForEachRun(size_t first, size_t last, Visit visit) {
        for (size_t index = first; index < last;) {
            const std::span<Element> run = Run(index, last);
            visit(run, index);
            index += run.size();
        }
    }
    template <typename Visit>
    void ForEachRun(size_t first, size_t last, Visit visit) const {
        for (size_t index = first; index < last;) {
            const std::span<const Element> run = Run(index, last);
            visit(run, index);
            index += run.size();
        }
    }

    std::string_view Text(const Element& element) const {
        return element.length == 0 ? std::string_view() : pool_->Get(element.ref, element.length);
    }
    static bool Less(const Element& a, const Element& b, const TextArray& owner);
    void Truncate(int32_t count);  // keeps the first count elements (count >= 1)

    // After a failed command: the array as it was at the mark, the texts stored since freed (kept,
    // in a pool shared with another array, which may refer to them). Only elements added since the
    // mark are undone: one below the mark's count that was set since must be put back by the caller.
    Mark GetMark() const {
        return Mark{elements_.size(), pool_.get(), pool_ ? pool_->GetMark() : StringPool::Mark{0, 0, 0},
                    allocated_};
    }
    void RollBack(const Mark& mark);

private:
    size_t CheckedIndex(int32_t index) const;
    Element Make(std::string_view text);
    StringPool& Pool();  // the pool new texts go to, made with the first of them

    std::shared_ptr<StringPool> pool_;  // null while the array holds no texts
    ChunkedArray<Element, kBlockShift> elements_;
    bool allocated_ = false;
};
