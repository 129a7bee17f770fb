/*
 * Splits lines into name and value pairs, checks that the section and each pair would survive
 * being read back, and hands them to the base class in one call. WriteSectionValues only does the
 * splitting and passes on to WriteSectionPairs, so both ways in obey the same checks. The
 * IsStorable functions keep no state, so a caller can ask them first instead of catching
 * IniWriteError.
 */
#include "editor/settings/TxInifile.h"

#include "platform/StringList.h"
#include "platform/TextCodec.h"

void TxInifile::DeleteKey(std::string_view section, std::string_view key)
{
    if (section.empty() || key.empty())
        return;
    // Names are compared whole, so deleting Button1 leaves MyButton1 alone.
    deleteKey(section, key);
}

void TxInifile::WriteSectionValues(std::string_view section, const std::vector<std::string>& lines)
{
    std::vector<KeyValue> pairs;
    for (const std::string& line : lines) {
        const size_t eq = line.find('=');
        // A line without '=' becomes a key with an empty value, while "a=b=c" gives the name "a"
        // and the value "b=c".
        if (eq == std::string::npos)
            pairs.emplace_back(line, std::string());
        else
            pairs.emplace_back(line.substr(0, eq), line.substr(eq + 1));
    }
    WriteSectionPairs(section, pairs);
}

void TxInifile::WriteSectionPairs(std::string_view section, const std::vector<KeyValue>& pairs)
{
    // This comes before the checks, so an empty list never raises, not even for a section name
    // that cannot be stored.
    if (pairs.empty())
        return;
    bool storable = IsStorableSection(section);
    for (const auto& [name, value] : pairs)
        storable = storable && IsStorableKey(name) && IsStorableValue(value);
    if (!storable)
        throw platform::IniWriteError(fileName());

    writeStrings(section, pairs);
}

// Blanks around names are trimmed by the profile rules and do no harm.
bool TxInifile::IsStorableKey(std::string_view key)
{
    key = platform::trimmed(key);
    return !key.empty() && key.front() != '[' && key.front() != ';'
        && key.find_first_of("=\r\n") == std::string_view::npos && platform::isValidUtf8(key);
}

bool TxInifile::IsStorableSection(std::string_view section)
{
    section = platform::trimmed(section);
    return !section.empty() && section.find_first_of("]\r\n") == std::string_view::npos
        && platform::isValidUtf8(section);
}

bool TxInifile::IsStorableValue(std::string_view value)
{
    return value.find_first_of("\r\n") == std::string_view::npos && platform::isValidUtf8(value);
}
