# Helpers for driving a program in tmux: a private server, a shell in a pane, keys in,
# the screen out.
set -u
BIN=${1:?usage: script.sh BINDIR}
SOCK="e2e-$$-$RANDOM"
T="tmux -u -L $SOCK"
W=${E2E_WIDTH:-100}
H=${E2E_HEIGHT:-30}
FAILS=0
export TERM=xterm-256color
export LC_ALL=C.UTF-8

cleanup() { $T kill-server 2>/dev/null || true; }
trap cleanup EXIT

start_shell() {
    $T new-session -d -s e2e -x "$W" -y "$H" "env PS1='$ ' bash --norc --noprofile"
    $T set-option -t e2e escape-time 10 >/dev/null
    sleep 0.3
}
send() { $T send-keys -t e2e "$@"; }
send_raw() { $T send-keys -t e2e -l "$1"; }
screen() { $T capture-pane -p -t e2e; }
# Row N of the screen, counted from 0.
row() { screen | sed -n "$(($1 + 1))p"; }
# True when row N holds TEXT starting at column C (both from 0).
at() { local line; line=$(row "$2"); [ "${line:$1:${#3}}" = "$3" ]; }
# Waits up to 5 s for TEXT on the screen.
wait_for() {
    local i
    for i in $(seq 1 50); do
        if screen | grep -qF -- "$1"; then return 0; fi
        sleep 0.1
    done
    return 1
}
# Retries a command for up to 5 s until it succeeds.
eventually() {
    local i
    for i in $(seq 1 50); do
        if "$@"; then return 0; fi
        sleep 0.1
    done
    return 1
}
check() {
    local what=$1; shift
    if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; screen | sed 's/^/  | /'; FAILS=$((FAILS + 1)); fi
}
# True when the terminal in the pane is back in its normal (cooked, echoing) mode.
terminal_sane() {
    send 'stty -a | tr " " "\n" | grep -xE "icanon|echo|-icanon|-echo" | tr "\n" " "; echo END' Enter
    wait_for "END" && screen | grep -q "icanon echo END"
}
finish() {
    if [ "$FAILS" -eq 0 ]; then echo "1 passed, 0 failed"; exit 0; fi
    echo "0 passed, 1 failed"; exit 1
}
