# Sourced by every case (through init.sh) and every check program, from its
# folder beside this one:
#
#     . "$(dirname "$0")/../lib/common.sh"
#
# What they all do alike:
#   skip_ REASON    says that the test cannot run here, and why (in a table
#                   of ways, init.sh's, naming the way), and ends it with
#                   the status that CTest takes for a skip (77)
#   emulate CMD...  runs CMD as the program is run on this machine: under
#                   $emulator, the emulator (qemu, Wine, Node.js) as a CMake
#                   list of its command and arguments, or "" for none

skip_() { echo "SKIPPED: ${way:+$way: }$*"; exit 77; }

emulate() { (set -f; IFS=';'; exec ${emulator-} "$@"); }
