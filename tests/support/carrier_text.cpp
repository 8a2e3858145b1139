// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/carrier_text.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace test_support {

// Reads a file whole, byte for byte, and cuts text into lines at each LF.
std::string FileText(const std::filesystem::path& path)
{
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
        // Without a further LF the rest is the last line and the view empties: "a\nb" gives two
        // lines, "a\n" one.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

} // namespace test_support
