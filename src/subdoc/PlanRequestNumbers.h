#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include "platform/Service.h"

// The registered request numbers of the plan open in the main window, from the exchange log.
// The main window installs the look-ups (Service<НомераЗапросовПлана>); while none is installed
// the fallback has none, and the request-number field and its calculation say that they are not
// available yet.
struct НомераЗапросовПлана {
    // The number of the newest suspended statement of the plan (the calculation, F9).
    std::function<QString()> номер;
    // Every such number, newest first (the list of the request-number field).
    std::function<QStringList()> список;
};

// The look-ups installed, else the fallback without any.
const НомераЗапросовПлана& номераЗапросовПлана();
