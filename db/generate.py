#!/usr/bin/env python3
"""Writes the table scripts of every database kind from the neutral table
definitions in db/tables/*.tbl, so the three kinds never drift apart.

usage: generate.py          rewrite db/schema/<kind>/*.sql and data/ColumnWidths.cpp
       generate.py --check  exit 1 when a written file is not up to date

data/ColumnWidths.cpp is the width of every TEXT column, which the forms use
as the length limit of the fields bound to it.

A .tbl file holds one or more tables; column order is part of the contract:
    TABLE NAME
    Column  INT | SMALLINT | TEXT[(n)] | LONGTEXT | BLOB | DOUBLE | DATETIME  [KEY]
    INDEX Column          (an index on a column the screens look rows up by)
    UNIQUE Column Column  (no two rows with the same values: UX_<table>)
    ROW value value ...   (a row the table starts with; texts quoted with ')
Lines starting with "#" are comments. TEXT without a size is TEXT(100).
Every column but the key accepts NULL. An INDEX line adds an index on the
column (IX_<table>_<column>). "TABLE NAME ONLY kind" writes the table for
that kind of database only.

Every MariaDB table has a primary key, which a cluster needs for its writes:
a table without a KEY column gets an invisible one (RowKey) after its last
column, so reading by position, SELECT * and INSERT without a column list
see the columns as defined.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
KINDS = ("sqlite", "mariadb", "sqlserver")


def parse(path):
    tables, current = [], None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            words = line.split()
            if words[0] == "TABLE" and len(words) in (2, 4) and (len(words) == 2 or words[2] == "ONLY"):
                current = {"name": words[1], "columns": [], "indexes": [], "unique": [], "rows": [],
                           "only": words[3] if len(words) == 4 else None}
                tables.append(current)
                continue
            if words[0] == "INDEX" and current is not None and len(words) == 2:
                current["indexes"].append(words[1])
                continue
            if words[0] == "ROW" and current is not None and len(words) == len(current["columns"]) + 1:
                current["rows"].append(words[1:])
                continue
            if words[0] == "UNIQUE" and current is not None and len(words) >= 2:
                current["unique"] = words[1:]
                continue
            if current is None or len(words) not in (2, 3) or (len(words) == 3 and words[2] != "KEY"):
                sys.exit("%s:%d: cannot read %r" % (path, number, raw.rstrip()))
            m = re.fullmatch(r"(INT|SMALLINT|TEXT|LONGTEXT|BLOB|DOUBLE|DATETIME)(?:\((\d+)\))?", words[1])
            if not m:
                sys.exit("%s:%d: unknown type %r" % (path, number, words[1]))
            current["columns"].append((words[0], m.group(1), int(m.group(2) or 100), len(words) == 3 and words[2] == "KEY"))
    return tables


def column_type(kind, base, size):
    if kind == "sqlite":
        return {"INT": "INTEGER", "SMALLINT": "SMALLINT", "TEXT": "VARCHAR(%d) COLLATE NOCASE" % size,
                "LONGTEXT": "TEXT COLLATE NOCASE", "BLOB": "BLOB", "DOUBLE": "DOUBLE",
                "DATETIME": "DATETIME"}[base]
    if kind == "mariadb":
        return {"INT": "INT", "SMALLINT": "SMALLINT", "TEXT": "VARCHAR(%d)" % size, "LONGTEXT": "LONGTEXT",
                "BLOB": "LONGBLOB", "DOUBLE": "DOUBLE", "DATETIME": "DATETIME"}[base]
    return {"INT": "INT", "SMALLINT": "SMALLINT", "TEXT": "NVARCHAR(%d)" % size, "LONGTEXT": "NVARCHAR(MAX)",
            "BLOB": "VARBINARY(MAX)", "DOUBLE": "FLOAT", "DATETIME": "DATETIME2"}[base]


def quote(kind, name):
    return {"sqlite": '"%s"', "mariadb": "`%s`", "sqlserver": "[%s]"}[kind] % name


def script(kind, tables, source):
    out = ["-- Written by db/generate.py from db/tables/%s; edit that file instead." % source, ""]
    for t in tables:
        if t["only"] not in (None, kind):
            continue
        lines = []
        for name, base, size, key in t["columns"]:
            text = "    %s %s" % (quote(kind, name), column_type(kind, base, size))
            if key:
                text += " NOT NULL PRIMARY KEY"
            lines.append(text)
        if kind == "mariadb" and not any(key for _n, _b, _s, key in t["columns"]):
            lines.append("    `RowKey` BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY INVISIBLE")
        tail = ""
        if kind == "mariadb":
            tail = " ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci"
        out.append("CREATE TABLE %s (\n%s\n)%s;" % (quote(kind, t["name"]), ",\n".join(lines), tail))
        for column in t["indexes"]:
            out.append("CREATE INDEX %s ON %s (%s);" % (
                quote(kind, "IX_%s_%s" % (t["name"], column)), quote(kind, t["name"]), quote(kind, column)))
        if t["unique"]:
            out.append("CREATE UNIQUE INDEX %s ON %s (%s);" % (
                quote(kind, "UX_%s" % t["name"]), quote(kind, t["name"]),
                ", ".join(quote(kind, c) for c in t["unique"])))
        for row in t["rows"]:
            out.append("INSERT INTO %s (%s) VALUES (%s);" % (
                quote(kind, t["name"]), ", ".join(quote(kind, c[0]) for c in t["columns"]), ", ".join(row)))
        out.append("")
    return "\n".join(out)


def widths_source(all_tables):
    rows = []
    for t in all_tables:
        for name, base, size, _key in t["columns"]:
            if base == "TEXT":
                rows.append((t["name"].upper(), name.upper(), size))
    rows.sort()
    out = ["// Written by db/generate.py from db/tables/*.tbl; edit those files instead.", "",
           '#include "data/ColumnWidths.h"', "", "namespace ColumnWidths {", "",
           "const Entry Table[] = {"]
    out += ['    {"%s", "%s", %d},' % row for row in rows]
    out += ["};", "const int TableSize = %d;" % len(rows), "", "} // namespace ColumnWidths", ""]
    return "\n".join(out)


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    sources = sorted(f for f in os.listdir(os.path.join(HERE, "tables")) if f.endswith(".tbl"))
    outputs = []
    all_tables = []
    for source in sources:
        tables = parse(os.path.join(HERE, "tables", source))
        all_tables += tables
        for kind in KINDS:
            if not any(t["only"] in (None, kind) for t in tables):
                continue
            outputs.append((os.path.join(HERE, "schema", kind, source[:-4] + ".sql"),
                            script(kind, tables, source)))
    outputs.append((os.path.join(HERE, "..", "data", "ColumnWidths.cpp"), widths_source(all_tables)))
    for target, text in outputs:
        old = open(target, encoding="utf-8").read() if os.path.exists(target) else None
        if old == text:
            continue
        if check:
            stale.append(os.path.normpath(target))
        else:
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "w", encoding="utf-8") as f:
                f.write(text)
    if check and stale:
        print("Out of date (run db/generate.py):\n  " + "\n  ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
