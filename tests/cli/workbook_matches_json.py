#!/usr/bin/env python3
"""Reads a workbook kvocount wrote and checks every cell against kvocount's
JSON of the same run: files.json (the rows) and totals.json (the tables of
totals asked for). Also checks that each sheet's heading row is frozen and
filtered, that numbers are stored as numbers and that every column is at least
as wide as its widest cell. Exits 1 naming the first difference."""
import json
import sys
import unicodedata

import openpyxl

CLASSES = [("executable", "実行"), ("comment", "コメント"), ("other", "その他"), ("total", "合計")]
KINDS = [("added", "新規"), ("changed", "変更"), ("removed", "削除"), ("unchanged", "変更なし")]
STATUS = dict(KINDS)


def cells(text):
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in str(text))


def numbers(counts):
    return [counts[c] for c, _ in CLASSES]


def kinds(counts, how_many=4):
    return [n for kind, _ in KINDS[:how_many] for n in numbers(counts[kind])]


def kind_headings(how_many=4):
    return [f"{k} {c}" for _, k in KINDS[:how_many] for _, c in CLASSES]


def text(value):
    return "" if value is None else value


def expected_sheets(files, totals):
    diff = "old" in files
    sheets = {}
    if diff:
        sheets["合計"] = [["区分"] + [c for _, c in CLASSES]] + [
            [k] + numbers(files["total"][kind]) for kind, k in KINDS]
        rows = [["ファイル名", "旧ファイル名", "状態", "言語", "旧言語"] + kind_headings() + ["エラー"]]
        for f in files["files"]:
            rows.append([f["path"], text(f["old_path"]), STATUS[f["status"]], text(f["language"]),
                         text(f["old_language"])] + kinds(f) + [f.get("error", "")])
        sheets["ファイル"] = rows
    else:
        t = files["total"]
        sheets["合計"] = [["ファイル"] + [c for _, c in CLASSES], [t["files"]] + numbers(t)]
        rows = [["ファイル名", "言語"] + [c for _, c in CLASSES] + ["エラー"]]
        for f in files["files"]:
            rows.append([f["path"], text(f["language"])] + numbers(f) + [f.get("error", "")])
        sheets["ファイル"] = rows
    for key, name, lead in [("languages", "言語", "language"), ("directories", "ディレクトリ", "directory")]:
        if key in totals:
            head = [name, "ファイル"] + (kind_headings() if diff else [c for _, c in CLASSES])
            sheets[name] = [head] + [
                [text(g[lead]), g["files"]] + (kinds(g) if diff else numbers(g)) for g in totals[key]]
    if "authors" in totals:
        sheets["作成者"] = [["作成者", "メール", "コミット"] + kind_headings(3)] + [
            [a["name"], a["email"], a["commits"]] + kinds(a, 3) for a in totals["authors"]]
    return sheets


def fail(message):
    print(message)
    sys.exit(1)


def main():
    book = openpyxl.load_workbook(sys.argv[1])
    with open(sys.argv[2], encoding="utf-8") as f:
        files = json.load(f)
    with open(sys.argv[3], encoding="utf-8") as f:
        totals = json.load(f)
    expected = expected_sheets(files, totals)
    if book.sheetnames != list(expected):
        fail(f"sheets {book.sheetnames}, not {list(expected)}")
    for name, rows in expected.items():
        ws = book[name]
        if ws.max_row != len(rows) or ws.max_column != len(rows[0]):
            fail(f"{name}: {ws.max_row} x {ws.max_column} cells, not {len(rows)} x {len(rows[0])}")
        for r, row in enumerate(rows, start=1):
            for c, want in enumerate(row, start=1):
                cell = ws.cell(row=r, column=c)
                got = text(cell.value)
                if isinstance(want, int) and (not isinstance(got, (int, float)) or isinstance(got, bool)):
                    fail(f"{name}!{cell.coordinate}: {got!r} is no number")
                if got != want:
                    fail(f"{name}!{cell.coordinate}: {got!r}, not {want!r}")
        if ws.freeze_panes != "A2":
            fail(f"{name}: frozen at {ws.freeze_panes}, not below the heading row")
        last = ws.cell(row=len(rows), column=len(rows[0])).coordinate
        if ws.auto_filter.ref != f"A1:{last}":
            fail(f"{name}: filter over {ws.auto_filter.ref}, not A1:{last}")
        for c in range(1, len(rows[0]) + 1):
            letter = ws.cell(row=1, column=c).column_letter
            widest = max(cells(text(row[c - 1])) for row in rows)
            width = ws.column_dimensions[letter].width
            if width is None or width < widest:
                fail(f"{name}: column {letter} is {width} wide, narrower than {widest}")
    print("ok")


main()
