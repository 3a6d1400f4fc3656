#include "platform/drawing/LocatedJson.h"

#include "platform/drawing/DrawingError.h"

#include <iterator>
#include <vector>

namespace velor {
namespace {

constexpr std::size_t kMaxDepth = 256;

/// Reads the text for the parser and counts the lines it has passed.
struct Cursor {
    int line = 1;
    bool lastWasNewline = false;
};

class CountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator() = default;
    CountingIterator(const char* p, Cursor* cursor) : p_(p), cursor_(cursor) {}

    reference operator*() const { return *p_; }
    CountingIterator& operator++() {
        if (cursor_) {
            cursor_->lastWasNewline = *p_ == '\n';
            cursor_->line += cursor_->lastWasNewline;
        }
        ++p_;
        return *this;
    }
    CountingIterator operator++(int) {
        auto copy = *this;
        ++*this;
        return copy;
    }
    bool operator==(const CountingIterator& other) const { return p_ == other.p_; }

private:
    const char* p_ = nullptr;
    Cursor* cursor_ = nullptr;
};

/// Builds the document and notes, under each value's JSON pointer, the line it starts on.
class Builder {
public:
    using json = nlohmann::json;

    Builder(Cursor& cursor, std::unordered_map<std::string, int>& lines)
        : cursor_(cursor), lines_(lines) {}

    bool null() { return Value(nullptr, false); }
    bool boolean(bool v) { return Value(v, false); }
    bool number_integer(json::number_integer_t v) { return Value(v, true); }
    bool number_unsigned(json::number_unsigned_t v) { return Value(v, true); }
    bool number_float(json::number_float_t v, const json::string_t&) { return Value(v, true); }
    bool string(json::string_t& v) { return Value(std::move(v), false); }
    bool binary(json::binary_t& v) { return Value(json::binary(std::move(v)), false); }

    bool start_object(std::size_t) { return Open(json::object()); }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool end_array() { return Close(); }
    bool key(json::string_t& k) {
        key_ = std::move(k);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error_ = e.what();
        // nlohmann's text starts "[json.exception.parse_error.101] parse error at line 3, ...".
        if (auto p = error_.find("] "); p != std::string::npos)
            error_ = error_.substr(p + 2);
        return false;
    }

    json& Root() { return root_; }
    const std::string& Error() const { return error_; }
    bool TooDeep() const { return tooDeep_; }

private:
    /// A number is known to have ended only at the character after it, which may be a line break.
    int Line(bool lookahead) const {
        return cursor_.line - (lookahead && cursor_.lastWasNewline ? 1 : 0);
    }

    json* Place(json value, bool lookahead) {
        if (stack_.empty()) {
            root_ = std::move(value);
            lines_.emplace("", Line(lookahead));
            return &root_;
        }
        json& parent = *stack_.back();
        json* slot;
        std::string token;
        if (parent.is_array()) {
            token = std::to_string(parent.size());
            parent.push_back(std::move(value));
            slot = &parent.back();
        } else {
            token = key_;
            slot = &(parent[key_] = std::move(value));
        }
        lines_.emplace(Pointer() + "/" + Escape(token), Line(lookahead));
        return slot;
    }

    bool Value(json value, bool lookahead) {
        Place(std::move(value), lookahead);
        return true;
    }

    bool Open(json container) {
        if (stack_.size() >= kMaxDepth) {
            tooDeep_ = true;
            return false;
        }
        std::string token;
        if (!stack_.empty())
            token =
                stack_.back()->is_array() ? std::to_string(stack_.back()->size()) : Escape(key_);
        json* slot = Place(std::move(container), false);
        tokens_.push_back(stack_.empty() ? std::string() : token);
        stack_.push_back(slot);
        return true;
    }

    bool Close() {
        stack_.pop_back();
        tokens_.pop_back();
        return true;
    }

    std::string Pointer() const {
        std::string p;
        for (std::size_t i = 1; i < tokens_.size(); ++i)
            p += "/" + tokens_[i];
        return p;
    }

    static std::string Escape(const std::string& token) {
        std::string out;
        for (char c : token) {
            if (c == '~')
                out += "~0";
            else if (c == '/')
                out += "~1";
            else
                out += c;
        }
        return out;
    }

    Cursor& cursor_;
    std::unordered_map<std::string, int>& lines_;
    json root_;
    std::vector<json*> stack_;
    std::vector<std::string> tokens_;
    std::string key_;
    std::string error_;
    bool tooDeep_ = false;
};

} // namespace

LocatedJson LocatedJson::Parse(std::string_view text, const std::string& file) {
    LocatedJson out;
    Cursor cursor;
    Builder builder(cursor, out.lines_);
    const bool ok =
        nlohmann::json::sax_parse(CountingIterator(text.data(), &cursor),
                                  CountingIterator(text.data() + text.size(), nullptr), &builder);
    if (!ok) {
        if (builder.TooDeep())
            throw DrawingError(file, cursor.line, "the JSON is nested too deeply");
        throw DrawingError(file, cursor.line, "malformed JSON: " + builder.Error());
    }
    out.root_ = std::move(builder.Root());
    return out;
}

int LocatedJson::LineOf(const nlohmann::json::json_pointer& pointer) const {
    auto it = lines_.find(pointer.to_string());
    return it == lines_.end() ? 0 : it->second;
}

} // namespace velor
