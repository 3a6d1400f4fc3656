#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velor {

/// A JSON document with the line each of its values starts on, so that a reader can say where
/// in the file a value it rejects stands.
///
/// The tree is compact (16 bytes a value, 24 a member, texts in one buffer) and holds each value's
/// line itself: a drawing of a million objects is read without a second, located copy of it.
/// Object members are kept in the order of their keys' bytes; a key given twice in one object is
/// a syntax error, as is a NUL byte anywhere in the text.
class LocatedJson {
public:
    enum class Type : std::uint8_t {
        Null,
        Boolean,
        Integer,
        Unsigned,
        Float,
        String,
        Array,
        Object
    };

    class Value;
    struct Member;

    /// Parses text; throws DrawingError naming file and the line of a syntax error. Nesting deeper
    /// than a few hundred levels is refused rather than risking the stack.
    static LocatedJson Parse(std::string_view text, const std::string& file);

    LocatedJson(LocatedJson&&) noexcept;
    LocatedJson& operator=(LocatedJson&&) noexcept;
    ~LocatedJson();

    /// Valid while this document lives and is not moved.
    Value Root() const;

private:
    struct Node {
        /// A text: its place in the text buffer; an array or object: its first element or
        /// member and their count.
        struct Range {
            std::uint32_t first;
            std::uint32_t count;
        };
        Type type = Type::Null;
        bool boolean = false;
        std::uint32_t line = 0;
        union {
            std::int64_t integer;
            std::uint64_t unsignedInteger;
            double number;
            Range range;
        };
        Node() : integer(0) {}
    };
    struct Slot {
        std::uint32_t keyOffset;
        std::uint32_t keyLength;
        Node value;
    };
    /// Storage that never moves what it holds, so growing it copies nothing. A block of at most
    /// kSize items lies in one chunk, side by side.
    template <class T> class Chunks {
    public:
        static constexpr std::size_t kShift = 12;
        static constexpr std::size_t kSize = std::size_t{1} << kShift;

        const T& operator[](std::size_t i) const { return chunks_[i >> kShift][i & (kSize - 1)]; }
        /// Stores the items as one block; answers the index of its first.
        std::size_t Append(const T* items, std::size_t count);

    private:
        std::vector<std::unique_ptr<T[]>> chunks_;
        std::size_t size_ = 0;
    };
    class Builder;

    LocatedJson();
    std::string_view TextAt(std::uint32_t offset, std::uint32_t length) const {
        return std::string_view(texts_.data() + offset, length);
    }

    Node root_;
    Chunks<Node> elements_;
    Chunks<Slot> members_;
    std::string texts_;
};

/// One value of the document: a small handle, cheap to copy.
class LocatedJson::Value {
public:
    Type GetType() const { return node_->type; }
    bool IsNull() const { return GetType() == Type::Null; }
    bool IsBoolean() const { return GetType() == Type::Boolean; }
    /// A whole number: Integer (negative) or Unsigned.
    bool IsInteger() const { return GetType() == Type::Integer || GetType() == Type::Unsigned; }
    bool IsUnsigned() const { return GetType() == Type::Unsigned; }
    bool IsNumber() const { return IsInteger() || GetType() == Type::Float; }
    bool IsString() const { return GetType() == Type::String; }
    bool IsArray() const { return GetType() == Type::Array; }
    bool IsObject() const { return GetType() == Type::Object; }

    /// The line the value starts on.
    int Line() const { return static_cast<int>(node_->line); }

    bool GetBool() const { return node_->boolean; }
    /// A number converted as a C++ conversion converts it.
    std::int64_t GetInt64() const;
    std::uint64_t GetUInt64() const;
    double GetDouble() const;
    std::string_view GetString() const;

    /// Elements of an array, members of an object; 0 for anything else.
    std::size_t Size() const;
    bool Empty() const { return Size() == 0; }
    /// The element i of an array (i < Size()).
    Value At(std::size_t i) const;
    /// The member i of an object, in the order of the keys' bytes (i < Size()).
    Member MemberAt(std::size_t i) const;
    /// The member of an object under key; nullopt when there is none or this is no object.
    std::optional<Value> Find(std::string_view key) const;

private:
    friend class LocatedJson;
    Value(const LocatedJson& json, const Node& node) : json_(&json), node_(&node) {}

    const LocatedJson* json_;
    const Node* node_;
};

struct LocatedJson::Member {
    std::string_view key;
    Value value;
};

} // namespace velor
