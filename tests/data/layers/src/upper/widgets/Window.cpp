#include "upper/widgets/Window.h"

// The interface's own file calls its user: the circle.
#include "upper/widgets/Commands.h"
