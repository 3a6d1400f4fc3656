/*
 * Holds the colour table shared by the whole process, which starts out as DefaultColors and can be
 * replaced as a whole. The public readers and the setter take the same mutex before they touch the
 * table through Current.
 */
#include "host/images/Schemes.h"

#include "platform/images/WindowSchemes.h"

#include <mutex>

namespace WindowPainter {
namespace {

using Framework::Theme::ARGB;

std::mutex& SchemeMutex() {
    static std::mutex mutex;
    return mutex;
}

// Hands out a reference to the shared table, so callers must hold SchemeMutex for as long as they
// use it.
Schemes::ColorTable& Current() {
    static Schemes::ColorTable table = Schemes::DefaultColors();
    return table;
}

} // namespace

Schemes::ColorTable Schemes::DefaultColors() {
    namespace C = velor::images::SchemeColor;
    ColorTable table;
    // Entries without a purpose of their own are a neutral grey.
    table.fill(ARGB::FromRGB(0xC0C0C0));
    // These assignments replace the grey for the named entries, so they have to follow the fill.
    table[C::WindowBackground] = ARGB::FromRGB(0xFFFFFF);
    table[C::WindowText] = ARGB::FromRGB(0x1A1A1A);
    table[C::ButtonFace] = ARGB::FromRGB(0xF0F0F0);
    table[C::ButtonText] = ARGB::FromRGB(0x1A1A1A);
    table[C::Highlight] = ARGB::FromRGB(0x0078D7);
    table[C::HighlightText] = ARGB::FromRGB(0xFFFFFF);
    table[C::GrayText] = ARGB::FromRGB(0x6D6D6D);
    table[C::Border] = ARGB::FromRGB(0xADADAD);
    table[C::HotBackground] = ARGB::FromRGB(0xE5F3FF);
    table[C::PressedBackground] = ARGB::FromRGB(0xCCE8FF);
    table[C::DockerBackground] = ARGB::FromRGB(0xF5F5F5);
    table[C::EmptyFrame] = ARGB::FromRGB(0xA0A0A0);
    table[C::ControlLight] = ARGB::FromRGB(0xE3E3E3);
    table[C::SwatchFrame] = ARGB::FromRGB(0x7A7A7A);
    table[C::WidgetFrame] = ARGB::FromRGB(0x505050);
    table[C::WidgetFace] = ARGB::FromRGB(0xFFFFFF);
    return table;
}

Schemes::ColorTable Schemes::GetColors() {
    std::lock_guard lock(SchemeMutex());
    // The copy is made before the lock is released, so the caller gets one consistent table.
    return Current();
}

ARGB Schemes::GetColor(std::size_t index) {
    // An index past the table gives a default ARGB instead of an error; the size is fixed, so no
    // lock is needed yet.
    if (index >= ColorCount)
        return ARGB();
    std::lock_guard lock(SchemeMutex());
    return Current()[index];
}

// Replaces all entries under one lock. Separate GetColor calls can still fall on either side of a
// change; GetColors gives a matching set.
void Schemes::SetColors(const ColorTable& table) {
    std::lock_guard lock(SchemeMutex());
    Current() = table;
}

} // namespace WindowPainter
