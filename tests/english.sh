# Sourced by the check scripts: the tools' messages and headings in
# English, and sorting by bytes, whatever the user's language; characters
# are still read as the user's locale reads them (its LC_CTYPE), as
# cmake -E tar and Wine need to name a path with letters outside ASCII.
if [ -n "${LC_ALL-}" ]; then
    LC_CTYPE=$LC_ALL
    export LC_CTYPE
    unset LC_ALL
fi
unset LANGUAGE
LC_MESSAGES=C LC_COLLATE=C LC_NUMERIC=C LC_TIME=C
export LC_MESSAGES LC_COLLATE LC_NUMERIC LC_TIME
