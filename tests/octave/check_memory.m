## -*- texinfo -*-
## failed = check_memory ()
##
## The elementwise modules attach the planes they allocate to their results;
## Octave keeps a block of its own on every new array and did not release it
## when a plane replaced it, so each call left about 80 bytes behind. Calls
## every form of result (real, on-demand imaginary, input-following, always
## complex) many times after a warm-up and checks that the process's resident
## memory stays put. The same for the hand-off to Octave's own xor and pow2,
## function files that the modules shadow. Prints "N passed, N failed".
function failed = check_memory ()
  forms = {@() sqrt([4 -9]), @() exp([1 2]), @() exp(complex(1, 2)), @() cis([1 2]), @() cosh([1 2]), ...
           @() xor(single(1), 0), @() pow2(int8(1), 2)};
  calls = 30000;
  passed = 0;
  failed = 0;
  for f = 1:numel (forms)
    call = forms{f};
    for i = 1:calls / 2
      call ();
    endfor
    before = resident_kb ();
    for i = 1:calls
      call ();
    endfor
    growth = resident_kb () - before;
    ## A leak of 80 bytes a call grows by about 2300 kB.
    if (growth > 1024)
      failed += 1;
      printf ("%s: resident memory grew by %d kB over %d calls\n", func2str (call), growth, calls);
    else
      passed += 1;
    endif
  endfor
  printf ("%d passed, %d failed\n", passed, failed);
endfunction

function kb = resident_kb ()
  status = fileread ("/proc/self/status");
  kb = str2double (regexp (status, 'VmRSS:\s*(\d+)', "tokens", "once"){1});
endfunction
