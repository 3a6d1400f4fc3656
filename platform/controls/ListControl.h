#pragma once

#include "host/binding/IDataSource.h"
#include "host/utils/Delegate.h"
#include "host/xml/WXmlNode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velor::controls {

/// The host's virtual tree list control, bound to a data source's list properties by name: it
/// reads the delegates "Count", "TreeShownRowToIndex", "IndexToItem" and "NavItemEventHandler"
/// once and keeps them (as the framework does), draws rows from their XML items, and turns
/// gestures into row events, key events and drags through the data source's bound names.
///
/// Row events: a click on a row part raises 1 (2 for a button part), a double click raises 4.
class ListControl {
public:
    static constexpr std::uint64_t None = ~std::uint64_t{0};
    enum class DropPlace { Above, Below };

    /// source must outlive every call but the delegate calls: those stay harmless after it.
    explicit ListControl(const IDataSource& source);

    std::uint64_t Count() const;
    /// The row index of each shown row, in order.
    std::vector<std::uint64_t> ShownRows() const;
    /// The item the row is drawn from; a null node for no row.
    WXmlNode Item(std::uint64_t row) const;

    /// A click on a part of a row ("caption", "visibility", "settings"; empty: the row itself).
    /// Throws std::invalid_argument when the row or its part is not drawn.
    void Click(std::uint64_t row, const std::wstring& part);
    void DoubleClick(std::uint64_t row);

    /// A key going down (or up) while the list has the focus: the list gets it only when
    /// "WantKey" claims it. Answers whether it did.
    bool Key(std::uint32_t code, bool down);

    /// Selects the rows (a click, then Ctrl-clicks), drags them and drops them on target, above
    /// or below it, with any further formats offered. Answers the drop effect the list set
    /// (0: the list did not take the drop); throws std::runtime_error when the list started no
    /// drag.
    std::int32_t Drag(const std::vector<std::uint64_t>& rows, std::uint64_t target, DropPlace place,
                      const std::vector<std::wstring>& extraFormats);
    /// The same drop with the drop position code written as it is given.
    std::int32_t Drag(const std::vector<std::uint64_t>& rows, std::uint64_t target,
                      std::int32_t position, const std::vector<std::wstring>& extraFormats);

private:
    void RowEvent(std::uint64_t row, std::int32_t event, const std::wstring& type,
                  const std::wstring& id);

    const IDataSource& source_;
    VlrUtils::Delegate count_;
    VlrUtils::Delegate shownRowToIndex_;
    VlrUtils::Delegate indexToItem_;
    VlrUtils::Delegate rowEvent_;
};

} // namespace velor::controls
