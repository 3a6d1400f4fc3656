/*
 * Chooses, at random, the next session line for a ModelRun to execute. NextAction reads what the
 * run shows after its last step (open drawing, rows, undo state, held events) and gathers the
 * kinds of line that fit, each with a weight. One draw picks a kind, and only then does that kind
 * build its text, drawing objects, rows or values as it needs them. Nothing is executed or changed
 * in the run here: the only state that moves is the random source, so the returned line must be
 * stepped before the next choice can see its effect.
 */
#include "dockermodel/NextAction.h"

#include "app/opdock/text/ValueText.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <vector>

namespace dockermodel {
namespace {

// Mixes plain words with non-ASCII characters, quotes and a backslash, so that a value has to
// survive opdock::Quote and the parsing of the session line.
const std::vector<std::string> kTexts = {"",          "a",          "Home page",  "Startseite",
                                         "Ünïcödé ✓", "\"quoted\"", "back\\slash"};
const std::vector<std::string> kBookmarks = {"", "mark0", "mark1", "top", "Ziel ✓"};
const std::vector<std::string> kHeldEvents = {"ActiveViewChange", "SelectionChange",
                                              "ObjectStyleChanged"};
// Offered in every state, with or without a drawing or rows, so a line added here must not depend
// on either.
const std::vector<std::string> kLookingAround = {"show",
                                                 "show effects",
                                                 "show internet",
                                                 "rows",
                                                 "tool text",
                                                 "tool pick",
                                                 "tool rectangle",
                                                 "event SelectionChange",
                                                 "event ObjectStyleChanged",
                                                 "hold ctrl",
                                                 "hold shift",
                                                 "hold none",
                                                 "docker open",
                                                 "docker close",
                                                 "key Enter",
                                                 "key Backspace",
                                                 "call EffectsPropertiesDS Count",
                                                 "get InternetPropertiesDS AltComments"};

// A candidate kind of line. The weight is relative to the sum of those offered, not a percentage.
// The callback may capture NextAction's locals by reference, so a Choice must not outlive that
// call.
struct Choice {
    std::uint32_t weight;
    std::function<std::string()> line;
};

/// k different numbers below n, in a random order.
std::vector<std::size_t> Distinct(RandomSource& random, std::size_t n, std::size_t k) {
    // Draws from a shrinking pool, so no number can repeat and no draw is wasted. With n = 5 and k
    // = 2, draws of 1 and 1 give 1 and then 2, because the pool is 0, 2, 3, 4 by then. When k
    // exceeds n the result is just all n numbers.
    std::vector<std::size_t> all(n);
    std::iota(all.begin(), all.end(), std::size_t{0});
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < k && !all.empty(); ++i) {
        const std::size_t at = random.Below(static_cast<std::uint32_t>(all.size()));
        out.push_back(all[at]);
        all.erase(all.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return out;
}

} // namespace

std::string NextAction(const ModelRun& run, RandomSource& random) {
    const auto& rows = run.Rows();
    const auto rowCount = static_cast<std::uint32_t>(rows.size());
    const bool open = run.Active() != nullptr;
    // Needs at least one row, since there is no number below zero to draw; it is called only from
    // choices added under rowCount > 0.
    auto row = [&] { return std::to_string(random.Below(rowCount)); };
    std::vector<Choice> choices;
    if (open) {
        choices.push_back({10, [&] {
                               const std::vector<std::string> ids = run.ObjectIds();
                               std::string line = "select";
                               // About one time in ten the line is a bare "select" with no ids.
                               // Otherwise a drawing with fewer objects than k simply yields fewer
                               // ids.
                               const std::size_t k = random.Percent(10) ? 0 : random.Between(1, 3);
                               for (std::size_t i : Distinct(random, ids.size(), k))
                                   line += " " + ids[i];
                               return line;
                           }});
        choices.push_back(
            {8, [&] { return "run EffectsPropertiesDS " + random.Pick(run.EffectCommands()); }});
        choices.push_back({5, [&] {
                               return "set InternetPropertiesDS AltComments " +
                                      opdock::Quote(random.Pick(kTexts));
                           }});
        choices.push_back({5, [&] {
                               return "set InternetPropertiesDS AnchorName " +
                                      opdock::Quote(random.Pick(kBookmarks));
                           }});
        choices.push_back(
            {3, [] { return std::string("run EffectsPropertiesDS OnDeleteEffect"); }});
        choices.push_back({4, [] { return std::string("key Delete"); }});
    }
    if (rowCount > 0) {
        choices.push_back({14, [&] {
                               std::string line = "click " + row();
                               // The two modifiers are drawn independently, so about 4 clicks in
                               // 100 (25% of 15%) carry both.
                               if (random.Percent(25))
                                   line += " ctrl";
                               if (random.Percent(15))
                                   line += " shift";
                               return line;
                           }});
        choices.push_back({10, [&] { return "click " + row() + " visibility"; }});
        choices.push_back({2, [&] { return "dblclick " + row(); }});
        choices.push_back({10, [&] {
                               std::string line = "drag";
                               // Capped by the row count, so a list of two rows never asks for
                               // three. The target below is drawn separately and may be one of the
                               // dragged rows.
                               const std::size_t k =
                                   random.Between(1, std::min(3, static_cast<int>(rowCount)));
                               for (std::size_t i : Distinct(random, rowCount, k))
                                   line += " " + std::to_string(i);
                               line += " to " + row() + (random.Percent(50) ? " above" : " below");
                               if (random.Percent(5))
                                   line += " offering text/plain";
                               return line;
                           }});
        std::vector<std::size_t> withSettings;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].settings)
                withSettings.push_back(i);
        // The list is captured by copy because it goes out of scope with this block, before the
        // chosen callback runs; the other captures live as long as the function.
        if (!withSettings.empty())
            choices.push_back({3, [&, withSettings] {
                                   return "click " + std::to_string(random.Pick(withSettings)) +
                                          " settings";
                               }});
    }
    // Undo and redo keep a weight of 1 even when there is nothing to undo or redo, so the run also
    // meets commands that fail. Together with the next entry they keep the total above zero.
    choices.push_back({run.CanUndo() ? 10u : 1u, [] { return std::string("undo"); }});
    choices.push_back({run.CanRedo() ? 6u : 1u, [] { return std::string("redo"); }});
    choices.push_back({5, [&] { return random.Pick(kLookingAround); }});
    if (run.Options().closeAndHold) {
        if (open)
            choices.push_back({2, [] { return std::string("close"); }});
        // Weighs more when no drawing is open, because the selecting and editing lines are not
        // offered until one is. With one already open it can still be chosen.
        choices.push_back(
            {open ? 2u : 10u, [] { return std::string("open ") + ModelRun::kDrawingName; }});
        choices.push_back({3, [&] { return "hold-event " + random.Pick(kHeldEvents); }});
        // Prefers an event that is really held; with none held it occasionally releases one that
        // is not.
        choices.push_back({run.Held().empty() ? 1u : 6u, [&] {
                               const std::vector<std::string> held(run.Held().begin(),
                                                                   run.Held().end());
                               return "release-event " +
                                      (held.empty() ? random.Pick(kHeldEvents) : random.Pick(held));
                           }});
    }
    std::uint32_t total = 0;
    for (const Choice& c : choices)
        total += c.weight;
    // Walks the weights until the draw falls inside one. With no drawing, rows, history or held
    // events, and closing and holding allowed, the weights are 1, 1, 5, 10, 3, 1 (total 21): a
    // draw of 6 drops to 5, then 4, which is below 5, so a line from kLookingAround is returned.
    std::uint32_t pick = random.Below(total);
    for (const Choice& c : choices) {
        if (pick < c.weight)
            return c.line();
        pick -= c.weight;
    }
    // Not reached while the draw is below the total; it gives every path a return value.
    return choices.back().line();
}

} // namespace dockermodel
