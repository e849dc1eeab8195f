// Headers precompiled once for every logic test program: GoogleTest and the logic set.
#pragma once

#include "Logic.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
