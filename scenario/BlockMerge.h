#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scenario/CraftSection.h"
#include "scenario/ScenarioLines.h"
#include "scenario/TextSplice.h"

// One block of a scenario text saved over with the block the writer gives
// for it, line by line: only the lines asked for change, each where it
// stands, and every other byte of the block stays.
//
// A line is known by its keyword (its first word, ASCII case aside); where a
// block holds the keyword more than once, its first line is the one read and
// set, as the reader takes it. A line that is set keeps its indentation and
// any trailing comment; one the block lacks goes in after the nearest line
// that comes before it in the writer's block, else after the head line.
class BlockMerge {
public:
    // `written` is the writer's block in the text's line breaks and code
    // page; `block` must be closed. Neither text is copied.
    BlockMerge(std::string_view text, const SectionBlock& block, std::string_view written);

    // The block's first line with the keyword, cleaned; none when it has none.
    std::optional<std::string_view> Line(std::string_view keyword) const;

    // The writer's line with the keyword, cleaned; none when it gives none.
    std::optional<std::string_view> Written(std::string_view keyword) const;

    // The first line with the keyword becomes the writer's, or the writer's
    // goes in; nothing when the writer gives no such line.
    void Set(std::string_view keyword);

    // Set, and the other lines with the keyword go.
    void SetAlone(std::string_view keyword);

    // In the first line with the keyword, the first word that begins with
    // `prefix` becomes `word`; with no such word, `word` goes in as the
    // line's first value, and with no such line the writer's indentation,
    // the keyword and `word` go in as a line.
    void SetWord(std::string_view keyword, std::string_view prefix, std::string_view word);

    // In every line with the keyword (and, with none, as SetWord with
    // `prefix`): the bytes of the line's cleaned value that `span(value)`
    // gives, from and to, become `word`, a blank after it where those bytes
    // ran into others; with none, `word` goes in as the line's first value.
    using Span = std::optional<std::pair<std::size_t, std::size_t>>;
    void SetWordInEach(std::string_view keyword, std::string_view prefix, std::string_view word,
                       const std::function<Span(std::string_view value)>& span);

    // The first line with the keyword goes, or with `every` all of them.
    void Remove(std::string_view keyword, bool every);

    // The head line becomes the writer's; its indentation and comment stay
    // unless the line would then be longer than any line the program writes.
    void SetHead();

    // Lines that go in just after the head line, before any line added there.
    void AddAfterHead(std::string_view lines);

    // The changes, in text order, none overlapping; a line set to the bytes
    // it holds is no change.
    std::vector<TextSplice> Splices() const;

private:
    struct BodyLine {
        ScenarioLines::Line Where;
        std::string Keyword;  // upper case
        bool Removed = false;
        std::optional<std::string> Text;  // the line's new bytes, its line break aside
    };
    // SetWord on `line`, with no word replaced when `prefix` is none; none: a line goes in.
    void PlaceWord(BodyLine* line, std::string_view keyword, std::optional<std::string_view> prefix,
                   std::string_view word);
    struct WrittenLine {
        std::string Keyword;
        std::string_view Raw;
    };

    BodyLine* First(std::string_view keyword);
    const BodyLine* First(std::string_view keyword) const;
    const WrittenLine* FindWritten(std::string_view keyword) const;

    std::string_view m_text;
    ScenarioLines::Line m_head;
    std::string_view m_writtenHead;
    std::vector<BodyLine> m_lines;       // lines with a keyword, in block order
    std::vector<WrittenLine> m_written;  // the writer's lines, in its order
    std::optional<std::string> m_headText;
    std::string m_afterHead;
    std::map<std::string, std::string, std::less<>> m_added;  // by keyword: lines the block lacks, no line break
};
