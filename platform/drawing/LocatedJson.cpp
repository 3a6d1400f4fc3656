#include "platform/drawing/LocatedJson.h"

#include "platform/drawing/DrawingError.h"
#include "platform/utils/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>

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

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

/// A parser for the common case, several times faster than the general one. It takes only what
/// the general parser takes, and gives the handler the same events at the same lines; at anything
/// else (a syntax error, a number out of range, a byte-order mark, a NUL) it gives up, and the
/// general parser reads the text again, or words the error.
template <class Sax> class FastParser {
public:
    FastParser(std::string_view text, Cursor& cursor, Sax& sax)
        : p_(text.data()), end_(text.data() + text.size()), cursor_(cursor), sax_(sax) {}

    bool Run() {
        if (p_ != end_ && static_cast<unsigned char>(*p_) == 0xEF)
            return false;
        SkipSpace();
        if (!Value())
            return false;
        SkipSpace();
        return p_ == end_;
    }

private:
    void SkipSpace() {
        for (; p_ != end_; ++p_) {
            if (*p_ == '\n')
                ++line_;
            else if (*p_ != ' ' && *p_ != '\t' && *p_ != '\r')
                break;
        }
    }

    /// The line the next event reports.
    void At() {
        cursor_.line = line_;
        cursor_.lastWasNewline = false;
    }

    bool Value() {
        if (p_ == end_)
            return false;
        switch (*p_) {
        case '{':
            return Object();
        case '[':
            return Array();
        case '"':
            ++p_;
            if (!String())
                return false;
            At();
            return sax_.string(buffer_);
        case 't':
            return Literal("true") && sax_.boolean(true);
        case 'f':
            return Literal("false") && sax_.boolean(false);
        case 'n':
            return Literal("null") && sax_.null();
        default:
            return Number();
        }
    }

    bool Literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() ||
            std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        At();
        return true;
    }

    bool Object() {
        ++p_;
        At();
        if (!sax_.start_object(static_cast<std::size_t>(-1)))
            return false;
        SkipSpace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return sax_.end_object();
        }
        while (true) {
            if (p_ == end_ || *p_ != '"')
                return false;
            ++p_;
            if (!String() || !sax_.key(buffer_))
                return false;
            SkipSpace();
            if (p_ == end_ || *p_ != ':')
                return false;
            ++p_;
            SkipSpace();
            if (!Value())
                return false;
            SkipSpace();
            if (p_ == end_)
                return false;
            if (*p_ == '}') {
                ++p_;
                return sax_.end_object();
            }
            if (*p_ != ',')
                return false;
            ++p_;
            SkipSpace();
        }
    }

    bool Array() {
        ++p_;
        At();
        if (!sax_.start_array(static_cast<std::size_t>(-1)))
            return false;
        SkipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            return sax_.end_array();
        }
        while (true) {
            if (!Value())
                return false;
            SkipSpace();
            if (p_ == end_)
                return false;
            if (*p_ == ']') {
                ++p_;
                return sax_.end_array();
            }
            if (*p_ != ',')
                return false;
            ++p_;
            SkipSpace();
        }
    }

    /// The text after an opening quote, decoded into buffer_, up to and past the closing quote.
    bool String() {
        buffer_.clear();
        const char* run = p_;
        while (p_ != end_) {
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                buffer_.append(run, p_);
                ++p_;
                return true;
            }
            if (c == '\\') {
                buffer_.append(run, p_);
                if (!Escape())
                    return false;
                run = p_;
            } else if (c < 0x20) {
                return false;
            } else if (c < 0x80) {
                ++p_;
            } else if (const std::size_t n = Utf8Length(); n > 0) {
                p_ += n;
            } else {
                return false;
            }
        }
        return false;
    }

    /// The length of the well-formed UTF-8 sequence at p_, or 0.
    std::size_t Utf8Length() const {
        const auto b = [this](std::size_t i) {
            return p_ + i < end_ ? static_cast<unsigned char>(p_[i]) : 0u;
        };
        const auto in = [](unsigned v, unsigned low, unsigned high) {
            return v >= low && v <= high;
        };
        const unsigned c = b(0);
        if (in(c, 0xC2, 0xDF))
            return in(b(1), 0x80, 0xBF) ? 2 : 0;
        if (c >= 0xE0 && c <= 0xEF) {
            const unsigned low = c == 0xE0 ? 0xA0 : 0x80, high = c == 0xED ? 0x9F : 0xBF;
            return in(b(1), low, high) && in(b(2), 0x80, 0xBF) ? 3 : 0;
        }
        if (c >= 0xF0 && c <= 0xF4) {
            const unsigned low = c == 0xF0 ? 0x90 : 0x80, high = c == 0xF4 ? 0x8F : 0xBF;
            return in(b(1), low, high) && in(b(2), 0x80, 0xBF) && in(b(3), 0x80, 0xBF) ? 4 : 0;
        }
        return 0;
    }

    bool Escape() {
        ++p_;
        if (p_ == end_)
            return false;
        const char e = *p_++;
        switch (e) {
        case '"':
        case '\\':
        case '/':
            buffer_ += e;
            return true;
        case 'b':
            buffer_ += '\b';
            return true;
        case 'f':
            buffer_ += '\f';
            return true;
        case 'n':
            buffer_ += '\n';
            return true;
        case 'r':
            buffer_ += '\r';
            return true;
        case 't':
            buffer_ += '\t';
            return true;
        case 'u':
            break;
        default:
            return false;
        }
        long code = Hex4();
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u')
                return false;
            p_ += 2;
            const long low = Hex4();
            if (low < 0xDC00 || low > 0xDFFF)
                return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        } else if (code < 0 || (code >= 0xDC00 && code <= 0xDFFF)) {
            return false;
        }
        const auto put = [this](unsigned long v) { buffer_ += static_cast<char>(v); };
        const auto u = static_cast<unsigned long>(code);
        if (u < 0x80) {
            put(u);
        } else if (u <= 0x7FF) {
            put(0xC0 | (u >> 6));
            put(0x80 | (u & 0x3F));
        } else if (u <= 0xFFFF) {
            put(0xE0 | (u >> 12));
            put(0x80 | ((u >> 6) & 0x3F));
            put(0x80 | (u & 0x3F));
        } else {
            put(0xF0 | (u >> 18));
            put(0x80 | ((u >> 12) & 0x3F));
            put(0x80 | ((u >> 6) & 0x3F));
            put(0x80 | (u & 0x3F));
        }
        return true;
    }

    /// Four hex digits as a number, or -1.
    long Hex4() {
        if (end_ - p_ < 4)
            return -1;
        long v = 0;
        for (int i = 0; i < 4; ++i) {
            const int d = velor::HexDigitValue(*p_++);
            if (d < 0)
                return -1;
            v = v * 16 + d;
        }
        return v;
    }

    /// A number as the general parser reads it: a whole number without sign as unsigned, with a
    /// sign as signed, anything else as a double. Those out of range are left to it.
    bool Number() {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative)
            ++p_;
        if (p_ == end_)
            return false;
        if (*p_ == '0') {
            ++p_;
        } else if (IsDigit(*p_)) {
            while (p_ != end_ && IsDigit(*p_))
                ++p_;
        } else {
            return false;
        }
        bool whole = true;
        if (p_ != end_ && *p_ == '.') {
            whole = false;
            if (++p_ == end_ || !IsDigit(*p_))
                return false;
            while (p_ != end_ && IsDigit(*p_))
                ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            if (++p_ != end_ && (*p_ == '+' || *p_ == '-'))
                ++p_;
            if (p_ == end_ || !IsDigit(*p_))
                return false;
            while (p_ != end_ && IsDigit(*p_))
                ++p_;
        }
        At();
        if (whole && negative) {
            std::int64_t v = 0;
            const auto r = std::from_chars(start, p_, v);
            return r.ec == std::errc() && r.ptr == p_ && sax_.number_integer(v);
        }
        if (whole) {
            std::uint64_t v = 0;
            const auto r = std::from_chars(start, p_, v);
            return r.ec == std::errc() && r.ptr == p_ && sax_.number_unsigned(v);
        }
        double v = 0;
        const auto r = std::from_chars(start, p_, v);
        static const std::string kNoText;
        return r.ec == std::errc() && r.ptr == p_ && std::isfinite(v) &&
               sax_.number_float(v, kNoText);
    }

    const char* p_;
    const char* end_;
    int line_ = 1;
    Cursor& cursor_;
    Sax& sax_;
    std::string buffer_;
};

} // namespace

template <class T> std::size_t LocatedJson::Chunks<T>::Append(const T* items, std::size_t count) {
    // A block that fits in a chunk but not in what is left of this one starts the next.
    const std::size_t used = size_ & (kSize - 1);
    if (used != 0 && count <= kSize && count > kSize - used)
        size_ += kSize - used;
    const std::size_t first = size_;
    for (std::size_t i = 0; i < count; ++i, ++size_) {
        if ((size_ >> kShift) == chunks_.size())
            chunks_.push_back(std::make_unique_for_overwrite<T[]>(kSize));
        chunks_[size_ >> kShift][size_ & (kSize - 1)] = items[i];
    }
    return first;
}

/// Builds the tree from the parser's events. A container's elements are gathered while it is
/// open (one buffer per depth, reused by its siblings) and stored together when it closes, so
/// that they lie side by side and an object's members can be put in key order there.
class LocatedJson::Builder {
public:
    using json = nlohmann::json;

    Builder(Cursor& cursor, LocatedJson& out) : cursor_(cursor), out_(out) {}

    bool null() { return Place(Node(), false); }
    bool boolean(bool v) {
        Node n;
        n.type = Type::Boolean;
        n.boolean = v;
        return Place(n, false);
    }
    bool number_integer(json::number_integer_t v) {
        Node n;
        n.type = Type::Integer;
        n.integer = v;
        return Place(n, true);
    }
    bool number_unsigned(json::number_unsigned_t v) {
        Node n;
        n.type = Type::Unsigned;
        n.unsignedInteger = v;
        return Place(n, true);
    }
    bool number_float(json::number_float_t v, const json::string_t&) {
        Node n;
        n.type = Type::Float;
        n.number = v;
        return Place(n, true);
    }
    bool string(json::string_t& v) {
        Node n;
        n.type = Type::String;
        n.range = Store(v);
        return Place(n, false);
    }
    // Never raised for JSON text.
    bool binary(json::binary_t&) { return Place(Node(), false); }

    bool start_object(std::size_t) { return Open(Type::Object); }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Type::Array); }
    bool end_array() { return Close(); }
    bool key(json::string_t& k) {
        const auto range = Store(k);
        key_ = {range.first, range.count};
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error_ = e.what();
        // nlohmann's text starts "[json.exception.parse_error.101] parse error at line 3, ...".
        if (auto p = error_.find("] "); p != std::string::npos)
            error_ = error_.substr(p + 2);
        return false;
    }

    const std::string& Error() const { return error_; }
    bool TooDeep() const { return tooDeep_; }
    /// The line of a key given twice in one object (0: none), and the key.
    int RepeatLine() const { return repeatLine_; }
    const std::string& RepeatKey() const { return repeatKey_; }

private:
    struct Key {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    /// An open container: what it is, where it starts and the key it stands under.
    struct Frame {
        Type type;
        std::uint32_t line;
        Key key;
    };
    /// Buffers above this many bytes are given back when their container closes: one large
    /// array must not keep its buffer for the rest of the parse.
    static constexpr std::size_t kKeptBuffer = 1 << 20;

    /// A number is known to have ended only at the character after it, which may be a line break.
    std::uint32_t Line(bool lookahead) const {
        return static_cast<std::uint32_t>(cursor_.line -
                                          (lookahead && cursor_.lastWasNewline ? 1 : 0));
    }

    /// Puts the text into the document's text buffer. Short texts that recur (keys, kinds,
    /// units) are kept once: a small table, indexed by hash, remembers the latest of each slot.
    decltype(Node::range) Store(const std::string& text) {
        constexpr std::size_t kShort = 24;
        const auto length = static_cast<std::uint32_t>(text.size());
        Shared* slot = nullptr;
        if (text.size() <= kShort) {
            slot = &shared_[std::hash<std::string_view>()(text) % shared_.size()];
            if (slot->used && slot->length == length &&
                out_.TextAt(slot->offset, slot->length) == std::string_view(text))
                return {slot->offset, length};
        }
        const auto offset = static_cast<std::uint32_t>(out_.texts_.size());
        out_.texts_ += text;
        if (slot)
            *slot = Shared{offset, length, true};
        return {offset, length};
    }

    bool Place(Node node, bool lookahead) {
        node.line = Line(lookahead);
        return Put(node, key_);
    }

    bool Put(const Node& node, Key key) {
        if (frames_.empty()) {
            out_.root_ = node;
            return true;
        }
        const std::size_t depth = frames_.size() - 1;
        if (frames_.back().type == Type::Array)
            elements_[depth].push_back(node);
        else
            members_[depth].push_back(Slot{key.offset, key.length, node});
        return true;
    }

    bool Open(Type type) {
        if (frames_.size() >= kMaxDepth) {
            tooDeep_ = true;
            return false;
        }
        frames_.push_back(Frame{type, Line(false), key_});
        if (elements_.size() < frames_.size()) {
            elements_.emplace_back();
            members_.emplace_back();
        }
        return true;
    }

    bool Close() {
        const std::size_t depth = frames_.size() - 1;
        const Frame frame = frames_.back();
        Node node;
        node.type = frame.type;
        node.line = frame.line;
        if (frame.type == Type::Array) {
            auto& items = elements_[depth];
            node.range = {
                static_cast<std::uint32_t>(out_.elements_.Append(items.data(), items.size())),
                static_cast<std::uint32_t>(items.size())};
            Release(items);
        } else {
            auto& items = members_[depth];
            if (!SortMembers(items))
                return false;
            node.range = {
                static_cast<std::uint32_t>(out_.members_.Append(items.data(), items.size())),
                static_cast<std::uint32_t>(items.size())};
            Release(items);
        }
        frames_.pop_back();
        return Put(node, frame.key);
    }

    template <class V> static void Release(V& items) {
        if (items.capacity() * sizeof(items[0]) > kKeptBuffer)
            V().swap(items);
        else
            items.clear();
    }

    std::string_view KeyOf(const Slot& s) const { return out_.TextAt(s.keyOffset, s.keyLength); }

    /// Orders the members by key, as a reader lists them; false (with the line noted) when a key
    /// is there twice: that is the first of the repeats in the file.
    bool SortMembers(std::vector<Slot>& items) {
        const auto less = [this](const Slot& a, const Slot& b) { return KeyOf(a) < KeyOf(b); };
        if (items.size() <= 16) {
            // Objects are small, mostly: an insertion sort without the buffer stable_sort takes.
            for (std::size_t i = 1; i < items.size(); ++i)
                for (std::size_t j = i; j > 0 && less(items[j], items[j - 1]); --j)
                    std::swap(items[j], items[j - 1]);
        } else if (!std::is_sorted(items.begin(), items.end(), less)) {
            std::stable_sort(items.begin(), items.end(), less);
        }
        std::uint32_t repeat = 0;
        for (std::size_t i = 1; i < items.size(); ++i)
            if (KeyOf(items[i]) == KeyOf(items[i - 1]) &&
                (repeat == 0 || items[i].value.line < repeat)) {
                repeat = items[i].value.line;
                repeatKey_ = std::string(KeyOf(items[i]));
            }
        if (repeat == 0)
            return true;
        repeatLine_ = static_cast<int>(repeat);
        return false;
    }

    Cursor& cursor_;
    LocatedJson& out_;
    std::vector<Frame> frames_;
    std::vector<std::vector<Node>> elements_;
    std::vector<std::vector<Slot>> members_;
    struct Shared {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
        bool used = false;
    };
    std::vector<Shared> shared_ = std::vector<Shared>(4096);
    Key key_;
    std::string error_;
    std::string repeatKey_;
    int repeatLine_ = 0;
    bool tooDeep_ = false;
};

LocatedJson::LocatedJson() = default;
LocatedJson::LocatedJson(LocatedJson&&) noexcept = default;
LocatedJson& LocatedJson::operator=(LocatedJson&&) noexcept = default;
LocatedJson::~LocatedJson() = default;

LocatedJson LocatedJson::Parse(std::string_view text, const std::string& file) {
    // Offsets into the text are 32-bit; a drawing file is at most 512 MB.
    if (text.size() >= std::numeric_limits<std::uint32_t>::max())
        throw DrawingError(file, 0, "the drawing is too large");
    {
        LocatedJson out;
        Cursor cursor;
        Builder builder(cursor, out);
        if (FastParser<Builder>(text, cursor, builder).Run()) {
            out.texts_.shrink_to_fit();
            return out;
        }
    }
    LocatedJson out;
    Cursor cursor;
    Builder builder(cursor, out);
    const bool ok =
        nlohmann::json::sax_parse(CountingIterator(text.data(), &cursor),
                                  CountingIterator(text.data() + text.size(), nullptr), &builder);
    if (!ok) {
        if (builder.TooDeep())
            throw DrawingError(file, cursor.line, "the JSON is nested too deeply");
        if (builder.RepeatLine())
            throw DrawingError(file, builder.RepeatLine(),
                               "malformed JSON: the key '" + builder.RepeatKey() +
                                   "' is given twice in one object");
        throw DrawingError(file, cursor.line, "malformed JSON: " + builder.Error());
    }
    // The parser takes a NUL for the end of the text; whatever follows it would go unread.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos)
        throw DrawingError(file,
                           static_cast<int>(1 + std::count(text.begin(), text.begin() + nul, '\n')),
                           "malformed JSON: a NUL character (U+0000) in the text");
    out.texts_.shrink_to_fit();
    return out;
}

LocatedJson::Value LocatedJson::Root() const {
    return Value(*this, root_);
}

std::int64_t LocatedJson::Value::GetInt64() const {
    switch (GetType()) {
    case Type::Integer:
        return node_->integer;
    case Type::Unsigned:
        return static_cast<std::int64_t>(node_->unsignedInteger);
    case Type::Float:
        return static_cast<std::int64_t>(node_->number);
    default:
        return 0;
    }
}

std::uint64_t LocatedJson::Value::GetUInt64() const {
    switch (GetType()) {
    case Type::Integer:
        return static_cast<std::uint64_t>(node_->integer);
    case Type::Unsigned:
        return node_->unsignedInteger;
    case Type::Float:
        return static_cast<std::uint64_t>(node_->number);
    default:
        return 0;
    }
}

double LocatedJson::Value::GetDouble() const {
    switch (GetType()) {
    case Type::Integer:
        return static_cast<double>(node_->integer);
    case Type::Unsigned:
        return static_cast<double>(node_->unsignedInteger);
    case Type::Float:
        return node_->number;
    default:
        return 0;
    }
}

std::string_view LocatedJson::Value::GetString() const {
    return IsString() ? json_->TextAt(node_->range.first, node_->range.count) : std::string_view();
}

std::size_t LocatedJson::Value::Size() const {
    return IsArray() || IsObject() ? node_->range.count : 0;
}

LocatedJson::Value LocatedJson::Value::At(std::size_t i) const {
    return Value(*json_, json_->elements_[node_->range.first + i]);
}

LocatedJson::Member LocatedJson::Value::MemberAt(std::size_t i) const {
    const Slot& slot = json_->members_[node_->range.first + i];
    return Member{json_->TextAt(slot.keyOffset, slot.keyLength), Value(*json_, slot.value)};
}

std::optional<LocatedJson::Value> LocatedJson::Value::Find(std::string_view key) const {
    if (!IsObject())
        return std::nullopt;
    const std::size_t first = node_->range.first, count = node_->range.count;
    const auto keyOf = [&](std::size_t i) {
        const Slot& slot = json_->members_[first + i];
        return json_->TextAt(slot.keyOffset, slot.keyLength);
    };
    if (count <= 8) {
        // A reader asks a small object for each key it knows: most are not there. Its members
        // lie side by side.
        const Slot* slots = count ? &json_->members_[first] : nullptr;
        for (std::size_t i = 0; i < count; ++i) {
            if (slots[i].keyLength != key.size())
                continue;
            const std::string_view k = json_->TextAt(slots[i].keyOffset, slots[i].keyLength);
            if (!k.empty() && k[0] != key[0])
                continue;
            if (k == key)
                return Value(*json_, slots[i].value);
        }
        return std::nullopt;
    }
    // Members are in key order.
    std::size_t low = 0, high = count;
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        const std::string_view k = keyOf(mid);
        if (k < key)
            low = mid + 1;
        else if (key < k)
            high = mid;
        else
            return Value(*json_, json_->members_[first + mid].value);
    }
    return std::nullopt;
}

} // namespace velor
