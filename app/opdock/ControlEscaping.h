#pragma once

#include <streambuf>

namespace opdock {

/// Passes text on to another stream buffer with its control characters written out as `\xNN`
/// (line breaks and tabs pass as they are), so that text from a drawing or a session can never
/// act on the terminal it is printed to.
class ControlEscapingBuffer final : public std::streambuf {
public:
    explicit ControlEscapingBuffer(std::streambuf* target) : target_(target) {}

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override { return target_->pubsync(); }

private:
    std::streambuf* target_;
};

} // namespace opdock
