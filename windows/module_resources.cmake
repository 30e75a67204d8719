# What the resources of the 32-bit module files say besides the module's
# name and description: the versions of each module and the maker's texts.
# Read by cmake/WindowsModule.cmake, which fills windows/module.rc.in.

# File version and product version, by module; every module not named here
# has the default.
set(MODULE_VERSIONS_DEFAULT 1.0.4.7 1.0.4.4)
set(MODULE_VERSIONS_exp 1.0.4.16 1.0.4.4)
set(MODULE_VERSIONS_sin 1.0.4.11 1.0.4.4)
set(MODULE_VERSIONS_sinh 1.0.4.11 1.0.4.4)
set(MODULE_VERSIONS_cosh 1.0.4.11 1.0.4.4)
set(MODULE_VERSIONS_cos 1.0.4.10 1.0.4.4)
set(MODULE_VERSIONS_tan 1.0.4.10 1.0.4.4)
set(MODULE_VERSIONS_tanh 1.0.4.10 1.0.4.4)
set(MODULE_VERSIONS_pow2 1.0.4.10 1.0.4.4)
set(MODULE_VERSIONS_abs 1.0.4.10 1.0.4.4)
set(MODULE_VERSIONS_timer 1.0.0.3 1.0.0.2)

# The description of a module that has no elementwise declaration to take
# it from (an elementwise module's is the description string it declares,
# the text of its banner).
set(MODULE_DESCRIPTION_timer "Read the timestamp counter of Pentium processors")

set(RESOURCE_COMPANY "The Exactmex developers")
set(RESOURCE_PRODUCT "Exactmex")
set(RESOURCE_COPYRIGHT "Copyright (C) 2026 The Exactmex developers")
set(RESOURCE_TRADEMARKS "MATLAB is a registered trademark of The MathWorks, Inc.")
