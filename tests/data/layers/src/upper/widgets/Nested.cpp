#include "upper/widgets/Nested.h"

#include "Window.h"
