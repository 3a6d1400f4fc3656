#pragma once

class IStateProperties;
class WNodeHandle;

/// The panel keys of the tool behind an object (or of the active tool, for null): the active
/// state when it has them, else the state that represents objects of its kind; null when neither.
const IStateProperties* ToolStatePropertiesOf(WNodeHandle* object);
