#pragma once

#include "host/images/FlexibleImage.h"

#include <string_view>

namespace Framework {
class IBitmap;
}

/// Two icons side by side in one image cell: the left icon in the left part, the right icon in
/// the right half, a gap between them that grows with the resolution.
class MultiIconImage : public Framework::FlexibleImage {
public:
    /// Loads the icons of the keys; an empty key, or one that does not load, leaves that side
    /// empty.
    MultiIconImage(std::wstring_view leftKey, std::wstring_view rightKey);

    bool HasLeftIcon() const { return left_ != nullptr; }
    bool HasRightIcon() const { return right_ != nullptr; }

    using IImage::Dazo;
    void Dazo(Framework::IDeviceContext* dc, Framework::DazoParams& params) override;
    bool IsValid() const override { return true; }

protected:
    ~MultiIconImage() override;

private:
    Framework::IBitmap* left_ = nullptr;
    Framework::IBitmap* right_ = nullptr;
};
