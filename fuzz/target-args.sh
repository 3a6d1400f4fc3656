# Sourced by the fuzz scripts: the libFuzzer flags that belong to a target whatever the run.
#   mapfile -t flags < <(fuzz_target_args TARGET)
fuzz_target_args() {
    local target="$1"
    # Session inputs vary the hit counts of thousands of edges each run; entropic scheduling then
    # spends most of the time bookkeeping rare features.
    case "$target" in session*) echo "-entropic=0" ;; esac
    if [ -f "fuzz/dict/$target.dict" ]; then
        echo "-dict=$PWD/fuzz/dict/$target.dict"
    fi
}
