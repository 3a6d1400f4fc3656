#include "platform/features/FeatureSwitches.h"

#include <pugixml.hpp>

#include <atomic>
#include <stdexcept>
#include <string>

namespace velor::features {

namespace {

constexpr std::wstring_view kQualifiedPrefix = L"FeatureManagement::Features::";

class FeatureTable final : public FeatureManagement::IFeatureSet {
public:
    bool IsEnabled(const FeatureManagement::WFeature& feature) const override {
        return IsEnabled(feature.GetName());
    }

    bool IsEnabled(std::wstring_view name) const override {
        const int index = IndexOf(name);
        return index >= 0 && enabled_[static_cast<std::size_t>(index)].load();
    }

    void Set(std::wstring_view name, bool enabled) {
        const int index = IndexOf(name);
        if (index < 0) {
            std::string known;
            for (const auto& feature : kKnownFeatures)
                known +=
                    (known.empty() ? "" : ", ") + pugi::as_utf8(std::wstring(feature.GetName()));
            throw std::invalid_argument("unknown feature \"" + pugi::as_utf8(std::wstring(name)) +
                                        "\" (known: " + known + ")");
        }
        enabled_[static_cast<std::size_t>(index)].store(enabled);
    }

    void Reset() {
        for (auto& flag : enabled_)
            flag.store(true);
    }

private:
    static int IndexOf(std::wstring_view name) {
        if (name.starts_with(kQualifiedPrefix))
            name.remove_prefix(kQualifiedPrefix.size());
        for (std::size_t i = 0; i < kKnownFeatures.size(); ++i)
            if (kKnownFeatures[i].GetName() == name)
                return static_cast<int>(i);
        return -1;
    }

    std::array<std::atomic<bool>, kKnownFeatures.size()> enabled_{true, true, true};
};

FeatureTable& Table() {
    static FeatureTable table;
    return table;
}

} // namespace

void SetFeatureEnabled(std::wstring_view name, bool enabled) {
    Table().Set(name, enabled);
}

void ResetFeatures() {
    Table().Reset();
}

} // namespace velor::features

const FeatureManagement::IFeatureSet& FeatureManagement::FeatureSet() {
    return velor::features::Table();
}
