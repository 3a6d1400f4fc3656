/*
 * Supports commands that take one word from a fixed list: the list is offered for completion, a
 * typed word is tested against it, and a refusal names the choices.
 */
#include "app/opdock/session/FixedWords.h"

#include "platform/utils/NearestWord.h"

#include <algorithm>

namespace opdock {

Session::WordChoices FirstWordFrom(std::vector<std::string> words) {
    return [words = std::move(words)](const Session::Words& before) {
        return before.size() == 1 ? words : std::vector<std::string>{};
    };
}

bool IsOneOf(const std::string& word, const std::vector<std::string>& words) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

CommandError NotOneOf(const std::string& command, const std::string& word,
                      const std::vector<std::string>& words) {
    std::string list;
    // The first word is tested before the last, so a single word gets no " or "; three read "A, B
    // or C".
    for (std::size_t i = 0; i < words.size(); ++i)
        list += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
    return CommandError(command + " takes " + list + ", not '" + word + "'" +
                        velor::DidYouMean(word, words));
}

} // namespace opdock
