# What both family benches do with a collection of tests/data/families: one graph record
# (four CR LF lines) a file, named after the graph number. Sourced, not run.

# split_family FILE DIR: writes every record of FILE to DIR/<graph number>.rec and prints
# the graph numbers, one a line, in file order.
split_family() {
  awk -v dir="$2" 'BEGIN { RS = "\r\n" } { line[NR] = $0 }
    END { for (i = 1; i + 3 <= NR; i += 4) {
            f = dir "/" line[i] ".rec"
            printf "%s\r\n%s\r\n%s\r\n%s\r\n", line[i], line[i+1], line[i+2], line[i+3] > f
            close(f)
            print line[i] } }' "$1"
}

# record_vertices FILE: the vertex count of the one record in FILE.
record_vertices() {
  awk 'BEGIN { RS = "\r\n" } NR == 2 { print NF }' "$1"
}
