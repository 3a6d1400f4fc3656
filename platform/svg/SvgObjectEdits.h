#pragma once

namespace velor {
class Document;
class SvgDrawing;
} // namespace velor

namespace velor::svg {

class SvgTouched;

/// Writes into the drawing's tree, freshly parsed from its source (SvgDrawing::ReplaceTree), what
/// the document's objects now have and the file did not say when it was read: links (the `a`
/// they came from, or a new `a` around the object), bookmarks, and effects stacks (the object's
/// filter; a copy of it when other elements use it too; a new one in `<defs>`). Everything else
/// stays as it was. Tells touched what it changed of the source's elements; answers whether it
/// changed anything.
bool WriteObjectEdits(const Document& document, SvgDrawing& drawing, SvgTouched& touched);

} // namespace velor::svg
