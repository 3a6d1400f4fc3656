/*
 * Keeps a tree of styles, each with a list of properties and a list of substyles sorted by key
 * text. LowerBound finds both the entry and the place to insert, so each insertion keeps the order
 * that lookups and SameContent depend on. A style owns its substyles, and each substyle points
 * back to its container and the key it is stored under; whatever adds, removes or copies a
 * substyle must keep these links in step. Copies are deep.
 */
#include "host/styles/Style.h"

#include "platform/styles/AnyValue.h"

#include <algorithm>

namespace Styles {
namespace {

// Returns the first entry whose key text is not less than key's. With keys B and D, D gives the
// last entry and F the end by the shortcuts, while C is searched for and gives D, the place to
// insert before.
template <class List> auto LowerBound(List& list, const PropertyKey& key) {
    // Content is mostly made in key order (a drawing is read so), and taken apart from the end: a
    // key past the last one, or the last one itself, is found without a search, which in a long
    // list touches many scattered key texts.
    if (list.empty())
        return list.end();
    if (list.back().first == key)
        return list.end() - 1;
    if (list.back().first.Text() < key.Text())
        return list.end();
    return std::lower_bound(
        list.begin(), list.end(), key,
        [](const auto& item, const PropertyKey& k) { return item.first.Text() < k.Text(); });
}

// LowerBound may stop at a neighbour of an absent key; this accepts an exact match only.
template <class List> auto Find(List& list, const PropertyKey& key) {
    auto it = LowerBound(list, key);
    return it != list.end() && it->first == key ? it : list.end();
}

} // namespace

Style::Style(PropertyKey category, std::wstring uiName)
    : category_(category), uiName_(std::move(uiName)) {}

Style::~Style() = default;

std::wstring Style::GetCategoryUIName() const {
    return uiName_.empty() ? category_.GetString() : uiName_;
}

// The style sits behind a unique_ptr, so the returned pointer survives later insertions into the
// list. It is null for an absent key unless create is set, and for an empty key even then.
Style* Style::GetSubstyle(const PropertyKey& key, bool create) {
    auto it = LowerBound(substyles_, key);
    if (it != substyles_.end() && it->first == key)
        return it->second.get();
    if (!create || key.IsEmpty())
        return nullptr;
    auto style = std::make_unique<Style>(key);
    style->container_ = this;
    style->keyInContainer_ = key;
    return substyles_.emplace(it, key, std::move(style))->second.get();
}

const Style* Style::FindSubstyle(const PropertyKey& key) const {
    auto it = Find(substyles_, key);
    return it == substyles_.end() ? nullptr : it->second.get();
}

// A null style removes the entry. Replacing one destroys the old substyle and with it any pointer
// held to it; AssignContent is the way to change it in place.
void Style::SetSubstyle(const PropertyKey& key, std::unique_ptr<Style> style) {
    if (key.IsEmpty())
        return;
    auto it = LowerBound(substyles_, key);
    const bool present = it != substyles_.end() && it->first == key;
    if (!style) {
        if (present)
            substyles_.erase(it);
        return;
    }
    style->container_ = this;
    style->keyInContainer_ = key;
    // The owner is known to the top style alone; from a substyle it is reached by climbing the
    // containers.
    style->owner_ = nullptr;
    if (present)
        it->second = std::move(style);
    else
        substyles_.emplace(it, key, std::move(style));
}

// Passes ownership to the caller. The back links are cleared, so the style becomes a top style of
// its own.
std::unique_ptr<Style> Style::TakeSubstyle(const PropertyKey& key) {
    auto it = Find(substyles_, key);
    if (it == substyles_.end())
        return nullptr;
    auto style = std::move(it->second);
    substyles_.erase(it);
    style->container_ = nullptr;
    style->keyInContainer_ = PropertyKey::Empty;
    return style;
}

void Style::SetProperty(const PropertyKey& key, VlrUtils::Any value) {
    if (key.IsEmpty())
        return;
    // A Style pointer in the value is taken over as the substyle under this key; it is not stored
    // as a property.
    if (value.Is<Style*>()) {
        SetSubstyle(key, std::unique_ptr<Style>(value.Get<Style*>()));
        return;
    }
    auto it = LowerBound(properties_, key);
    const bool present = it != properties_.end() && it->first == key;
    // Setting an empty value is a removal, so the list never holds an empty value.
    if (value.IsEmpty()) {
        if (present)
            properties_.erase(it);
    } else if (present) {
        it->second = std::move(value);
    } else {
        properties_.emplace(it, key, std::move(value));
    }
}

// Points into the list, so the result must not be kept across a change of the properties.
const VlrUtils::Any* Style::GetProperty(const PropertyKey& key) const {
    auto it = Find(properties_, key);
    return it == properties_.end() ? nullptr : &it->second;
}

bool Style::RemoveProperty(const PropertyKey& key) {
    auto it = Find(properties_, key);
    if (it == properties_.end())
        return false;
    properties_.erase(it);
    return true;
}

// An empty path gives this style itself, which FindProperty relies on for a path of one key.
const Style* Style::FindSubstyle(const PropertyPath& path) const {
    const Style* style = this;
    for (const auto& key : path) {
        style = style->FindSubstyle(key);
        if (!style)
            return nullptr;
    }
    return style;
}

const VlrUtils::Any* Style::FindProperty(const PropertyPath& path) const {
    if (path.empty())
        return nullptr;
    // For path a, b, c this looks up property c in the substyle a/b; a missing level gives null.
    const Style* style = FindSubstyle(PropertyPath(path.begin(), path.end() - 1));
    return style ? style->GetProperty(path.back()) : nullptr;
}

std::unique_ptr<Style> Style::CreateStyleCloneWithNoDependencyOnOwner() const {
    auto clone = std::make_unique<Style>(category_, uiName_);
    clone->AssignContent(*this);
    return clone;
}

// Replaces category, name and content but leaves container, key and owner alone, so the style
// keeps its place in its tree and pointers to it stay valid. Pointers to its former substyles do
// not.
void Style::AssignContent(const Style& other) {
    if (&other == this)
        return;
    category_ = other.category_;
    uiName_ = other.uiName_;
    properties_ = other.properties_;
    // Built aside and swapped in at the end: other may lie below this style and must live until it
    // is copied. Appending in its order keeps the new list sorted.
    SubstyleList substyles;
    substyles.reserve(other.substyles_.size());
    for (const auto& [key, sub] : other.substyles_) {
        auto copy = sub->CreateStyleCloneWithNoDependencyOnOwner();
        copy->container_ = this;
        copy->keyInContainer_ = key;
        substyles.emplace_back(key, std::move(copy));
    }
    substyles_ = std::move(substyles);
}

// Works down the tree: a style whose substyles are all empty is itself empty.
bool Style::IsEmpty() const {
    return properties_.empty() && std::all_of(substyles_.begin(), substyles_.end(),
                                              [](const auto& s) { return s.second->IsEmpty(); });
}

bool Style::SameContent(const Style& other) const {
    // Names are compared as shown, so an unset name equals one spelled like the category. Equal
    // property counts keep the index loop below in range; substyle counts are not compared,
    // because empty ones are skipped.
    if (category_ != other.category_ || GetCategoryUIName() != other.GetCategoryUIName() ||
        properties_.size() != other.properties_.size())
        return false;
    for (std::size_t i = 0; i < properties_.size(); ++i) {
        if (properties_[i].first != other.properties_[i].first ||
            !velor::SameValue(properties_[i].second, other.properties_[i].second))
            return false;
    }
    // Empty substyles count as absent on both sides.
    auto next = [](const SubstyleList& list, std::size_t i) {
        while (i < list.size() && list[i].second->IsEmpty())
            ++i;
        return i;
    };
    std::size_t a = next(substyles_, 0), b = next(other.substyles_, 0);
    // Both lists are sorted, so matching substyles meet in step. With a, an empty b and c against
    // a and c, the left index goes 0, 2, 3 and the right 0, 1, 2: both reach their end and the
    // styles are the same.
    while (a < substyles_.size() && b < other.substyles_.size()) {
        if (substyles_[a].first != other.substyles_[b].first ||
            !substyles_[a].second->SameContent(*other.substyles_[b].second))
            return false;
        a = next(substyles_, a + 1);
        b = next(other.substyles_, b + 1);
    }
    // A non-empty substyle left over on either side keeps its index short of the end and makes the
    // styles differ.
    return a == substyles_.size() && b == other.substyles_.size();
}

} // namespace Styles
