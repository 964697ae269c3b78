#!/usr/bin/env bash
# The Verlauf's file as LibreOffice Calc opens it: rounds appended by the
# program, converted by soffice to a flat spreadsheet and read back; the
# date a date, the time a time, the counts numbers, umlauts and a `;` in a
# field as written. Skips where LibreOffice is missing.
#   tests/libreoffice_check.sh <history_appender>
set -euo pipefail
appender="$1"
if ! command -v soffice >/dev/null; then
    echo "SKIPPED: soffice is missing (Debian: libreoffice-calc-nogui)"
    exit 0
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" ABAKUS_MACHINE_NAME=raum-12
"$appender" "$work/share" "Jörg Groß" 2
"$appender" "$work/share" "=1+1" 1
csv="$work/share/verlauf-raum-12.csv"
# As a teacher's Calc opens it: ';' between fields, '"' around them,
# UTF-8, from the first line; the columns' types left to Calc.
soffice -env:UserInstallation="file://$work/office" --headless --infilter="CSV:59,34,76,1" \
    --convert-to fods --outdir "$work" "$csv" >/dev/null 2>&1
python3 - "$work/$(basename "${csv%.csv}").fods" <<'PY'
import sys
import xml.etree.ElementTree as tree

ns = {"table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
      "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
      "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0"}
O = "{%s}" % ns["office"]
rows = []
for row in tree.parse(sys.argv[1]).getroot().iter("{%s}table-row" % ns["table"]):
    cells = []
    for cell in row.findall("table:table-cell", ns):
        repeat = int(cell.get("{%s}number-columns-repeated" % ns["table"], "1"))
        text = "".join("".join(p.itertext()) for p in cell.findall("text:p", ns))
        kind = cell.get(O + "value-type")
        value = cell.get(O + "date-value") or cell.get(O + "time-value") or cell.get(O + "value")
        if cell.get("{%s}formula" % ns["table"]):
            kind = "formula"
        cells += [(kind, value, text)] * min(repeat, 20)
    if any(text for _, _, text in cells):
        rows.append(cells)

def check(holds, what):
    if not holds:
        print("FAIL: " + what)
        print("\n".join(str(row[:13]) for row in rows[:4]))
        sys.exit(1)

header = [text for _, _, text in rows[0][:13]]
check(header == ["Datum", "Uhrzeit", "Name", "Übung", "Abakus", "Einstellungen", "Aufgaben",
                 "Richtig", "Mit Hilfe", "Züge", "Mindestzüge", "Sekunden", "Status"],
      "the header reads %s" % header)
check(len(rows) == 4, "%d rows" % len(rows))
first = rows[1]
check(first[0][:2] == ("date", "2026-12-18"), "the date is %s" % (first[0],))
check(first[1][0] == "time" and first[1][1].startswith("PT10H00M00"), "the time is %s" % (first[1],))
check(first[2][2] == "Jörg Groß", "the name is %s" % (first[2],))
check(first[5][2] == "2 Stellen; Plus", "the settings are %s" % (first[5],))
for column, value in ((6, "10"), (7, "7"), (8, "1"), (9, "40"), (10, "30"), (11, "95")):
    check(first[column][:2] == ("float", value), "column %d is %s" % (column, first[column]))
# Text, never run: with the guard shown or taken off.
check(rows[3][2][0] == "string" and rows[3][2][2] in ("=1+1", "'=1+1"),
      "the name '=1+1' is %s" % (rows[3][2],))
print("LibreOffice Calc reads %d rounds: dates, times, numbers and umlauts as written"
      % (len(rows) - 1))
PY
