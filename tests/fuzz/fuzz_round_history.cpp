// Any bytes read as a Verlauf: nothing crashes or hangs; rewritten without
// one name's rounds, every other line stands as it was and reads the same;
// a round appended reads as the last, after all that was there.

#include "round_history.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Require(bool holds)
{
    if (!holds)
        std::abort(); // a finding
}

RoundRecord Appended()
{
    return {
        "2026-12-18", "09:41:07", "=Neu;\"x\"", "Rechnen",         "Soroban", "3 Stellen", 10, 7, 0,
        {},           {},         61,           RoundStatus::Ended};
}

// The lines that are no round dropped, in order, compared by their bytes.
std::string KeptText(const HistoryFile &file, const std::string &dropped)
{
    std::string text;
    for (const HistoryFile::Line &line : file.lines)
        if (!line.header && !(line.round && file.rounds[*line.round].name == dropped))
            text += line.text + '\x1F' + line.end + '\x1E';
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    const HistoryFile file = ReadHistory(bytes);
    const std::string dropped = file.rounds.empty() ? std::string() : file.rounds.front().name;

    const HistoryFile rewritten = ReadHistory(
        HistoryWithout(file, [&](const RoundRecord &round) { return round.name == dropped; }));
    Require(rewritten.lines.front().header);
    Require(KeptText(rewritten, dropped) == KeptText(file, dropped));

    const std::string appended = bytes + HistoryAppendix(bytes, {Appended()});
    const HistoryFile after = ReadHistory(appended);
    Require(after.rounds.size() == file.rounds.size() + 1);
    Require(after.rounds.back() == Appended());
    return 0;
}
