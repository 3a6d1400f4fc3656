#include "platform/tools/ToolBox.h"

#include <algorithm>

namespace velor {

ToolBox::ToolBox() {
    for (auto& definition : BuiltInTools())
        Add(std::move(definition));
    active_ = Find(L"pick");
}

IToolState& ToolBox::Add(ToolDefinition definition) {
    auto state = MakeToolState(std::move(definition));
    for (auto& tool : tools_) {
        if (tool->GetName() == state->GetName()) {
            const bool wasActive = active_ == tool.get();
            tool = std::move(state);
            if (wasActive)
                active_ = tool.get();
            return *tool;
        }
    }
    return *tools_.emplace_back(std::move(state));
}

IToolState* ToolBox::Find(std::wstring_view name) const {
    for (const auto& tool : tools_)
        if (tool->GetName() == name)
            return tool.get();
    return nullptr;
}

bool ToolBox::SetActive(std::wstring_view name) {
    IToolState* tool = Find(name);
    if (!tool)
        return false;
    active_ = tool;
    return true;
}

std::vector<std::wstring> ToolBox::Names() const {
    std::vector<std::wstring> names;
    for (const auto& tool : tools_)
        names.push_back(tool->GetName());
    return names;
}

IToolState* ToolBox::RepresentativeOf(std::uint32_t typeCode) const {
    for (const auto& tool : tools_) {
        const auto& r = DefinitionOf(*tool).represents;
        if (std::find(r.begin(), r.end(), typeCode) != r.end())
            return tool.get();
    }
    return nullptr;
}

} // namespace velor
