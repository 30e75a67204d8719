%TIMER  Processor cycles between two calls.
%   TIMER takes a reading of the processor's time-stamp counter and keeps it.
%   T = TIMER takes a reading, keeps it and returns the ticks since the
%   previous reading, as a double. So
%
%       timer; work(); t = timer;
%
%   measures WORK in cycles. The first T = TIMER after the module is loaded
%   returns the raw counter reading. Inputs are ignored.
%
%   On x86-64 and 32-bit x86 the counter is the time-stamp counter (rdtsc);
%   on other processors it is the monotonic clock, in nanoseconds.
