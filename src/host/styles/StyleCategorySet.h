#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

class IDazoDocComponent;
class WNodeHandle;

/// The style categories of the object styles that the host answers about several at a time (the
/// keys of StyleCategories.h, one bit each): a walk over many objects asks once per object what
/// it would otherwise ask once per category.
enum class StyleCategory : std::uint8_t {
    Fill,
    Outline,
    Transparency,
    Halo,
    Character,
    Paragraph,
    Frame,
    Effects,
};

/// A set of style categories, as bits.
class StyleCategorySet {
public:
    constexpr StyleCategorySet() = default;
    constexpr StyleCategorySet(std::initializer_list<StyleCategory> categories) {
        for (const StyleCategory c : categories)
            bits_ |= BitOf(c);
    }
    static constexpr StyleCategorySet FromBits(std::uint32_t bits) {
        StyleCategorySet set;
        set.bits_ = bits & kAll;
        return set;
    }
    static constexpr StyleCategorySet All() { return FromBits(kAll); }

    constexpr std::uint32_t Bits() const { return bits_; }
    constexpr bool Has(StyleCategory c) const { return (bits_ & BitOf(c)) != 0; }
    constexpr bool IsEmpty() const { return bits_ == 0; }
    constexpr bool Contains(StyleCategorySet other) const {
        return (bits_ & other.bits_) == other.bits_;
    }

    constexpr StyleCategorySet operator|(StyleCategorySet o) const {
        return FromBits(bits_ | o.bits_);
    }
    constexpr StyleCategorySet operator&(StyleCategorySet o) const {
        return FromBits(bits_ & o.bits_);
    }
    /// The categories of this set that are not in o.
    constexpr StyleCategorySet operator-(StyleCategorySet o) const {
        return FromBits(bits_ & ~o.bits_);
    }
    constexpr bool operator==(const StyleCategorySet&) const = default;

private:
    static constexpr std::uint32_t kAll = 0xFF;
    static constexpr std::uint32_t BitOf(StyleCategory c) {
        return std::uint32_t{1} << static_cast<unsigned>(c);
    }
    std::uint32_t bits_ = 0;
};

/// Of the asked categories, those that apply to the object, each answered as
/// IsStyleCategoryApplicable answers for its key (resolveGroups alike). Empty for a null document
/// or node. Cheap and safe to call from several threads at once.
StyleCategorySet ApplicableStyleCategories(IDazoDocComponent* document, WNodeHandle* node,
                                           StyleCategorySet asked, bool resolveGroups);
/// Of the asked categories, those the object's style sets, each answered as
/// IsStyleCategoryActiveOnNode answers for its key. Same threading.
StyleCategorySet ActiveStyleCategories(IDazoDocComponent* document, WNodeHandle* node,
                                       StyleCategorySet asked, bool resolveGroups);
/// Of the asked categories, those that apply to at least one of the objects, each object answered
/// as ApplicableStyleCategories answers it, except that a media control answers for the object it
/// stands for (LNKGetNMediaDependent; one that stands for nothing answers nothing). Looking stops
/// once every asked category is found. For a walk handed runs of objects (TraverseNodeRunsWhile):
/// a question a run instead of one an object. Same threading.
StyleCategorySet ApplicableStyleCategoriesOfAny(IDazoDocComponent* document,
                                                std::span<WNodeHandle* const> nodes,
                                                StyleCategorySet asked, bool resolveGroups);
