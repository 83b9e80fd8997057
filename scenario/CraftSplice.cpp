/*
 * Places the blocks a save writes among a craft's old blocks and builds the text splices that do
 * it. Place pairs each new block with a counterpart by port, sends each unpaired one to the next
 * old block left without one, else to the last old block, then walks the old blocks in file order.
 * A paired block of the same kind goes to the caller's merge; any other takes new text whole.
 * AtEnd adds a new craft's blocks at the section's insertion point.
 */
#include "scenario/CraftSplice.h"

#include <iterator>

#include "scenario/ScenarioLines.h"
#include "scenario/ScenarioWriter.h"

namespace {

// The comment lines inside a block, with their line breaks.
std::string CommentLines(std::string_view text, const SectionBlock& block)
{
    // The walk runs on the text cut at the block's End, so it stops at the block's END line; each
    // line whose trimmed text starts with ';' is kept with its own line break.
    std::string comments;
    ScenarioLines::ForEach(text.substr(0, block.End), block.BodyBegin, 0, [&](const ScenarioLines::Line& line, auto) {
        const std::string_view raw = ScenarioLines::Raw(text, line);
        if (ScenarioLines::Trim(raw).starts_with(';')) {
            comments.append(text.substr(line.Begin, line.Next - line.Begin));
        }
        return true;
    });
    return comments;
}

// `block` with `comments` just after its head line.
std::string WithComments(const std::string& block, const std::string& comments)
{
    // The head line ends at its first LF; with the writer's CR LF the CR stays on the head line
    // and the comments start on the next line.
    const auto headEnd = block.find('\n') + 1;
    return block.substr(0, headEnd) + comments + block.substr(headEnd);
}

}  // namespace

namespace CraftSplice {

BlockPlaces Place(std::string_view text, const std::vector<const SectionBlock*>& old, const SectionBlock* head,
                  const std::vector<NewBlock>& added, const Merge& merge)
{
    BlockPlaces placement;
    if (old.empty()) {
        return placement;
    }
    // The first pass pairs by port. A Port of -1 pairs only with the head, and any other port
    // pairs with a module whose ATTACHED port is the same. Each old block takes one counterpart,
    // the first in file order: two new port-2 blocks go to the first and second old port-2
    // modules.
    std::vector<std::vector<std::size_t>> placedAt(old.size());  // the new blocks each old one gives way to
    std::vector<bool> placed(added.size(), false);
    std::vector<bool> merged(old.size(), false);
    for (std::size_t n = 0; n < added.size(); ++n) {
        for (std::size_t o = 0; o < old.size() && !placed[n]; ++o) {
            const bool isHead = old[o] == head;
            const bool counterpart = added[n].Port < 0 ? isHead : !isHead && old[o]->AttachedPort == added[n].Port;
            if (placedAt[o].empty() && counterpart) {
                placedAt[o].push_back(n);
                placed[n] = true;
                merged[o] = isHead || ScenarioWriter::KindOfClass(old[o]->Class) == added[n].Kind;
            }
        }
    }
    // The second pass gives each unpaired new block the next old block still empty. For old [head,
    // A(port 1), B(port 3)] and new [own, port 1, port 5, port 6], port 5 replaces B and port 6
    // follows it on B, the last.
    for (std::size_t n = 0, o = 0; n < added.size(); ++n) {
        while (o < old.size() && !placedAt[o].empty()) {
            ++o;
        }
        if (!placed[n]) {
            placedAt[o < old.size() ? o : old.size() - 1].push_back(n);
        }
    }
    std::string orphanComments;
    for (std::size_t o = 0; o < old.size(); ++o) {
        if (placedAt[o].empty()) {
            orphanComments += CommentLines(text, *old[o]);
            ++placement.Removed;
        } else {
            placement.Added += placedAt[o].size() - 1;
        }
    }
    // Blocks are taken as changed unless a merge returns no splice.
    placement.Changed.assign(old.size(), true);
    for (std::size_t o = 0; o < old.size(); ++o) {
        std::size_t first = 0;
        std::size_t at = old[o]->Begin;
        if (merged[o]) {
            // Only the head's merge gets the comments of removed blocks. The first new block is
            // spent on the merge, so any further ones are inserted at the old block's End.
            std::vector<TextSplice> lines = merge(o, placedAt[o][0], old[o] == head ? orphanComments : std::string());
            placement.Changed[o] = !lines.empty();
            std::move(lines.begin(), lines.end(), std::back_inserter(placement.Splices));
            first = 1;
            at = old[o]->End;
        }
        TextSplice splice{at, old[o]->End, {}};
        // A further block after a merged one that ends the text without a break would otherwise
        // join its last line.
        if (merged[o] && placedAt[o].size() > 1 && text[at - 1] != '\n') {
            // The block ends the text with no line break.
            splice.Text = ScenarioLines::FirstLineEnding(text);
        }
        for (std::size_t i = first; i < placedAt[o].size(); ++i) {
            const std::size_t n = placedAt[o][i];
            std::string comments = i == 0 ? CommentLines(text, *old[o]) : std::string();
            if (added[n].Port < 0) {
                comments += orphanComments;
            }
            splice.Text += comments.empty() ? added[n].Text : WithComments(added[n].Text, comments);
        }
        // A removed block still pushes its empty splice over [Begin, End), which deletes it.
        if (!merged[o] || first < placedAt[o].size()) {
            placement.Splices.push_back(std::move(splice));
        }
    }
    return placement;
}

TextSplice AtEnd(const CraftSection& section, const std::vector<NewBlock>& added)
{
    // Only blocks alone can end without a line break here.
    const std::string_view text = section.Text();
    const std::size_t end = section.InsertionPoint();
    // Only a text that ends without a break before the insertion point gets the section's line
    // ending first; an empty text gets none.
    const bool broken = end > 0 && text[end - 1] != '\n';
    TextSplice splice{end, end, broken ? std::string(section.LineEnding()) : std::string()};
    for (const NewBlock& block : added) {
        splice.Text += block.Text;
    }
    return splice;
}

}  // namespace CraftSplice
