#!/bin/sh
# Renders every historic page with kvd-page, one decoder a page, at the given
# size steps, so two builds can be compared pel for pel:
#   tools/page-pictures.sh OUT [STEP...]       pictures of this build into OUT
#   tools/page-pictures.sh --compare OLD NEW   lists the pictures whose pels differ
#                                              (needs ImageMagick's compare)
# kvd-page is taken from build/bin unless KVD_PAGE names another.
set -e
cd "$(dirname "$0")/.."
if [ "$1" = --compare ]; then
    [ -d "$2" ] && [ -d "$3" ] || { echo "usage: $0 --compare OLD NEW" >&2; exit 2; }
    old=$(cd "$2" && find . -type f | sort)
    new=$(cd "$3" && find . -type f | sort)
    [ "$old" = "$new" ] || { echo "the two sets hold different pictures" >&2; exit 1; }
    # Pels, not bytes: the PNG encoder may change how it packs them.
    differ=$(cd "$2" && find . -type f | sort | xargs -n1 -P"${JOBS:-6}" sh -c \
        'n=$(compare -metric AE "$0/$2" "$1/$2" null: 2>&1) || true; [ "$n" = 0 ] || echo "differs: $2 ($n)"' "$2" "$3")
    [ -z "$differ" ] || echo "$differ"
    echo "$(echo "$old" | wc -l) pictures, $(echo "$differ" | grep -c '^differs' || true) differ"
    [ -z "$differ" ]
    exit
fi
out=${1:?usage: $0 OUT [STEP...]}
shift
[ $# -gt 0 ] || set -- 0 3 5 9
page=${KVD_PAGE:-build/bin/kvd-page}
pages=../shared/pages
[ -x "$page" ] || { echo "$page is missing: build first" >&2; exit 2; }
for step in "$@"; do
    for folder in "$pages"/*/; do mkdir -p "$out/$step/$(basename "$folder")"; done
    find "$pages" -type f ! -name '*.md' | sort | while read -r file; do
        rel=${file#"$pages"/}
        printf '%s\0%s\0' "$file" "$out/$step/$rel.png"
    done | xargs -0 -n2 -P"${JOBS:-6}" sh -c '"$0" --step '"$step"' --png "$2" "$1" >/dev/null' "$page"
done
echo "$(find "$out" -name '*.png' | wc -l) pictures in $out"
