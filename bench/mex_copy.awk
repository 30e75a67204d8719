# The MEX rows against the copy Octave makes of every MEX output, from the
# speed table (bench/run.sh): at 1e7 elements a MEX row is held to the
# copy-only module's MEX time for the same input form plus the kernel's own
# time, its native time at 1e5 (where the memory is warm); at 1e5 the MEX
# rows slower than the built-in are listed beside the copy-only module's
# own ratio.
function trim(s) { gsub(/^ +| +$/, "", s); return s }
function number(s) { s = trim(s); return s ~ /^[0-9.]+$/ ? s + 0 : -1 }
BEGIN { FS = "|" }
NR > 2 {
  name = trim($2); form = trim($4)
  if (name == "copyonly") {
    copyMex[form] = number($17)
    copyRatio[form] = trim($14)
    next
  }
  rows++
  key[rows] = name " " form ", " trim($5)
  mex7[rows] = number($17); kernel[rows] = number($13); forms[rows] = form
  mexRatio5[rows] = number($14)
}
END {
  within = 0; measured = 0; beyond = ""
  for (r = 1; r <= rows; r++) {
    if (mex7[r] < 0 || kernel[r] < 0 || !(forms[r] in copyMex)) continue
    measured++
    allowance = copyMex[forms[r]] + kernel[r]
    if (mex7[r] <= allowance) within++
    else beyond = beyond sprintf("- %s: MEX %.1f ns per element against %.1f + %.1f\n", key[r], mex7[r], copyMex[forms[r]], kernel[r])
  }
  printf "At 1e7 elements, %d of %d MEX rows take at most the copy-only module's MEX time (%.1f ns per element for real input, %.1f for complex) plus the kernel's own time (the native function's at 1e5).", within, measured, copyMex["real"], copyMex["complex"]
  if (beyond != "") printf " Beyond it (a call at 1e7 writes fresh memory, whose cost on a virtual machine can vary by tens of ns per element from call to call: see the last section):\n\n%s", beyond
  else printf "\n"
  slow = ""
  for (r = 1; r <= rows; r++) {
    if (mexRatio5[r] >= 0 && mexRatio5[r] < 1) slow = slow sprintf("- %s: %.2f\n", key[r], mexRatio5[r])
  }
  printf "\nAt 1e5 elements the copy-only module itself reaches %s of unary minus's speed through MEX for real input and %s for complex input. MEX rows below 1.0 at 1e5:", copyRatio["real"], copyRatio["complex"]
  if (slow != "") printf "\n\n%s", slow
  else printf " none.\n"
}
