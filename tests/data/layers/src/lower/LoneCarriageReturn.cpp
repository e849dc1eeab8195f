// A logic file whose include of the upper library the compiler takes after a lone CR, which ends a line for it (and this comment):#include "upper/widgets/Upper.h"
