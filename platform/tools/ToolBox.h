#pragma once

#include "host/tools/StateMachine.h"
#include "platform/tools/Tool.h"

#include <memory>
#include <string_view>
#include <vector>

namespace velor {

/// The tools of the editor and which of them is active: the state machine of the views.
class ToolBox final : public IStateMachine {
public:
    /// Holds the built-in tools; the pick tool is active.
    ToolBox();

    IToolState* GetActiveState() const override { return active_; }

    /// Adds a tool, or replaces the tool of that name.
    IToolState& Add(ToolDefinition definition);
    IToolState* Find(std::wstring_view name) const;
    /// Makes the named tool active; false (and nothing changes) for a name no tool has.
    bool SetActive(std::wstring_view name);
    std::vector<std::wstring> Names() const;
    /// The tool that stands for objects of the type code, or null.
    IToolState* RepresentativeOf(std::uint32_t typeCode) const;

private:
    std::vector<std::unique_ptr<IToolState>> tools_;
    IToolState* active_ = nullptr;
};

} // namespace velor
