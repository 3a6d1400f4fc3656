#pragma once

#include <cstdint>
#include <string>
#include <vector>

class IDazoDocComponent;
class WNodeHandle;

/// Counts of the text being described. Zero-filled before the call; the fonts list is the storage
/// the record holds.
struct TXT_Statistics {
    std::int32_t words = 0;
    std::int32_t characters = 0;
    std::int32_t charactersWithoutSpaces = 0;
    std::int32_t lines = 0;
    std::int32_t paragraphs = 0;
    std::vector<std::wstring> fonts;
};

/// The statistics of the selected text: the first selected text object (artistic or paragraph).
/// allText: every selected text object summed. Answers false, leaving the record as it was, when
/// no text object is selected.
bool TUSRGetTextStatistics(IDazoDocComponent* document, TXT_Statistics& statistics, bool allText);

/// Non-zero when the object is text formatted to be exported as HTML text.
std::int32_t TUSRIsHTMLText(IDazoDocComponent* document, WNodeHandle* node, std::int32_t reserved);
