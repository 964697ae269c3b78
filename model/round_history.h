#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The Verlauf: one line for every round of practice, in a file a German
// spreadsheet opens as it is.
//
// The file: UTF-8 with a byte-order mark, a header line, `;` between
// fields, lines ended by CR LF. A field is quoted where it holds `;`, `"`,
// CR or LF, a quote doubled inside. Whole numbers have no separators; a
// number not counted is an empty field. A name that begins with `=`, `+`,
// `-`, `@`, a tab, CR or `'` gets a leading `'`, so that no spreadsheet
// takes it for a formula; reading takes it off again.
//
// Reading never loses a line. A line that is not a round of this version
// (cut off, another encoding, NUL bytes, more or fewer columns, a number
// out of range) is kept byte for byte, and left out of the rounds. A quote
// opened and never closed before the end of the file holds its own
// physical line only, so that the lines written after it still count.

enum class RoundStatus {
    Finished,  // "fertig": its last task checked or skipped
    Ended,     // "beendet": "Runde beenden"
    Abandoned, // "abgebrochen": the program closed during it
};

struct RoundRecord {
    std::string date; // "2026-12-18"
    std::string time; // "09:41:07", local time
    std::string name; // empty: "ohne Name"
    std::string exercise;
    std::string abacus;
    std::string settings; // in words: "3 Stellen"
    int tasks = 0;        // done: checked or skipped
    int right = 0;
    int helped = 0; // done with help
    std::optional<int> moves;
    std::optional<int> fewestMoves;
    std::int64_t seconds = 0;
    RoundStatus status = RoundStatus::Finished;

    bool operator==(const RoundRecord &) const = default;
};

// The name a round without one is listed under.
inline constexpr std::string_view NoName = "ohne Name";

std::string_view StatusWord(RoundStatus status);

// The byte-order mark and the header line, CR LF ended: a new file's start.
std::string HistoryFileStart();
// A round's line, CR LF ended.
std::string HistoryLine(const RoundRecord &round);

// A file read: every record of it as it stands (the header among them),
// and the rounds parsed from them.
struct HistoryFile {
    struct Line {
        std::string text;            // exactly as in the file, without its line end
        std::string end;             // "\r\n", "\n", "\r" or "" for a last line cut off
        std::optional<size_t> round; // its place among `rounds`, where it is one
        bool header = false;
    };
    bool byteOrderMark = false;
    std::vector<Line> lines;
    std::vector<RoundRecord> rounds; // in the order of the file
};

HistoryFile ReadHistory(std::string_view bytes);
// The rounds alone, as ReadHistory finds them.
std::vector<RoundRecord> RoundsIn(std::string_view bytes);

// What to append to a file so that `rounds` follow as lines of their own:
// the file's start where it is empty, a line end first where its last line
// has none. `fileEnd` is the whole file, or its last byte where it is longer
// than three.
std::string HistoryAppendix(std::string_view fileEnd, const std::vector<RoundRecord> &rounds);

// The file again without the rounds `drop` picks: every other line byte
// for byte, the file's start given where it had none.
std::string HistoryWithout(const HistoryFile &file,
                           const std::function<bool(const RoundRecord &)> &drop);
// The file emptied of every line but its start.
std::string EmptyHistory();

// Rounds as a file of their own: the start, then their lines.
std::string HistoryOf(const std::vector<RoundRecord> &rounds);
