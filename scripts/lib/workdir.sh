# shellcheck shell=bash
# Sourced from the repository root by the test and bench runners: one temporary folder per
# run, and a clean-up that stops whatever the run started, even when it failed half-way or
# was interrupted.
#
#   workdir_create NAME     makes $work; on exit the runner and every pid listed in
#                           "$work/pids" are stopped and the folder removed (exit 130 on INT/TERM)
#   workdir_run CMD [ARG…]  runs CMD as the runner and gives its exit status
#   free_port [TAKEN…]      prints a loopback port free now and not among TAKEN

work=""
runner_pid=""

workdir_cleanup() {
  if [[ -n "$runner_pid" ]] && kill -0 "$runner_pid" 2>/dev/null; then kill "$runner_pid" 2>/dev/null || true; fi
  [[ -n "$work" ]] || return 0
  if [[ -f "$work/pids" ]]; then
    while read -r pid; do
      if [[ -n "$pid" ]]; then kill "$pid" 2>/dev/null || true; fi
    done <"$work/pids"
  fi
  rm -rf "$work"
}

workdir_create() {
  work=$(mktemp -d -t "talvora-$1.XXXXXX")
  trap workdir_cleanup EXIT
  trap 'exit 130' INT TERM
}

workdir_run() {
  # In the background and waited for: bash runs a trap only once its foreground child has
  # exited, so Ctrl-C would otherwise wait for the runner to finish on its own.
  "$@" &
  runner_pid=$!
  wait "$runner_pid"
}

# shellcheck disable=SC2120  # TAKEN is optional
free_port() {
  local port
  port=$(node e2e/chromium.mjs free-port) || return
  while [[ " $* " == *" $port "* ]]; do port=$(node e2e/chromium.mjs free-port) || return; done
  echo "$port"
}
