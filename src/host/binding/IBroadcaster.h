#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

/// A listener of a data source's change announcements. It gets the names exactly as announced: one
/// property name, a comma-separated list without blanks, or "*" for all.
using ChangeHandler = std::function<void(const std::wstring& names)>;

/// Keeps a listener subscribed while it lives. Safe to destroy after the data source is gone.
class ListenerConnection {
public:
    ListenerConnection() = default;
    ListenerConnection(std::weak_ptr<void> list, std::function<void()> disconnect)
        : list_(std::move(list)), disconnect_(std::move(disconnect)) {}
    ListenerConnection(ListenerConnection&& other) noexcept = default;
    ListenerConnection& operator=(ListenerConnection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            list_ = std::move(other.list_);
            disconnect_ = std::move(other.disconnect_);
        }
        return *this;
    }
    ListenerConnection(const ListenerConnection&) = delete;
    ListenerConnection& operator=(const ListenerConnection&) = delete;
    ~ListenerConnection() { Disconnect(); }

    void Disconnect() {
        if (disconnect_ && !list_.expired())
            disconnect_();
        disconnect_ = nullptr;
        list_.reset();
    }

private:
    std::weak_ptr<void> list_;
    std::function<void()> disconnect_;
};

/// Announces changed properties, by name, to every listener of a data source.
class IBroadcaster {
public:
    virtual ~IBroadcaster() = default;

    /// names: one property name, several joined by commas without blanks, or "*".
    virtual void UpdateListeners(const std::wstring& names) = 0;

    [[nodiscard]] virtual ListenerConnection AddChangeListener(ChangeHandler handler) = 0;
};

/// Whether an announcement (one name, a comma list or "*") covers the property.
bool AnnouncementCovers(std::wstring_view names, std::wstring_view property);
