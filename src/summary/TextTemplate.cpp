/*
 * Splits a text once into literal runs and argument places, which AppendTo then walks to build the
 * result. Runs are offsets into the stored text, so a copied template stays valid.
 */
#include "summary/TextTemplate.h"

#include "host/resources/Resources.h"

#include <limits>

namespace Summary {

TextTemplate::TextTemplate(std::wstring text) : text_(std::move(text)) {
    // Offsets are kept in 32 bits, with the largest value reserved as the argument mark; a longer
    // text stays not plain.
    if (text_.size() >= std::numeric_limits<std::uint32_t>::max())
        return;
    const auto at = [](std::size_t i) { return static_cast<std::uint32_t>(i); };
    std::size_t literal = 0;
    for (std::size_t i = 0; i < text_.size(); ++i) {
        if (text_[i] != L'%')
            continue;
        const wchar_t next = i + 1 < text_.size() ? text_[i + 1] : L'\0';
        // "50%% of %s" becomes the runs "50%" and " of ", argument 0 and an empty last run.
        if (next == L'%') {
            // The first sign stays in the run; the second is skipped.
            parts_.push_back({at(literal), at(i + 1 - literal)});
        } else if (next == L's') {
            parts_.push_back({at(literal), at(i - literal)});
            parts_.push_back({at(arguments_++), kArgument});
        } else {
            // A lone sign at the end of the text lands here too.
            parts_.clear();
            return; // not plain: Format decides
        }
        literal = i + 2;
        ++i;
    }
    parts_.push_back({at(literal), at(text_.size() - literal)});
    plain_ = true;
}

void TextTemplate::AppendTo(std::wstring& out,
                            std::initializer_list<std::wstring_view> args) const {
    if (!plain_ || arguments_ > args.size()) {
        std::vector<Framework::Resources::FormatArgument> list;
        list.reserve(args.size());
        for (const std::wstring_view arg : args)
            list.emplace_back(std::wstring(arg));
        out += Framework::Resources::FormatArguments(text_, list);
        return;
    }
    const std::wstring_view text = text_;
    for (const Part& part : parts_)
        out +=
            part.size == kArgument ? args.begin()[part.begin] : text.substr(part.begin, part.size);
}

} // namespace Summary
