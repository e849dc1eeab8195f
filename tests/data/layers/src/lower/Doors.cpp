// A logic file that reaches the upper library's widgets through files the checks do not read:
// a header in capitals, a table of items and a header without an ending.
#include "lower/Door.HPP"
#include "Door.def"
#include <lower/Door>
// And through a folder that is a link to the upper library's, read as its own.
#include "lower/linked/widgets/Upper.h"
