#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velor {

/// The word nearest to one that was mistyped, among words offered one at a time, by edit distance
/// (insertions, deletions, substitutions and swaps of neighbours; letter case costs nothing). Only
/// a word near enough to be what was meant is kept: one edit for words of up to four letters, two
/// for longer ones. A typed word of more than 100 bytes is answered with none.
class NearestWord {
public:
    explicit NearestWord(std::string_view typed);

    void Offer(std::string_view word);
    /// The nearest word offered; of equally near ones the first in byte order, so that the answer
    /// does not hang on the order words were offered in.
    const std::optional<std::string>& Found() const { return found_; }
    /// "; did you mean 'WORD'?" for a word found, else nothing: the end of an error message.
    std::string DidYouMean() const;

private:
    std::string typed_;
    std::size_t limit_;
    std::size_t best_;
    std::optional<std::string> found_;
};

/// The edit distance of two words, letter case ignored; above `limit` answers limit + 1 (the
/// work stops there).
std::size_t EditDistance(std::string_view a, std::string_view b, std::size_t limit);

/// "; did you mean 'WORD'?" with the nearest of `words` to `typed`, or nothing.
template <typename Words> std::string DidYouMean(std::string_view typed, const Words& words) {
    NearestWord nearest(typed);
    for (const auto& word : words)
        nearest.Offer(word);
    return nearest.DidYouMean();
}

} // namespace velor
