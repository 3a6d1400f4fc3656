#pragma once

/// Marks a declaration of the host interface whose definition one side makes and the other finds
/// by name, so that it stays visible when that side is built with hidden visibility, as a
/// component module is: the component entry point, which the module defines and the host looks up.
///
/// Nothing else of the host interface needs the mark. What the host defines (its functions, and
/// the vtable and type_info of a class whose key function, the first virtual function not defined
/// in the class, is in the host) the module only refers to, and hidden visibility never hides a
/// reference. What headers define (interfaces whose virtual functions are all inline or pure,
/// value types, templates) each side emits for itself, hidden in the module: dynamic_cast across
/// the boundary and the typeid checks of VlrUtils::Any still match such a type, as type_info
/// equality compares the mangled names of types with external linkage (a name starting with '*',
/// which only a type of internal linkage has, is compared by address). Marking such a type would
/// only make the module export its copies.
///
/// A host class whose objects the module makes and the host keeps after the module is unloaded
/// needs its key function in the host, so that the objects point at the host's vtable.
#define VLR_HOST_API __attribute__((visibility("default")))
