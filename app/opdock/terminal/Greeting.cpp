/*
 * Makes the opening line of the prompt from the editor's active document: no drawing, the sample
 * drawing, or another one by its quoted title, the last two with their object count.
 */
#include "app/opdock/terminal/Greeting.h"

#include "platform/document/Document.h"
#include "platform/document/Editor.h"
#include "platform/utils/Counted.h"
#include "platform/utils/Text.h"

namespace opdock {

std::string Greeting(const velor::Editor& editor, DocumentId sample) {
    std::string open = "No drawing is open";
    if (const velor::Document* document = editor.ActiveDocument()) {
        const std::string objects =
            " (" + velor::Counted(document->TopLevel().size(), "object") + ") is open";
        // The sample is recognised by its document id, so its title plays no part.
        open = document->GetDocumentId() == sample
                   ? "The sample drawing" + objects
                   : "\"" + velor::ToUtf8(document->GetTitle()) + "\"" + objects;
    }
    return open + "; type 'help' for commands, Ctrl-D to end.";
}

} // namespace opdock
