// A logic file that reaches up with an angle-bracket include and reads a program-wide accessor.
#include <upper/widgets/Upper.h>

bool lowerConfirmed() { return ДиалогПодтвержден; }
