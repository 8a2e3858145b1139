/*
 * Turns the text of a hex carrier into bytes: the text is cut at line feeds, the lines are joined
 * into one run of digits, and the run is read in pairs. Since joining comes first, a pair may
 * straddle a line break: "4", LF, "7" gives 4 * 16 + 7 = 71.
 */
#include "carrier_text.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zibrac::testing {
namespace {

int NibbleOf(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    throw std::runtime_error(std::string("not a hex digit: ") + digit);
}

} // namespace

std::string FileText(const std::filesystem::path& path)
{
    // Binary mode keeps line ends as they are on disk, so a carriage return stays in the line and
    // NibbleOf throws on it.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot open " + path.string());
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> LinesOf(std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        // Without a line feed, end is npos and end + 1 would wrap to 0, removing nothing and
        // looping forever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

std::vector<std::uint8_t> CarriedBytes(std::string_view carrierText)
{
    std::string digits;
    for (const std::string& line : LinesOf(carrierText))
        digits += line;
    if (digits.size() % 2 != 0)
        throw std::runtime_error("an odd number of hex digits");
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < digits.size(); i += 2)
        bytes.push_back(
            static_cast<std::uint8_t>(NibbleOf(digits[i]) * 16 + NibbleOf(digits[i + 1])));
    return bytes;
}

} // namespace zibrac::testing
