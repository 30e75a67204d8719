#!/bin/sh
# make bench: times and checks the built modules and writes the report,
# docs/benchmarks.md, with its charts in docs/benchmarks/; prints the same
# tables. It uses the module files of the normal build (build/octave,
# build/octave-native, build/mexa64) and the tools of build/bench; whatever
# modules exist are measured.
#   1. Octave (one session): accuracy against MPFR, then speed of the MEX
#      modules and of the native functions against Octave's own functions
#      (bench/octave/bench_main.m).
#   2. The own host: the modules against glibc and a plain copy (Google
#      Benchmark, build/bin/kernel_bench).
#   3. The charts (gnuplot) and the report.
set -eu
cd "$(dirname "$0")/.."

BUILD=build
WORK=$BUILD/bench-report
REPORT=docs/benchmarks.md
CHARTS=docs/benchmarks
mkdir -p "$WORK" "$CHARTS"

started=$(date -u '+%Y-%m-%d %H:%M UTC')
processor=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
cores=$(nproc)
octave_version=$(octave-cli --norc --quiet --eval 'printf ("%s", version ())')
compiler=$(g++ --version | head -n 1)
libc=$(ldd --version | head -n 1 | sed 's/^ldd //')

echo "== Octave: accuracy and speed"
octave-cli --no-gui --norc --quiet --eval \
  "addpath('bench/octave'); bench_main('$PWD/$BUILD/octave', '$PWD/$BUILD/octave-native', '$PWD/$BUILD/bench', '$PWD/$WORK');"

echo "== Own host: modules against glibc (Google Benchmark)"
"$BUILD/bin/kernel_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
  --benchmark_min_time=0.1 --benchmark_format=csv > "$WORK/kernels.csv"

# ns per element from the medians: module, library, copy, per name and size.
awk -F, '
  /_median"?,/ {
    gsub(/"/, "", $1)
    sub(/_median$/, "", $1)
    n = split($1, part, "/")
    ns = 1e9 / $7
    if (part[1] == "copy") { copy[part[2]] = ns; next }
    key = part[2] SUBSEP part[3]
    if (!(part[2] in seen)) { seen[part[2]] = 1; order[++count] = part[2] }
    sizes[part[3]] = 1
    if (part[1] == "module") module[key] = ns; else library[key] = ns
  }
  function show(v) { return v == "" ? "-" : (v >= 100 ? sprintf("%.0f", v) : (v >= 10 ? sprintf("%.1f", v) : sprintf("%.2f", v))) }
  END {
    print "| module | N | glibc ns/el | module ns/el | ratio glibc/module | plain copy ns/el |"
    print "|---|--:|--:|--:|--:|--:|"
    for (i = 1; i <= count; i++) {
      name = order[i]
      for (s = 1000; s <= 10000000; s *= 100) {
        key = name SUBSEP s
        if (!(key in module)) continue
        ratio = (key in library) ? sprintf("%.2f", library[key] / module[key]) : "-"
        printf "| %s | %d | %s | %s | %s | %s |\n", name, s, show(library[key]), show(module[key]), ratio, show(copy[s])
      }
    }
  }' "$WORK/kernels.csv" > "$WORK/kernels.md"
cat "$WORK/kernels.md"

echo "== Charts"
gnuplot <<EOF
set terminal pngcairo size 1200,520 font ",10"
set datafile missing "?"
set style data histograms
set style histogram clustered gap 1
set style fill solid 0.8 border -1
set boxwidth 0.9
set xtics rotate by -45 nomirror
set grid ytics
set logscale y
set key top left

set output "$CHARTS/speed-ratio.png"
set title "Speed in Octave at 1e5 elements, typical arguments: built-in time / module time (above 1: the module is faster)"
set ylabel "ratio"
set arrow 1 from graph 0, first 1 to graph 1, first 1 nohead dashtype 2 lw 2
plot "$WORK/ratios.dat" using 2:xtic(1) title "MEX, real input", "" using 3 title "MEX, complex input", \
     "" using 4 title "native, real input", "" using 5 title "native, complex input"

unset arrow 1
set output "$CHARTS/max-error.png"
set title "Largest error against MPFR over all zones sampled, in ulps (log scale; drawn at 0.01 when smaller)"
set ylabel "ulps"
set yrange [0.01:*]
atleast(v) = v < 0.01 ? 0.01 : v
plot "$WORK/errors.dat" using (atleast(\$2)):xtic(1) title "module, exact function", \
     "" using (atleast(\$3)) title "module, its rule", \
     "" using (atleast(\$4)) title "Octave built-in"
EOF

finished=$(date -u '+%H:%M UTC')
{
  cat <<EOF
# Benchmarks and accuracy

Written by \`make bench\` (bench/run.sh) on $started (finished $finished).
Machine: $processor, $cores cores; GNU Octave $octave_version; $compiler; $libc.
The modules are the files of the normal build (\`build/octave/*.mex\`,
\`build/octave-native/*.oct\`, \`build/mexa64/*.mexa64\`), the same that
\`make check\` tests; a module not built is not listed. Other jobs may have run on the machine at the same time,
so single figures can be off by some per cent.

![speed ratio](benchmarks/speed-ratio.png)

*Speed in Octave at 1e5 elements, typical arguments (the "typical" rows of
the speed table below): for each module, Octave's own function's time
divided by the module's time, through MEX (\`build/octave\`) and through
the native interface (\`build/octave-native\`), for real and for complex
input; log scale, the dashed line at 1 is parity, above it the module is
faster. A missing bar: no such form or no such side.*

![largest error](benchmarks/max-error.png)

*Accuracy: for each function, the largest error in ulps over all the zones
of the accuracy table below (4000 samples per zone), against MPFR: the
module against the exact function, the module against its rule (only the
functions whose rules define a different function: the period 2*pi rounded
to double, complex \`acos\` below the real axis), and Octave's own function
against the exact function; log scale, values below 0.01 ulp are drawn at
0.01. The module's bars against the exact function that reach 1e16 and
beyond are differences by design, which the rule's bars measure, and for
\`gammaln\` the relative error next to its zeros at 1 and 2; the accuracy
table gives the reason of each.*

## Accuracy

Random samples (4000 per row, fixed seed) of generic points and of the
zones where formulas cancel; the column "inputs sampled" says how each
zone's inputs are drawn (x + iy for complex input; "+-" a random sign,
"2^e, e uniform in [a, b)" a magnitude uniform in its exponent). Reference:
MPFR and MPC at 320 bits (\`bench/mpfr_reference.cc\`). The error of a
real result is |y - f(x)| / ulp(f(x)), with f(x) carried to about 106 bits,
so a correctly rounded result shows at most 0.50 (where f(x) is subnormal
the reference has no bits beyond the result's, so a result one unit off the
correctly rounded one shows 1.00); a complex result counts the larger error
of its two parts, in ulps of the larger part of f(x). "Module" is the error
against the exact function. "Not correctly rounded: k of N" counts the
results (of the N samples whose exact result is finite) that are not the
double nearest the exact value (for a complex result: either part).
"Module against its rule" is the distance, in whole ulps, from the
correctly rounded value of what the module's rules define where they differ
from the exact function, and the next column counts the results that are
not that value: the circular functions (and the angle of complex \`exp\`,
\`pow2\`, \`sinh\`, \`cosh\`, \`tanh\`) take the double 2*pi =
6.283185307179586 as their exact period, so near the zeros of sine and
cosine and at large angles they differ from the exact function by design;
complex \`acos\` gives the negated principal value below the real axis.
"Octave" is Octave's own function (\`builtin\`), or what its user calls
instead (\`exp(1i*x)\` for \`cis\`, \`psi(1, x)\` and \`psi(2, x)\`);
"-" where it takes no such input. For the special functions, whose
relative error is large where their value passes through zero, the table
also gives the largest absolute error, |y - f(x)|, and the largest
relative one, |y - f(x)| / |f(x)|, of the module and of Octave's function.
The last column says why an error beyond one ulp is so, with a note below
the table; a second table sums the results not correctly rounded per
function.

EOF
  cat "$WORK/accuracy.md"
  cat <<EOF

## Speed in Octave

Octave side by side in one session, three sides per row: the built-in,
the MEX module (\`build/octave\`) and the native function
(\`build/octave-native\`, the same module through Octave's native
interface, which writes into Octave's own arrays and so skips the copy of
every MEX output). The MEX modules are first on the path; the native
folder goes in front of them for the native runs only, so both are called
by name, as a user calls them. The built-ins are called through
\`builtin\` (which adds about a microsecond per call, 1 ns per element at
1e3 elements), Octave's script files (\`pow2\`, \`xor\`) through handles
taken before the modules shadowed them. ns per element, median of several
runs (after one untimed run below 1e7 elements); the column "arguments"
names the range ("typical" or a hard one) and says how its arguments are
drawn ("both parts": the real and imaginary parts; "+-": a random sign;
"2^-k, k uniform in [a, b]": an offset uniform in its exponent); ratio = built-in / module
(above 1: the module is faster), for the MEX module and for the native
function. Pattern: every result is kept: a
timed run stores each call's result in a cell of its own that lives until
the row is done (100 calls per run at 1e3 elements, one from 1e5 on), so
every call gets fresh memory, as in a program that keeps its results;
the sides take turns, the one that starts a round changing from run to
run.
Octave copies every MEX output, which the row \`copyonly\` against unary
minus shows: \`copyonly\` (bench/copyonly.cc) is a module that only copies
its input, through the same gateway as the elementwise modules; it is built
into \`build/bench/\` (its native function into \`build/bench/native/\`),
never among the deliverable modules. Its native row shows what is left
without that copy: for complex input, the native functions convert
Octave's interleaved parts to and from the kernels' separate planes in
chunks that stay in the cache. The special functions, the tiling, the
histogram, the solves and the interpolation reach Octave through the same
host layer as the elementwise modules. Octave's script
files (\`interp2\`, \`repmat\`, \`accumarray\`) call whatever functions are
first on the path, so with the modules on the path they may run through
some of them, as for any user. \`timer\`, \`aliascheck\` and \`chargeops\`
have no Octave counterpart and are not timed. The last two columns time
the native elementwise functions at 1e7 elements once more in the opt-in
parallel mode, with \`EXACTMEX_THREADS\` set to the processor count that
Octave's \`nproc\` reports (named in the columns' heading) for their runs
only, and give their speed-up over the
native function on one thread ("-" for the other modules, which run on
one thread). The functions that only move memory are never split, so
their speed-up is 1 within the noise.

EOF
  cat "$WORK/speed.md"
  cat <<EOF

### The MEX modules and the copy Octave makes

Octave copies every MEX output into an array of its own (and a complex
input into planes on the way in); the \`copyonly\` row measures that alone.

EOF
  awk -f bench/mex_copy.awk "$WORK/speed.md"
  cat <<EOF

## The modules in the own host against glibc

Google Benchmark (\`bench/kernel_bench.cc\`), median of 3 repetitions: each
module called through the own host (gateway and a fresh output included; the
output is released after each call, and the C library is told to keep freed
blocks, so the next call gets the same block back instead of fresh pages)
on one array of typical arguments, against the C library's function of the
same job looping over the same array into a preallocated output, and a plain
copy of the array (memcpy) as the memory limit. ns per element; ratio =
glibc / module.

EOF
  cat "$WORK/kernels.md"
  cat bench/limits.md
} > "$REPORT"

echo "== Report: $REPORT"
