#!/usr/bin/python3
"""Checks the JSON Lines and CSV results that graphexport writes, independently of the
tool chain: both are read back with Python's json and csv modules, every graph is
decoded from its graph6 text with networkx, and

- the rows are the records of the dominating-cycle file, in order: graph number,
  position, vertex count, the graph of its neighbour rows (record vertex v is graph6
  vertex v - 1) and its cycle;
- JSON Lines and CSV say the same;
- every cycle is a dominating cycle of its graph: distinct vertices, consecutive ones
  and the last and the first adjacent, every edge with an end on it;
- every 2DBP result is a pair of disjoint matchings of edges of the graph off the cycle,
  lower end first, and the graph minus either matching, its vertices of degree 2
  suppressed, is bipartite.

Usage: check_result_tables.py CYCLEFILE JSONL CSV
Prints "records R, cycles C, 2DBP found F, not found N, not searched S" and exits 0 when
every check holds; otherwise names each row that fails and exits 1.
"""

import csv
import json
import sys

import networkx as nx

CSV_COLUMNS = ["graph", "record", "graph6", "vertices", "cycle", "dbp", "m1", "m2"]
JSON_FIELDS = ["graph", "record", "graph6", "vertices", "cycle", "dbp"]


def read_records(path):
    """The records of a dominating-cycle file: (number, n, neighbour rows, cycle)."""
    with open(path, newline="") as f:
        lines = [line.rstrip("\r\n") for line in f]
    while lines and not lines[-1].strip():
        lines.pop()
    records = []
    for at in range(0, len(lines), 7):
        number, n = int(lines[at]), int(lines[at + 1])
        rows = [[int(line[3 * v:3 * v + 3]) for v in range(n)] for line in lines[at + 2:at + 5]]
        length = int(lines[at + 5])
        cycle = [int(x) for x in lines[at + 6].split()] if length > 0 else []
        records.append((number, n, rows, cycle))
    return records


def graph_of_rows(n, rows):
    g = nx.Graph()
    g.add_nodes_from(range(1, n + 1))
    for row in rows:
        for v, w in enumerate(row, start=1):
            g.add_edge(v, w)
    return g


def edge_set(g):
    return {frozenset(e) for e in g.edges}


def graph_of_graph6(text):
    """The graph6 graph renumbered 1..n, as the records number their vertices."""
    g = nx.from_graph6_bytes(text.encode("ascii"))
    return nx.relabel_nodes(g, {v: v + 1 for v in g.nodes})


def cycle_faults(g, cycle):
    if not cycle:
        return []
    faults = []
    if len(set(cycle)) != len(cycle):
        faults.append("the cycle passes a vertex twice")
    if len(cycle) < 3:
        faults.append("the cycle has fewer than 3 vertices")
    for a, b in zip(cycle, cycle[1:] + cycle[:1]):
        if not g.has_edge(a, b):
            faults.append(f"the cycle steps from {a} to {b}, which are not adjacent")
    on_cycle = set(cycle)
    for a, b in g.edges:
        if a not in on_cycle and b not in on_cycle:
            faults.append(f"the edge {a}-{b} has no end on the cycle")
    return faults


def bipartite_after_suppression(g, matching):
    """Whether g minus the matching, with every vertex of degree 2 suppressed (a path
    through it becomes one edge) while its two edges lead to two other vertices, is
    bipartite."""
    h = nx.MultiGraph(g)
    for u, v in matching:
        h.remove_edge(u, v)
    suppressed = True
    while suppressed:
        suppressed = False
        for x in list(h.nodes):
            ends = [w for _, w in h.edges(x)]
            if len(ends) == 2 and ends[0] != ends[1] and x not in ends:
                h.remove_node(x)
                h.add_edge(ends[0], ends[1])
                suppressed = True
    return nx.is_bipartite(h)


def matching_faults(g, cycle, m1, m2):
    faults = []
    cycle_edges = {frozenset(e) for e in zip(cycle, cycle[1:] + cycle[:1])}
    for name, m in (("m1", m1), ("m2", m2)):
        ends = [v for edge in m for v in edge]
        if len(set(ends)) != len(ends):
            faults.append(f"{name} is not a matching")
        for u, v in m:
            if not u < v:
                faults.append(f"{name} lists the edge {u}-{v} higher end first")
            if not g.has_edge(u, v):
                faults.append(f"{name} lists {u}-{v}, which is not an edge")
            elif frozenset((u, v)) in cycle_edges:
                faults.append(f"{name} lists the cycle edge {u}-{v}")
        if not faults and not bipartite_after_suppression(g, m):
            faults.append(f"the graph minus {name}, degree-2 vertices suppressed, is not bipartite")
    if {frozenset(e) for e in m1} & {frozenset(e) for e in m2}:
        faults.append("m1 and m2 share an edge")
    return faults


def csv_as_json(row):
    """A CSV row in the form of a JSON Lines object."""
    dbp = {"": None, "false": False}.get(row["dbp"])
    if row["dbp"] == "true":
        pair = lambda text: [[int(x) for x in edge.split("-")] for edge in text.split()]
        dbp = {"m1": pair(row["m1"]), "m2": pair(row["m2"])}
    elif row["m1"] or row["m2"]:
        dbp = "matchings without a 2DBP"
    return {
        "graph": int(row["graph"]),
        "record": int(row["record"]),
        "graph6": row["graph6"],
        "vertices": int(row["vertices"]),
        "cycle": [int(x) for x in row["cycle"].split()],
        "dbp": dbp if row["dbp"] in ("", "false", "true") else "dbp " + row["dbp"],
    }


def main(cycle_file, jsonl_file, csv_file):
    records = read_records(cycle_file)
    with open(jsonl_file, newline="") as f:
        json_rows = [json.loads(line) for line in f]
    with open(csv_file, newline="") as f:
        reader = csv.DictReader(f)
        header = reader.fieldnames
        csv_rows = [csv_as_json(row) for row in reader]

    faults = []
    if header != CSV_COLUMNS:
        faults.append(f"CSV header {header}")
    if len(json_rows) != len(records) or len(csv_rows) != len(records):
        faults.append(f"{len(records)} records, {len(json_rows)} JSON rows, {len(csv_rows)} CSV rows")
    counts = {"cycles": 0, "found": 0, "false": 0, "null": 0}
    for position, (record, row, csv_row) in enumerate(zip(records, json_rows, csv_rows), start=1):
        number, n, rows, cycle = record
        row_faults = []
        if list(row) != JSON_FIELDS:
            row_faults.append(f"fields {list(row)}")
        if csv_row != row:
            row_faults.append(f"the CSV row says {csv_row}")
        if (row["graph"], row["record"], row["vertices"], row["cycle"]) != (number, position, n, cycle):
            row_faults.append("graph, record, vertices or cycle differ from the record")
        g = graph_of_graph6(row["graph6"])
        if edge_set(g) != edge_set(graph_of_rows(n, rows)) or set(g.nodes) != set(range(1, n + 1)):
            row_faults.append("the graph6 graph is not the record's graph")
        if any(d != 3 for _, d in g.degree):
            row_faults.append("the graph is not cubic")
        row_faults += cycle_faults(g, row["cycle"])
        counts["cycles"] += bool(row["cycle"])
        dbp = row["dbp"]
        if dbp is None:
            counts["null"] += 1
        elif dbp is False:
            counts["false"] += 1
            if not row["cycle"]:
                row_faults.append("a 2DBP search without a cycle")
        else:
            counts["found"] += 1
            if not row["cycle"] or not isinstance(dbp, dict) or list(dbp) != ["m1", "m2"]:
                row_faults.append(f"dbp {dbp}")
            else:
                row_faults += matching_faults(g, row["cycle"], [tuple(e) for e in dbp["m1"]],
                                              [tuple(e) for e in dbp["m2"]])
        faults += [f"record {position} (graph {number}): {fault}" for fault in row_faults]

    for fault in faults:
        print(fault)
    print(f"records {len(records)}, cycles {counts['cycles']}, 2DBP found {counts['found']}, "
          f"not found {counts['false']}, not searched {counts['null']}")
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
