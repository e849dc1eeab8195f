// A file of the lower sub-folder of the library lower that includes one of the higher sub-folder.
#pragma once

#include "lower/high/High.h"
