#include "upper/widgets/Commands.h"

#include "upper/widgets/Nested.h"
