#include "platform/utils/NearestWord.h"

#include <algorithm>
#include <vector>

namespace velor {
namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::size_t EditDistance(std::string_view a, std::string_view b, std::size_t limit) {
    const std::size_t n = a.size(), m = b.size();
    if ((n > m ? n - m : m - n) > limit)
        return limit + 1;
    // Three rows of the table suffice: a swap looks two rows back.
    std::vector<std::size_t> before(m + 1), previous(m + 1), current(m + 1);
    for (std::size_t j = 0; j <= m; ++j)
        previous[j] = j;
    for (std::size_t i = 1; i <= n; ++i) {
        current[0] = i;
        std::size_t rowBest = current[0];
        for (std::size_t j = 1; j <= m; ++j) {
            const bool same = Lower(a[i - 1]) == Lower(b[j - 1]);
            std::size_t d =
                std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (same ? 0 : 1)});
            if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) &&
                Lower(a[i - 2]) == Lower(b[j - 1]))
                d = std::min(d, before[j - 2] + 1);
            current[j] = d;
            rowBest = std::min(rowBest, d);
        }
        if (rowBest > limit)
            return limit + 1;
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return std::min(previous[m], limit + 1);
}

NearestWord::NearestWord(std::string_view typed)
    : typed_(typed), limit_(typed.size() <= 4 ? 1 : 2), best_(limit_ + 1) {}

void NearestWord::Offer(std::string_view word) {
    // Nobody mistypes a word of this length; comparing such words would cost their product.
    constexpr std::size_t kLongest = 100;
    if (typed_.size() > kLongest || word == typed_)
        return; // the word itself is what was not found; it suggests nothing
    const std::size_t distance = EditDistance(typed_, word, limit_);
    if (distance < best_ || (distance == best_ && found_ && word < *found_)) {
        best_ = distance;
        found_ = std::string(word);
    }
}

std::string NearestWord::DidYouMean() const {
    return found_ ? "; did you mean '" + *found_ + "'?" : std::string();
}

} // namespace velor
