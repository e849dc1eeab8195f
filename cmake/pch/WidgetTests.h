// Headers precompiled once for every widget test program: GoogleTest, Qt Test and the widget set.
#pragma once

#include "Widgets.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
