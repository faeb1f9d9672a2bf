#!/bin/sh
# Counts the instructions kvd-page spends on each historic page, one process a page under
# callgrind, as `kvd-page --png OUT --step 3 PAGE` (not a test: it takes a minute or more):
#   tools/page-costs.sh [OUT [PAGE...]]   table into OUT (default page-costs) as costs.tsv and
#                                         summary.txt, of every page or of those named (paths
#                                         from the repository's root: ../shared/pages/...)
# Columns, in instructions:
#   whole     the whole process
#   decode    the page read, decoded and drawn (everything under kvd-page's Take)
#   png       the PNG written (SavePngBitmap)
#   startup   the rest of main: arguments, renderer and fonts, extract table, decoder, shutdown
#   loader    everything before main and outside it: loading, binding, library constructors
# kvd-page is taken from build/bin unless KVD_PAGE names another; STEP and JOBS may be set.
set -e
self=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
[ "$1" = --one ] || case ${1:-page-costs} in /*) out=$1 ;; *) out=$PWD/${1:-page-costs} ;; esac
cd "$(dirname "$self")/.."
pages=../shared/pages

# One line per page: its name, then the five figures (the script runs itself for each page).
if [ "$1" = --one ]; then
    name=$(echo "${2#"$pages"/}" | tr / _)
    cg="$out/cg/$name.cg"
    valgrind --tool=callgrind --callgrind-out-file="$cg" "$page" --step "$STEP" --png "$out/png/$name.png" "$2" \
        >/dev/null 2>"$out/cg/$name.log" || { echo "kvd-page failed on $2" >&2; exit 1; }
    callgrind_annotate --inclusive=yes --auto=no --threshold=100 "$cg" 2>/dev/null | awk -v name="$name" '
        function take(key) { if (!(key in cost)) cost[key] = $1 }
        { gsub(",", "", $1) }
        / PROGRAM TOTALS/ { take("whole") }
        /\(below main\) \[.*kvd-page\]/ { take("below") }
        /KvdPage\.cpp:main( |$)/ { take("main") }
        /::Take\(/ { take("take") }
        /kvd::SavePngBitmap\(/ { take("png") }
        END {
            printf "%s\t%d\t%d\t%d\t%d\t%d\n", name, cost["whole"], cost["take"], cost["png"],
                cost["main"] - cost["take"] - cost["png"], cost["whole"] - cost["below"]
        }'
    exit
fi

page=${KVD_PAGE:-build/bin/kvd-page}
[ -x "$page" ] || { echo "$page is missing: build first" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "valgrind is missing" >&2; exit 2; }
mkdir -p "$out/cg" "$out/png"
page=$(cd "$(dirname "$page")" && pwd)/$(basename "$page")
export page out STEP=${STEP:-3}
printf 'page\twhole\tdecode\tpng\tstartup\tloader\n' >"$out/costs.tsv"
if [ $# -gt 1 ]; then
    shift
    printf '%s\n' "$@"
else
    find "$pages" -type f ! -name '*.md' | sort
fi | xargs -n1 -P"${JOBS:-8}" "$self" --one >"$out/rows.tsv"
sort "$out/rows.tsv" >>"$out/costs.tsv"
rm "$out/rows.tsv"

# Median, maximum and the pages over each goal.
awk -F'\t' '
    NR == 1 { for (i = 2; i <= NF; ++i) head[i] = $i; next }
    { ++n; page[n] = $1; for (i = 2; i <= 6; ++i) v[i, n] = $i }
    END {
        goal[2] = 15e6; goal[3] = 7e6; goal[4] = 3e6; goal[5] = 3e6
        printf "%d pages, instructions in millions\n%-8s %8s %8s %8s  %s\n", n, "", "median", "max", "goal", "over the goal"
        for (i = 2; i <= 6; ++i) {
            for (k = 1; k <= n; ++k) s[k] = v[i, k]
            for (a = 2; a <= n; ++a) for (b = a; b > 1 && s[b - 1] > s[b]; --b) { t = s[b]; s[b] = s[b - 1]; s[b - 1] = t }
            worst = 1; over = ""; count = 0
            for (k = 1; k <= n; ++k) {
                if (v[i, k] > v[i, worst]) worst = k
                if (i in goal && v[i, k] > goal[i]) { ++count; if (count <= 12) over = over " " page[k] }
            }
            printf "%-8s %8.2f %8.2f %8s  %s\n", head[i], s[int((n + 1) / 2)] / 1e6, s[n] / 1e6,
                (i in goal) ? sprintf("%.0f", goal[i] / 1e6) : "-",
                ((i in goal) ? (count ? count ":" over (count > 12 ? " ..." : "") : "none") : "-") \
                "  (max: " page[worst] ")"
        }
        print "\nworst pages by whole process:"
    }' "$out/costs.tsv" >"$out/summary.txt"
tail -n +2 "$out/costs.tsv" | sort -t"$(printf '\t')" -k2,2nr | head -10 \
    | awk -F'\t' '{ printf "  %-40s whole %6.2f  decode %5.2f  png %5.2f  startup %5.2f  loader %5.2f\n",
                    $1, $2 / 1e6, $3 / 1e6, $4 / 1e6, $5 / 1e6, $6 / 1e6 }' >>"$out/summary.txt"
cat "$out/summary.txt"
