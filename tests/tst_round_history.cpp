// The Verlauf's file: rounds written as a German spreadsheet reads them and
// read back the same; hostile files read without a line lost, each line that
// is no round left out of the rounds and kept byte for byte on rewriting;
// a round appended to any of them read as the last.

#include "round_history.h"

#include <QTest>

// Qt's test tables hold their cells as QVariant, so a type from outside Qt has to be declared here
// before addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(RoundRecord)
Q_DECLARE_METATYPE(std::string)

namespace {

// The three bytes of the UTF-8 byte order mark.
const std::string Bom = "\xEF\xBB\xBF";
// Thirteen columns in the order of the values in Round, ended by CR LF. The text is spelled out
// here, so a changed column in the written file makes the comparisons fail.
const std::string Header = "Datum;Uhrzeit;Name;Übung;Abakus;Einstellungen;Aufgaben;Richtig;"
                           "Mit Hilfe;Züge;Mindestzüge;Sekunden;Status\r\n";

// A complete round that reads back as one; the tables vary it by name and status or spoil a single
// field of its line.
RoundRecord Round(std::string name, RoundStatus status = RoundStatus::Finished)
{
    // Filled by position, so the order must follow the members of RoundRecord. The counts agree
    // with each other: 7 right of 10 tasks.
    return {"2026-12-18",
            "09:41:07",
            std::move(name),
            "Rechnen",
            "Japanischer Soroban",
            "3 Stellen",
            10,
            7,
            2,
            41,
            30,
            185,
            status};
}

// Keeps the order of the file, so comparing the names also finds rounds that were swapped.
std::vector<std::string> NamesOf(const HistoryFile &file)
{
    std::vector<std::string> names;
    for (const RoundRecord &round : file.rounds)
        names.push_back(round.name);
    return names;
}

} // namespace

class RoundHistoryTest : public QObject {
    Q_OBJECT
private slots:
    void aLineAsASpreadsheetReadsIt();
    void roundsReadBackAsWritten_data();
    void roundsReadBackAsWritten();
    void hostileFilesLoseNoLine_data();
    void hostileFilesLoseNoLine();
    void deletingANameKeepsEveryOtherLine();
};

// Fields of words as they are, numbers without separators, what no round
// counted empty; quoted only where a field needs it.
void RoundHistoryTest::aLineAsASpreadsheetReadsIt()
{
    RoundRecord round = Round("Mia");
    // The separator is the semicolon, so the commas in this text must not bring quotes around it.
    round.settings = "Plus, mit Zehnerübergang, Einer zuerst";
    round.seconds = 12345;
    // A count without a value leaves nothing between its separators: the moves 41 and the seconds
    // 12345 are then written as "41;;12345".
    round.fewestMoves.reset();
    QCOMPARE(HistoryLine(round),
             std::string("2026-12-18;09:41:07;Mia;Rechnen;Japanischer Soroban;Plus, mit "
                         "Zehnerübergang, Einer zuerst;10;7;2;41;;12345;fertig\r\n"));
    QCOMPARE(HistoryOf({round}), Bom + Header + HistoryLine(round));
    // The semicolon forces quotes around the field, and each quote inside it is doubled.
    round.name = "Ada; \"Bo\"";
    round.status = RoundStatus::Abandoned;
    QCOMPARE(HistoryLine(round), std::string("2026-12-18;09:41:07;\"Ada; \"\"Bo\"\"\";Rechnen;"
                                             "Japanischer Soroban;Plus, mit Zehnerübergang, "
                                             "Einer zuerst;10;7;2;41;;12345;abgebrochen\r\n"));
    // A spreadsheet would run a field that begins with "=" as a formula; the apostrophe written
    // before it makes it text. The surrounding quotes come from the quotes in the name.
    round.name = "=HYPERLINK(\"x\")";
    QVERIFY(HistoryLine(round).starts_with("2026-12-18;09:41:07;\"'=HYPERLINK(\"\"x\"\")\";"));
}

void RoundHistoryTest::roundsReadBackAsWritten_data()
{
    QTest::addColumn<RoundRecord>("round");
    QTest::newRow("plain") << Round("Mia");
    QTest::newRow("no name") << Round("");
    QTest::newRow("umlauts") << Round("Jörg Groß");
    QTest::newRow("separator") << Round("Ada;Bo");
    QTest::newRow("quotes") << Round("\"Bo\"");
    // One round that covers two lines of text; the reader must still count it as one line of the
    // file.
    QTest::newRow("line break") << Round("Ada\r\nBo");
    QTest::newRow("formula =") << Round("=1+1");
    QTest::newRow("formula +") << Round("+49");
    QTest::newRow("formula -") << Round("-2");
    QTest::newRow("formula @") << Round("@SUM(A1)");
    // This name has its own apostrophe before the "=". It must come back with it, not as the "=1"
    // whose guard was taken off on reading.
    QTest::newRow("apostrophe") << Round("'=1");
    RoundRecord uncounted = Round("Mia", RoundStatus::Ended);
    // Moves that were not counted must read back as no value, which is not the same as 0.
    uncounted.moves.reset();
    uncounted.fewestMoves.reset();
    QTest::newRow("no moves counted, ended") << uncounted;
}

void RoundHistoryTest::roundsReadBackAsWritten()
{
    QFETCH(RoundRecord, round);
    // The round stands between two others, so a field that ran on into the next line would cost
    // "Letzte" or change the number of lines: one header and three rounds make 4.
    const HistoryFile file = ReadHistory(HistoryOf({Round("Erste"), round, Round("Letzte")}));
    QVERIFY(file.byteOrderMark);
    QCOMPARE(file.lines.size(), 4u);
    QVERIFY(file.lines[0].header);
    QCOMPARE(file.rounds.size(), 3u);
    QCOMPARE(file.rounds[1], round);
    QCOMPARE(file.rounds[2].name, std::string("Letzte"));
}

void RoundHistoryTest::hostileFilesLoseNoLine_data()
{
    QTest::addColumn<std::string>("bytes");
    QTest::addColumn<std::vector<std::string>>("names"); // of the rounds read
    const std::string mia = HistoryLine(Round("Mia"));
    const std::string ben = HistoryLine(Round("Ben"));
    const std::string start = Bom + Header;
    QTest::newRow("empty file") << std::string() << std::vector<std::string>{};
    QTest::newRow("only the mark") << Bom << std::vector<std::string>{};
    // Thirty bytes of Ben's line reach "2026-12-18;09:41:07;Ben;Rechne", so it ends inside the
    // fourth field and has no line end.
    QTest::newRow("cut-off last line")
        << start + mia + ben.substr(0, 30) << std::vector<std::string>{"Mia"};
    QTest::newRow("cut off in a quote")
        << start + mia + "2026-12-18;09:41:07;\"Ada;" << std::vector<std::string>{"Mia"};
    // The open quote must not swallow the rest of the file: both rounds after it are still
    // expected.
    QTest::newRow("a quote left open, lines after it")
        << start + "\"\r\n" + mia + ben << std::vector<std::string>{"Mia", "Ben"};
    // The name alone is 1 << 20 = 1048576 bytes long. The line has thirteen fields, yet it is not
    // to be read as a round, and Ben after it is.
    QTest::newRow("line of 1 MB") << start + mia + "2026-12-18;09:41:07;" +
                                         std::string(1 << 20, 'x') +
                                         ";Rechnen;Soroban;1 Stelle;10;7;2;;;1;fertig\r\n" + ben
                                  << std::vector<std::string>{"Mia", "Ben"};
    std::string withNul = ben;
    // Date, time and two separators take 20 bytes, so index 21 is the "e" of "Ben".
    withNul[21] = '\0';
    QTest::newRow("NUL bytes") << start + mia + withNul + std::string(3, '\0')
                               << std::vector<std::string>{"Mia"};
    std::string lf = mia;
    // The byte before the last is the CR; without it the line ends in LF alone.
    lf.erase(lf.size() - 2, 1);
    QTest::newRow("LF and CRLF mixed") << Header + lf + ben + "\r\n"
                                       << std::vector<std::string>{"Mia", "Ben"};
    // The byte F6 is "ö" in Latin-1 but no valid UTF-8 here, so the line is kept and not read as a
    // round.
    QTest::newRow("Latin-1")
        << start + mia +
               "2026-12-18;09:41:07;J\xF6rg;Rechnen;Soroban;1 Stelle;10;7;2;;;1;fertig\r\n"
        << std::vector<std::string>{"Mia"};
    // The length is given because the text has NUL bytes, at the first of which the string would
    // otherwise end: 2 bytes of mark, 10 of "Datum" and 4 of line end make 16.
    QTest::newRow("UTF-16") << std::string("\xFF\xFE"
                                           "D\0a\0t\0u\0m\0\r\0\n\0",
                                           16)
                            << std::vector<std::string>{};
    std::string more = mia;
    // Inserted before the CR LF, so the line gets a fourteenth field and not a line of its own.
    more.insert(more.size() - 2, ";neu");
    QTest::newRow("more columns") << start + more + ben << std::vector<std::string>{"Ben"};
    std::string fewer = mia;
    // Takes out the seven bytes of ";fertig" and leaves the line end, which makes twelve fields.
    fewer.erase(fewer.rfind(';'), 7);
    QTest::newRow("fewer columns") << start + fewer + ben << std::vector<std::string>{"Ben"};
    std::string outOfRange = mia;
    // Well formed, but 11 right of 10 tasks cannot be, so the line does not count as a round.
    outOfRange.replace(outOfRange.find(";10;7;"), 6, ";10;11;");
    QTest::newRow("more right than tasks")
        << start + outOfRange + ben << std::vector<std::string>{"Ben"};
    QTest::newRow("blank lines and a header again")
        << start + "\r\n" + mia + "\n\n" + Header + ben << std::vector<std::string>{"Mia", "Ben"};
}

// Rewritten without dropping, every line stands as it was, the file's start
// given where it had none; a round appended is read as the last.
void RoundHistoryTest::hostileFilesLoseNoLine()
{
    QFETCH(std::string, bytes);
    QFETCH(std::vector<std::string>, names);
    const HistoryFile file = ReadHistory(bytes);
    QCOMPARE(NamesOf(file), names);

    // The function given says which rounds to drop; answering false for each of them makes this a
    // plain rewrite.
    const std::string rewritten = HistoryWithout(file, [](const RoundRecord &) { return false; });
    const std::string body = bytes.starts_with(Bom) ? bytes.substr(Bom.size()) : bytes;
    QCOMPARE(rewritten, Bom + (body.starts_with(Header) ? "" : Header) + body);

    // The appendix is made from the bytes it will follow, because a file may end in the middle of
    // a line and the new round must still stand on its own. The old bytes stay untouched in front.
    const std::string appended = bytes + HistoryAppendix(bytes, {Round("Neu")});
    const HistoryFile after = ReadHistory(appended);
    QCOMPARE(after.rounds.size(), names.size() + 1);
    QCOMPARE(after.rounds.back(), Round("Neu"));
    QVERIFY(appended.starts_with(bytes));
}

void RoundHistoryTest::deletingANameKeepsEveryOtherLine()
{
    // Two fields only, so no round: a line without a name to match, which the deletion must leave
    // in its place.
    const std::string odd = "2026-12-18;kein Datum\r\n";
    // Mia stands before and after the odd line and with different statuses, so both of her rounds
    // must go by name alone.
    const std::string bytes = HistoryOf({Round("Mia"), Round("Ben")}) + odd +
                              HistoryLine(Round("Mia", RoundStatus::Ended));
    const std::string kept = HistoryWithout(
        ReadHistory(bytes), [](const RoundRecord &round) { return round.name == "Mia"; });
    QCOMPARE(kept, Bom + Header + HistoryLine(Round("Ben")) + odd);
    QCOMPARE(EmptyHistory(), Bom + Header);
}

QTEST_GUILESS_MAIN(RoundHistoryTest)
#include "tst_round_history.moc"
