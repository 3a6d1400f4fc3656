#pragma once

#include "host/binding/DataSource.h"

#include <string>

class IDazoDocComponent;
class WNodeHandle;

/// The bitmap section of the docker: the pixel size, colour mode and resolution of the first
/// selected object when it is a bitmap, where an externally linked bitmap comes from, and the
/// object's source link with a command that opens it.
class BitmapPropertiesDS : public DataSource<BitmapPropertiesDS> {
public:
    BitmapPropertiesDS() = default;
    ~BitmapPropertiesDS() override;

    void FillDataSourceMap();

    /// Recomputes the facts of first (the first selected object, or null) in the document (or
    /// null) and announces them all at once.
    void Update(IDazoDocComponent* document, WNodeHandle* first);

private:
    std::wstring GetSize() const { return size_; }
    std::wstring GetColorMode() const { return colorMode_; }
    std::wstring GetResolution() const { return resolution_; }
    std::wstring GetExternalSource() const { return externalSource_; }
    std::wstring GetSourceLink() const { return sourceLink_; }
    void OnOpenSourceLink();

    void FillFacts(IDazoDocComponent* document, WNodeHandle* bitmap);

    std::wstring size_;
    std::wstring colorMode_;
    std::wstring resolution_;
    std::wstring externalSource_;
    std::wstring sourceLink_;
};
