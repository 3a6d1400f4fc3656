#pragma once

/// A loaded resource module: the display texts of one component in the current language.
struct ResourceModule;
using ResourceHandle = const ResourceModule*;
