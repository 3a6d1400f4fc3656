// Session commands that act on the drawing as a user or the editor would: open and close drawings,
// select, switch tools, raise application events, undo and redo.
#include "app/opdock/session/Session.h"

#include "host/framework/IAppEventBroadcaster.h"
#include "host/styles/PropertyKey.h"
#include "platform/svg/SvgDrawing.h"
#include "platform/svg/SvgWriter.h"
#include "platform/utils/Counted.h"
#include "platform/utils/Text.h"

#include <filesystem>
#include <ostream>

namespace opdock {

std::string Session::Resolve(const std::string& file) const {
    const std::filesystem::path path(file);
    if (path.is_absolute() || baseDirectory_.empty())
        return file;
    return (std::filesystem::path(baseDirectory_) / path).string();
}

void Session::OpenEmbeddedDrawing(const char* json, const std::string& name,
                                  const std::string& imageFolder) {
    host_.Editor().OpenDrawingText(json, name, imageFolder);
}

void Session::DefineDocumentCommands() {
    // Event arguments of the host's own types: a document is named "active" or "none", a style
    // key by its name.
    values_.Add(typeid(IDazoDocComponent*),
                {"document",
                 [](const VlrUtils::Any& v) {
                     return std::string(v.Get<IDazoDocComponent*>() ? "(a document)" : "none");
                 },
                 {},
                 [this](std::string_view t) {
                     if (t == "none")
                         return VlrUtils::Any(static_cast<IDazoDocComponent*>(nullptr));
                     if (t == "active")
                         return VlrUtils::Any(
                             static_cast<IDazoDocComponent*>(host_.Editor().ActiveDocument()));
                     throw ValueError("a document is 'active' or 'none', not '" + std::string(t) +
                                      "'");
                 }});
    values_.Add(
        typeid(Styles::PropertyKey),
        {"style key",
         [](const VlrUtils::Any& v) {
             return Quote(velor::ToUtf8(v.Get<Styles::PropertyKey>().Text()));
         },
         [](const VlrUtils::Any& v) { return velor::ToUtf8(v.Get<Styles::PropertyKey>().Text()); },
         [](std::string_view t) {
             return VlrUtils::Any(Styles::PropertyKey(velor::FromUtf8(t)));
         }});

    // The session's line names the command; the drawing's own file and line name what is wrong.
    Define(
        "open", 1, 1, "open FILE",
        [this](const Words& w) {
            try {
                host_.Editor().OpenDrawing(Resolve(w[1]));
                for (const std::string& warning : host_.Editor().TakeOpenWarnings())
                    Warn(warning);
            } catch (const velor::DrawingError& error) {
                const std::string where = error.Line() > 0
                                              ? error.File() + ":" + std::to_string(error.Line())
                                              : error.File();
                throw CommandError(where + ": " + error.Message());
            }
        },
        "opens a drawing (JSON or SVG) and makes it the active one");

    Define(
        "close", 0, 0, "close",
        [this](const Words&) {
            if (!host_.Editor().Close())
                throw CommandError("no drawing is open");
        },
        "closes the active drawing");

    // "all" alone is every top-level object of the visible, unlocked layers.
    Define(
        "select", 0, 999, "select [ID ...] | select all",
        [this](const Words& w) {
            if (w.size() == 2 && w[1] == "all") {
                host_.Editor().SelectAll();
                return;
            }
            const std::vector<std::string> ids(w.begin() + 1, w.end());
            host_.Editor().Select(ids);
        },
        "makes these objects the selection; none clears it, all takes every visible one");

    Define(
        "tool", 1, 1, "tool NAME", [this](const Words& w) { host_.Editor().SetActiveTool(w[1]); },
        "makes a tool the active one");
    CompleteWith("tool", [this](const Words& before) {
        std::vector<std::string> names;
        if (before.size() == 1)
            for (const std::wstring& name : host_.Editor().ToolNames())
                names.push_back(velor::ToUtf8(name));
        return names;
    });

    // The arguments take the types the event's subscribers declare.
    Define(
        "event", 1, 99, "event NAME [ARG ...]",
        [this](const Words& w) {
            auto& events = IAppEventBroadcaster::GetInstance();
            const std::wstring name = velor::FromUtf8(w[1]);
            const auto signature = events.SignatureOf(name);
            const std::size_t given = w.size() - 2;
            std::vector<VlrUtils::Any> args;
            if (signature) {
                if (signature->size() != given)
                    throw CommandError(w[1] + " takes " +
                                       velor::Counted(signature->size(), "argument"));
                for (std::size_t i = 0; i < given; ++i)
                    args.push_back(values_.Parse((*signature)[i], w[i + 2]));
            } else if (given != 0) {
                throw CommandError("nothing listens to " + w[1] +
                                   ", so its arguments have no types");
            }
            events.Broadcast(name, std::move(args));
        },
        "raises an application event by name, with its arguments");

    // As the host holds an event back while it works through a change: the docker hears it
    // only at the release, once however often it was raised meanwhile.
    Define(
        "hold-event", 1, 1, "hold-event NAME",
        [](const Words& w) { IAppEventBroadcaster::GetInstance().Hold(velor::FromUtf8(w[1])); },
        "raises of the event wait, one of them kept, until release-event NAME");
    Define(
        "release-event", 1, 1, "release-event NAME",
        [](const Words& w) { IAppEventBroadcaster::GetInstance().Release(velor::FromUtf8(w[1])); },
        "ends the hold and broadcasts the event kept, if it was raised meanwhile");

    // The active drawing's own file unless FILE names another; a file changed on disk since it
    // was opened is written over only with --force.
    Define(
        "save", 0, 2, "save [--force] [FILE]",
        [this](const Words& w) {
            velor::SvgSaveOptions options;
            for (std::size_t i = 1; i < w.size(); ++i) {
                if (w[i] == "--force")
                    options.force = true;
                else if (options.file)
                    throw CommandError("save takes one FILE");
                else
                    options.file = Resolve(w[i]);
            }
            velor::Document* document = host_.Editor().ActiveDocument();
            if (!document)
                throw CommandError("no drawing is open");
            // Another program saving the file holds its lock: say why this save does not end.
            options.onWait = [this, &options, document] {
                const auto* svg = document->Svg();
                const auto file = options.file ? *options.file : svg ? svg->File() : "";
                out_ << "waiting for another save of " << file.string() << " to finish"
                     << std::endl;
            };
            try {
                velor::SaveSvg(*document, options);
            } catch (const velor::SaveError& error) {
                throw CommandError(error.what());
            }
            const auto* svg = document->Svg();
            out_ << "saved " << (options.file ? options.file->string() : svg->File().string())
                 << '\n';
        },
        "saves the active drawing: SVG, byte for byte but for what was edited; refuses a file "
        "changed on disk since it was opened unless --force");

    Define(
        "undo", 0, 0, "undo",
        [this](const Words&) {
            const auto text = host_.Editor().Undo();
            if (!text)
                throw CommandError("nothing to undo");
            out_ << "undo " << Quote(velor::ToUtf8(*text)) << '\n';
        },
        "undoes the drawing's last change, printing its undo text");

    Define(
        "redo", 0, 0, "redo",
        [this](const Words&) {
            const auto text = host_.Editor().Redo();
            if (!text)
                throw CommandError("nothing to redo");
            out_ << "redo " << Quote(velor::ToUtf8(*text)) << '\n';
        },
        "redoes the change undone last, printing its undo text");
}

} // namespace opdock
