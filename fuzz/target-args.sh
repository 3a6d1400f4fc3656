# Sourced by the fuzz scripts: the libFuzzer flags that belong to a target whatever the run.
#   mapfile -t flags < <(fuzz_target_args TARGET)
fuzz_target_args() {
    local target="$1"
    # Session and model inputs vary the hit counts of thousands of edges each run; entropic
    # scheduling then spends most of the time bookkeeping rare features.
    case "$target" in session*|docker_model*) echo "-entropic=0" ;; esac
    # The model's input is its choices: a kilobyte is a run of some hundreds of steps, which a
    # sanitizer build takes a second or two over; longer inputs only run into the timeout. Runs
    # that build up large documents take up to 9 s, most of it the model's own snapshot of every
    # document after every step: a hang is still caught, at 30 s rather than 10.
    case "$target" in docker_model*) printf '%s\n' "-max_len=1024" "-timeout=30" ;; esac
    if [ -f "fuzz/dict/$target.dict" ]; then
        echo "-dict=$PWD/fuzz/dict/$target.dict"
    fi
}
