// A logic file whose include of the upper library has a form feed between "#" and "include", a
// blank to the compiler.
#include "upper/widgets/Upper.h"
