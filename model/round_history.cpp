/*
 * Writes practice rounds as lines of a semicolon-separated text and reads them back. ReadRecords
 * cuts the bytes into records, splits each into fields and accepts a round only if its whole line
 * passes the checks in RoundFrom. ReadHistory also keeps the lines that hold no round, so
 * HistoryWithout can rewrite the text and lose only the rounds picked out. Nothing here opens a
 * file: callers pass bytes in and get bytes back.
 */
#include "round_history.h"

#include <array>
#include <charconv>

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view LineEnd = "\r\n";
constexpr char Separator = ';';
constexpr int Columns = 13;
// Longer than any round: a name typed in a line edit, settings in words.
constexpr size_t LongestLine = 64 * 1024;

// HistoryLine writes and RoundFrom reads the columns by position, so all three must keep the same
// order. A changed heading also stops ReadRecords from knowing the header of files already
// written.
constexpr std::array<std::string_view, Columns> Headers = {
    "Datum",   "Uhrzeit",   "Name", "Übung",       "Abakus",   "Einstellungen", "Aufgaben",
    "Richtig", "Mit Hilfe", "Züge", "Mindestzüge", "Sekunden", "Status"};

// StatusOf searches only this list, so a status left out of it could be written but its line would
// not be read back as a round.
constexpr std::array<RoundStatus, 3> Statuses = {RoundStatus::Finished, RoundStatus::Ended,
                                                 RoundStatus::Abandoned};

// Quotes a field only where a separator, quote or line break would split it, and doubles the
// quotes inside: a;"b" becomes "a;""b""". Fields undoes this.
std::string Quoted(std::string_view field)
{
    if (field.find_first_of(";\"\r\n") == std::string_view::npos)
        return std::string(field);
    std::string quoted = "\"";
    for (const char c : field) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// A spreadsheet runs a cell that begins with one of these as a formula.
bool NeedsGuard(std::string_view name)
{
    return !name.empty() &&
           std::string_view("=+-@\t\r'").find(name.front()) != std::string_view::npos;
}

// The apostrophe is itself a guarded character, so a name that starts with one gets a second: 'x
// is written as ''x. That keeps the guard reversible.
std::string GuardedName(std::string_view name)
{
    std::string guarded;
    if (NeedsGuard(name))
        guarded = '\'';
    return guarded.append(name);
}

// Accepts just what GuardedName can have written: '=x yields =x, while a bare =x or a needless 'x
// is refused, and with it the whole line.
std::optional<std::string> UnguardedName(std::string_view field)
{
    if (field.starts_with('\'')) {
        if (!NeedsGuard(field.substr(1)))
            return std::nullopt; // no program of ours wrote it so
        field.remove_prefix(1);
    } else if (NeedsGuard(field))
        return std::nullopt;
    return std::string(field);
}

std::string Number(std::optional<std::int64_t> number)
{
    return number ? std::to_string(*number) : std::string();
}

std::string JoinedLine(const std::array<std::string, Columns> &fields)
{
    std::string line = Quoted(fields.front());
    for (size_t i = 1; i < fields.size(); ++i)
        line += Separator + Quoted(fields[i]);
    return line + std::string(LineEnd);
}

// The next record from `from`: up to a line end outside quotes. Where a
// quote stays open to the end of the file, the physical line only.
struct Record {
    std::string_view text;
    std::string_view end;
    size_t next;
};

Record LineFrom(std::string_view bytes, size_t from, bool quotesSpanLines)
{
    bool quoted = false;
    for (size_t at = from; at < bytes.size(); ++at) {
        const char c = bytes[at];
        // A doubled quote inside a quoted field toggles twice and leaves the state as it was, so
        // no look-ahead is needed.
        if (c == '"' && quotesSpanLines)
            quoted = !quoted;
        else if ((c == '\r' || c == '\n') && !quoted) {
            const size_t endLength =
                c == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n' ? 2 : 1;
            return {bytes.substr(from, at - from), bytes.substr(at, endLength), at + endLength};
        }
    }
    // The second pass ignores quotes, so quoted stays false and it cannot recurse again. A quote
    // that never closes thus does not swallow the lines after it.
    if (quoted)
        return LineFrom(bytes, from, false);
    return {bytes.substr(from), {}, bytes.size()};
}

// The fields of a line, or none where it is no well-formed line of fields.
std::optional<std::vector<std::string>> Fields(std::string_view line)
{
    std::vector<std::string> fields;
    fields.reserve(Columns);
    size_t at = 0;
    while (true) {
        std::string field;
        if (at < line.size() && line[at] == '"') {
            ++at;
            while (true) {
                if (at >= line.size())
                    return std::nullopt; // a quote left open
                const size_t quote = std::min(line.find('"', at), line.size());
                field.append(line.substr(at, quote - at));
                at = quote;
                if (at >= line.size())
                    return std::nullopt; // a quote left open
                if (at + 1 < line.size() && line[at + 1] == '"') {
                    field += '"';
                    at += 2;
                    continue;
                }
                ++at;
                break;
            }
            if (at < line.size() && line[at] != Separator)
                return std::nullopt;
        } else {
            const size_t end = std::min(line.find(Separator, at), line.size());
            field = std::string(line.substr(at, end - at));
            if (field.find('"') != std::string::npos)
                return std::nullopt;
            at = end;
        }
        fields.push_back(std::move(field));
        // Ends only when no separator follows, so a line "a;" goes round once more and gives an
        // empty second field.
        if (at >= line.size())
            return fields;
        ++at; // the separator
        if (fields.size() > Columns)
            return std::nullopt;
    }
}

// Decodes each character to refuse what the bit patterns alone would let through: the zero byte,
// overlong forms, surrogates and codes above 0x10FFFF.
bool ValidUtf8(std::string_view text)
{
    size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        int more = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            if (lead == 0)
                return false;
            ++at;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            more = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            more = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            more = 3;
            code = lead & 0x07;
        } else
            return false;
        if (at + more >= text.size())
            return false; // cut off
        for (int i = 1; i <= more; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Indexed by the count of following bytes: the smallest code that needs that many. The
        // bytes C0 80 decode to 0, below 0x80, and are refused.
        constexpr std::array<char32_t, 4> Least = {0, 0x80, 0x800, 0x10000};
        if (code < Least[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        at += more + 1;
    }
    return true;
}

// from_chars takes no leading blank or plus sign and stops at the first character it cannot use,
// so it must have reached the field's end: "12a" is refused.
std::optional<std::int64_t> WholeNumber(std::string_view field, std::int64_t most)
{
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), number);
    if (field.empty() || error != std::errc() || end != field.data() + field.size() || number < 0 ||
        number > most)
        return std::nullopt;
    return number;
}

// In the pattern, d stands for a decimal digit and other characters for themselves. TwoDigits
// relies on the length and digits checked here, so IsDate and IsTime call this first.
bool DigitsAt(std::string_view text, std::string_view pattern)
{
    if (text.size() != pattern.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (pattern[i] == 'd' ? (text[i] < '0' || text[i] > '9') : text[i] != pattern[i])
            return false;
    return true;
}

int TwoDigits(std::string_view text, size_t at)
{
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

// Checks ranges and not the calendar, so a 31st of February passes.
bool IsDate(std::string_view text)
{
    return DigitsAt(text, "dddd-dd-dd") && TwoDigits(text, 5) >= 1 && TwoDigits(text, 5) <= 12 &&
           TwoDigits(text, 8) >= 1 && TwoDigits(text, 8) <= 31;
}

bool IsTime(std::string_view text)
{
    return DigitsAt(text, "dd:dd:dd") && TwoDigits(text, 0) < 24 && TwoDigits(text, 3) < 60 &&
           TwoDigits(text, 6) < 61;
}

std::optional<RoundStatus> StatusOf(std::string_view word)
{
    for (const RoundStatus status : Statuses)
        if (StatusWord(status) == word)
            return status;
    return std::nullopt;
}

constexpr std::int64_t MostTasks = 1000;
constexpr std::int64_t MostMoves = 1'000'000'000;
constexpr std::int64_t MostSeconds = 1'000'000'000'000;

// A single bad field refuses the whole line, so a round never comes back half filled. Name and
// settings may be empty. Right and helped are each held to at most tasks but not against each
// other, since one task can count in both.
std::optional<RoundRecord> RoundFrom(const std::vector<std::string> &fields)
{
    if (fields.size() != Columns)
        return std::nullopt;
    for (const std::string &field : fields)
        if (!ValidUtf8(field))
            return std::nullopt;
    RoundRecord round;
    round.date = fields[0];
    round.time = fields[1];
    const auto name = UnguardedName(fields[2]);
    round.exercise = fields[3];
    round.abacus = fields[4];
    round.settings = fields[5];
    const auto tasks = WholeNumber(fields[6], MostTasks);
    const auto right = WholeNumber(fields[7], MostTasks);
    const auto helped = WholeNumber(fields[8], MostTasks);
    const auto seconds = WholeNumber(fields[11], MostSeconds);
    const auto status = StatusOf(fields[12]);
    if (!IsDate(round.date) || !IsTime(round.time) || !name || round.exercise.empty() ||
        round.abacus.empty() || !tasks || !right || !helped || *right > *tasks ||
        *helped > *tasks || !seconds || !status)
        return std::nullopt;
    // An empty field leaves the optional unset, matching what Number writes for a count that was
    // not taken; 0 is a count of its own.
    for (const auto &[field, count] :
         {std::pair{&fields[9], &round.moves}, std::pair{&fields[10], &round.fewestMoves}})
        if (!field->empty()) {
            const auto number = WholeNumber(*field, MostMoves);
            if (!number)
                return std::nullopt;
            *count = int(*number);
        }
    round.name = *name;
    round.tasks = int(*tasks);
    round.right = int(*right);
    round.helped = int(*helped);
    round.seconds = *seconds;
    round.status = *status;
    return round;
}

std::string HeaderLine()
{
    std::array<std::string, Columns> fields;
    for (size_t i = 0; i < Columns; ++i)
        fields[i] = Headers[i];
    return JoinedLine(fields);
}

} // namespace

// These words are part of the file format: after a change, StatusOf refuses lines already written
// with the old word.
std::string_view StatusWord(RoundStatus status)
{
    switch (status) {
    case RoundStatus::Finished: return "fertig";
    case RoundStatus::Ended: return "beendet";
    case RoundStatus::Abandoned: return "abgebrochen";
    }
    return {};
}

std::string HistoryFileStart()
{
    return std::string(ByteOrderMark) + HeaderLine();
}

std::string HistoryLine(const RoundRecord &round)
{
    return JoinedLine({round.date, round.time, GuardedName(round.name), round.exercise,
                       round.abacus, round.settings, Number(round.tasks), Number(round.right),
                       Number(round.helped), Number(round.moves), Number(round.fewestMoves),
                       Number(round.seconds), std::string(StatusWord(round.status))});
}

namespace {

// Every record of the file in turn, told whether it is the header and the
// round it holds, if any.
template <typename Each> bool ReadRecords(std::string_view bytes, Each each)
{
    const bool byteOrderMark = bytes.starts_with(ByteOrderMark);
    size_t at = byteOrderMark ? ByteOrderMark.size() : 0;
    const std::string header = HeaderLine();
    // The two bytes cut off are LineEnd, since a record's text comes without its line end.
    const std::string_view headerText = std::string_view(header).substr(0, header.size() - 2);
    while (at < bytes.size()) {
        const Record record = LineFrom(bytes, at, true);
        std::optional<RoundRecord> round;
        const bool isHeader = record.text == headerText;
        if (!isHeader && record.text.size() <= LongestLine)
            if (const auto fields = Fields(record.text))
                round = RoundFrom(*fields);
        each(record, isHeader, std::move(round));
        at = record.next;
    }
    return byteOrderMark;
}

} // namespace

std::vector<RoundRecord> RoundsIn(std::string_view bytes)
{
    std::vector<RoundRecord> rounds;
    ReadRecords(bytes, [&](const Record &, bool, std::optional<RoundRecord> round) {
        if (round)
            rounds.push_back(std::move(*round));
    });
    return rounds;
}

HistoryFile ReadHistory(std::string_view bytes)
{
    HistoryFile file;
    file.byteOrderMark = ReadRecords(
        bytes, [&](const Record &record, bool header, std::optional<RoundRecord> round) {
            HistoryFile::Line line{std::string(record.text), std::string(record.end), {}, header};
            if (round) {
                // Taken before the push, the size is the index the new round will have.
                line.round = file.rounds.size();
                file.rounds.push_back(std::move(*round));
            }
            file.lines.push_back(std::move(line));
        });
    return file;
}

// fileEnd is the tail of the file to append to, empty for an empty file. It must hold at least the
// last three bytes where the file has them, or a file of the byte order mark alone would get no
// header. An unfinished last line is closed first, so the new round does not join it.
std::string HistoryAppendix(std::string_view fileEnd, const std::vector<RoundRecord> &rounds)
{
    std::string appendix;
    if (fileEnd.empty())
        appendix = HistoryFileStart();
    else if (fileEnd == ByteOrderMark)
        appendix = HeaderLine();
    else if (fileEnd.back() != '\n' && fileEnd.back() != '\r')
        appendix = LineEnd;
    for (const RoundRecord &round : rounds)
        appendix += HistoryLine(round);
    return appendix;
}

// Kept lines go back byte for byte, also those no round could be read from. Each line finds its
// round by index, so file.rounds must not be reordered or shortened after ReadHistory.
std::string HistoryWithout(const HistoryFile &file,
                           const std::function<bool(const RoundRecord &)> &drop)
{
    // ReadRecords skips the mark and no line holds it, so it is put back here; a file that had
    // none gains one.
    std::string bytes(ByteOrderMark);
    if (file.lines.empty() || !file.lines.front().header)
        bytes += HeaderLine();
    for (const HistoryFile::Line &line : file.lines)
        if (!(line.round && drop(file.rounds[*line.round])))
            bytes += line.text + line.end;
    return bytes;
}

std::string EmptyHistory()
{
    return HistoryFileStart();
}

// Passes an empty file end, so the appendix is a complete file with mark and header, even for no
// rounds.
std::string HistoryOf(const std::vector<RoundRecord> &rounds)
{
    return HistoryAppendix({}, rounds);
}
