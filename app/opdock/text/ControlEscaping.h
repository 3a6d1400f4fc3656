#pragma once

#include <streambuf>
#include <string>
#include <string_view>

namespace opdock {

/// Passes text on to another stream buffer with its control characters written out (C0 controls
/// and DEL as `\xNN`; C1 controls and the bidirectional marks, embeddings, overrides and isolates
/// as `\uNNNN`; line breaks and tabs pass as they are), and each byte that is no UTF-8 character as
/// `\xNN`, so that text from a drawing or a session can never act on the terminal it is printed to,
/// nor reorder what follows it there.
class ControlEscapingBuffer final : public std::streambuf {
public:
    explicit ControlEscapingBuffer(std::streambuf* target) : target_(target) {}
    /// Bytes still held, the start of a character that never came whole, go out written out.
    ~ControlEscapingBuffer() override;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override { return target_->pubsync(); }

private:
    /// Writes text whose last character is whole; false when the target took less.
    bool Write(std::string_view text);

    std::streambuf* target_;
    // The start of a character written in pieces: held until it is whole or is none.
    std::string held_;
};

} // namespace opdock
