#pragma once

#include "host/styles/IModifyStyleOverrides.h"
#include "host/styles/PropertyPath.h"
#include "host/styles/Style.h"

#include <memory>
#include <span>
#include <string>

class IDazoDocComponent;

/// The undo record of one style modification. Record brings the listed paths of every target
/// style to what the modification style holds there (a path the modification does not hold is
/// removed from the target) and logs the change as one undoable step of the document; undo and
/// redo restore the targets exactly.
///
/// Raises "ObjectStyleChanged" after the change, its undo and its redo.
class ModifyStyleOverrides : public Styles::IModifyStyleOverrides {
public:
    explicit ModifyStyleOverrides(std::wstring undoText);
    ~ModifyStyleOverrides() override;

    std::wstring GetUndoText() const override { return undoText_; }

    /// Applies and logs the change; the document's undo stack takes the record over. Targets that
    /// are null are skipped. Answers false (and changes nothing) when there is no document or no
    /// target. A target that belongs to no document is changed without an undo step.
    static bool Record(std::unique_ptr<ModifyStyleOverrides> record, IDazoDocComponent* document,
                       std::span<Styles::Style* const> targets,
                       std::span<const Styles::PropertyPath> paths,
                       std::unique_ptr<Styles::Style> modification);

private:
    std::wstring undoText_;
};
