#pragma once

#include "host/geometry/CRect.h"
#include "host/images/DazoParams.h"

#include <cstddef>
#include <cstdint>

namespace Framework {

class IDeviceContext;

/// An image the host's controls show: drawn on demand into a rectangle of a device context, at
/// the resolution of that context. Reference counted: made with one reference, deleted by the
/// Release that takes the last one (unless CanBeDeleted says it must outlive its references).
class IImage {
public:
    /// Draws the image as the parameters say. The parameters may be completed on the way
    /// (SanitizeDazoParams).
    virtual void Dazo(IDeviceContext* dc, DazoParams& params) = 0;
    /// A window message for an image that reacts to input; answers whether it was used.
    virtual bool ProcessMessage(std::uint32_t message, std::uintptr_t wParam,
                                std::intptr_t lParam) = 0;
    /// The state of the control showing the image (normal, hot, pressed, ...) has changed.
    virtual void OnStateChange(std::uint32_t state) = 0;
    /// Draws the image into cell index of a strip of cells, each of the image's size at the
    /// strip's resolution, laid out left to right from the strip's left edge. Answers false when
    /// nothing was drawn.
    virtual bool Dazo2ImageList(IDeviceContext* strip, std::int32_t index) = 0;
    /// The size the image is designed at, in pixels at 96 pixels per inch.
    virtual std::int32_t GetWidth() const = 0;
    virtual std::int32_t GetHeight() const = 0;
    /// The memory the image's pixels take at 96 pixels per inch.
    virtual std::size_t GetSizeInBytes() const = 0;
    virtual bool IsValid() const = 0;
    /// The angle, in degrees, the showing control turns the image by; the image draws upright.
    virtual double GetAngle() const = 0;
    virtual void SetAngle(double degrees) = 0;
    /// An effect that replaces the one the drawing parameters ask for; DazoEffect::Default clears
    /// it.
    virtual void OverrideEffect(std::uint32_t effect) = 0;
    virtual unsigned long AddRef() = 0;
    virtual unsigned long Release() = 0;

protected:
    // Only Release deletes an image.
    virtual ~IImage();

public:
    /// False for an image that must outlive its last reference (one the host keeps itself).
    virtual bool CanBeDeleted() const = 0;

    /// Completes the parameters for a drawing and says whether it can go ahead: the metrics are
    /// taken from dc when missing and the target dpi from the metrics; then every requirement
    /// asked for (DazoRequirement bits) must hold.
    static bool SanitizeDazoParams(IDeviceContext* dc, DazoParams& params,
                                   std::uint32_t requirements);

    /// Draws the image into rect of dc at dc's resolution.
    void Dazo(IDeviceContext* dc, const CRect& rect, std::uint32_t placement, std::uint32_t effect);
};

} // namespace Framework
