#include "files/UnifiedDiff.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Each line with its line end; the last one may have none.
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return lines;
}

// A run of removed old lines [OldBegin, OldEnd) and added new lines [NewBegin, NewEnd).
struct Change {
    std::size_t OldBegin;
    std::size_t OldEnd;
    std::size_t NewBegin;
    std::size_t NewEnd;
};

// Beyond this many cells the middle is not matched line by line: it is all
// removed and added, still a true diff, only not the shortest one. A save
// changes one craft's blocks, far below it.
constexpr std::size_t kMaxTableCells = std::size_t{1} << 22;

// The changes that turn `a` into `b`: what the longest common run of lines leaves out.
std::vector<Change> Changes(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b)
{
    std::size_t prefix = 0;
    while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix]) {
        ++prefix;
    }
    std::size_t suffix = 0;
    while (suffix < a.size() - prefix && suffix < b.size() - prefix
           && a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix]) {
        ++suffix;
    }
    const std::size_t n = a.size() - prefix - suffix;
    const std::size_t m = b.size() - prefix - suffix;
    if (n == 0 && m == 0) {
        return {};
    }

    // Matched pairs of lines (old, new), in order, the last one past both ends.
    std::vector<std::pair<std::size_t, std::size_t>> matches;
    if (n > 0 && m > 0 && (n + 1) * (m + 1) <= kMaxTableCells) {
        // lengths[i][j]: the longest common run of a's middle from i and b's from j.
        std::vector<std::uint32_t> lengths((n + 1) * (m + 1), 0);
        auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& { return lengths[i * (m + 1) + j]; };
        for (std::size_t i = n; i-- > 0;) {
            for (std::size_t j = m; j-- > 0;) {
                at(i, j) = a[prefix + i] == b[prefix + j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
            }
        }
        for (std::size_t i = 0, j = 0; i < n && j < m;) {
            if (a[prefix + i] == b[prefix + j]) {
                matches.emplace_back(prefix + i, prefix + j);
                ++i;
                ++j;
            } else if (at(i + 1, j) >= at(i, j + 1)) {
                ++i;
            } else {
                ++j;
            }
        }
    }
    matches.emplace_back(prefix + n, prefix + m);

    std::vector<Change> changes;
    std::size_t oldAt = prefix;
    std::size_t newAt = prefix;
    for (const auto& [oldMatch, newMatch] : matches) {
        if (oldMatch > oldAt || newMatch > newAt) {
            changes.push_back({oldAt, oldMatch, newAt, newMatch});
        }
        oldAt = oldMatch + 1;
        newAt = newMatch + 1;
    }
    return changes;
}

// A hunk's range as `diff -u` writes it: the first line and the count, the
// count left out when it is 1, and the line before when it is 0.
void AppendRange(std::string& out, std::size_t begin, std::size_t count)
{
    out += std::to_string(count == 0 ? begin : begin + 1);
    if (count != 1) {
        out += ',';
        out += std::to_string(count);
    }
}

void AppendLine(std::string& out, char mark, std::string_view line)
{
    out += mark;
    out += line;
    if (!line.ends_with('\n')) {
        out += "\n\\ No newline at end of file\n";
    }
}

}  // namespace

namespace UnifiedDiff {

std::string Diff(std::string_view oldText, std::string_view newText, std::string_view label)
{
    const std::vector<std::string_view> a = Lines(oldText);
    const std::vector<std::string_view> b = Lines(newText);
    const std::vector<Change> changes = Changes(a, b);
    if (changes.empty()) {
        return {};
    }
    std::string out;
    out += "--- ";
    out += label;
    out += "\n+++ ";
    out += label;
    out += '\n';

    for (std::size_t first = 0; first < changes.size();) {
        // Changes with at most twice the context between them share a hunk.
        std::size_t last = first;
        while (last + 1 < changes.size() && changes[last + 1].OldBegin - changes[last].OldEnd <= 2 * kContext) {
            ++last;
        }
        const std::size_t lead = std::min(kContext, changes[first].OldBegin);
        const std::size_t oldBegin = changes[first].OldBegin - lead;
        const std::size_t newBegin = changes[first].NewBegin - lead;
        const std::size_t trail = std::min(kContext, a.size() - changes[last].OldEnd);
        const std::size_t oldEnd = changes[last].OldEnd + trail;
        const std::size_t newEnd = changes[last].NewEnd + trail;

        out += "@@ -";
        AppendRange(out, oldBegin, oldEnd - oldBegin);
        out += " +";
        AppendRange(out, newBegin, newEnd - newBegin);
        out += " @@\n";
        std::size_t at = oldBegin;
        for (std::size_t index = first; index <= last; ++index) {
            const Change& change = changes[index];
            for (; at < change.OldBegin; ++at) {
                AppendLine(out, ' ', a[at]);
            }
            for (std::size_t line = change.OldBegin; line < change.OldEnd; ++line) {
                AppendLine(out, '-', a[line]);
            }
            for (std::size_t line = change.NewBegin; line < change.NewEnd; ++line) {
                AppendLine(out, '+', b[line]);
            }
            at = change.OldEnd;
        }
        for (; at < oldEnd; ++at) {
            AppendLine(out, ' ', a[at]);
        }
        first = last + 1;
    }
    return out;
}

}  // namespace UnifiedDiff
