# Sourced by the scripts that run the programs: reads the program table that the release build
# writes (build/release/programs.tsv: name, kind, binary, run folder or "" for any, cycle of
# presents 'p' and waits 'w', speed goal, description), so that no script keeps a list of names
# or paths of its own. A script that works on another build sets PROGRAM_TABLE to that build's
# programs.tsv first.
PROGRAM_TABLE=${PROGRAM_TABLE:-build/release/programs.tsv}

# program_field NAME COLUMN: one column of NAME's row (2 kind, 3 binary, 4 run folder, 5 cycle,
# 6 speed goal, 7 description).
program_field() {
  awk -F'\t' -v name="$1" -v column="$2" '$1 == name { print $column }' "$PROGRAM_TABLE"
}

# programs_of_kind KIND: the names of the programs of that kind, one a line, in the table's order.
programs_of_kind() {
  awk -F'\t' -v kind="$1" '$2 == kind { print $1 }' "$PROGRAM_TABLE"
}

# run_program NAME: runs the program in the folder it must run in (its own, or this one).
run_program() {
  local binary run_dir
  binary=$(program_field "$1" 3)
  run_dir=$(program_field "$1" 4)
  if [ -n "$run_dir" ]; then
    (cd -- "$run_dir" && "$binary")
  else
    "$binary"
  fi
}
