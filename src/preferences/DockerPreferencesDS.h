#pragma once

#include "host/binding/DataSource.h"

#include <cstdint>

/// The docker's preferences as a data source: "WidgetVisibility", fixed in style editors (shown)
/// and modal property editors (hidden), the persisted preference everywhere else.
class DockerPreferencesDS : public DataSource<DockerPreferencesDS> {
public:
    enum class HostCategory : std::uint32_t {
        StylesCategory = 0,
        ModalEditorCategory = 1,
        DefaultCategory = 2,
    };

    DockerPreferencesDS() = default;
    DockerPreferencesDS(const DockerPreferencesDS&) = default;
    DockerPreferencesDS(DockerPreferencesDS&& other) noexcept
        : DataSourceImpl(std::move(other)), DataSource<DockerPreferencesDS>(other),
          hostCategory_(other.hostCategory_) {}
    DockerPreferencesDS& operator=(const DockerPreferencesDS&) = default;
    DockerPreferencesDS& operator=(DockerPreferencesDS&& other) noexcept {
        DataSource<DockerPreferencesDS>::operator=(std::move(other));
        hostCategory_ = other.hostCategory_;
        return *this;
    }
    ~DockerPreferencesDS() override;

    void FillDataSourceMap();
    /// Registers the properties, then settles the host category from the data context.
    void PostConstruct() override;

private:
    int GetWidgetVisibility() const;
    void SetWidgetVisibility(const int& value);

    HostCategory hostCategory_ = HostCategory::DefaultCategory;
};
