#pragma once

#include <QString>

// The file of the plan the program has open, as the main window shows it.
struct СостояниеФайлаПлана {
    // `TextFile`: the plan's name in the plan name box (at most 250 characters): a bare
    // name for a plan of the plans folder, otherwise the path without the extension.
    QString TextFile = QStringLiteral("План 1");
    // `MainSFile`: the path of the plan file last read.
    QString MainSFile;
    // `ПапкаПланаПоследняя`: the folder last used for plans ("User"\"sOpenPath").
    QString ПапкаПланаПоследняя;
};

СостояниеФайлаПлана& файлПлана();
