/*
 * Makes a widget image from its name on a cache miss, and reports each cached one as still valid.
 */
#include "docker/ObjectPropertiesImageList.h"

#include "docker/ObjectPropertiesWidgetImage.h"

#include <new>

Framework::IImage* ObjectPropertiesImageList::CacheMiss(std::wstring_view name) {
    return new (std::nothrow)
        ObjectPropertiesWidgetImage(ObjectPropertiesWidgetImage::StateOfName(name));
}

bool ObjectPropertiesImageList::IsCacheValid(std::wstring_view) const {
    return true;
}
