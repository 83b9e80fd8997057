/*
 * Merges the writer's block into one block of a scenario text line by line, so bytes nobody asked
 * to change stay as they are. The constructor indexes the block's lines that have a keyword, and
 * the writer's lines up to its END. The setters then mark lines removed, give them new text, or
 * queue lines the block lacks in m_added by keyword. Splices turns that state into edits of the
 * original text. Nothing writes into either text: every setter reads raw lines through views into
 * them, so both texts must outlive the object until Splices has run.
 */
#include "scenario/BlockMerge.h"

#include <algorithm>

#include "scenario/CraftBlock.h"
#include "scenario/VesselName.h"

namespace {

using namespace std::string_view_literals;

// The leading blanks and tabs; a line of blanks alone is all indentation, because npos is capped
// at the line's size.
std::string_view Indentation(std::string_view raw)
{
    return raw.substr(0, std::min(raw.find_first_not_of(" \t"sv), raw.size()));
}

// Where a line's cleaned words end within it: its comment, and the blanks
// before the comment, follow.
std::size_t CleanedEnd(std::string_view raw)
{
    // The subtraction takes the cleaned view to lie inside raw, so the result is the offset in raw
    // just past the cleaned words, e.g. just after "10" in "  MASS 10 ; old".
    const std::string_view cleaned = ScenarioLines::Clean(raw);
    return static_cast<std::size_t>(cleaned.data() - raw.data()) + cleaned.size();
}

// `raw` saying what `written` says, with raw's indentation and comment.
std::string Rewritten(std::string_view raw, std::string_view written)
{
    // Example: raw "  MASS 10 ; old" with written "\tMASS 12" gives "  MASS 12 ; old"; when raw
    // has no ';', nothing after its cleaned words is kept.
    std::string line(Indentation(raw));
    line.append(written.substr(Indentation(written).size()));
    if (raw.find(';') != std::string_view::npos) {
        line.append(raw.substr(CleanedEnd(raw)));
    }
    return line;
}

}  // namespace

BlockMerge::BlockMerge(std::string_view text, const SectionBlock& block, std::string_view written)
    : m_text(text), m_head(ScenarioLines::LineAt(text, block.Begin))
{
    // Keywords are kept in upper case and later compared byte for byte, so every method here
    // expects its keyword argument in upper case.
    CraftBlock::Read(text, block, 0).ForEachLine([&](const CraftBlock::Line& line) {
        m_lines.push_back(
            {ScenarioLines::LineAt(text, line.Begin), ScenarioLines::UpperCase(line.Keyword), false, std::nullopt});
    });
    // The writer's first line is its head; its body runs up to a line reading END, ASCII case
    // aside, which is not kept, and returning false stops the walk there.
    const ScenarioLines::Line head = ScenarioLines::LineAt(written, 0);
    m_writtenHead = ScenarioLines::Raw(written, head);
    ScenarioLines::ForEach(written, head.Next, 0, [&](const ScenarioLines::Line& line, auto) {
        const std::string_view raw = ScenarioLines::Raw(written, line);
        const std::string_view cleaned = ScenarioLines::Clean(raw);
        if (ScenarioLines::SameIgnoringCase(cleaned, "END"sv)) {
            return false;
        }
        m_written.push_back({ScenarioLines::UpperCase(ScenarioLines::Keyword(cleaned)), raw});
        return true;
    });
}

namespace {

template <class Lines>
auto* FirstOf(Lines& lines, std::string_view keyword)
{
    // Removed lines are skipped, so after Remove or SetAlone the next line with the keyword is the
    // one found; one template serves both overloads of First.
    const auto line = std::find_if(lines.begin(), lines.end(),
                                   [&](const auto& body) { return !body.Removed && body.Keyword == keyword; });
    return line == lines.end() ? nullptr : &*line;
}

}  // namespace

BlockMerge::BodyLine* BlockMerge::First(std::string_view keyword)
{
    return FirstOf(m_lines, keyword);
}

const BlockMerge::BodyLine* BlockMerge::First(std::string_view keyword) const
{
    return FirstOf(m_lines, keyword);
}

const BlockMerge::WrittenLine* BlockMerge::FindWritten(std::string_view keyword) const
{
    const auto line = std::find_if(m_written.begin(), m_written.end(),
                                   [&](const WrittenLine& written) { return written.Keyword == keyword; });
    return line == m_written.end() ? nullptr : &*line;
}

std::optional<std::string_view> BlockMerge::Line(std::string_view keyword) const
{
    const BodyLine* line = First(keyword);
    if (line == nullptr) {
        return std::nullopt;
    }
    return ScenarioLines::Clean(ScenarioLines::Raw(m_text, line->Where));
}

std::optional<std::string_view> BlockMerge::Written(std::string_view keyword) const
{
    const WrittenLine* written = FindWritten(keyword);
    if (written == nullptr) {
        return std::nullopt;
    }
    return ScenarioLines::Clean(written->Raw);
}

void BlockMerge::Set(std::string_view keyword)
{
    const WrittenLine* written = FindWritten(keyword);
    if (written == nullptr) {
        return;
    }
    // Through insert_or_assign, setting a keyword the block lacks a second time replaces the
    // queued line instead of queueing two.
    if (BodyLine* line = First(keyword)) {
        line->Text = Rewritten(ScenarioLines::Raw(m_text, line->Where), written->Raw);
    } else {
        m_added.insert_or_assign(std::string(keyword), std::string(written->Raw));
    }
}

void BlockMerge::SetAlone(std::string_view keyword)
{
    Set(keyword);
    // The first remaining line with the keyword, the one Set just rewrote, stays and each later
    // one is marked removed; when the block had none, Set queued the writer's line and this loop
    // finds nothing.
    bool first = true;
    for (BodyLine& line : m_lines) {
        if (!line.Removed && line.Keyword == keyword) {
            line.Removed = !first;
            first = false;
        }
    }
}

void BlockMerge::SetWord(std::string_view keyword, std::string_view prefix, std::string_view word)
{
    PlaceWord(First(keyword), keyword, prefix, word);
}

void BlockMerge::SetWordInEach(std::string_view keyword, std::string_view prefix, std::string_view word,
                               const std::function<Span(std::string_view value)>& span)
{
    if (First(keyword) == nullptr) {
        PlaceWord(nullptr, keyword, prefix, word);
        return;
    }
    for (BodyLine& line : m_lines) {
        if (line.Removed || line.Keyword != keyword) {
            continue;
        }
        const std::string_view raw = ScenarioLines::Raw(m_text, line.Where);
        const std::string_view value = ScenarioLines::AfterKeyword(ScenarioLines::Clean(raw));
        const Span bytes = span(value);
        // No span for this line: the word goes in before its first value, as PlaceWord does
        // without a prefix.
        if (!bytes) {
            PlaceWord(&line, keyword, std::nullopt, word);
            continue;
        }
        const auto offset = static_cast<std::size_t>(value.data() - raw.data());
        // What the old word ran into stays apart from the new one, which
        // could otherwise read on into it ("10.00" before ".5" read, "1.5" not).
        const std::string_view rest = raw.substr(offset + bytes->second);
        const bool runOn = bytes->second < value.size() && value[bytes->second] != ' ' && value[bytes->second] != '\t';
        // Example: value "A10B", span (1, 3) and word "7" give "A7 B"; `rest` keeps everything
        // after the old bytes, any comment included.
        line.Text =
            std::string(raw.substr(0, offset + bytes->first)).append(word).append(runOn ? " " : "").append(rest);
    }
}

void BlockMerge::PlaceWord(BodyLine* line, std::string_view keyword, std::optional<std::string_view> prefix,
                           std::string_view word)
{
    if (line == nullptr) {
        const WrittenLine* written = FindWritten(keyword);
        // A missing line takes the writer's indentation and its spelling of the keyword, or two
        // blanks and `keyword` as given when the writer has no such line, then a blank and the
        // word, with no line break.
        std::string added(written == nullptr ? "  "sv : Indentation(written->Raw));
        added.append(written == nullptr ? keyword : ScenarioLines::Keyword(ScenarioLines::Clean(written->Raw)));
        m_added.insert_or_assign(std::string(keyword), added.append(" ").append(word));
        return;
    }
    const std::string_view raw = ScenarioLines::Raw(m_text, line->Where);
    const std::size_t end = CleanedEnd(raw);
    // Every position is capped at `end`, so no search reaches into the comment.
    auto skip = [&](std::string_view set, std::size_t from) { return std::min(raw.find_first_of(set, from), end); };
    const std::size_t keywordEnd = skip(" \t"sv, raw.find_first_not_of(" \t"sv));
    const std::size_t firstValue = std::min(raw.find_first_not_of(" \t"sv, keywordEnd), end);
    std::string text;
    // Walks the values word by word; an empty prefix matches the first value. Example: "  FLAGS A
    // B ; x" with prefix "B" and word "B2" gives "  FLAGS A B2 ; x".
    for (std::size_t at = firstValue; prefix && at < end;) {
        const std::size_t wordEnd = skip(" \t"sv, at);
        if (raw.substr(at, wordEnd - at).starts_with(*prefix)) {
            text.append(raw.substr(0, at)).append(word).append(raw.substr(wordEnd));
            break;
        }
        at = std::min(raw.find_first_not_of(" \t"sv, wordEnd), end);
    }
    // No word matched: a line with no value gets a blank and the word after its cleaned words,
    // ahead of any comment; otherwise the word and a blank go in before the first value.
    if (text.empty() && firstValue == end) {
        text.append(raw.substr(0, end)).append(" ").append(word).append(raw.substr(end));
    } else if (text.empty()) {
        text.append(raw.substr(0, firstValue)).append(word).append(" ").append(raw.substr(firstValue));
    }
    line->Text = std::move(text);
}

void BlockMerge::Remove(std::string_view keyword, bool every)
{
    // First skips removed lines, so each pass finds the next line and the loop ends once none is
    // left.
    while (BodyLine* line = First(keyword)) {
        line->Removed = true;
        if (!every) {
            return;
        }
    }
}

void BlockMerge::SetHead()
{
    std::string head = Rewritten(ScenarioLines::Raw(m_text, m_head), m_writtenHead);
    // When keeping raw's indentation and comment makes the line too long, the writer's head is
    // used as it stands and both are dropped.
    if (head.size() > VesselName::kMaxLineBytes) {
        head = m_writtenHead;
    }
    m_headText = std::move(head);
}

void BlockMerge::AddAfterHead(std::string_view lines)
{
    // Calls pile up in call order; Splices adds no line break to these lines, so they must carry
    // their own.
    m_afterHead.append(lines);
}

std::vector<TextSplice> BlockMerge::Splices() const
{
    std::vector<TextSplice> splices;
    auto replace = [&](const ScenarioLines::Line& line, const std::optional<std::string>& text) {
        // A replacement spans Begin to End and leaves the line break in place; a removal below
        // spans up to Next and takes the break with it.
        if (text && *text != ScenarioLines::Raw(m_text, line)) {
            splices.push_back({line.Begin, line.End, *text});
        }
    };
    replace(m_head, m_headText);
    for (const BodyLine& line : m_lines) {
        if (line.Removed) {
            splices.push_back({line.Where.Begin, line.Where.Next, {}});
        } else {
            replace(line.Where, line.Text);
        }
    }

    // Each added line goes after the nearest line before it in the writer's
    // order that the block keeps; lines added after the same one keep the
    // writer's order. The head line comes before all.
    std::map<std::size_t, std::string> added{{m_head.Next, m_afterHead}};
    // Example: the writer gives NAME, MASS, FUEL in that order, the block keeps NAME, and a MASS
    // line is queued, so MASS goes in at NAME's Next. Were NAME removed or missing as well, MASS
    // would go after the head, behind any AddAfterHead lines.
    for (std::size_t i = 0; i < m_written.size(); ++i) {
        const auto line = m_added.find(m_written[i].Keyword);
        if (line == m_added.end()) {
            continue;
        }
        ScenarioLines::Line after = m_head;
        for (std::size_t j = i; j-- > 0;) {
            if (const BodyLine* kept = First(m_written[j].Keyword)) {
                after = kept->Where;
                break;
            }
        }
        // Each added line takes the line break of the line it follows, copied from the text, so it
        // matches the block's own breaks.
        added[after.Next].append(line->second).append(m_text.substr(after.End, after.Next - after.End));
    }
    for (auto& [at, text] : added) {
        if (!text.empty()) {
            splices.push_back({at, at, std::move(text)});
        }
    }
    // At one place what is added comes before what is replaced.
    std::stable_sort(splices.begin(), splices.end(), [](const TextSplice& a, const TextSplice& b) {
        return a.Begin != b.Begin ? a.Begin < b.Begin : a.End < b.End;
    });
    return splices;
}
