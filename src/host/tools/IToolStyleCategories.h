#pragma once

#include "host/styles/PropertyKey.h"

/// A tool state that knows which style categories the objects it makes use.
class IToolStyleCategories {
public:
    virtual ~IToolStyleCategories();
    virtual bool UsesCategory(const Styles::PropertyKey& category) const = 0;
};
