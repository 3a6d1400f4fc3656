#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Summary {

/// A resource text filled with wide-text arguments as Framework::Resources::Format fills it, split
/// once so that each use only appends: a text whose placeholders are all "%s" (and "%%" for a
/// percent sign) is kept as its literal pieces and argument places; any other text, or one with
/// more places than arguments, is handed to Format at each use, which gives it its own answer.
class TextTemplate {
public:
    TextTemplate() = default;
    explicit TextTemplate(std::wstring text);

    /// Appends the text with args in its places to out.
    void AppendTo(std::wstring& out, std::initializer_list<std::wstring_view> args) const;

private:
    /// A run of the text, or (size kArgument) the argument numbered begin.
    struct Part {
        std::uint32_t begin;
        std::uint32_t size;
    };
    static constexpr std::uint32_t kArgument = UINT32_MAX;

    std::wstring text_;
    std::vector<Part> parts_;
    std::size_t arguments_ = 0;
    bool plain_ = false;
};

} // namespace Summary
