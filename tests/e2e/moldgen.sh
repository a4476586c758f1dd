#!/usr/bin/env bash
# A new user turns a form into code: designs it in mold, generates its C++ and its Pascal,
# builds the C++ as an outside CMake project on the MoldForms package and the Pascal with
# Free Pascal and Free Vision, runs both and sees the form; then the same from the shell
# with mold --generate.
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
trap 'cleanup; rm -rf "$work"' EXIT
BIN=$(cd "$BIN" && pwd)
BUILD=$(cd "$BIN/.." && pwd)
start_shell
send "cd $work && clear" Enter
send "$BIN/mold" Enter
wait_for "  Form    Tools     Window    Options" >/dev/null
send F2
wait_for "Window Number" >/dev/null
send_raw "Customer"; send Enter
wait_for "Customer" >/dev/null
send M-i
wait_for "Insert Field" >/dev/null
send_raw "~N~ame"; send Tab; send_raw "s"; send Tab; send_raw "20"; send Enter
check "a labelled field is in the form" wait_for " Name "
send F4
wait_for "Save to file" >/dev/null
send_raw "$work/customer.tfm"; send Enter
eventually test -s "$work/customer.tfm" || true

send M-g
check "Alt+G asks where the source goes" wait_for "Generate source"
send_raw "customer"; send Enter
check "the C++ source and header are written" wait_for "customer.cpp"
send Enter
send M-o; wait_for "Source type" >/dev/null; send t; sleep 0.3; send Escape
send M-g
wait_for "Generate source" >/dev/null
send_raw "customer"; send Enter
check "the Pascal unit and include file are written" wait_for "customer.pas"
send Enter
send M-x
sleep 0.5
send "clear; echo MOLD-\"ENDED\"" Enter
check "mold ends" wait_for "MOLD-ENDED"

cat > "$work/main.cpp" <<'EOF'
#include "customer.h"
#include "mold/forms/FormRunner.h"
int main(int argc, char** argv) { return RunForm(argc, argv, MakeCustomer()); }
EOF
cat > "$work/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.25)
project(customer CXX)
find_package(MoldForms REQUIRED)
add_executable(app main.cpp customer.cpp)
target_link_libraries(app PRIVATE MoldForms::moldforms)
EOF
cat > "$work/demo.pas" <<'EOF'
program Demo;
uses MoldForm, customer;
begin
  RunForm(MakeCustomer, nil);
end.
EOF

send "clear; cmake -S . -B b -DMoldForms_DIR=$BUILD >/dev/null && cmake --build b >/dev/null && echo BUILT-\"CPP\"" Enter
for i in $(seq 1 60); do screen | grep -q "BUILT-CPP" && break; sleep 1; done
check "the generated C++ builds against the package" bash -c "$T capture-pane -p -t e2e | grep -q BUILT-CPP"
send "clear; ./b/app; echo ENDED-\"CPP\"" Enter
check "the C++ program shows the form" wait_for "Customer"
check "with its field's label" wait_for " Name "
send Escape
check "Esc ends the C++ program" wait_for "ENDED-CPP"

send "clear; fpc -Mtp -Fu$BIN/pascal demo.pas >/dev/null && echo BUILT-\"PAS\"" Enter
for i in $(seq 1 60); do screen | grep -q "BUILT-PAS" && break; sleep 1; done
check "the generated Pascal builds with Free Vision" bash -c "$T capture-pane -p -t e2e | grep -q BUILT-PAS"
send "clear; ./demo; echo ENDED-\"PAS\"" Enter
check "the Pascal program shows the form" wait_for "Customer"
check "with its field's label" wait_for " Name "
# Free Vision reads a lone Esc in a terminal as the start of Alt+key: Alt+X ends it.
send M-x
check "Alt+X ends the Pascal program" wait_for "ENDED-PAS"

send "clear; mkdir gen && $BIN/mold --generate customer.tfm --lang pas --out gen && ls gen" Enter
check "mold --generate writes the unit from the shell" wait_for "customer.inc"
send "clear; $BIN/mold --generate nothere.tfm; echo status=\$?." Enter
check "mold --generate tells an error" wait_for "mold: Error opening file nothere.tfm"
check "and fails" wait_for "status=1."
finish
