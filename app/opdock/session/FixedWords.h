#pragma once

#include "app/opdock/session/Session.h"

#include <string>
#include <vector>

namespace opdock {

/// What Tab offers for a command that takes one word of `words` right after its name.
Session::WordChoices FirstWordFrom(std::vector<std::string> words);

/// Whether the word is one of the words.
bool IsOneOf(const std::string& word, const std::vector<std::string>& words);

/// "COMMAND takes A, B or C, not 'WORD'", with the nearest of the words suggested.
CommandError NotOneOf(const std::string& command, const std::string& word,
                      const std::vector<std::string>& words);

} // namespace opdock
