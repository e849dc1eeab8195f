#pragma once

// The skips of tests that need something outside the program, each saying why.

#include <QString>

#include <gtest/gtest.h>

#include "platform/OfficeConverter.h"

// Skips the test when the test server `server` (anything with missing(): the portal's, the mail
// server's) did not start, with its reason.
#define SKIP_WITHOUT_SERVER(server)                                 \
    if (const QString why = (server).missing(); !why.isEmpty())     \
    GTEST_SKIP() << why.toStdString()

// Skips the test when LibreOffice is not installed.
#define SKIP_WITHOUT_LIBREOFFICE()   \
    if (!OfficeConverter::program()) \
    GTEST_SKIP() << "LibreOffice (soffice) is not installed"
