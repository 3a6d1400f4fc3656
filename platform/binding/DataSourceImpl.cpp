#include "host/binding/DataSourceImpl.h"

#include "host/binding/DataSourceProvider.h"
#include "platform/binding/AnnouncementCheck.h"
#include "platform/utils/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

namespace {

/// Throws unless every name announced is one the data source registered: a property type, a command
/// or a delegate (its own or a host base class's), or the announcement is "*".
void CheckAnnouncement(const DataSourceImpl& source, std::wstring_view names) {
    if (names == L"*")
        return;
    // Every part counts, an empty one too: "A,,B" and "A, B" reach no listener of B.
    for (std::wstring_view rest = names;;) {
        const auto comma = rest.find(L',');
        const std::wstring_view name = rest.substr(0, comma);
        if (!source._FindType(name) && !source._FindDelegate(name)) {
            const std::string in =
                name == names ? "" : fmt::format(" (in \"{}\")", velor::ToUtf8(names));
            throw velor::binding::AnnouncementError(
                fmt::format("{} announces \"{}\"{}, a name it has not registered",
                            velor::ToUtf8(source.GetDataSourceName()), velor::ToUtf8(name), in));
        }
        if (comma == std::wstring_view::npos)
            return;
        rest.remove_prefix(comma + 1);
    }
}

} // namespace

/// The listeners of one data source, in the order they were added. An announcement walks them in
/// place: one added while it runs is first called by the next announcement, and one removed while
/// it runs is skipped, and kept alive (it may be the one running) until the outermost walk ends.
struct DataSourceImpl::Listeners {
    struct Entry {
        int key;
        std::unique_ptr<ChangeHandler> handler;
        bool removed = false;
    };

    int nextKey = 0;
    int walking = 0; // announcements running, nested ones included
    bool anyRemoved = false;
    bool sourceGone = false; // the data source ended while announcing: call no one further
    std::vector<Entry> entries;

    void Remove(int key) {
        const auto found = std::find_if(entries.begin(), entries.end(),
                                        [key](const Entry& entry) { return entry.key == key; });
        if (found == entries.end())
            return;
        if (walking == 0) {
            entries.erase(found);
            return;
        }
        found->removed = true;
        anyRemoved = true;
    }

    void Announce(const std::wstring& names) {
        ++walking;
        struct EndWalk {
            Listeners& list;
            ~EndWalk() {
                if (--list.walking == 0 && list.anyRemoved) {
                    std::erase_if(list.entries, [](const Entry& entry) { return entry.removed; });
                    list.anyRemoved = false;
                }
            }
        } end{*this};
        // By index and up to today's count: a listener may add listeners, which moves the entries.
        for (std::size_t i = 0, count = entries.size(); i != count && !sourceGone; ++i)
            if (!entries[i].removed)
                (*entries[i].handler)(names);
    }
};

DataSourceImpl::DataSourceImpl() : listeners_(std::make_shared<Listeners>()) {}

DataSourceImpl::DataSourceImpl(const DataSourceImpl& other)
    : PostConstructible(other), IDataSource(other), IBroadcaster(other), IReflectable(other),
      provider_(other.provider_), listeners_(std::make_shared<Listeners>()) {}

DataSourceImpl::DataSourceImpl(DataSourceImpl&& other) noexcept
    : provider_(other.provider_), listeners_(std::make_shared<Listeners>()) {}

DataSourceImpl& DataSourceImpl::operator=(const DataSourceImpl& other) {
    provider_ = other.provider_;
    return *this;
}

DataSourceImpl& DataSourceImpl::operator=(DataSourceImpl&& other) noexcept {
    provider_ = other.provider_;
    return *this;
}

DataSourceImpl::~DataSourceImpl() {
    listeners_->sourceGone = true;
}

bool DataSourceImpl::FindInterfaceByIID(const GUID&, void**) {
    return false;
}

DataContext* DataSourceImpl::GetDataContext() const {
    return provider_ ? provider_->GetDataContext() : nullptr;
}

void DataSourceImpl::UpdateListeners(const std::wstring& names) {
    if (velor::binding::AnnouncementCheckEnabled())
        CheckAnnouncement(*this, names);
    if (listeners_->entries.empty())
        return;
    // Held for the walk: a listener may destroy this data source.
    const std::shared_ptr<Listeners> list = listeners_;
    list->Announce(names);
}

ListenerConnection DataSourceImpl::AddChangeListener(ChangeHandler handler) {
    const int key = listeners_->nextKey++;
    listeners_->entries.push_back({key, std::make_unique<ChangeHandler>(std::move(handler))});
    std::weak_ptr<Listeners> list = listeners_;
    return ListenerConnection(listeners_, [list, key] {
        if (auto alive = list.lock())
            alive->Remove(key);
    });
}

void DataSourceImpl::_AddDelegate(const std::wstring& name, VlrUtils::Delegate delegate) {
    auto found = std::find_if(delegates_.begin(), delegates_.end(),
                              [&](const auto& entry) { return entry.first == name; });
    if (found != delegates_.end())
        found->second = std::move(delegate);
    else
        delegates_.emplace_back(name, std::move(delegate));
}

void DataSourceImpl::_AddType(const std::wstring& name, runtime_type type) {
    auto found = std::find_if(types_.begin(), types_.end(),
                              [&](const auto& entry) { return entry.first == name; });
    if (found != types_.end())
        found->second = type;
    else
        types_.emplace_back(name, type);
}

const VlrUtils::Delegate* DataSourceImpl::_FindDelegate(std::wstring_view name) const {
    for (const auto& [key, delegate] : delegates_)
        if (key == name)
            return &delegate;
    return nullptr;
}

const runtime_type* DataSourceImpl::_FindType(std::wstring_view name) const {
    for (const auto& [key, type] : types_)
        if (key == name)
            return &type;
    return nullptr;
}

std::vector<std::wstring> DataSourceImpl::CommandNames() const {
    // A command is a delegate under its bare name: neither a property's getter or setter nor a
    // property's own name.
    std::vector<std::wstring> names;
    for (const auto& [name, delegate] : delegates_)
        if (!name.starts_with(L"get_") && !name.starts_with(L"put_") && !_FindType(name))
            names.push_back(name);
    return names;
}

std::vector<std::wstring> DataSourceImpl::PropertyNames() const {
    std::vector<std::wstring> names;
    names.reserve(types_.size());
    for (const auto& entry : types_)
        names.push_back(entry.first);
    return names;
}
