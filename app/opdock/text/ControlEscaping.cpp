#include "app/opdock/text/ControlEscaping.h"

#include "platform/utils/ControlText.h"

namespace opdock {

ControlEscapingBuffer::~ControlEscapingBuffer() {
    for (const char byte : held_)
        Write(velor::EscapedControl(std::string_view(&byte, 1)));
}

ControlEscapingBuffer::int_type ControlEscapingBuffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

std::streamsize ControlEscapingBuffer::xsputn(const char* text, std::streamsize count) {
    std::string_view rest(text, static_cast<std::size_t>(count));
    // The start of a character the last piece held goes on with this one.
    std::string joined;
    if (!held_.empty()) {
        joined = std::move(held_) + std::string(rest);
        held_.clear();
        rest = joined;
    }
    // A character cut short at the end waits for the rest: it may be a control, or be none.
    std::size_t end = rest.size();
    for (std::size_t tail = rest.size() > 3 ? rest.size() - 3 : 0; tail < rest.size(); ++tail)
        if (velor::CutShortCharacter(rest.substr(tail))) {
            end = tail;
            break;
        }
    if (!Write(rest.substr(0, end)))
        return 0;
    held_.assign(rest.substr(end));
    return count;
}

bool ControlEscapingBuffer::Write(std::string_view text) {
    std::size_t plain = 0; // the start of the run of ordinary characters not yet passed on
    const auto pass = [this, &text, &plain](std::size_t end) {
        const auto length = static_cast<std::streamsize>(end - plain);
        return length == 0 || target_->sputn(text.data() + plain, length) == length;
    };
    for (std::size_t i = 0; i < text.size();) {
        const velor::LeadingCharacter c = velor::FirstCharacter(text.substr(i));
        if (!c.writtenOut || text[i] == '\n' || text[i] == '\t') {
            i += c.length;
            continue;
        }
        const std::string escaped = velor::EscapedControl(text.substr(i, c.length));
        if (!pass(i) ||
            target_->sputn(escaped.data(), static_cast<std::streamsize>(escaped.size())) !=
                static_cast<std::streamsize>(escaped.size()))
            return false;
        i += c.length;
        plain = i;
    }
    return pass(text.size());
}

} // namespace opdock
