## -*- texinfo -*-
## bench_main (MODULE_DIR, NATIVE_DIR, BENCH_DIR, OUT_DIR)
##
## The Octave part of `make bench`, in one session: the counterparts are
## taken first (bench_table), then the modules of MODULE_DIR and the tools
## of BENCH_DIR (copyonly, mpfrreference) go first on the path; the native
## functions of NATIVE_DIR (and BENCH_DIR/native) go in front of them only
## while they are timed. The speed and accuracy tables and the data of the
## charts are written to OUT_DIR.
function bench_main (module_dir, native_dir, bench_dir, out_dir)
  [rows, pinned] = bench_table ();
  warning ("off", "Octave:shadowed-function");
  addpath (module_dir);
  addpath (bench_dir);
  bench_accuracy (pinned, module_dir, fullfile (out_dir, "accuracy.md"), fullfile (out_dir, "errors.dat"));
  bench_speed (rows, pinned, module_dir, bench_dir, {native_dir, fullfile(bench_dir, "native")}, ...
               fullfile (out_dir, "speed.md"), fullfile (out_dir, "ratios.dat"));
endfunction
