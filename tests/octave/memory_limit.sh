#!/bin/sh
# Runs check_out_of_memory.m in Octave under a limit of address space, with
# one folder of modules on the path: memory_limit.sh OCTAVE_CLI TEST_DIR
# MODULE_DIR LIMIT_KB. Octave with its libraries loaded takes about 350 MB
# of address space; the BLAS runs one thread, whose buffers do not grow with
# the processor count.
set -e
octave=$1
test_dir=$2
module_dir=$3
limit_kb=$4
ulimit -v "$limit_kb"
OPENBLAS_NUM_THREADS=1 OMP_NUM_THREADS=1 exec "$octave" --no-gui --norc --quiet --eval \
  "warning ('off', 'Octave:shadowed-function'); addpath ('$test_dir'); addpath ('$module_dir');
   exit (check_out_of_memory ($limit_kb) > 0);"
