#pragma once

#include <cstdint>

/// The host's record of one drawing object.
struct WObjectRecord {
    /// The class code in the top five bits (27 to 31); the rest is the host's.
    std::uint32_t classWord = 0;
    /// The object type: 1 rectangle, 2 ellipse, 3 curve, 4 artistic text, 5 bitmap,
    /// 6 paragraph text, ... (docs/drawing-format.md lists them).
    std::uint32_t typeCode = 0;

    std::uint32_t ClassCode() const { return classWord >> 27; }
    static constexpr std::uint32_t MakeClassWord(std::uint32_t classCode) {
        return classCode << 27;
    }
};

/// The host's handle of one drawing object. Handles are made by the document and stay valid as
/// long as it is open.
class WNodeHandle {
public:
    WNodeHandle(const WNodeHandle&) = delete;
    WNodeHandle& operator=(const WNodeHandle&) = delete;

    WObjectRecord* GetObjectRecord() { return &record_; }
    const WObjectRecord* GetObjectRecord() const { return &record_; }

protected:
    explicit WNodeHandle(WObjectRecord record) : record_(record) {}
    ~WNodeHandle() = default;

private:
    WObjectRecord record_;
};
